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

namespace scribwell {

class SettingsStore;

class ListEditorWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListEditorWindow)

public:
    enum Page { kLines = 0, kComma = 1 };

    // lists gives the open article's lists; update takes the edited ones back.
    ListEditorWindow(SettingsStore& settings, std::function<ThemeLists()> lists,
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

    std::unique_ptr<Ui::ListEditorWindow> ui;
    std::function<ThemeLists()> lists_;
    std::function<void(const ThemeLists&)> update_;
    ListEditMode mode_ = ListEditMode::Words;
};

}  // namespace scribwell
