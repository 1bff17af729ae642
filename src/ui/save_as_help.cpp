/*
 * A stay-on-top help window that shows the fixed kHelpText, closes on OK, and keeps its "don't
 * show again" box in the settings under the SaveAsHelp section.
 */
#include "save_as_help.h"

#include "ui_save_as_help.h"
#include "window_settings.h"

namespace scribwell {

const QString TfrmSaveAsHelp::kHelpText = QStringLiteral(
    "To save this article as a new article, you first need to create a new article to save it as.\n"
    "\n"
    "1. Select the project you want to save it in.\n"
    "2. Create a new article in that project. \n"
    "3. When you type in the filename and click OK; the article will save and open in the editor.\n"
    "\n"
    "If you want to over-write an existing file instead of saving as a new one:\n"
    "\n"
    "1. Select the article you want to over-write\n"
    "2. Click the save as button.");

TfrmSaveAsHelp::TfrmSaveAsHelp(SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TfrmSaveAsHelp>()) {
    ui->setupUi(this);
    ui->lblHelp->setText(kHelpText);
    connect(ui->bnOK, &QPushButton::clicked, this, &QWidget::close);
    // Registered after setupUi, so CheckBox1 exists. DontShowAgain and SetDontShowAgain read and
    // set this same box.
    settings.Register(this, "SaveAsHelp", {StoredChecked(ui->CheckBox1)});
}

TfrmSaveAsHelp::~TfrmSaveAsHelp() = default;

bool TfrmSaveAsHelp::DontShowAgain() const { return ui->CheckBox1->isChecked(); }

void TfrmSaveAsHelp::SetDontShowAgain(bool checked) { ui->CheckBox1->setChecked(checked); }

}  // namespace scribwell
