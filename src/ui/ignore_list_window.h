#pragma once
// The Ignorelist window: ignorelist.txt in an editor, read afresh each time the window is shown and
// written back by its Save button.

#include <QWidget>

#include <filesystem>
#include <memory>

namespace Ui {
class TfrmIgnoreList;
}

namespace scribwell {

class Dialogs;
class SettingsStore;

class IgnoreListWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IgnoreListWindow)

public:
    IgnoreListWindow(Dialogs& dialogs, SettingsStore& settings, std::filesystem::path file, QWidget* parent = nullptr);
    ~IgnoreListWindow() override;

    QString Text() const;
    void SetText(const QString& text);

public Q_SLOTS:
    void onSaveClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    bool Save();

    std::unique_ptr<Ui::TfrmIgnoreList> ui;
    Dialogs& dialogs_;
    std::filesystem::path file_;
    QString stored_;  // the text as last read from the file or written to it
};

}  // namespace scribwell
