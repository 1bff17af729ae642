#pragma once
// The Add Module window: the fields of the module being inserted into the current template. Accept
// stores it; Cancel, Escape and the close box abandon the insert.

#include "store/table.h"

#include <QDialog>

#include <memory>

namespace Ui {
class AddModuleWindow;
}

namespace scribwell {

class Dialogs;
class SettingsStore;

class AddModuleWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddModuleWindow)

public:
    AddModuleWindow(Dialogs& dialogs, Table& templateModules, SettingsStore& settings, QWidget* parent = nullptr);
    ~AddModuleWindow() override;

    // Shows the module being inserted (the table is inserting) modally; true when it was stored.
    bool EditNewModule();

    void onAcceptClicked();  // "Accept"
    void onCancelClicked();  // "Cancel"
    // The text and type as a writer fills them in.
    void Fill(const QString& text, const QString& type);
    void reject() override;

private:
    std::unique_ptr<Ui::AddModuleWindow> ui;
    Dialogs& dialogs_;
    Table& modules_;
    SettingsStore& settings_;
};

}  // namespace scribwell
