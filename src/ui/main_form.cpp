// The main window: creation, the Home page, menus, first show and closing.
#include "main_form.h"

#include "ui_main_form.h"

#include "article_manager.h"
#include "article_templates.h"
#include "artwork.h"
#include "bookmarks_panel.h"
#include "data_module.h"
#include "database_options.h"
#include "dialogs.h"
#include "job_runner.h"
#include "keyword_bar.h"
#include "notes_page.h"
#include "popup_scratch_pad.h"
#include "researcher_page.h"
#include "save_as_help.h"
#include "splash_screen.h"
#include "table_properties.h"
#include "theme_list_sink.h"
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
#include <QUrl>

namespace scribwell {
namespace {

const auto kHomeLinks = QStringLiteral(
    "<p style='line-height:180%'><a href='openarticle'><b>Open/New Article</b></a><br>"
    "<a href='https://scribwell.org/forum'>Scribwell forum</a><br>"
    "<a href='https://scribwell.org/support'>Technical support</a><br>"
    "<a href='https://scribwell.org/'>Scribwell home page</a></p>");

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
    engine_ = makeEngine(ui->tabWysiwyg, this);
    SetupHomePage();
    SetupResearcher();
    SetupMenus();
    SetupEditor();
    SetupKeywordsPage();
    FormCreate();
    settings_.Register(this, "Main", {StoredText(researcher_->HomepageEdit())});
}

TMainForm::~TMainForm() {
    if (tableProperties_) settings_.Release(tableProperties_.get());
}

// Steps that belong to the main window's creation; start-up has already read the settings file.
void TMainForm::FormCreate() {
    ui->AdvOfficePager1->setCurrentIndex(kHome);
    ShowEditorPages(false);
}

void TMainForm::SetupHomePage() {
    auto* logo = new QLabel(ui->opHome);
    logo->setObjectName(QStringLiteral("imgHomeLogo"));
    logo->setPixmap(ProgramIcon().pixmap(QSize(72, 72)));
    ui->homeLayout->insertWidget(0, logo);
    ui->homeLayout->setSpacing(10);
    ui->opHome->setStyleSheet(QStringLiteral("#opHome { background: #ffffff; } #lblHomeVersion { color: #5a6270; }"));
    QFont heading = ui->lblHomeTitle->font();
    heading.setPointSizeF(heading.pointSizeF() * 2.4);
    heading.setBold(true);
    ui->lblHomeTitle->setFont(heading);
    ui->lblHomeVersion->setText(QStringLiteral("Version %1").arg(QStringLiteral(SCRIBWELL_VERSION)));
    ui->AdvPanel5->setText(kHomeLinks);
    connect(ui->AdvPanel5, &QLabel::linkActivated, this, &TMainForm::AdvPanel5AnchorClick);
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
            [this] { ToolButton(QStringLiteral("bnPopupScratch"))->setEnabled(true); });
}

void TMainForm::onPopupScratchClicked() {
    popupPad_->Open(researcher_->Pad()->toPlainText());
    ToolButton(QStringLiteral("bnPopupScratch"))->setEnabled(false);
}

// The pad's Send To commands store into the Notes page's tables; its "Save To Scratchpad" commands
// change the pad and so the article.
void TMainForm::LinkNotesAndPad() {
    connect(researcher_, &ResearcherPage::SendToNewNote, notesPage_, &NotesPage::AddNoteFromPad);
    connect(researcher_, &ResearcherPage::SendToCurrentNote, notesPage_, &NotesPage::AppendPadToCurrentNote);
    connect(researcher_, &ResearcherPage::SendToTodoList, notesPage_, &NotesPage::AddTodoItemsFromPad);
    connect(notesPage_, &NotesPage::NoteToPad, this, [this](const QString& text, PadPlace place) {
        researcher_->PlaceInPad(text, place);
        ArticleChanged = true;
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
        dialogs_, paths_, [this] { return engine_->BodyText(); }, ui->keywordBar);
    ui->keywordBarLayout->addWidget(keywordBar_);
    connect(keywordBar_, &KeywordBar::ListsChanged, this, [this] {
        ArticleChanged = true;
        ShowThemeListCounts();
    });
    connect(ui->ThemeReportSoftwareSettings1, &QAction::triggered, keywordBar_, &KeywordBar::ShowSetup);
    for (auto changed : {&EditorEngine::Changed, &EditorEngine::FileLoaded, &EditorEngine::UrlLoaded})
        connect(engine_, changed, keywordBar_, &KeywordBar::ArticleTextChanged);
}

void TMainForm::ShowEditorPages(bool shown) {
    ui->AdvOfficePager1->setTabVisible(kEditor, shown);
    ui->AdvOfficePager1->setTabVisible(kNotes, shown);
}

void TMainForm::ShowHomePage() { ui->AdvOfficePager1->setCurrentIndex(kHome); }

bool TMainForm::EditorPagesShown() const {
    return ui->AdvOfficePager1->isTabVisible(kEditor) && ui->AdvOfficePager1->isTabVisible(kNotes);
}

int TMainForm::CurrentPage() const { return ui->AdvOfficePager1->currentIndex(); }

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

void TMainForm::AdvPanel5AnchorClick(const QString& link) {
    if (link == QLatin1String("openarticle")) {
        NewArticle1Click();
        return;
    }
    QDesktopServices::openUrl(QUrl(link));
}

void TMainForm::About1Click() {
    auto* about = new TfrmSplashScreen(paths_.app, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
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

void TMainForm::SetCaption(const QString& title) { setWindowTitle(title + QStringLiteral(" - Scribwell")); }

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
    // The floating pad's changes are offered first, so that the article's question sees them.
    if (popupPad_->isVisible()) popupPad_->close();
    const bool save =
        ArticleChanged && dialogs_.Confirm(QStringLiteral("The Article has changed.  Do you want to save it now?"));
    // A save that failed (its message was shown) keeps the window open rather than lose the article.
    if (save && !SaveArticle()) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT Closed();
}

QStatusBar* TMainForm::sbar() const { return ui->sbar; }

}  // namespace scribwell
