/*
 * Runs the spell checker's options dialog and passes its choices to the editor engine. options_ is
 * loaded from the options file at construction and applied at once. Each program-made showing
 * refills the language box from the dictionaries folder; OK saves to the file before taking and
 * applying the new options, and Cancel only hides. AddToDictionary adds a word to the personal
 * word list, rebuilds the engine's personal dictionary from that list and the theme words with an
 * external converter, and makes the engine reload it.
 */
#include "spell_checker_options.h"

#include "ui_spell_checker_options.h"

#include "dialogs.h"
#include "editor/editor_engine.h"
#include "qt_text.h"

#include "base/codepage.h"
#include "base/text_file.h"

#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QTemporaryDir>

#include <system_error>

namespace scribwell {
namespace {

// Applied to starting and to finishing separately, so one run can wait up to twice this.
constexpr int kConvertTimeoutMs = 20'000;

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Converts the two text files into the engine's format and puts the result at target whole (written
// beside it, then renamed over it). An empty text when done, else what went wrong.
QString Convert(const HunspellText& text, const std::filesystem::path& target) {
    // QTemporaryDir removes its folder when work goes out of scope, so the intermediate files go
    // on every return.
    QTemporaryDir work;
    if (!work.isValid()) return QStringLiteral("Cannot make a temporary folder: %1").arg(work.errorString());
    const std::filesystem::path folder = work.path().toStdString();
    const std::filesystem::path dic = folder / "personal.dic";
    const std::filesystem::path made = folder / "personal.bdic";
    // The converter is given only the .dic path; the .aff is written beside it under the same base
    // name.
    for (const Status& written : {WriteTextFile(dic, text.dic), WriteTextFile(folder / "personal.aff", text.aff)}) {
        if (!written) return QString::fromStdString(written.Message());
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(SpellCheckerOptionsWindow::ConverterPath(), {PathText(dic), PathText(made)});
    // If the process never starts, the && skips the wait for it to finish.
    const bool finished = process.waitForStarted(kConvertTimeoutMs) && process.waitForFinished(kConvertTimeoutMs);
    if (!finished) {
        process.kill();
        // After the kill, waits up to a second for the process to end.
        process.waitForFinished(1000);
        return QStringLiteral(
                   "The dictionary converter %1 could not be run (it comes with the package "
                   "qt6-webengine-dev-tools).")
            .arg(SpellCheckerOptionsWindow::ConverterPath());
    }
    // Output from both channels is merged, so readAll returns the converter's errors as well. An
    // exit code of 0 with no output file still counts as failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFile::exists(PathText(made)))
        return QStringLiteral("The dictionary converter failed: %1")
            .arg(QString::fromLocal8Bit(process.readAll()).trimmed());
    std::filesystem::path partial = target;
    partial += ".partial";
    std::error_code error;
    // The copy goes to a .partial file beside the target, and the rename then replaces the target,
    // so the target is never left half-written.
    std::filesystem::copy_file(made, partial, std::filesystem::copy_options::overwrite_existing, error);
    if (!error) std::filesystem::rename(partial, target, error);
    if (!error) return {};
    // Reuses error; the message below names only the target.
    std::filesystem::remove(partial, error);
    return QStringLiteral("Cannot write file \"%1\".").arg(PathText(target));
}

}  // namespace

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
    // The engine gets the stored options before the window is ever shown.
    ApplyToEngine();
}

SpellCheckerOptionsWindow::~SpellCheckerOptionsWindow() = default;

bool SpellCheckerOptionsWindow::LiveSpelling() const { return ui->chkLiveSpelling->isChecked(); }
void SpellCheckerOptionsWindow::SetLiveSpelling(bool on) { ui->chkLiveSpelling->setChecked(on); }

QStringList SpellCheckerOptionsWindow::Languages() const {
    QStringList languages;
    // Includes a chosen language that ShowOptions added because its dictionary is missing.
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
    // The list is rebuilt at each showing, so dictionaries added or removed since show up.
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
    // An empty box keeps the language in force rather than saving an empty one.
    if (chosen.language.empty()) chosen.language = options_.language;
    // If saving fails, options_ and the engine stay as they were and the window stays open.
    if (!SaveSpellOptions(optionsFile_, chosen)) {
        dialogs_.ShowMessage(
            QStringLiteral("Cannot write file \"%1\".").arg(QString::fromStdString(optionsFile_.string())));
        return;
    }
    options_ = chosen;
    ApplyToEngine();
    // Hidden, not accepted or rejected.
    hide();
}

void SpellCheckerOptionsWindow::onCancelClicked() { hide(); }

// The chosen language, and the personal dictionary beside it once there is one.
void SpellCheckerOptionsWindow::ApplyToEngine() {
    QStringList languages{ToQt(options_.language)};
    std::error_code error;
    // The error_code overload makes a missing or unreadable file give false instead of throwing.
    if (std::filesystem::is_regular_file(DictionaryFiles{dictionariesFolder_}.PersonalDictionaryForEngine(), error))
        languages << QString::fromLatin1(kPersonalLanguage.data(), static_cast<qsizetype>(kPersonalLanguage.size()));
    engine_.SetSpellChecking(options_.liveSpelling, languages);
}

std::filesystem::path SpellCheckerOptionsWindow::PersonalWordsFile() const {
    return optionsFile_.parent_path() / kPersonalWordsFileName;
}

QString SpellCheckerOptionsWindow::ConverterPath() {
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/qwebengine_convert_dict");
}

bool SpellCheckerOptionsWindow::AddToDictionary(const QString& word, const std::vector<std::string>& themeWords) {
    // The word goes to the word list as UTF-8.
    const Status added = AddPersonalWord(PersonalWordsFile(), word.toStdString());
    using Words = Result<std::vector<std::string>>;
    // A failed add is carried into Words, so the one check below covers both the add and the read.
    const Words words = added ? ReadPersonalWords(PersonalWordsFile()) : Words(added);
    if (!words) {
        dialogs_.ShowMessage(QString::fromStdString(words.status().Message()));
        return false;
    }
    std::vector<std::string> theme;
    // Theme words are converted from code page 1252 to UTF-8 before the dictionary text is built.
    for (const std::string& themeWord : themeWords) theme.push_back(Cp1252ToUtf8(themeWord));
    const QString failed = Convert(PersonalDictionaryText(*words, theme),
                                   DictionaryFiles{dictionariesFolder_}.PersonalDictionaryForEngine());
    // On a failed rebuild the word stays in the list and the engine keeps its old dictionary.
    if (!failed.isEmpty()) {
        dialogs_.ShowMessage(
            QStringLiteral("\"%1\" is kept in your word list, but the dictionary could not be rebuilt. %2")
                .arg(word, failed));
        return false;
    }
    // The engine reads a dictionary when its language is enabled: leaving the personal one out for a
    // moment makes it read the new file.
    engine_.SetSpellChecking(options_.liveSpelling, QStringList{ToQt(options_.language)});
    ApplyToEngine();
    // True only when the dictionary was rebuilt and reloaded.
    return true;
}

}  // namespace scribwell
