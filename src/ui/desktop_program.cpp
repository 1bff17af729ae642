#include "desktop_program.h"

#include "research/ignore_list.h"
#include "research/thesaurus.h"
#include "store/app_folder.h"
#include "store/dictionaries.h"
#include "store/schema.h"
#include "ui/add_module.h"
#include "ui/article_manager.h"
#include "ui/article_templates.h"
#include "ui/auto_delete_window.h"
#include "ui/data_module.h"
#include "ui/database_options.h"
#include "ui/dialogs.h"
#include "ui/editor_page.h"
#include "ui/ignore_list_window.h"
#include "ui/job_runner.h"
#include "ui/keyword_bar.h"
#include "ui/keywords_page.h"
#include "ui/list_editor_window.h"
#include "ui/missing_theme_words_window.h"
#include "ui/qt_text.h"
#include "ui/report_window.h"
#include "ui/save_as_help.h"
#include "ui/search_source_window.h"
#include "ui/setup_window.h"
#include "ui/spell_checker_options.h"
#include "ui/splash_screen.h"
#include "ui/theme_checker_window.h"
#include "ui/thesaurus_window.h"
#include "ui/update_database.h"
#include "ui/window_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace scribwell {

DesktopProgram::DesktopProgram(Dialogs& dialogs, EngineFactory makeEngine, AppPaths paths)
    : dialogs_(dialogs), makeEngine_(std::move(makeEngine)), paths_(std::move(paths)) {}

DesktopProgram::~DesktopProgram() {
    Finish();
    std::error_code ignored;
    if (!privateTemp_.empty()) std::filesystem::remove_all(privateTemp_, ignored);
}

bool DesktopProgram::Start() {
    TfrmSplashScreen splash(paths_.app);
    splash.show();
    if (splash.FolderError()) {
        dialogs_.ShowMessage(QString::fromStdString(*splash.FolderError()));
        return false;
    }
    if (splash.CreatedDataFolder()) {
        // A first start stands for the installation: the empty databases come with it.
        const Status installed = InstallEmptyDatabases(paths_.data);
        if (!installed) dialogs_.ShowMessage(QString::fromStdString(installed.Message()));
        if (!InstallDefaultIgnoreList(paths_.app))
            dialogs_.ShowMessage(QStringLiteral("Cannot write file \"%1\".")
                                     .arg(QString::fromStdString((paths_.app / kIgnoreListFileName).string())));
        InstallStylesheet();
    }
    PlaceDictionaryFiles();
    QApplication::setApplicationName(QStringLiteral("Scribwell"));
    WarnIfReadOnly();
    UsePrivateTempIfReadOnly();
    splash.repaint();
    CreateWindows();
    settings_->ApplyValues();
    QCoreApplication::processEvents();
    splash.hide();
    mainForm_->show();
    return true;
}

// Every save would fail in a data folder that cannot be written: said once, before anything is loaded.
void DesktopProgram::WarnIfReadOnly() {
    if (CanWriteInFolder(paths_.data)) return;
    dialogs_.ShowMessage(QStringLiteral("The data folder \"%1\" cannot be written, so nothing you change can be saved. "
                                        "Check that the folder and its disk may be written, then start the program "
                                        "again.")
                             .arg(QString::fromStdString(paths_.data.string())));
}

// Loading an article passes it through the temp folder: where that folder cannot be written, a private
// folder of the user's temporary folder takes its place for this run, so articles still open for reading.
void DesktopProgram::UsePrivateTempIfReadOnly() {
    if (CanWriteInFolder(paths_.temp)) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "scribwell-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    privateTemp_ = pattern;
    paths_.temp = privateTemp_;
}

// The report pages link styles.css next to themselves in the application folder.
void DesktopProgram::InstallStylesheet() {
    const QString target = QString::fromStdString((paths_.app / "styles.css").string());
    if (!QFile::exists(target) && !QFile::copy(QStringLiteral(":/scribwell/styles.css"), target))
        dialogs_.ShowMessage(QStringLiteral("Cannot write file \"%1\".").arg(target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

namespace {

// The spelling dictionary lies in share/scribwell/dictionaries when installed (executables live in bin),
// and beside the program in the build tree; the thesaurus is Debian's.
DictionarySources InstalledDictionarySources() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString installed = programFolder.filePath(QStringLiteral("../share/scribwell/dictionaries/en-US.bdic"));
    const QString spelling = QFileInfo::exists(installed)
                                 ? QDir::cleanPath(installed)
                                 : programFolder.filePath(QStringLiteral("dictionaries/en-US.bdic"));
    return {spelling.toStdString(), DefaultThesaurusIndexPath(), DefaultThesaurusDataPath()};
}

}  // namespace

// Each start (the first one after an install included) puts the dictionaries that are missing into the
// application folder. The web engine reads its dictionary folder once, when the first engine starts, so
// this runs before any window that holds one.
void DesktopProgram::PlaceDictionaryFiles() {
    const DictionaryFiles files{paths_.Dictionaries()};
    const Status placed = PlaceDictionaries(InstalledDictionarySources(), files);
    if (!placed) dialogs_.ShowMessage(QString::fromStdString(placed.Message()));
    qputenv("QTWEBENGINE_DICTIONARIES_PATH", QFile::encodeName(QString::fromStdString(files.folder.string())));
}

void DesktopProgram::CreateWindows() {
    settings_ = std::make_unique<SettingsStore>(paths_.SettingsFile());
    mainForm_ = std::make_unique<TMainForm>(dialogs_, paths_, *settings_, makeEngine_);
    // The spell checker is attached to the editor as soon as the editor exists.
    spellChecker_ = std::make_unique<SpellCheckerOptionsWindow>(dialogs_, mainForm_->Editor().wysiwyg(),
                                                                paths_.SpellOptionsFile(), paths_.Dictionaries());
    QObject::connect(
        &mainForm_->Editor(), &EditorPage::AddToDictionaryRequested, spellChecker_.get(),
        [this](const QString& word) { spellChecker_->AddToDictionary(word, mainForm_->Keywords().ThemeWords()); });
    const DictionaryFiles dictionaries{paths_.Dictionaries()};
    thesaurus_ = std::make_unique<ThesaurusWindow>(dialogs_, mainForm_->Editor().wysiwyg(),
                                                   dictionaries.ThesaurusIndex(), dictionaries.ThesaurusData());
    // TODO(tables, keywords): TfrmTableProperties and TfrmEnterKeywords come here.
    data_ = std::make_unique<ProgramData>(dialogs_, paths_);
    articleManager_ = std::make_unique<TfrmLoadNewProject>(dialogs_, *data_, *mainForm_, *settings_);
    // TODO(reports): TfrmReportBrowser comes here.
    // The Add Module window is shown by the templates window; it is made first so that one can hold it.
    addModule_ = std::make_unique<AddModuleWindow>(dialogs_, data_->TemplateModules, *settings_);
    articleTemplates_ = std::make_unique<ArticleTemplatesWindow>(dialogs_, *data_, *mainForm_, *addModule_, *settings_);
    saveAsHelp_ = std::make_unique<TfrmSaveAsHelp>(*settings_);
    databaseOptions_ = std::make_unique<DatabaseOptionsWindow>(dialogs_, *data_, *mainForm_, *settings_);
    ignoreList_ = std::make_unique<IgnoreListWindow>(dialogs_, *settings_, paths_.app / kIgnoreListFileName);
    updateDatabase_ = std::make_unique<TfrmUpdateDatabase>(dialogs_, *data_, mainForm_.get());
    articleManager_->SetSaveAsHelp(saveAsHelp_.get());
    CreateSearchSourceWindow();
    mainForm_->SetLinks({data_.get(), articleManager_.get(), saveAsHelp_.get(), updateDatabase_.get(),
                         ignoreList_.get(), articleTemplates_.get(), databaseOptions_.get(), spellChecker_.get(),
                         thesaurus_.get(), searchSource_.get()});
    CreateAnalysisWindows();
}

// The stored search source is read here; the spider, synonyms and the top-ten check search with it.
void DesktopProgram::CreateSearchSourceWindow() {
    searchSource_ = std::make_unique<SearchSourceWindow>(dialogs_, *settings_, mainForm_.get());
    const auto share = [this] {
        mainForm_->KeywordsTab().SetSearchSource(searchSource_->Source());
        mainForm_->Keywords().SetSearchSource(searchSource_->Source());
    };
    share();
    QObject::connect(searchSource_.get(), &SearchSourceWindow::SourceChanged, mainForm_.get(), share);
}

// The windows of the keyword bar: the list editor, the report window and the helpers it opens.
void DesktopProgram::CreateAnalysisWindows() {
    // One runner for every research job: the spider, synonyms, Theme Checker and top-ten share files.
    jobs_ = &mainForm_->Jobs();
    KeywordBar& bar = mainForm_->Keywords();
    const auto lists = [&bar] { return bar.Lists(); };
    const auto setWords = [&bar](const std::vector<std::string>& words) {
        bar.ReplaceLists({words, bar.ThemePhrases()});
    };
    listEditor_ = std::make_unique<ListEditorWindow>(dialogs_, *settings_, lists,
                                                     [&bar](const ThemeLists& edited) { bar.ReplaceLists(edited); });
    reports_ = std::make_unique<ReportWindow>(*settings_);
    autoDelete_ = std::make_unique<AutoDeleteWindow>(
        dialogs_, paths_, *settings_, *reports_, [&bar] { return bar.ThemeWords(); }, setWords);
    missingWords_ = std::make_unique<MissingThemeWordsWindow>(*settings_);
    setup_ = std::make_unique<SetupWindow>(*settings_);
    themeChecker_ = std::make_unique<ThemeCheckerWindow>(
        dialogs_, paths_, *settings_, ThemeCheckerLinks{*jobs_, *reports_, *setup_, lists, setWords});
    QObject::connect(reports_.get(), &ReportWindow::MissingKeywordsRequested, missingWords_.get(),
                     [this] { ShowInFront(*missingWords_); });
    reports_->KeepClearOf(&bar);
    bar.SetLinks({listEditor_.get(), reports_.get(), missingWords_.get(), setup_.get(), themeChecker_.get(),
                  autoDelete_.get(), jobs_});
    // The content-gap report opens in the report window, whose term list adds to the theme lists.
    KeywordsPage& keywords = mainForm_->KeywordsTab();
    QObject::connect(&keywords, &KeywordsPage::ContentGapReady, reports_.get(),
                     [this](const QString& page, const QStringList& terms, const QStringList& notes) {
                         reports_->ShowReportPage(page.toStdString(), terms, notes);
                     });
    // Ticks of terms that went to the lists are cleared, so a second press adds nothing twice.
    QObject::connect(reports_.get(), &ReportWindow::AddTermsRequested, &keywords,
                     [this, &keywords](const QStringList& terms) {
                         if (keywords.onAddGapTermsRequested(terms)) reports_->ClearTermChecks();
                     });
}

void DesktopProgram::ReleaseAnalysisWindows() {
    // A run still going ends before the windows it reports to.
    if (jobs_) {
        jobs_->Cancel();
        jobs_->Wait();
    }
    auto release = [this](auto& window) {
        if (!window) return;
        settings_->Release(window.get());
        window.reset();
    };
    release(themeChecker_);
    release(setup_);
    release(missingWords_);
    release(autoDelete_);
    release(reports_);
    release(listEditor_);
    jobs_ = nullptr;
}

bool DesktopProgram::Finish() {
    if (finished_ || !settings_) return true;
    finished_ = true;
    // Reverse order of creation; the main window goes last, then the settings file is written.
    auto release = [this](auto& window) {
        if (!window) return;
        settings_->Release(window.get());
        window.reset();
    };
    ReleaseAnalysisWindows();
    updateDatabase_.reset();
    release(ignoreList_);
    release(databaseOptions_);
    release(saveAsHelp_);
    release(articleTemplates_);
    release(addModule_);
    release(articleManager_);
    if (mainForm_) mainForm_->SetLinks({});  // the Notes page goes with the data it shows
    searchSource_.reset();
    data_.reset();
    thesaurus_.reset();
    spellChecker_.reset();
    release(mainForm_);
    return settings_->Write().ok();
}

}  // namespace scribwell
