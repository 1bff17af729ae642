#pragma once
// Start-up and shutdown of the desktop program: the splash window and the folders, every window
// created once and hidden in a fixed order, the stored settings applied, the main window shown; at the
// end the windows destroyed in the reverse order and the settings file written once.

#include "ui/app_paths.h"
#include "ui/main_form.h"

#include <memory>

namespace scribwell {

class AutoDeleteWindow;
class Dialogs;
class IgnoreListWindow;
class JobRunner;
class ListEditorWindow;
class MissingThemeWordsWindow;
class ReportWindow;
class SettingsStore;
class SetupWindow;
class ThemeCheckerWindow;
class DatabaseOptionsWindow;
class ProgramData;
class TfrmLoadNewProject;
class TfrmSaveAsHelp;
class TfrmUpdateDatabase;
class AddModuleWindow;
class ArticleTemplatesWindow;
class SpellCheckerOptionsWindow;
class ThesaurusWindow;
class SearchSourceWindow;

class DesktopProgram final {
public:
    DesktopProgram(Dialogs& dialogs, EngineFactory makeEngine, AppPaths paths);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Runs start-up to the shown main window; false when it had to stop (the reason was shown).
    bool Start();
    // After the main window has closed: destroys the windows and writes the settings file.
    bool Finish();
    // The folders in use: the temp folder is a private one when the application's cannot be written.
    const AppPaths& Paths() const { return paths_; }

    TMainForm* MainForm() const { return mainForm_.get(); }
    ProgramData* Data() const { return data_.get(); }
    TfrmLoadNewProject* ArticleManager() const { return articleManager_.get(); }
    TfrmSaveAsHelp* SaveAsHelp() const { return saveAsHelp_.get(); }
    TfrmUpdateDatabase* UpdateDatabase() const { return updateDatabase_.get(); }
    IgnoreListWindow* IgnoreList() const { return ignoreList_.get(); }
    ArticleTemplatesWindow* ArticleTemplates() const { return articleTemplates_.get(); }
    AddModuleWindow* AddModule() const { return addModule_.get(); }
    SettingsStore* Settings() const { return settings_.get(); }
    JobRunner* Jobs() const { return jobs_; }
    ListEditorWindow* ListEditor() const { return listEditor_.get(); }
    ReportWindow* Reports() const { return reports_.get(); }
    AutoDeleteWindow* AutoDelete() const { return autoDelete_.get(); }
    MissingThemeWordsWindow* MissingWords() const { return missingWords_.get(); }
    SetupWindow* Setup() const { return setup_.get(); }
    ThemeCheckerWindow* ThemeChecker() const { return themeChecker_.get(); }
    DatabaseOptionsWindow* DatabaseOptions() const { return databaseOptions_.get(); }
    SpellCheckerOptionsWindow* SpellChecker() const { return spellChecker_.get(); }
    ThesaurusWindow* Thesaurus() const { return thesaurus_.get(); }
    SearchSourceWindow* SearchSourceChoice() const { return searchSource_.get(); }

private:
    void CreateWindows();
    void InstallStylesheet();
    void WarnIfReadOnly();
    void UsePrivateTempIfReadOnly();
    void PlaceDictionaryFiles();
    void CreateAnalysisWindows();
    void ReleaseAnalysisWindows();
    void CreateSearchSourceWindow();

    Dialogs& dialogs_;
    EngineFactory makeEngine_;
    AppPaths paths_;
    std::filesystem::path privateTemp_;  // made for this run when the temp folder cannot be written
    std::unique_ptr<SettingsStore> settings_;
    // One background job at a time, shared by every window that downloads.
    JobRunner* jobs_ = nullptr;  // the main window's
    std::unique_ptr<TMainForm> mainForm_;
    // Both work on the main window's editing engine and go before it.
    std::unique_ptr<SpellCheckerOptionsWindow> spellChecker_;
    std::unique_ptr<ThesaurusWindow> thesaurus_;
    std::unique_ptr<ProgramData> data_;
    std::unique_ptr<TfrmLoadNewProject> articleManager_;
    std::unique_ptr<TfrmSaveAsHelp> saveAsHelp_;
    std::unique_ptr<IgnoreListWindow> ignoreList_;
    std::unique_ptr<AddModuleWindow> addModule_;
    std::unique_ptr<ArticleTemplatesWindow> articleTemplates_;
    std::unique_ptr<TfrmUpdateDatabase> updateDatabase_;
    std::unique_ptr<ListEditorWindow> listEditor_;
    std::unique_ptr<ReportWindow> reports_;
    std::unique_ptr<AutoDeleteWindow> autoDelete_;
    std::unique_ptr<MissingThemeWordsWindow> missingWords_;
    std::unique_ptr<SetupWindow> setup_;
    std::unique_ptr<ThemeCheckerWindow> themeChecker_;
    std::unique_ptr<DatabaseOptionsWindow> databaseOptions_;
    // A dialog of the main window: it goes before the main window.
    std::unique_ptr<SearchSourceWindow> searchSource_;
    bool finished_ = false;
};

}  // namespace scribwell
