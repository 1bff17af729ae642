// The main window: creation, the Home page, the pages it embeds and their wiring, menus, the status
// bar, first show and closing.
#include "main_form.h"

#include "ui_main_form.h"

#include "article_manager.h"
#include "article_templates.h"
#include "artwork.h"
#include "bookmarks_panel.h"
#include "data_module.h"
#include "database_options.h"
#include "dialogs.h"
#include "editor_menus.h"
#include "editor_page.h"
#include "home_page.h"
#include "job_runner.h"
#include "keyword_bar.h"
#include "keywords_page.h"
#include "notes_page.h"
#include "pad_edit.h"
#include "popup_scratch_pad.h"
#include "researcher_page.h"
#include "save_as_help.h"
#include "search_source_window.h"
#include "spell_checker_options.h"
#include "splash_screen.h"
#include "theme_list_sink.h"
#include "thesaurus_window.h"
#include "update_database.h"
#include "window_settings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QUrl>

namespace scribwell {
namespace {

const QString kArticleChangedQuestion = QStringLiteral("The Article has changed.  Do you want to save it now?");

}  // namespace

TMainForm::TMainForm(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, const EngineFactory& makeEngine,
                     QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TMainForm>()),
      dialogs_(dialogs),
      paths_(std::move(paths)),
      settings_(settings) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("MainForm"));
    editorPage_ = new EditorPage(dialogs_, paths_, settings_, makeEngine, ui->opEditor);
    editorPage_->setObjectName(QStringLiteral("EditorPage"));
    ui->editorLayout->addWidget(editorPage_);
    engine_ = &editorPage_->wysiwyg();
    SetupHomePage();
    SetupResearcher();
    SetupMenus();
    SetupStatusBar();
    SetupEditor();
    SetupEditorMenus();
    SetupKeywordBar();
    SetupKeywordsPage();
    FormCreate();
    settings_.Register(this, "Main",
                       {StoredText(researcher_->HomepageEdit()), StoredChecked(keywordsPage_->CountInsideWordsBox())});
}

TMainForm::~TMainForm() = default;

// Steps that belong to the main window's creation; start-up has already read the settings file.
void TMainForm::FormCreate() {
    ui->AdvOfficePager1->setCurrentIndex(kHome);
    ShowEditorPages(false);
}

void TMainForm::SetupHomePage() {
    auto* home = new HomePage(ui->opHome);
    ui->homeLayout->addWidget(home);
    connect(home, &HomePage::LinkActivated, this, &TMainForm::onHomeLinkActivated);
}

void TMainForm::SetupResearcher() {
    researcher_ = new ResearcherPage(dialogs_, ui->opResearcher);
    ui->researcherLayout->addWidget(researcher_);
    connect(ui->AdvOfficePager1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kResearcher) researcher_->PageShown();
    });
    popupPad_ = new PopupScratchPad(dialogs_, settings_, this);
    connect(popupPad_, &PopupScratchPad::SaveRequested, this, [this](const QString& text) {
        researcher_->ReplacePad(text);
        (void)SaveArticle();
    });
    connect(popupPad_, &PopupScratchPad::Closed, this,
            [this] { editorPage_->ToolButton(QStringLiteral("bnPopupScratch"))->setEnabled(true); });
}

void TMainForm::onPopupScratchClicked() {
    popupPad_->Open(researcher_->Pad()->Text());
    editorPage_->ToolButton(QStringLiteral("bnPopupScratch"))->setEnabled(false);
}

// The Editor page asks the main window for what concerns the open article as a whole and the other
// windows; its changes, and every change of the pad, are changes of the open article.
void TMainForm::SetupEditor() {
    connect(editorPage_, &EditorPage::Edited, this, &TMainForm::MarkArticleChanged);
    connect(editorPage_, &EditorPage::ModifiedChanged, this, &TMainForm::ShowModified);
    editorPage_->SetReplaceGuard([this] { return MayReplaceArticle(kArticleChangedQuestion); });
    connect(editorPage_, &EditorPage::StatusChanged, this, &TMainForm::SetStatusPanel);
    connect(editorPage_, &EditorPage::NewRequested, this, &TMainForm::NewArticle1Click);
    connect(editorPage_, &EditorPage::SaveRequested, this, &TMainForm::bnSaveClick);
    connect(editorPage_, &EditorPage::SaveAsRequested, this, &TMainForm::bnSaveAsClick);
    connect(editorPage_, &EditorPage::TemplateRequested, this, &TMainForm::onUseArticleTemplateClicked);
    connect(editorPage_, &EditorPage::PopupPadRequested, this, &TMainForm::onPopupScratchClicked);
    connect(editorPage_, &EditorPage::ThesaurusRequested, this, &TMainForm::onThesaurusClicked);
    connect(researcher_->Pad(), &PadEdit::TextChanged, this, [this] {
        if (ui->AdvOfficePager1->isTabVisible(kEditor)) MarkArticleChanged();
    });
    connect(ui->AdvOfficePager1, &QTabWidget::currentChanged, editorPage_,
            [this](int index) { editorPage_->SetPageCurrent(index == kEditor); });
}

void TMainForm::onThesaurusClicked() {
    if (links_.thesaurus != nullptr) links_.thesaurus->ShowForWordAtCaret();
}

void TMainForm::onSpellCheckerClicked() {
    if (links_.spellChecker == nullptr) return;
    links_.spellChecker->show();
    links_.spellChecker->raise();
    links_.spellChecker->activateWindow();
}

// Panels 0 to 4 hold the program's counts and states; the last one, kHintPanel, the hints.
void TMainForm::SetupStatusBar() {
    for (int i = 0; i <= kHintPanel; ++i) {
        auto* panel = new QLabel(ui->sbar);
        panel->setObjectName(QStringLiteral("sbarPanel%1").arg(i));
        panel->setMinimumWidth(i == 0 ? 150 : 90);
        ui->sbar->addWidget(panel, i == kHintPanel ? 1 : 0);
        panels_.push_back(panel);
    }
}

void TMainForm::SetStatusPanel(int index, const QString& text) {
    panels_.at(static_cast<std::size_t>(index))->setText(text);
}

QString TMainForm::StatusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index))->text(); }

bool TMainForm::StatusPanelShown(int index) const { return panels_.at(static_cast<std::size_t>(index))->isVisible(); }

// A control's long hint goes to a panel of its own, so the counts of the other panels stay.
bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        SetStatusPanel(kHintPanel, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// The pad's Send To commands store into the Notes page's tables; its "Save To Scratchpad" commands
// change the pad and so the article.
void TMainForm::LinkNotesAndPad() {
    connect(researcher_, &ResearcherPage::SendToNewNote, notesPage_, &NotesPage::AddNoteFromPad);
    connect(researcher_, &ResearcherPage::SendToCurrentNote, notesPage_, &NotesPage::AppendPadToCurrentNote);
    connect(researcher_, &ResearcherPage::SendToTodoList, notesPage_, &NotesPage::AddTodoItemsFromPad);
    connect(notesPage_, &NotesPage::NoteToPad, this, [this](const QString& text, PadPlace place) {
        researcher_->PlaceInPad(text, place);
        MarkArticleChanged();
    });
}

void TMainForm::SetupMenus() {
    connect(ui->NewArticle1, &QAction::triggered, this, &TMainForm::NewArticle1Click);
    connect(ui->Save1, &QAction::triggered, this, &TMainForm::bnSaveClick);
    connect(ui->SaveAs1, &QAction::triggered, this, &TMainForm::bnSaveAsClick);
    connect(ui->Exit1, &QAction::triggered, this, &QWidget::close);
    connect(ui->About1, &QAction::triggered, this, &TMainForm::About1Click);
    connect(ui->PDFManual1, &QAction::triggered, this, &TMainForm::PDFManual1Click);
    connect(ui->IgnoreList1, &QAction::triggered, this, &TMainForm::IgnoreList1Click);
    connect(ui->BackupRepair1, &QAction::triggered, this, &TMainForm::BackupRepair1Click);
    connect(ui->SpellChecker1, &QAction::triggered, this, &TMainForm::onSpellCheckerClicked);
    connect(ui->SearchSource1, &QAction::triggered, this, &TMainForm::onSearchSourceClicked);
}

// Every command of the editor tool bar is in a menu too; a command chosen from another page shows
// the Editor page it works on.
void TMainForm::SetupEditorMenus() {
    editorMenus_ = AddEditorMenus(*ui->MainMenu, ui->Options1->menuAction(), *ui->File1, ui->Exit1, *editorPage_);
    for (QMenu* menu : std::as_const(editorMenus_))
        connect(menu, &QMenu::triggered, this, [this] { ShowPage(kEditor); });
}

void TMainForm::onSearchSourceClicked() {
    if (links_.searchSource == nullptr) return;
    links_.searchSource->show();
    links_.searchSource->raise();
    links_.searchSource->activateWindow();
}

void TMainForm::SetLinks(const MainFormLinks& links) {
    links_ = links;
    if (links.data == nullptr) {
        researcher_->SetBookmarks(nullptr);
        delete notesPage_;
        notesPage_ = nullptr;
    } else if (notesPage_ == nullptr) {
        notesPage_ = new NotesPage(dialogs_, *links.data, settings_, ui->opNotes);
        ui->notesLayout->addWidget(notesPage_);
        LinkNotesAndPad();
        researcher_->SetBookmarks(
            new BookmarksPanel(dialogs_, links.data->BookmarkFolders, links.data->BookmarkedSites));
    }
}

void TMainForm::onUseArticleTemplateClicked() {
    if (links_.articleTemplates == nullptr) return;
    links_.articleTemplates->show();
    links_.articleTemplates->raise();
}

// The keyword bar is its own widget; every edit of its lists is a change to the open article.
void TMainForm::SetupKeywordBar() {
    keywordBar_ = new KeywordBar(
        dialogs_, paths_, [this] { return engine_->BodyText(); }, editorPage_);
    editorPage_->EmbedKeywordBar(keywordBar_);
    connect(keywordBar_, &KeywordBar::ListsChanged, this, [this] {
        MarkArticleChanged();
        ShowThemeListCounts();
    });
    connect(ui->ThemeReportSoftwareSettings1, &QAction::triggered, keywordBar_, &KeywordBar::ShowSetup);
    connect(editorPage_, &EditorPage::TextChanged, keywordBar_, &KeywordBar::ArticleTextChanged);
}

void TMainForm::ShowEditorPages(bool shown) {
    editorPage_->SetPageShown(shown);
    for (QMenu* menu : std::as_const(editorMenus_)) menu->setEnabled(shown);
    ui->AdvOfficePager1->setTabVisible(kEditor, shown);
    ui->AdvOfficePager1->setTabVisible(kNotes, shown);
}

void TMainForm::ShowHomePage() { ui->AdvOfficePager1->setCurrentIndex(kHome); }

bool TMainForm::EditorPagesShown() const {
    return ui->AdvOfficePager1->isTabVisible(kEditor) && ui->AdvOfficePager1->isTabVisible(kNotes);
}

bool TMainForm::PageShown(Page page) const { return ui->AdvOfficePager1->isTabVisible(page); }

int TMainForm::CurrentPage() const { return ui->AdvOfficePager1->currentIndex(); }

void TMainForm::ShowPage(Page page) { ui->AdvOfficePager1->setCurrentIndex(page); }

bool TMainForm::SaveEnabled() const { return ui->Save1->isEnabled(); }

void TMainForm::BackupRepair1Click() {
    if (links_.databaseOptions == nullptr) return;
    links_.databaseOptions->show();
    links_.databaseOptions->raise();
    links_.databaseOptions->activateWindow();
}

void TMainForm::NewArticle1Click() {
    if (links_.articleManager != nullptr) links_.articleManager->ShowIn(TfrmLoadNewProject::Mode::Open);
}

void TMainForm::bnSaveAsClick() {
    if (links_.articleManager == nullptr) return;
    if (links_.saveAsHelp != nullptr && !links_.saveAsHelp->DontShowAgain()) links_.saveAsHelp->show();
    links_.articleManager->ShowIn(TfrmLoadNewProject::Mode::SaveAs);
}

void TMainForm::onHomeLinkActivated(const QString& link) {
    if (link == QLatin1String("openarticle")) {
        NewArticle1Click();
        return;
    }
    QDesktopServices::openUrl(QUrl(link));
}

void TMainForm::About1Click() {
    auto* about = new TfrmSplashScreen(paths_.app, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    // A box the keyboard reaches, so Escape closes it; it looks as the splash window does.
    about->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    about->show();
    about->activateWindow();
    about->setFocus();
}

// The manual lies in the program's own folder: beside the executable in a build tree, and in
// share/scribwell when installed (executables live in bin). A missing manual gets the desktop's error only.
void TMainForm::PDFManual1Click() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString installed = programFolder.filePath(QStringLiteral("../share/scribwell/help.pdf"));
    const QString manual =
        QFileInfo::exists(installed) ? QDir::cleanPath(installed) : programFolder.filePath(QStringLiteral("help.pdf"));
    QDesktopServices::openUrl(QUrl::fromLocalFile(manual));
}

// "[*]" is where the title shows that the article has unsaved changes.
void TMainForm::SetCaption(const QString& title) { setWindowTitle(title + QStringLiteral("[*] - Scribwell")); }

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // The update window is modal; let the main window finish appearing first.
    QMetaObject::invokeMethod(this, &TMainForm::FormShow, Qt::QueuedConnection);
}

void TMainForm::FormShow() {
    std::error_code error;
    if (links_.updateDatabase != nullptr && !std::filesystem::exists(paths_.TemplateCopy(), error))
        links_.updateDatabase->show();
    keywordBar_->ShowEasterEgg();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The floating pad's changes are offered first, so that the article's question sees them. Cancel
    // there, Cancel here or a save that failed (its message was shown) keep the program open.
    if ((popupPad_->isVisible() && !popupPad_->close()) || !MayReplaceArticle(kArticleChangedQuestion)) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT Closed();
}

bool TMainForm::HasUnsavedWork() const { return ArticleChanged || editorPage_->SourceChanged; }

bool TMainForm::MayReplaceArticle(const QString& question) {
    if (!HasUnsavedWork()) return true;
    switch (dialogs_.AskToSave(question)) {
        case Answer::kYes:
            return SaveArticle();
        case Answer::kNo:
            return true;
        case Answer::kCancel:
            break;
    }
    return false;
}

void TMainForm::MarkArticleChanged() {
    ArticleChanged = true;
    ShowModified();
}

// "Modified" in the status bar and a mark in the title for every unsaved change of the open article.
void TMainForm::ShowModified() {
    const bool unsaved = HasUnsavedWork() && EditorPagesShown();
    SetStatusPanel(1, unsaved ? QStringLiteral("Modified") : QString());
    if (windowTitle().contains(QLatin1String("[*]"))) setWindowModified(unsaved);
}

QStatusBar* TMainForm::sbar() const { return ui->sbar; }

QString TMainForm::ShownTitle() const {
    return windowTitle().replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace scribwell
