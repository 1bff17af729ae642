/*
 * Edits the module row that the module table is inserting. EditNewModule copies the row's order,
 * text and type into the fields and runs the dialog modally. Accept writes the fields back and
 * posts the row. Any way of rejecting cancels the pending insert. A failure while storing shows
 * its message and leaves the dialog open.
 */
#include "add_module.h"

#include "ui_add_module.h"

#include "dialogs.h"
#include "window_settings.h"
#include "workspace/article_templates.h"

namespace scribwell {

AddModuleWindow::AddModuleWindow(Dialogs& dialogs, Table& templateModules, SettingsStore& settings, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::AddModuleWindow>()),
      dialogs_(dialogs),
      modules_(templateModules),
      settings_(settings) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmAddModule"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    for (std::string_view kind : kModuleKinds)
        ui->cboType->addItem(QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size())));
    connect(ui->acceptButton, &QPushButton::clicked, this, &AddModuleWindow::onAcceptClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &AddModuleWindow::onCancelClicked);
    settings_.Register(this, "Articletemplatesmodules", {});
}

AddModuleWindow::~AddModuleWindow() { settings_.Release(this); }

bool AddModuleWindow::EditNewModule() {
    // The fields start from the values the inserting row already holds, and the user may change
    // any of them.
    ui->edOrder->setValue(static_cast<int>(modules_.Integer("order")));
    ui->mText->setPlainText(QString::fromStdString(modules_.Text("Text")));
    ui->cboType->setEditText(QString::fromStdString(modules_.Text("Type")));
    ui->mText->setFocus();
    return exec() == QDialog::Accepted;
}

void AddModuleWindow::Fill(const QString& text, const QString& type) {
    ui->mText->setPlainText(text);
    ui->cboType->setEditText(type);
}

void AddModuleWindow::onAcceptClicked() {
    Status stored = modules_.SetInteger("order", ui->edOrder->value());
    if (stored) {
        // Line breaks from the editor become CRLF before the text is stored.
        const QString text = ui->mText->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        stored = modules_.SetText("Text", text.toStdString());
    }
    if (stored) stored = modules_.SetText("Type", ui->cboType->currentText().toStdString());
    if (stored) stored = modules_.Post();
    // The first failing step skips the later ones, and the dialog stays open after the message so
    // the user can correct the fields or cancel.
    if (!stored) {
        dialogs_.ShowMessage(QString::fromStdString(stored.Message()));
        return;
    }
    accept();
}

void AddModuleWindow::onCancelClicked() { reject(); }

// Whatever closes the window without Accept abandons the new module.
void AddModuleWindow::reject() {
    // The insert is cancelled only while the table is still inserting; a row that Post has stored
    // is left alone.
    if (modules_.State() == TableState::Insert) modules_.Cancel();
    QDialog::reject();
}

}  // namespace scribwell
