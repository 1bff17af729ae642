#pragma once
// The list editor: one theme list shown one item per line or as one comma-separated text; Update
// writes it back, routing one-word items to the theme words and longer ones to the theme phrases.

#include "analysis/theme_lists.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class ListEditorWindow;
}

class QPlainTextEdit;

namespace scribwell {

class Dialogs;
class SettingsStore;

class ListEditorWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListEditorWindow)

public:
    enum Page { kLines = 0, kComma = 1 };

    // lists gives the open article's lists; update takes the edited ones back.
    ListEditorWindow(Dialogs& dialogs, SettingsStore& settings, std::function<ThemeLists()> lists,
                     std::function<void(const ThemeLists&)> update, QWidget* parent = nullptr);
    ~ListEditorWindow() override;

    // Fills both pages from the list of the mode and shows the lines page.
    void Open(ListEditMode mode);
    ListEditMode Mode() const { return mode_; }
    void SelectPage(int page);
    int CurrentPage() const;
    QString LinesText() const;
    QString CommaText() const;
    void SetLinesText(const QString& text);
    void SetCommaText(const QString& text);

public Q_SLOTS:
    void onSortClicked();
    void onUpdateClicked();

private:
    void onPageChanged(int page);
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    void KeepInCodePage(QPlainTextEdit& memo, int position, int added);
    void ReportReplaced();

    std::unique_ptr<Ui::ListEditorWindow> ui;
    Dialogs& dialogs_;
    std::function<ThemeLists()> lists_;
    std::function<void(const ThemeLists&)> update_;
    ListEditMode mode_ = ListEditMode::Words;
    bool replacing_ = false;
    int replaced_ = 0;  // replaced by the arrival in progress, not yet reported
};

}  // namespace scribwell
