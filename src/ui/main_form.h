#pragma once
// The main window: the hub with its five pages, the menus, the status bar and the open article.

#include "app_paths.h"
#include "editor_page.h"
#include "workspace/article_form.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QMenu;

namespace Ui {
class TMainForm;
}

namespace scribwell {

class Dialogs;
class IgnoreListWindow;
class JobRunner;
class KeywordsPage;
class KeywordBar;
class SettingsStore;
class ThemeListSink;
class DatabaseOptionsWindow;
class ProgramData;
class ArticleTemplatesWindow;
class NotesPage;
class TfrmLoadNewProject;
class TfrmSaveAsHelp;
class TfrmSplashScreen;
class TfrmUpdateDatabase;
class ResearcherPage;
class PopupScratchPad;
class SpellCheckerOptionsWindow;
class ThesaurusWindow;
class SearchSourceWindow;

// An article as the Article Manager hands it to the main window; texts in the program's code page.
struct ArticleRecord {
    std::optional<std::int64_t> row;  // none: the project had no article, Save adds one
    std::int64_t project = 0;
    std::string title;
    ArticleParts parts;
};

// The windows the main window opens; set once by start-up after every window exists.
struct MainFormLinks {
    ProgramData* data = nullptr;
    TfrmLoadNewProject* articleManager = nullptr;
    TfrmSaveAsHelp* saveAsHelp = nullptr;
    TfrmUpdateDatabase* updateDatabase = nullptr;
    IgnoreListWindow* ignoreList = nullptr;
    ArticleTemplatesWindow* articleTemplates = nullptr;
    DatabaseOptionsWindow* databaseOptions = nullptr;
    SpellCheckerOptionsWindow* spellChecker = nullptr;
    ThesaurusWindow* thesaurus = nullptr;
    SearchSourceWindow* searchSource = nullptr;
};

class TMainForm final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    // Page indexes of AdvOfficePager1.
    enum Page { kHome = 0, kResearcher = 1, kEditor = 2, kKeywords = 3, kNotes = 4 };

    TMainForm(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, const EngineFactory& makeEngine,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // The Notes page is made with the data module and goes before it.
    void SetLinks(const MainFormLinks& links);
    NotesPage* Notes() const { return notesPage_; }
    // The Editor page: the toolbar, the three views and their commands.
    EditorPage& Editor() { return *editorPage_; }
    // The keyword bar beside the editor: the open article's theme lists and the theme reports.
    KeywordBar& Keywords() { return *keywordBar_; }
    ResearcherPage& Researcher() { return *researcher_; }
    PopupScratchPad& PopupPad() { return *popupPad_; }
    QStatusBar* sbar() const;
    // The title as the title bar shows it: "*" after the article's title while it has unsaved changes.
    QString ShownTitle() const;
    // The status bar's panels: 0 word count, 1 Modified, 2 block format, 3 spider counts, 4 theme list
    // counts, and kHintPanel the hint of the control under the mouse.
    static constexpr int kHintPanel = 5;
    QString StatusPanel(int index) const;
    bool StatusPanelShown(int index) const;
    KeywordsPage& KeywordsTab() { return *keywordsPage_; }
    // The one runner of long research work (the jobs share working files).
    JobRunner& Jobs() { return *jobs_; }

    // The open article differs from its stored row (its document, lists or pad); read through
    // HasUnsavedWork, set through MarkArticleChanged.
    bool ArticleChanged = false;
    // Is anything of the open article unsaved: its document, lists or pad, or edits in the Source view?
    bool HasUnsavedWork() const;
    // Every path that would replace or close the open article asks here first, with its own question,
    // when anything is unsaved: Yes saves, No goes on without saving. False when the writer cancelled
    // or the save failed; nothing may be replaced then.
    bool MayReplaceArticle(const QString& question);
    // A change of the open article from any page; the status bar and the title show it.
    void MarkArticleChanged();
    void ShowModified();

    // The open article: the WebContent row it was loaded from or last saved as.
    std::optional<std::int64_t> OpenArticleRow() const { return open_.row; }
    // Steps 2 to 12 of Load Selected Article; false when a step failed (its message was shown).
    bool LoadArticle(const ArticleRecord& article);
    // Save As: the target becomes the open article, then Save runs.
    bool SaveArticleAs(const ArticleRecord& target);
    void ShowThemeListCounts();

    // Commands.
    void NewArticle1Click();
    void bnSaveClick() { (void)SaveArticle(); }
    bool SaveArticle();
    void bnSaveAsClick();
    // Replaces the article with this HTML through the source view and temp.html (a skeleton article).
    bool ReplaceSourceWith(const QString& html);
    void onUseArticleTemplateClicked();  // "Article Templates"
    void onHomeLinkActivated(const QString& link);
    void About1Click();
    void PDFManual1Click();
    void onPopupScratchClicked();
    void ShowEditorPages(bool shown);
    void ShowHomePage();
    bool EditorPagesShown() const;
    bool PageShown(Page page) const;
    int CurrentPage() const;
    void ShowPage(Page page);
    bool SaveEnabled() const;
    void IgnoreList1Click();
    void BackupRepair1Click();

    void onThesaurusClicked();
    void onSpellCheckerClicked();
    void onSearchSourceClicked();
    // The first show: the template update window when its database copy is missing, then the keyword bar's
    // easter egg; public so start-up can run it in order.
    void FormShow();

Q_SIGNALS:
    // The main window has closed: the program ends.
    void Closed();

private:
    void FormCreate();
    void SetupHomePage();
    void SetupKeywordsPage();
    void SetupResearcher();
    void LinkNotesAndPad();
    void SetupMenus();
    void SetupEditor();
    void SetupEditorMenus();
    void SetupStatusBar();
    void SetupKeywordBar();
    void SetStatusPanel(int index, const QString& text);
    void SetCaption(const QString& title);
    bool AskWhereToSave();
    std::optional<ArticleParts> TakeArticleParts();
    bool StoreArticle(const ArticleParts& parts);
    bool Fail(const QString& message);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::unique_ptr<Ui::TMainForm> ui;
    // Destroyed before the pages (children) go, waiting for a job that still runs.
    std::unique_ptr<JobRunner> jobs_;
    std::unique_ptr<ThemeListSink> themeListSink_;
    KeywordsPage* keywordsPage_ = nullptr;
    Dialogs& dialogs_;
    AppPaths paths_;
    SettingsStore& settings_;
    MainFormLinks links_;
    EditorPage* editorPage_ = nullptr;
    EditorEngine* engine_ = nullptr;  // the Editor page's
    NotesPage* notesPage_ = nullptr;
    KeywordBar* keywordBar_ = nullptr;
    ResearcherPage* researcher_ = nullptr;
    PopupScratchPad* popupPad_ = nullptr;
    std::vector<QLabel*> panels_;
    QList<QMenu*> editorMenus_;  // act on the open article: enabled while one is open
    ArticleRecord open_;         // its row, project and title; the texts live in the controls
    bool shownOnce_ = false;
};

}  // namespace scribwell
