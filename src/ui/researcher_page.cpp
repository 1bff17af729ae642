/*
 * Runs the research tab: a browser with its own profile that has scripts on, an address box, a
 * bookmarks panel and the scratch pad. Pad commands read the pad as code-page lines (ToCore, then
 * SplitPadLines), change them and write them back through WritePadLines as one Undo step.
 * Stripping HTML fetches the live page by script and adds its text to the pad. The clipboard
 * grabber polls every 250 ms while its button blinks once a second. Navigations that the page lets
 * through reach AddressFollows, so the address box follows the page.
 */
#include "researcher_page.h"

#include "ui_researcher_page.h"

#include "base/stringlib.h"
#include "bookmarks_panel.h"
#include "dialogs.h"
#include "html/strip_html.h"
#include "qt_text.h"
#include "url_opener.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace scribwell {
namespace {

// The homepage box starts with this address; bnGoHomeClick opens whatever the box holds.
const auto kFirstHomepage = QStringLiteral("http://www.google.com/");

// Our own script, in its own world: the whole page as the browser holds it now, from the body up to
// the root element; null when no page is shown.
const auto kLiveDocument = QStringLiteral(
    "(function(){var e=document.body;if(!e)return null;"
    "while(e.parentElement)e=e.parentElement;return e.outerHTML;})()");

// The input box's pre-filled text; AskForText treats getting it back as Cancel.
const auto kPrefilledAnswer = QStringLiteral("Enter String");

bool HoldsOneHttp(const QString& address) { return CountOccurrences(ToCore(address), "http://") == 1; }

// Shown in the research browser when a typed text cannot be made into an address.
QString NotAnAddressPage(const QString& typed) {
    // The typed text is escaped, so it shows as text and not as markup.
    return QStringLiteral(
               "<html><head><title>Not a web address</title></head><body><h1>Not a web address</h1>"
               "<p>\"%1\" cannot be opened: it is not a web address.</p></body></html>")
        .arg(typed.toHtmlEscaped());
}

// The browser's page, reporting every navigation it starts (links, frames and redirections).
class ResearchPage final : public QWebEnginePage {
public:
    // started is called for each navigation the page lets through.
    ResearchPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> started, QObject* parent)
        : QWebEnginePage(profile, parent), started_(std::move(started)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // A refused navigation never reaches started_, so the address box does not follow it.
        if (!ResearchNavigationAllowed(url, type, isMainFrame)) return false;
        started_(url);
        return true;
    }

private:
    std::function<void(const QUrl&)> started_;
};

}  // namespace

void DesktopUrlOpener::Open(const QUrl& url) { QDesktopServices::openUrl(url); }

// Any other scheme passes, whatever started it. A qrc or file page opens only in the main frame
// and only when the writer types it, goes back or forward, or reloads; a link or a frame in a web
// page that points at such a page is refused.
bool ResearchNavigationAllowed(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("qrc") && scheme != QLatin1String("file")) return true;
    const bool byWriter = type == QWebEnginePage::NavigationTypeTyped ||
                          type == QWebEnginePage::NavigationTypeBackForward ||
                          type == QWebEnginePage::NavigationTypeReload;
    return isMainFrame && byWriter;
}

// opener_ starts as the desktop opener; OpenBookmark sends external addresses through opener_.
ResearcherPage::ResearcherPage(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::ResearcherPage>()),
      dialogs_(dialogs),
      desktopOpener_(std::make_unique<DesktopUrlOpener>()),
      opener_(desktopOpener_.get()) {
    ui->setupUi(this);
    ui->bookmarksSplitter->setStretchFactor(1, 1);
    // The button stays disabled until SetBookmarks gives a panel.
    ui->bookmarksButton->setEnabled(false);
    setObjectName(QStringLiteral("ResearcherPage"));
    ui->edHomepage->setText(kFirstHomepage);
    // The homepage box is hidden; it only holds the home address used by bnGoHomeClick and
    // bnSaveAsHomeClick.
    ui->edHomepage->hide();
    SetupBrowser();
    SetupMenus();
    connect(ui->bookmarksButton, &QToolButton::clicked, this, &ResearcherPage::onBookmarksTabClicked);
    connect(ui->loadWebPageButton, &QPushButton::clicked, this, &ResearcherPage::onLoadWebPageClicked);
    // Enter in the address box opens the address without switching tabs, unlike the Load button.
    connect(ui->URLs->lineEdit(), &QLineEdit::returnPressed, this, &ResearcherPage::URLsEnterPressed);
    connect(ui->backButton, &QToolButton::clicked, this, &ResearcherPage::onBackClicked);
    connect(ui->forwardButton, &QToolButton::clicked, this, &ResearcherPage::onForwardClicked);
    connect(ui->refreshButton, &QToolButton::clicked, this, &ResearcherPage::onRefreshClicked);
    connect(ui->stopButton, &QToolButton::clicked, this, &ResearcherPage::onStopClicked);
    connect(ui->bnSaveAsHome, &QToolButton::clicked, this, &ResearcherPage::bnSaveAsHomeClick);
    connect(ui->bnGoHome, &QToolButton::clicked, this, &ResearcherPage::bnGoHomeClick);
    connect(ui->bnGrabber, &QPushButton::clicked, this, &ResearcherPage::bnGrabberClick);
    // The wrap follows the box when the mouse releases it (the check has changed by then).
    connect(ui->CheckBox4, &QCheckBox::clicked, this, &ResearcherPage::CheckBox4MouseUp);
    connect(ui->clearScratchPadButton, &QPushButton::clicked, this, &ResearcherPage::onClearScratchPadClicked);
    // The grabber checks the clipboard four times a second, and its button blinks once a second
    // while it runs.
    poll_.setInterval(250);
    blink_.setInterval(1000);
    connect(&poll_, &QTimer::timeout, this, &ResearcherPage::PollClipboard);
    connect(&blink_, &QTimer::timeout, this, &ResearcherPage::Blink);
    // Typed and pasted replacements are reported here; commands that go through ToCore report
    // their own count through SayReplaced.
    connect(ui->mScratch, &PadEdit::CharactersReplaced, this, &ResearcherPage::SayReplaced);
}

void ResearcherPage::SayReplaced(int count) {
    // A count of zero says nothing, so callers can pass whatever count they got.
    if (count > 0) dialogs_.ShowMessage(ReplacedCharactersMessage(count, QStringLiteral("the scratch pad")));
}

ResearcherPage::~ResearcherPage() {
    // The page must go before the profile it was made with.
    delete browser_;
}

void ResearcherPage::SetupBrowser() {
    // Its own profile: pages run their scripts here, unlike the editor and the report views.
    profile_ = new QWebEngineProfile(this);
    profile_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    browser_ = new QWebEngineView(ui->tabWebBrowser);
    browser_->setObjectName(QStringLiteral("Browser"));
    // The page is a child of the view, so deleting browser_ in the destructor removes it before
    // profile_, which is a child of this page.
    browser_->setPage(new ResearchPage(
        profile_, [this](const QUrl& url) { AddressFollows(url); }, browser_));
    ui->browserLayout->addWidget(browser_);
    // Each download asks for a file name. Cancelling that dialog cancels the download; otherwise
    // the file is saved in the chosen folder under the chosen name.
    connect(profile_, &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* download) {
        const std::optional<QString> target = dialogs_.SaveFileName(QStringLiteral("All Files (*)"), QString());
        if (!target) {
            download->cancel();
            return;
        }
        const QFileInfo file(*target);
        download->setDownloadDirectory(file.absolutePath());
        download->setDownloadFileName(file.fileName());
        download->accept();
    });
}

void ResearcherPage::SetupMenus() {
    auto* strip = new QMenu(this);
    strip->setObjectName(QStringLiteral("popProcessHTML"));
    // Each strip action passes its element name to StripHtml; "body" gives the page's visible
    // text.
    auto addStrip = [this](QMenu* menu, const QString& caption, const QString& element) {
        connect(menu->addAction(caption), &QAction::triggered, this, [this, element] { StripHtml(element); });
    };
    addStrip(strip, QStringLiteral("Strip out Link Text"), QStringLiteral("a"));
    QMenu* headers = strip->addMenu(QStringLiteral("Strip Headers"));
    // Menu items H1 to H6 strip the elements h1 to h6.
    for (int level = 1; level <= 6; ++level)
        addStrip(headers, QStringLiteral("H%1").arg(level), QStringLiteral("h%1").arg(level));
    addStrip(strip, QStringLiteral("Show Visible Text"), QStringLiteral("body"));
    ui->AdvGlowMenuButton2->setMenu(strip);

    auto* process = new QMenu(this);
    process->setObjectName(QStringLiteral("popProcessScratch"));
    connect(process->addAction(QStringLiteral("Remove Lines (Containing)")), &QAction::triggered, this,
            &ResearcherPage::RemoveLinesContaining1Click);
    connect(process->addAction(QStringLiteral("Remove Lines (Exact)")), &QAction::triggered, this,
            &ResearcherPage::RemoveLinesExact1Click);
    connect(process->addAction(QStringLiteral("Remove Numbers")), &QAction::triggered, this,
            &ResearcherPage::RemoveNumbers1Click);
    connect(process->addAction(QStringLiteral("Only include lines that have..")), &QAction::triggered, this,
            &ResearcherPage::Onlyincludelinesthathave1Click);
    process->addSeparator();
    connect(process->addAction(QStringLiteral("Sort Scratchpad")), &QAction::triggered, this,
            &ResearcherPage::SortScratchpad1Click);
    ui->AdvGlowMenuButton4->setMenu(process);

    auto* sendTo = new QMenu(this);
    sendTo->setObjectName(QStringLiteral("popSendScratch"));
    QMenu* notes = sendTo->addMenu(QStringLiteral("Notes"));
    connect(notes->addAction(QStringLiteral("New Note")), &QAction::triggered, this,
            &ResearcherPage::onSendToNewNoteClicked);
    notes->addSeparator();
    connect(notes->addAction(QStringLiteral("Append to Currently Selected Note")), &QAction::triggered, this,
            &ResearcherPage::onSendToCurrentNoteClicked);
    connect(sendTo->addAction(QStringLiteral("To Do List")), &QAction::triggered, this,
            &ResearcherPage::onSendToTodoListClicked);
    ui->bnSendTo->setMenu(sendTo);
}

void ResearcherPage::SetBookmarks(BookmarksPanel* panel) {
    // The panel held before is deleted, so each panel handed over is owned here; passing null
    // leaves no panel and disables the button.
    delete bookmarks_;
    bookmarks_ = panel;
    ui->bookmarksButton->setEnabled(panel != nullptr);
    ui->bookmarksButton->setChecked(false);
    if (panel == nullptr) return;
    // The panel starts hidden; the bookmarks button shows it.
    panel->hide();
    ui->bookmarksSplitter->insertWidget(0, panel);
    ui->bookmarksSplitter->setSizes({300, 900});
    connect(panel, &BookmarksPanel::BookmarkChosen, this, &ResearcherPage::OpenBookmark);
}

void ResearcherPage::onSendToNewNoteClicked() { Q_EMIT SendToNewNote(ui->mScratch->Text()); }
void ResearcherPage::onSendToCurrentNoteClicked() { Q_EMIT SendToCurrentNote(ui->mScratch->Text()); }
void ResearcherPage::onSendToTodoListClicked() { Q_EMIT SendToTodoList(ui->mScratch->Text()); }

bool ResearcherPage::BookmarksShown() const { return bookmarks_ != nullptr && !bookmarks_->isHidden(); }

void ResearcherPage::onBookmarksTabClicked() {
    // This toggles the panel, and then the button's check follows the panel's visibility, so it
    // stays unchecked when there is no panel.
    if (bookmarks_ != nullptr) bookmarks_->setVisible(!BookmarksShown());
    ui->bookmarksButton->setChecked(BookmarksShown());
}

// The research browser shows it (the address box follows the navigation, the list is left alone);
// an external bookmark goes to the desktop's browser when it is a web address.
void ResearcherPage::OpenBookmark(const QString& url, bool external) {
    // A choice closes the bookmarks panel.
    if (BookmarksShown()) onBookmarksTabClicked();
    if (external) {
        const QUrl address = QUrl::fromUserInput(url);
        // Only http and https leave for the desktop; other external bookmarks open nothing, though
        // the tab below still switches.
        if (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
            opener_->Open(address);
    } else {
        browser_->setUrl(QUrl(url));
    }
    // The browser tab is chosen in either case.
    ui->AdvOfficePager7->setCurrentIndex(kWebBrowser);
}

void ResearcherPage::PlaceInPad(const QString& noteText, PadPlace place) {
    // The note text crosses into the code page, its lines are placed by place, and the result is
    // written as one Undo step; then the number of characters lost in that crossing is reported.
    WritePadLines(scribwell::PlaceInPad(ReadPadLines(), SplitPadLines(ToCore(noteText)), place));
    SayReplaced(CharactersOutsideCodePage(noteText));
}

// Characters lost here are not reported.
void ResearcherPage::ReplacePad(const QString& text) { WritePadLines(SplitPadLines(ToCore(text))); }

PadLines ResearcherPage::ReadPadLines() const { return SplitPadLines(ToCore(ui->mScratch->Text())); }

// One step for Undo, as every line command is.
void ResearcherPage::WritePadLines(const PadLines& lines) { ui->mScratch->ReplaceText(ToQt(JoinPadLines(lines))); }

PadEdit* ResearcherPage::Pad() const { return ui->mScratch; }
QToolButton* ResearcherPage::SendToButton() const { return ui->bnSendTo; }
QLineEdit* ResearcherPage::HomepageEdit() const { return ui->edHomepage; }
QString ResearcherPage::Address() const { return ui->URLs->currentText(); }
void ResearcherPage::SetAddress(const QString& text) { ui->URLs->setEditText(text); }
int ResearcherPage::CurrentTab() const { return ui->AdvOfficePager7->currentIndex(); }
void ResearcherPage::SelectTab(int index) { ui->AdvOfficePager7->setCurrentIndex(index); }
QString ResearcherPage::GrabberCaption() const { return ui->bnGrabber->text(); }

QStringList ResearcherPage::AddressList() const {
    QStringList list;
    for (int i = 0; i < ui->URLs->count(); ++i) list << ui->URLs->itemText(i);
    return list;
}

// The address completed as browsers do (example.org is http://example.org); a text that makes no
// address gets a page saying so. Typed http addresses join the list once.
void ResearcherPage::OpenAddress() {
    const QString address = Address();
    // Trimmed only for parsing; the box and the list keep the text as it was typed.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (url.isValid() && !url.isEmpty())
        browser_->setUrl(url);
    else if (!address.trimmed().isEmpty())
        browser_->setHtml(NotAnAddressPage(address));
    if (HoldsOneHttp(address) && ui->URLs->findText(address, Qt::MatchFixedString) < 0) ui->URLs->addItem(address);
    // The box is left showing the text as typed.
    SetAddress(address);
}

void ResearcherPage::AddressFollows(const QUrl& url) {
    const QString address = url.toString();
    if (HoldsOneHttp(address)) SetAddress(address);
}

void ResearcherPage::PageShown() {
    // The first showing with an empty box opens the homepage.
    if (Address().isEmpty()) bnGoHomeClick();
}

void ResearcherPage::OpenInBrowser(const QString& address) {
    SetAddress(address);
    // This goes through Load, so the browser tab is chosen as well.
    onLoadWebPageClicked();
}

void ResearcherPage::onLoadWebPageClicked() {
    OpenAddress();
    ui->AdvOfficePager7->setCurrentIndex(kWebBrowser);
}

void ResearcherPage::URLsEnterPressed() { OpenAddress(); }

void ResearcherPage::onBackClicked() {
    // Without history the writer is told so and nothing moves.
    if (!browser_->history()->canGoBack()) return dialogs_.ShowMessage(QStringLiteral("No Previous Webpage Found"));
    browser_->back();
}

void ResearcherPage::onForwardClicked() {
    if (!browser_->history()->canGoForward()) return dialogs_.ShowMessage(QStringLiteral("No Next Webpage Found"));
    browser_->forward();
}

void ResearcherPage::onRefreshClicked() { browser_->reload(); }
void ResearcherPage::onStopClicked() { browser_->stop(); }
// This only sets the hidden box; the home address is stored nowhere else here.
void ResearcherPage::bnSaveAsHomeClick() { ui->edHomepage->setText(Address()); }

void ResearcherPage::bnGoHomeClick() {
    SetAddress(ui->edHomepage->text());
    OpenAddress();
}

void ResearcherPage::StripHtml(const QString& element) {
    // With no page loaded there is nothing to strip.
    if (browser_->url().isEmpty()) return;
    // Runs in ApplicationWorld, so the page's own scripts neither see it nor change it. A result
    // that is not a string, such as null for a page without a body, is dropped.
    browser_->page()->runJavaScript(kLiveDocument, QWebEngineScript::ApplicationWorld,
                                    [this, element](const QVariant& result) {
                                        if (result.typeId() == QMetaType::QString)
                                            ApplyStripped(element, result.toString());
                                    });
}

void ResearcherPage::ApplyStripped(const QString& element, const QString& pageHtml) {
    // The byte-order mark tells the HTML layer these bytes are UTF-8, whatever the page's meta says.
    const std::string bytes = "\xEF\xBB\xBF" + pageHtml.toUtf8().toStdString();
    // StripHtmlText counts here the characters the code page lacks.
    std::size_t replaced = 0;
    const std::string stripped = StripHtmlText(ToCore(element), bytes, &replaced);
    std::string pad = ToCore(ui->mScratch->Text());
    // The first item starts a line of its own, also after a last line without a line end.
    if (!pad.empty() && pad.back() != '\n') pad += '\n';
    // The pad and the stripped text are joined, split into lines and passed through CleanPadLines
    // together, then written as one Undo step.
    WritePadLines(CleanPadLines(SplitPadLines(pad + stripped)));
    // The scratch pad tab is shown, so the result is in view.
    ui->AdvOfficePager7->setCurrentIndex(kScratchPad);
    SayReplaced(static_cast<int>(replaced));
    // Emitted only after the pad is written.
    Q_EMIT Stripped();
}

void ResearcherPage::bnGrabberClick() {
    // Takes the clipboard as it is now, so text copied before the press is not grabbed.
    lastSeen_ = QApplication::clipboard()->text();
    const bool start = !poll_.isActive();
    if (start) {
        poll_.start();
        blink_.start();
    } else {
        poll_.stop();
        blink_.stop();
    }
    // The button starts unlit whether grabbing starts or stops.
    lit_ = false;
    ui->bnGrabber->setStyleSheet(QString());
    ui->bnGrabber->setText(start ? QStringLiteral("Stop Grabbing") : QStringLiteral("Start Grabbing"));
}

void ResearcherPage::PollClipboard() {
    const QString fresh = QApplication::clipboard()->text();
    // Compared as the clipboard holds it, so that two texts the code page cannot tell apart still differ.
    if (!ClipboardTextChanged(fresh.toUtf8().toStdString(), lastSeen_.toUtf8().toStdString())) return;
    lastSeen_ = fresh;
    // The clipboard stays as the other program left it; the pad takes the text in its code page.
    ui->mScratch->InsertText(fresh + QStringLiteral("\n\n"));
}

void ResearcherPage::Blink() {
    lit_ = !lit_;
    // Alternates between yellow and the default look on each tick.
    ui->bnGrabber->setStyleSheet(lit_ ? QStringLiteral("QPushButton { background: yellow; }") : QString());
}

void ResearcherPage::SetPadWrapped(bool wrapped) {
    // setChecked does not emit clicked, so the wrap is applied directly.
    ui->CheckBox4->setChecked(wrapped);
    CheckBox4MouseUp();
}

void ResearcherPage::CheckBox4MouseUp() {
    const bool wrap = ui->CheckBox4->isChecked();
    ui->mScratch->SetWrapped(wrap);
}

// Clear can be undone.
void ResearcherPage::onClearScratchPadClicked() { ui->mScratch->Clear(); }

// The input box gives back its pre-filled answer when cancelled, so that answer counts as Cancel. An
// answer with characters the pad cannot hold matches no line as typed: the pad stays as it is.
std::optional<std::string> ResearcherPage::AskForText(const QString& title) {
    const QString answer = dialogs_.InputBox(title, QStringLiteral("Enter string"), kPrefilledAnswer);
    if (answer == kPrefilledAnswer) return std::nullopt;
    if (CharactersOutsideCodePage(answer) > 0) {
        dialogs_.ShowMessage(
            QStringLiteral("\"%1\" holds characters the scratch pad cannot keep; the pad is unchanged.").arg(answer));
        return std::nullopt;
    }
    // Every character fits the code page by now, so ToCore makes no "?".
    return ToCore(answer);
}

// filter takes the pad's lines and returns the new ones, which are written back as one Undo step.
template <typename Filter>
void ResearcherPage::FilterPad(Filter filter) {
    WritePadLines(filter(ReadPadLines()));
}

void ResearcherPage::RemoveLinesContaining1Click() {
    const std::optional<std::string> answer = AskForText(QStringLiteral("What text do you want to remove?"));
    // The lambda holds answer by reference; FilterPad calls it before answer goes out of scope.
    if (answer) FilterPad([&](const PadLines& lines) { return RemoveLinesContaining(lines, *answer); });
}

void ResearcherPage::RemoveLinesExact1Click() {
    const std::optional<std::string> answer = AskForText(QStringLiteral("What text do you want to remove?"));
    if (answer) FilterPad([&](const PadLines& lines) { return RemoveLinesExact(lines, *answer); });
}

// Asks nothing; it runs straight on the pad's lines.
void ResearcherPage::RemoveNumbers1Click() { FilterPad(&RemoveNumbers); }

void ResearcherPage::Onlyincludelinesthathave1Click() {
    const std::optional<std::string> answer = AskForText(QStringLiteral("What MUST be in the line?"));
    if (answer) FilterPad([&](const PadLines& lines) { return OnlyLinesHaving(lines, *answer); });
}

// Asks nothing; SortPadLines decides the order and the result is one Undo step.
void ResearcherPage::SortScratchpad1Click() { FilterPad(&SortPadLines); }

}  // namespace scribwell
