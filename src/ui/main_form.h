#pragma once
// The main window: the hub with its five pages, the editor with its three views, the menus and the
// open article.

#include "app_paths.h"
#include "editor/editor_engine.h"
#include "workspace/article_form.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class TMainForm;
}

namespace scribwell {

class ArticleExportMenu;
class Dialogs;
class IgnoreListWindow;
class JobRunner;
class KeywordsPage;
class KeywordBar;
class SettingsStore;
class TableCommands;
class TablePropertiesWindow;
class ThemeListSink;
class DatabaseOptionsWindow;
class ProgramData;
class ArticleTemplatesWindow;
class NotesPage;
class TfrmFind;
class TfrmLoadNewProject;
class TfrmSaveAsHelp;
class TfrmSplashScreen;
class TfrmUpdateDatabase;
class ResearcherPage;
class PopupScratchPad;
class SpellCheckerOptionsWindow;
class ThesaurusWindow;

// An article as the Article Manager hands it to the main window; texts in the program's code page.
struct ArticleRecord {
    std::optional<std::int64_t> row;  // none: the project had no article, Save adds one
    std::int64_t project = 0;
    std::string title;
    ArticleParts parts;
};

using EngineFactory = std::function<EditorEngine*(QWidget* viewParent, QObject* owner)>;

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
};

class TMainForm final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    // Page indexes of AdvOfficePager1 and opEditorTabs.
    enum Page { kHome = 0, kResearcher = 1, kEditor = 2, kKeywords = 3, kNotes = 4 };
    enum View { kWysiwyg = 0, kSource = 1, kPlainText = 2 };

    TMainForm(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, const EngineFactory& makeEngine,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // The Notes page is made with the data module and goes before it.
    void SetLinks(const MainFormLinks& links);
    NotesPage* Notes() const { return notesPage_; }
    Ui::TMainForm& Controls() { return *ui; }
    EditorEngine& wysiwyg() { return *engine_; }
    // The keyword bar beside the editor: the open article's theme lists and the theme reports.
    KeywordBar& Keywords() { return *keywordBar_; }
    ResearcherPage& Researcher() { return *researcher_; }
    PopupScratchPad& PopupPad() { return *popupPad_; }
    QStatusBar* sbar() const;
    QString StatusPanel(int index) const;
    KeywordsPage& KeywordsTab() { return *keywordsPage_; }
    // The one runner of long research work (the jobs share working files).
    JobRunner& Jobs() { return *jobs_; }

    bool ArticleChanged = false;
    bool SourceChanged = false;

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
    void ClearWYSIWYGEditor1Click();
    // Replaces the article with this HTML through the source view and temp.html (a skeleton article).
    bool ReplaceSourceWith(const QString& html);
    void onUseArticleTemplateClicked();  // "Article Templates"
    void OpenFilefromHardDisk1Click();
    void OpenfromURL1Click();
    void AdvPanel5AnchorClick(const QString& link);
    void About1Click();
    void PDFManual1Click();
    void bnWordCountClick();
    void onWordWrapOffClicked();
    void onPopupScratchClicked();
    void ShowEditorPages(bool shown);
    void ShowHomePage();
    bool EditorPagesShown() const;
    int CurrentPage() const;
    void BackupRepair1Click();

    // Editor toolbar and context menu.
    void bnNewClick() { NewArticle1Click(); }
    void bnOpenClick() { NewArticle1Click(); }
    void bnBoldClick();
    void bnItalicClick();
    void bnUnderlineClick();
    void bnNumbersClick() { RunCommand(QStringLiteral("InsertOrderedList")); }
    void bnBulletsClick() { RunCommand(QStringLiteral("InsertUnorderedList")); }
    void bnIncreaseIndentClick() { RunCommand(QStringLiteral("Indent")); }
    void bnDecreaseIndentClick() { RunCommand(QStringLiteral("Outdent")); }
    void bnAlignLeftClick() { RunCommand(QStringLiteral("JustifyLeft")); }
    void bnAlignCentreClick() { RunCommand(QStringLiteral("JustifyCenter")); }
    void bnAlignRightClick() { RunCommand(QStringLiteral("JustifyRight")); }
    void bnAlignJustifyClick() { RunCommand(QStringLiteral("JustifyFull")); }
    void bnTextColourClick() { RunColour(QStringLiteral("ForeColor")); }
    void bnHighlightColourClick() { RunColour(QStringLiteral("BackColor")); }
    void bnHorizontalRuleClick() { RunCommand(QStringLiteral("InsertHorizontalRule")); }
    void bnUndoClick() { RunCommand(QStringLiteral("Undo")); }
    void bnRedoClick() { RunCommand(QStringLiteral("Redo")); }
    void bnCutFromEditorClick() { RunFocusedCommand(QStringLiteral("Cut")); }
    void bnCopyToClipboardClick() { RunFocusedCommand(QStringLiteral("Copy")); }
    void bnPasteFromClipboardClick() { RunFocusedCommand(QStringLiteral("Paste")); }
    void onShowFormattingClicked() { engine_->ShowDetails(!engine_->DetailsShown()); }
    void Copy1Click() { RunCommand(QStringLiteral("Copy")); }
    void Paste1Click() { RunCommand(QStringLiteral("Paste")); }
    void Cut1Click() { RunCommand(QStringLiteral("Cut")); }
    void onThesaurusClicked();
    void onSpellCheckerClicked();
    // Opens popWYSIWYG at a point of the screen, headed by the engine's corrections when the click
    // was on a misspelled word.
    void ShowEditorMenu(const QPoint& globalPos);
    void bnImageClick();
    void bnLinkClick();
    void cboTargetChange();
    void cboRelChange() { cboTargetChange(); }
    void onCloseLinkPanelClicked();
    void onFindClicked();
    void onSourceFindClicked();
    void onSourceFindReplaceClicked();
    void METADescription1Click();
    void METAKeywords1Click();
    void Stylesheet1Click();
    void bnPrintClick();
    void bnPrintPreviewClick();
    // The search dialogs: over the WYSIWYG view, and Find and Find / Replace over the Source view.
    TfrmFind& WysiwygFindDialog() const { return *findWysiwyg_; }
    TfrmFind& AdvMemoFindDialog1() const { return *findSource_; }
    TfrmFind& AdvMemoFindReplaceDialog1() const { return *replaceSource_; }
    QComboBox* TargetBox() const;
    QComboBox* RelBox() const;
    bool LinkPanelShown() const;
    QToolButton* ToolButton(const QString& name) const;
    ArticleExportMenu& ExportMenu() { return *exportMenu_; }
    TableCommands& Tables() { return *tables_; }
    TablePropertiesWindow& TableProperties() { return *tableProperties_; }
    QComboBox* TextStyleBox() const { return cboTextStyle; }
    QMenu* EditorMenu() const { return popWYSIWYG; }
    // The editor's view switch, with the question on leaving an edited Source view.
    void SelectView(int index);
    // The first show: the template update window when its database copy is missing, then the keyword bar's
    // easter egg; public so start-up can run it in order.
    void FormShow();

Q_SIGNALS:
    // The main window has closed: the program ends.
    void Closed();

private:
    struct ToolDef;

    void FormCreate();
    void SetupHomePage();
    void SetupKeywordsPage();
    void IgnoreList1Click();
    void SetupResearcher();
    void LinkNotesAndPad();
    void SetupMenus();
    void SetupEditor();
    void SetupToolbar();
    void SetupStatusBar();
    void SetupContextMenu();
    void SetupKeywordBar();
    void SetupCommands();
    void SetupSourceTools();
    void ShowLink(const EngineElement& link);
    void CopyTag(const QString& title, const QString& prompt, const QString& prefilled, const QString& before,
                 const QString& after, const QString& message);
    QToolButton* AddToolButton(const ToolDef& def);

    void opEditorTabsChanging(int leaving);
    void opEditorTabsChange(int index);
    void wysiwygChange();
    void wysiwygDisplayChanged();
    void RefreshLinkPanel();
    void onWordCountTimer();
    void mSourceKeyPress();

    void RunCommand(const QString& command, const QString& value = QString());
    void RunFocusedCommand(const QString& command);
    void RunToggle(QToolButton* button, const QString& command);
    void RunColour(const QString& command);
    void cboTextStyleChange(const QString& text);
    void SetStatusPanel(int index, const QString& text);
    void SetCaption(const QString& title);
    QString ReadEngineText(const std::string& cp1252) const;
    bool TakeArticleHtml();
    bool TakeEngineHtml();
    void DocumentReplaced();
    void ShowModified();
    bool AskWhereToSave();
    std::optional<ArticleParts> TakeArticleParts();
    bool StoreArticle(const ArticleParts& parts);
    bool Fail(const QString& message);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui::TMainForm> ui;
    // Destroyed before the pages (children) go, waiting for a job that still runs.
    std::unique_ptr<JobRunner> jobs_;
    std::unique_ptr<ThemeListSink> themeListSink_;
    KeywordsPage* keywordsPage_ = nullptr;
    Dialogs& dialogs_;
    AppPaths paths_;
    SettingsStore& settings_;
    MainFormLinks links_;
    EditorEngine* engine_ = nullptr;
    NotesPage* notesPage_ = nullptr;
    KeywordBar* keywordBar_ = nullptr;
    ResearcherPage* researcher_ = nullptr;
    PopupScratchPad* popupPad_ = nullptr;
    QTimer wordCountTimer;
    QMenu* popWYSIWYG = nullptr;
    QList<QAction*> spellingActions_;  // the corrections heading popWYSIWYG, made anew for each click
    QComboBox* cboTextStyle = nullptr;
    QPlainTextEdit* mTextFile = nullptr;
    QPushButton* bnWordCount = nullptr;
    ArticleExportMenu* exportMenu_ = nullptr;
    TableCommands* tables_ = nullptr;
    std::unique_ptr<TablePropertiesWindow> tableProperties_;
    QLineEdit* edMETA = nullptr;
    QMenu* popMetaTags = nullptr;
    TfrmFind* findWysiwyg_ = nullptr;
    TfrmFind* findSource_ = nullptr;
    TfrmFind* replaceSource_ = nullptr;
    std::vector<QLabel*> panels_;
    ArticleRecord open_;  // its row, project and title; the texts live in the controls
    int currentView_ = kWysiwyg;
    QColor lastColour_ = Qt::black;
    bool shownOnce_ = false;
    bool refreshing_ = false;
};

}  // namespace scribwell
