#include "spell_checker_options.h"

#include "ui_spell_checker_options.h"

#include "dialogs.h"
#include "editor/editor_engine.h"
#include "qt_text.h"

#include <QPushButton>
#include <QShowEvent>

namespace scribwell {

SpellCheckerOptionsWindow::SpellCheckerOptionsWindow(Dialogs& dialogs, EditorEngine& engine,
                                                     std::filesystem::path optionsFile,
                                                     std::filesystem::path dictionariesFolder, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::SpellCheckerOptionsWindow>()),
      dialogs_(dialogs),
      engine_(engine),
      optionsFile_(std::move(optionsFile)),
      dictionariesFolder_(std::move(dictionariesFolder)),
      options_(LoadSpellOptions(optionsFile_)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("SpellCheckerOptions"));
    setModal(true);
    connect(ui->buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &SpellCheckerOptionsWindow::onOkClicked);
    connect(ui->buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &SpellCheckerOptionsWindow::onCancelClicked);
    ApplyToEngine();
}

SpellCheckerOptionsWindow::~SpellCheckerOptionsWindow() = default;

bool SpellCheckerOptionsWindow::LiveSpelling() const { return ui->chkLiveSpelling->isChecked(); }
void SpellCheckerOptionsWindow::SetLiveSpelling(bool on) { ui->chkLiveSpelling->setChecked(on); }

QStringList SpellCheckerOptionsWindow::Languages() const {
    QStringList languages;
    for (int i = 0; i < ui->cboLanguage->count(); ++i) languages << ui->cboLanguage->itemText(i);
    return languages;
}

QString SpellCheckerOptionsWindow::Language() const { return ui->cboLanguage->currentText(); }
void SpellCheckerOptionsWindow::SetLanguage(const QString& language) { ui->cboLanguage->setCurrentText(language); }

void SpellCheckerOptionsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ShowOptions();
}

// Every showing starts from the options in force and the dictionaries present now.
void SpellCheckerOptionsWindow::ShowOptions() {
    ui->chkLiveSpelling->setChecked(options_.liveSpelling);
    ui->cboLanguage->clear();
    for (const std::string& language : SpellingLanguages(dictionariesFolder_)) ui->cboLanguage->addItem(ToQt(language));
    // A language whose dictionary has gone stays visible, so the writer sees what is chosen.
    const QString chosen = ToQt(options_.language);
    if (ui->cboLanguage->findText(chosen) < 0) ui->cboLanguage->addItem(chosen);
    ui->cboLanguage->setCurrentText(chosen);
    ui->lblDictionaries->setText(
        QStringLiteral("Dictionaries are read from %1 (one file language.bdic for each language).")
            .arg(QString::fromStdString(dictionariesFolder_.string())));
}

void SpellCheckerOptionsWindow::onOkClicked() {
    SpellOptions chosen{LiveSpelling(), ToCore(Language())};
    if (chosen.language.empty()) chosen.language = options_.language;
    if (!SaveSpellOptions(optionsFile_, chosen)) {
        dialogs_.ShowMessage(
            QStringLiteral("Cannot write file \"%1\".").arg(QString::fromStdString(optionsFile_.string())));
        return;
    }
    options_ = chosen;
    ApplyToEngine();
    hide();
}

void SpellCheckerOptionsWindow::onCancelClicked() { hide(); }

void SpellCheckerOptionsWindow::ApplyToEngine() {
    engine_.SetSpellChecking(options_.liveSpelling, ToQt(options_.language));
}

}  // namespace scribwell
