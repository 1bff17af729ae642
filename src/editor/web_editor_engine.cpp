/*
 * Implements the editing engine on a Qt WebEngine page, where the document lives in the page's
 * DOM. Most reads and edits are JavaScript snippets run in the application world and waited for in
 * a nested event loop that holds back user input. EditorWebPage lets the main frame navigate only
 * for loads the engine starts, plus server redirects for web pages. The load state in loading_,
 * ready_ and loadKind_ gates every operation. Most edits end by restarting the zero-interval
 * display timer, so DisplayChanged follows once. Text goes to the page as Unicode, and reads come
 * back through the HTML layer as Windows-1252.
 */
#include "web_editor_engine.h"

#include "base/codepage.h"
#include "base/text_file.h"
#include "block_formats.h"
#include "html/article_html.h"
#include "html/table_html.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QWebChannel>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

// Outside the namespace: the resource initialiser is a global function. A static library needs it called.
static void InitEditorResources() { Q_INIT_RESOURCE(editor); }

namespace scribwell {
namespace {

// Upper bound for waiting on one script answer or find result; with no answer by then, the call
// counts as failed.
constexpr int kReadTimeoutMs = 10'000;
// The editor's scripts and its web channel run in the application world, apart from any script the
// loaded page carries.
const auto kWorld = QWebEngineScript::ApplicationWorld;

// A resource that cannot be opened gives an empty script text rather than a failure.
QString ReadResource(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Makes a JavaScript string literal: a one-element JSON array is serialised and its brackets are
// cut off, so quotes, backslashes and control characters arrive escaped. Example: a"b gives "a\"b"
// with its quotes.
QString JsonString(const QString& text) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Every node before the html element (its prolog), then the html element itself.
const auto kDocumentScript = QStringLiteral(
    "(function(){var d=document,s='',x=new XMLSerializer();"
    "for(var n=d.firstChild;n&&n!==d.documentElement;n=n.nextSibling)s+=x.serializeToString(n)+'\\n';"
    "return d.documentElement?s+d.documentElement.outerHTML:s;})()");

// Lists the selection's common ancestor element and every element above it, innermost first, each
// as its lower-case tag and attribute map. A text node is first replaced by its parent, and the
// answer is null when there is no selection range.
const auto kSelectionScript = QStringLiteral(
    "(function(){var s=window.getSelection();if(!s||s.rangeCount===0)return null;"
    "var n=s.getRangeAt(0).commonAncestorContainer;if(n.nodeType!==1)n=n.parentNode;var out=[];"
    "while(n&&n.nodeType===1){var a={};for(var i=0;i<n.attributes.length;i++)"
    "a[n.attributes[i].name]=n.attributes[i].value;out.push({tag:n.tagName.toLowerCase(),attributes:a});"
    "n=n.parentNode;}return out;})()");

// Makes block structure visible without touching the document (the sheet is not part of the DOM).
const auto kDetailsScript = QStringLiteral(
    "(function(on){if(!window.scribwellDetails){window.scribwellDetails=new CSSStyleSheet();"
    "window.scribwellDetails.replaceSync('p,div,h1,h2,h3,h4,h5,h6,li,td,th,pre,address,blockquote,table"
    "{outline:1px dotted #8a8a8a}p::after,h1::after,h2::after,h3::after,h4::after,h5::after,h6::after,"
    "li::after{content:\"\\\\00b6\";color:#8a8a8a}');}"
    "var sheets=document.adoptedStyleSheets.filter(function(s){return s!==window.scribwellDetails;});"
    "if(on)sheets.push(window.scribwellDetails);document.adoptedStyleSheets=sheets;return true;})");

// The engine offers neither Bold nor Italic inside a heading.
const auto kHeadingGuard = QStringLiteral(
    "if(/^(bold|italic)$/i.test(c)&&/^h[1-6]$/.test(document.queryCommandValue('formatBlock')))return false;");

// Runs command c with value v. The browser engine's list commands can put the list inside the
// paragraph it came from, which the article HTML can only write as empty paragraphs around the list;
// such a paragraph is split so the list stands on its own between the paragraph's other contents.
const auto kRunCommand = QStringLiteral(
    "var done=document.execCommand(c,false,v);"
    "if(/^insert(un)?orderedlist$/i.test(c)){"
    "Array.prototype.forEach.call(document.querySelectorAll('p > ol, p > ul'),function(list){"
    "var p=list.parentNode,after=p.cloneNode(false);"
    "while(list.nextSibling)after.appendChild(list.nextSibling);"
    "p.parentNode.insertBefore(list,p.nextSibling);"
    "if(after.textContent!==''||after.querySelector('img,hr,table'))list.parentNode.insertBefore(after,list."
    "nextSibling);"
    "if(p.textContent===''&&!p.querySelector('img,hr,table'))p.remove();});}"
    "return done;");

// Finds the nearest link n around the selection s; the function it opens gives false when there is none.
const auto kNearestLink = QStringLiteral(
    "var s=window.getSelection();if(!s||s.rangeCount===0)return false;"
    "var n=s.getRangeAt(0).commonAncestorContainer;"
    "while(n&&!(n.nodeType===1&&n.tagName.toLowerCase()==='a'))n=n.parentNode;"
    "if(!n)return false;");

// Sets target t and rel r on the nearest link around the selection; false when there is none.
const auto kLinkAttributesScript = QStringLiteral("(function(t,r){") + kNearestLink +
                                   QStringLiteral("n.setAttribute('target',t);n.setAttribute('rel',r);return true;})");

// Sets the address h of the nearest link around the selection, its text and other attributes kept.
const auto kLinkAddressScript =
    QStringLiteral("(function(h){") + kNearestLink + QStringLiteral("n.setAttribute('href',h);return true;})");

// Selects the whole text of the nearest link around the selection.
const auto kSelectLinkScript =
    QStringLiteral("(function(){") + kNearestLink +
    QStringLiteral(
        "var r=document.createRange();r.selectNodeContents(n);s.removeAllRanges();s.addRange(r);"
        "return true;})()");

// The word around the caret (letters, with apostrophes and hyphens inside it) becomes the selection
// and is kept for a later replace; its text is the answer, '' when the caret is on no word.
const auto kWordAtCaretScript = QStringLiteral(
    "(function(){var s=window.getSelection();window.scribwellWord=null;if(!s||s.rangeCount===0)return '';"
    "var r=s.getRangeAt(0),n=r.startContainer,o=r.startOffset;"
    "if(n.nodeType!==3){var c=n.childNodes[o];"
    "if(c&&c.nodeType===3){n=c;o=0;}else if(o>0&&n.childNodes[o-1].nodeType===3){n=n.childNodes[o-1];"
    "o=n.data.length;}else return '';}"
    "var t=n.data,w=/[\\p{L}\\p{M}'\\u2019-]/u,e=/['\\u2019-]/,a=o,b=o;"
    "while(a>0&&w.test(t[a-1]))a--;while(b<t.length&&w.test(t[b]))b++;"
    "while(a<b&&e.test(t[a]))a++;while(b>a&&e.test(t[b-1]))b--;if(a===b)return '';"
    "var word=document.createRange();word.setStart(n,a);word.setEnd(n,b);"
    "s.removeAllRanges();s.addRange(word);window.scribwellWord=word;return t.substring(a,b);})()");

// Replaces the kept word w with t when it still reads w; false, nothing changed, otherwise.
const auto kReplaceWordScript = QStringLiteral(
    "(function(w,t){var r=window.scribwellWord;if(!r||r.toString()!==w)return false;"
    "var s=window.getSelection();s.removeAllRanges();s.addRange(r);"
    "if(!document.execCommand('insertText',false,t)){r.deleteContents();r.insertNode(document.createTextNode(t));}"
    "window.scribwellWord=null;return true;})");

// Commands the page itself can also run, should the script be refused (clipboard, history).
std::optional<QWebEnginePage::WebAction> PageAction(const QString& command) {
    // Keys are lower case and the lookup lowers the command, so "Paste" and "PASTE" both find
    // QWebEnginePage::Paste.
    static const std::map<QString, QWebEnginePage::WebAction> actions{
        {QStringLiteral("cut"), QWebEnginePage::Cut},     {QStringLiteral("copy"), QWebEnginePage::Copy},
        {QStringLiteral("paste"), QWebEnginePage::Paste}, {QStringLiteral("undo"), QWebEnginePage::Undo},
        {QStringLiteral("redo"), QWebEnginePage::Redo},   {QStringLiteral("selectall"), QWebEnginePage::SelectAll},
    };
    auto found = actions.find(command.toLower());
    if (found == actions.end()) return std::nullopt;
    return found->second;
}

// Builds one entry of the array Query sends. Cut and Copy count as enabled whenever the selection
// is not collapsed, without asking the browser's command state. Every other query calls one of the
// helpers en, st and va, which Query defines around the array, with the command as an escaped
// literal.
QString QueryExpression(const EngineQuery& query) {
    const QString name = JsonString(query.command);
    const QString lower = query.command.toLower();
    if (query.kind == QueryKind::Enabled && (lower == QLatin1String("cut") || lower == QLatin1String("copy")))
        return QStringLiteral("!window.getSelection().isCollapsed");
    switch (query.kind) {
        case QueryKind::Enabled:
            return QStringLiteral("en(%1)").arg(name);
        case QueryKind::State:
            return QStringLiteral("st(%1)").arg(name);
        case QueryKind::Value:
            return QStringLiteral("va(%1)").arg(name);
    }
    // Any other kind value gives false.
    return QStringLiteral("false");
}

}  // namespace

EditorWebPage::EditorWebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

// Arms the navigation filter for one load: the next main-frame navigation goes through, and with
// followRedirects the server redirects after it go through too.
void EditorWebPage::ExpectLoad(bool followRedirects) {
    expected_ = true;
    redirects_ = followRedirects;
    started_ = false;
}

// Disarms the filter, so every later navigation started from inside the page is refused.
void EditorWebPage::FinishLoad() {
    expected_ = false;
    redirects_ = false;
    started_ = false;
}

// Sub-frames, link clicks, form submissions and history moves never navigate. The first other
// navigation after ExpectLoad is the engine's own load.
bool EditorWebPage::acceptNavigationRequest(const QUrl&, NavigationType type, bool isMainFrame) {
    if (!isMainFrame) return false;
    if (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted || type == NavigationTypeBackForward)
        return false;
    if (expected_ && !started_) {
        started_ = true;
        return true;
    }
    // A web page the writer asked for may be redirected by its server while it loads.
    return started_ && redirects_ && type == NavigationTypeRedirect;
}

// The page's console messages are dropped.
void EditorWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {}

// Builds the profile, view and page, and gives the page its channel and injected script before the
// view shows it. It then loads an empty document based at the program's folder; ready_ turns true
// when that first load finishes.
WebEditorEngine::WebEditorEngine(QWidget* viewParent, QObject* parent) : EditorEngine(parent) {
    InitEditorResources();
    profile_ = new QWebEngineProfile(this);  // off the record: the editor keeps nothing on disk
    view_ = new QWebEngineView(viewParent);
    view_->setObjectName(QStringLiteral("wysiwyg"));
    // With a custom policy the view emits customContextMenuRequested instead of showing its own
    // menu.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view owns the page; the page uses the profile, which this engine owns. That is why the
    // destructor deletes the view first.
    page_ = new EditorWebPage(profile_, view_);
    QWebEngineSettings* settings = page_->settings();
    // Scripts the page carries stay off; this setting covers the main world only, so the editor's
    // application-world scripts still run.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Scripts may use the clipboard, so Cut, Copy and Paste can go through execCommand before
    // ExecCommand falls back on the page's actions.
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    // A local document cannot fetch remote addresses.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A file that declares no encoding is read as Windows-1252, the program's code page.
    settings->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    bridge_ = new EditorBridge(this);
    channel_ = new QWebChannel(this);
    channel_->registerObject(QStringLiteral("bridge"), bridge_);
    // The bridge object is reachable in the application world as "bridge"; its Changed and
    // DisplayChanged signals are connected below.
    page_->setWebChannel(channel_, kWorld);
    // The script is in the page's collection before the first load, so every document loaded gets
    // it.
    InstallScript();
    view_->setPage(page_);

    // Every file or web page load is given up after kLoadTimeoutMs; see OnLoadTimeout.
    loadTimer_.setSingleShot(true);
    loadTimer_.setInterval(kLoadTimeoutMs);
    // A zero-interval single shot folds every restart made before control returns to the event
    // loop into one DisplayChanged, emitted afterwards.
    displayTimer_.setSingleShot(true);
    displayTimer_.setInterval(0);
    connect(&loadTimer_, &QTimer::timeout, this, &WebEditorEngine::OnLoadTimeout);
    connect(&displayTimer_, &QTimer::timeout, this, &EditorEngine::DisplayChanged);
    connect(page_, &QWebEnginePage::loadFinished, this, &WebEditorEngine::OnLoadFinished);
    // A change reported by the page marks the document modified; finished loads and successful
    // saves clear the flag.
    connect(bridge_, &EditorBridge::Changed, this, [this] {
        modified_ = true;
        Q_EMIT Changed();
    });
    connect(bridge_, &EditorBridge::DisplayChanged, this, [this] { displayTimer_.start(); });

    // The start-up load counts as loading, so every operation refuses or reports busy until it
    // finishes.
    loading_ = true;
    loadKind_ = LoadKind::Start;
    page_->ExpectLoad(false);
    // The base address is the program's folder with a trailing slash, so relative addresses in the
    // document resolve inside that folder.
    page_->setHtml(QStringLiteral("<html><head></head><body></body></html>"),
                   QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
}

WebEditorEngine::~WebEditorEngine() {
    // The page must go before its profile.
    delete view_.data();
}

// Builds one injected script from the web channel's client library, the editor script, the table
// limits as a global, and the table script, joined in that order. The limits come from
// kMaxTableRows and kMaxTableColumns and are set before the table script runs.
void WebEditorEngine::InstallScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("scribwell-editor"));
    script.setWorldId(kWorld);
    // At DocumentReady the script runs again on each loaded document once its DOM is built;
    // sub-frames do not get it.
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(
        ReadResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n') +
        ReadResource(QStringLiteral(":/editor/editor_script.js")) + QLatin1Char('\n') +
        QStringLiteral("window.scribwellTableLimits={rows:%1,columns:%2};\n").arg(kMaxTableRows).arg(kMaxTableColumns) +
        ReadResource(QStringLiteral(":/editor/table_script.js")));
    page_->scripts().insert(script);
}

QWidget* WebEditorEngine::View() const { return view_.data(); }

// Answers at once when ready. Otherwise the wait ends at the time-out or at the next finished
// load, and it answers whatever ready_ is then.
bool WebEditorEngine::WaitUntilReady(int timeoutMs) {
    if (ready_) return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // OnLoadFinished was connected first, so ready_ is set when this quits the loop.
    connect(page_, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return ready_;
}

// Runs a script in the application world and waits for its answer. The answer lands in a shared
// record that outlives this call, and the guarded loop pointer keeps a late callback from touching
// a loop that is gone. Nothing (nullopt) means no answer within kReadTimeoutMs; callers also check
// the value they get for validity or null.
std::optional<QVariant> WebEditorEngine::RunScript(const QString& script) {
    struct Pending {
        QVariant value;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    page_->runJavaScript(script, kWorld, [pending, waiting](const QVariant& value) {
        pending->value = value;
        pending->done = true;
        if (waiting) waiting->quit();
    });
    // The loop is entered only when the answer has not already arrived.
    if (!pending->done) {
        QTimer::singleShot(kReadTimeoutMs, &loop, &QEventLoop::quit);
        // User input is held back during the wait, so the writer cannot edit the document while a
        // script is in flight.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!pending->done) return std::nullopt;
    return pending->value;
}

// The live DOM as text, or nothing while loading or when the script gives no usable answer.
std::optional<std::string> WebEditorEngine::LiveDocumentBytes() {
    if (loading_) return std::nullopt;
    auto html = RunScript(kDocumentScript);
    if (!html || !html->isValid()) return std::nullopt;
    // The byte-order mark tells the HTML layer these bytes are UTF-8, whatever the page declares.
    return std::string("\xEF\xBB\xBF") + html->toString().toUtf8().toStdString();
}

// Busy while a load runs, and Failed when the page gives no answer. Otherwise the live bytes go
// through the HTML layer's DocumentHtml, the stored article form.
EngineRead WebEditorEngine::ReadDocumentHtml() {
    if (loading_) return {ReadStatus::Busy, {}};
    auto bytes = LiveDocumentBytes();
    if (!bytes) return {ReadStatus::Failed, {}};
    return {ReadStatus::Ok, scribwell::DocumentHtml(*bytes)};
}

// Unlike ReadDocumentHtml, BodyHtml and BodyText give the busy or error text in place of content.
std::string WebEditorEngine::BodyHtml() {
    if (loading_) return kBusy;
    auto bytes = LiveDocumentBytes();
    return bytes ? scribwell::BodyHtml(*bytes) : kError;
}

std::string WebEditorEngine::BodyText() {
    if (loading_) return kBusy;
    auto bytes = LiveDocumentBytes();
    return bytes ? scribwell::BodyText(*bytes) : kError;
}

// A bare file name is looked up in the program's folder; a path with a folder part is used as
// given.
bool WebEditorEngine::LoadFromFile(const std::filesystem::path& path) {
    std::filesystem::path full = path;
    if (!path.has_parent_path())
        full = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / path;
    std::error_code error;
    // A missing path, a folder or a status error returns false before the current document is
    // touched; the error_code form does not throw.
    if (!std::filesystem::is_regular_file(full, error)) return false;
    StartLoad(QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(full).string())), LoadKind::File);
    // The program reads the document right after loading it, so wait here (bounded by the time-out).
    QEventLoop loop;
    // FileLoaded and TimedOut both end the wait, and loading_ is checked again in case the load
    // has already ended. The answer is true once the load has started, whether it finished or
    // timed out.
    connect(this, &EditorEngine::FileLoaded, &loop, &QEventLoop::quit);
    connect(this, &EditorEngine::TimedOut, &loop, &QEventLoop::quit);
    if (loading_) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// fromUserInput also takes an address typed without a scheme as a web address.
void WebEditorEngine::LoadUrl(const QString& url) { StartLoad(QUrl::fromUserInput(url), LoadKind::Url); }

// Every load starts the time-out, and only a web page load lets server redirects through the
// navigation filter.
void WebEditorEngine::StartLoad(const QUrl& url, LoadKind kind) {
    loading_ = true;
    loadKind_ = kind;
    loadTimer_.start();
    page_->ExpectLoad(kind == LoadKind::Url);
    page_->load(url);
}

// A finish while not loading is ignored; that covers one after a time-out and one the engine did
// not start. Success and failure both end the load. The document counts as unmodified, and the
// details sheet is applied again to the new document.
void WebEditorEngine::OnLoadFinished(bool) {
    if (!loading_) return;
    loading_ = false;
    page_->FinishLoad();
    loadTimer_.stop();
    modified_ = false;
    ApplyDetails();
    switch (loadKind_) {
        case LoadKind::Start:
            ready_ = true;
            break;
        case LoadKind::File:
            Q_EMIT FileLoaded();
            break;
        case LoadKind::Url:
            Q_EMIT UrlLoaded();
            break;
    }
    // Queued: a script answer cannot arrive while the engine's own load callback is still running.
    displayTimer_.start();
}

// Stops the page and gives up on the load. The engine then counts as ready, with whatever the page
// holds, and TimedOut tells the waiters.
void WebEditorEngine::OnLoadTimeout() {
    if (!loading_) return;
    page_->triggerAction(QWebEnginePage::Stop);
    page_->FinishLoad();
    loading_ = false;
    ready_ = true;
    Q_EMIT TimedOut();
}

// Answers at once when no load runs. Otherwise it waits for any load outcome or the time-out, and
// answers whether loading has ended.
bool WebEditorEngine::WaitUntilIdle(int timeoutMs) {
    if (!loading_) return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    for (auto signal : {&EditorEngine::FileLoaded, &EditorEngine::UrlLoaded, &EditorEngine::TimedOut})
        connect(this, signal, &loop, &QEventLoop::quit);
    connect(page_, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    if (loading_) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !loading_;
}

// Reads through ReadDocumentHtml, so a busy or error text is never written in place of the
// article. The modified flag clears only after a successful write.
SaveResult WebEditorEngine::SaveToFile(const std::filesystem::path& path) {
    const EngineRead read = ReadDocumentHtml();
    if (read.status == ReadStatus::Busy) return SaveResult::Busy;
    if (!read.ok()) return SaveResult::Failed;
    // The HTML layer writes every character outside the code page as a character reference, so the
    // document always fits the single-byte form.
    if (!WriteTextFile(path, read.text)) return SaveResult::CannotWrite;
    modified_ = false;
    return SaveResult::Saved;
}

// Refuses everything while loading, and refuses Paste when the clipboard holds nothing pasteable.
bool WebEditorEngine::ExecCommand(const QString& command, const QString& value) {
    if (loading_) return false;
    auto action = PageAction(command);
    if (action && *action == QWebEnginePage::Paste && !CanPaste()) return false;
    QString argument = value;
    // FormatBlock takes a format name and sends its element, so "Heading 2" becomes "h2"; an
    // unknown name refuses the command.
    if (command.compare(QLatin1String("FormatBlock"), Qt::CaseInsensitive) == 0) {
        argument = BlockFormatTag(value);
        if (argument.isEmpty()) return false;
    }
    // c and v go in as escaped literals. The heading guard may answer false before execCommand
    // runs, and list commands then get their paragraph split.
    auto result = RunScript(QStringLiteral("(function(c,v){%1%2})(%3,%4)")
                                .arg(kHeadingGuard, kRunCommand, JsonString(command), JsonString(argument)));
    bool done = result && result->toBool();
    // The page's own action still works where the script may not touch the clipboard.
    if (!done && action) {
        // A false or missing answer falls back on the page's own action for clipboard and history
        // commands, which then counts as done.
        page_->triggerAction(*action);
        done = true;
    }
    // Done or not, every command schedules one DisplayChanged.
    displayTimer_.start();
    return done;
}

// All queries go in one array expression and one script run. en, st and va wrap the browser's
// query calls, so a command that throws loses only its own answer. The heading guard sits inside
// en, so Bold and Italic read as disabled in a heading.
std::vector<QVariant> WebEditorEngine::Query(const std::vector<EngineQuery>& queries) {
    std::vector<QVariant> answers;
    std::optional<QVariant> result;
    if (!loading_) {
        QStringList parts;
        for (const auto& query : queries) parts << QueryExpression(query);
        result = RunScript(
            QStringLiteral(
                "(function(){function en(c){try{%2return document.queryCommandEnabled(c);}catch(e){return false;}}"
                "function st(c){try{return document.queryCommandState(c);}catch(e){return false;}}"
                "function va(c){try{return String(document.queryCommandValue(c));}catch(e){return 'ERROR';}}"
                "return [%1];})()")
                .arg(parts.join(QLatin1Char(',')), kHeadingGuard));
    }
    // Missing answers come from loading, no reply or a short list. They give false for Enabled and
    // State, and for Value "BUSY" or "ERROR", depending on whether a load runs now. Example: two
    // queries with no reply while idle give false and "ERROR".
    const QVariantList values = result ? result->toList() : QVariantList();
    const QString failed = QString::fromStdString(loading_ ? kBusy : kError);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const bool known = static_cast<qsizetype>(i) < values.size();
        if (queries[i].kind != QueryKind::Value) {
            answers.emplace_back(known && values[static_cast<qsizetype>(i)].toBool());
            continue;
        }
        QString value = known ? values[static_cast<qsizetype>(i)].toString() : failed;
        // FormatBlock's value comes back as an element name and is shown as its format name ("h3"
        // gives "Heading 3"). An empty or unknown value stays as the page gave it.
        if (queries[i].command.compare(QLatin1String("FormatBlock"), Qt::CaseInsensitive) == 0 && known) {
            const QString name = BlockFormatName(value);
            if (!name.isEmpty()) value = name;
        }
        answers.emplace_back(value);
    }
    return answers;
}

QStringList WebEditorEngine::BlockFormats() const { return BlockFormatNames(); }

// True when the clipboard has HTML, plain text or rich text; ExecCommand refuses Paste otherwise.
bool WebEditorEngine::CanPaste() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return false;
    return data->hasHtml() || data->hasText() || data->hasFormat(QStringLiteral("text/rtf")) ||
           data->hasFormat(QStringLiteral("text/richtext"));
}

// No answer, null, or an empty chain all count as no selection element.
std::optional<std::vector<EngineElement>> WebEditorEngine::SelectionElement() {
    if (loading_) return std::nullopt;
    auto result = RunScript(kSelectionScript);
    if (!result || !result->isValid() || result->isNull()) return std::nullopt;
    std::vector<EngineElement> chain;
    for (const QVariant& item : result->toList()) {
        const QVariantMap map = item.toMap();
        EngineElement element;
        element.tag = map.value(QStringLiteral("tag")).toString();
        const QVariantMap attributes = map.value(QStringLiteral("attributes")).toMap();
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            element.attributes[it.key()] = it.value().toString();
        chain.push_back(std::move(element));
    }
    if (chain.empty()) return std::nullopt;
    return chain;
}

// The choice is remembered, so OnLoadFinished can put it back on each new document.
void WebEditorEngine::ShowDetails(bool on) {
    details_ = on;
    ApplyDetails();
}

void WebEditorEngine::ApplyDetails() {
    // No answer is awaited.
    page_->runJavaScript(
        kDetailsScript + QStringLiteral("(%1)").arg(details_ ? QStringLiteral("true") : QStringLiteral("false")),
        kWorld);
}

void WebEditorEngine::Focus() { view_->setFocus(); }

// --- Tables --------------------------------------------------------------------------------------

namespace {

// Moves a Windows-1252 text into the page's Unicode; CoreText turns a page answer back into the
// code page.
QString PageText(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

std::string CoreText(const QVariant& value) { return Utf8ToCp1252(value.toString().toUtf8().toStdString()); }

// An unset colour is sent as an empty text.
QString ColourValue(const TableColour& colour) {
    return colour ? QString::fromStdString(ColourHtml(*colour)) : QString();
}

TableColour ReadColour(const QVariant& value) { return ParseColourHtml(value.toString().trimmed().toStdString()); }

// A size outside 0 to 65535 becomes 0, as does a text that is no number. Example: -5 and 70000
// both give 0.
std::uint16_t ReadSize(const QVariant& value) {
    const qlonglong number = value.toLongLong();
    return number < 0 || number > 65535 ? 0 : static_cast<std::uint16_t>(number);
}

// Takes the word's bytes as Latin-1.
QString Word(std::string_view word) { return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())); }

// Compact JSON is also a JavaScript object literal, so the text goes straight into the call.
QString JsonObject(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace

// Calls one method of window.scribwellTables, which the injected table script provides. The answer
// is false while loading, when that object is missing, or when the call gives no true answer. A
// true answer is reported as a change.
bool WebEditorEngine::RunTableEdit(const QString& call) {
    if (loading_) return false;
    auto result = RunScript(QStringLiteral("window.scribwellTables?window.scribwellTables.%1:false").arg(call));
    const bool changed = result && result->toBool();
    if (changed) {
        // Our own changes to the document are not typing: report them as the user's edits are.
        modified_ = true;
        Q_EMIT Changed();
    }
    displayTimer_.start();
    return changed;
}

// The table's HTML comes from the two attribute records, and an empty result inserts nothing.
bool WebEditorEngine::InsertTable(int rows, int columns, const std::string& caption) {
    const std::string html = TableHtml(rows, columns, caption, TableAttributes, CellAttributes);
    if (html.empty()) return false;
    return RunTableEdit(QStringLiteral("insertTable(%1)").arg(JsonString(PageText(html))));
}

// Besides its answer, this overwrites TableAttributes from what the page reports. With no table
// (null) the record keeps its values.
std::optional<EngineTable> WebEditorEngine::ReadTable() {
    if (loading_) return std::nullopt;
    auto result = RunScript(QStringLiteral("window.scribwellTables?window.scribwellTables.readTable():null"));
    if (!result || !result->isValid() || result->isNull()) return std::nullopt;
    const QVariantMap map = result->toMap();
    auto value = [&map](const char* name) { return map.value(QString::fromLatin1(name)); };
    // A field missing from the page's answer reads as 0, false or empty through QVariant's
    // conversions.
    EngineTable table{value("rows").toInt(), value("columns").toInt(), CoreText(value("caption"))};
    TableAttrs& a = TableAttributes;
    a.Width = ReadSize(value("width"));
    a.WidthInPercent = value("widthInPercent").toBool();
    a.Align = AlignIndex(value("align").toString().toStdString());
    a.BorderSize = value("border").toInt();
    a.BorderColor = ReadColour(value("borderColor"));
    a.BgColor = ReadColour(value("bgColor"));
    a.Background = CoreText(value("background"));
    a.CellSpacing = value("cellSpacing").toInt();
    a.CellPadding = value("cellPadding").toInt();
    return table;
}

bool WebEditorEngine::InCell() {
    if (loading_) return false;
    auto result = RunScript(QStringLiteral("window.scribwellTables?window.scribwellTables.inCell():false"));
    return result && result->toBool();
}

// CellAttributes is filled the same way, only when the page gives a cell.
bool WebEditorEngine::ReadCell() {
    if (loading_) return false;
    auto result = RunScript(QStringLiteral("window.scribwellTables?window.scribwellTables.readCell():null"));
    if (!result || !result->isValid() || result->isNull()) return false;
    const QVariantMap map = result->toMap();
    auto value = [&map](const char* name) { return map.value(QString::fromLatin1(name)); };
    TableCellAttrs& c = CellAttributes;
    c.Align = AlignIndex(value("align").toString().toStdString());
    c.VAlign = VAlignIndex(value("vAlign").toString().toStdString());
    c.BorderColor = ReadColour(value("borderColor"));
    c.BgColor = ReadColour(value("bgColor"));
    c.Background = CoreText(value("background"));
    c.NoWrap = value("noWrap").toBool();
    c.Width = ReadSize(value("width"));
    c.WidthInPercent = value("widthInPercent").toBool();
    c.Height = ReadSize(value("height"));
    c.HeightInPercent = value("heightInPercent").toBool();
    return true;
}

// Negative counts are sent as 0, and the caption goes as a Unicode string literal.
bool WebEditorEngine::ResizeTable(int rows, int columns, const std::string& caption) {
    return RunTableEdit(QStringLiteral("resizeTable(%1,%2,%3)")
                            .arg(std::max(rows, 0))
                            .arg(std::max(columns, 0))
                            .arg(JsonString(PageText(caption))));
}

// The records as the JSON objects the table script's apply calls take, with texts in the page's
// Unicode and sizes as plain numbers.
QString WebEditorEngine::TableAttributesJson() const {
    const TableAttrs& a = TableAttributes;
    return JsonObject({
        {QStringLiteral("border"), a.BorderSize},
        {QStringLiteral("cellSpacing"), a.CellSpacing},
        {QStringLiteral("cellPadding"), a.CellPadding},
        {QStringLiteral("background"), PageText(a.Background)},
        {QStringLiteral("bgColor"), ColourValue(a.BgColor)},
        {QStringLiteral("borderColor"), ColourValue(a.BorderColor)},
        {QStringLiteral("align"), Word(AlignWord(a.Align))},
        {QStringLiteral("width"), static_cast<int>(a.Width)},
        {QStringLiteral("widthInPercent"), a.WidthInPercent},
    });
}

QString WebEditorEngine::CellAttributesJson() const {
    const TableCellAttrs& c = CellAttributes;
    return JsonObject({
        {QStringLiteral("align"), Word(AlignWord(c.Align))},
        {QStringLiteral("vAlign"), Word(VAlignWord(c.VAlign))},
        {QStringLiteral("bgColor"), ColourValue(c.BgColor)},
        {QStringLiteral("noWrap"), c.NoWrap},
        {QStringLiteral("background"), PageText(c.Background)},
        {QStringLiteral("borderColor"), ColourValue(c.BorderColor)},
        {QStringLiteral("width"), static_cast<int>(c.Width)},
        {QStringLiteral("widthInPercent"), c.WidthInPercent},
        {QStringLiteral("height"), static_cast<int>(c.Height)},
        {QStringLiteral("heightInPercent"), c.HeightInPercent},
    });
}

bool WebEditorEngine::ApplyTableAttributes() {
    return RunTableEdit(QStringLiteral("applyTable(%1)").arg(TableAttributesJson()));
}

bool WebEditorEngine::ApplyCellAttributes() {
    return RunTableEdit(QStringLiteral("applyCell(%1)").arg(CellAttributesJson()));
}

// One script call replaces the base version's three, so the page can make the whole change one
// undo step. The cell part is null without withCell.
bool WebEditorEngine::ModifyTable(int rows, int columns, const std::string& caption, bool withCell) {
    return RunTableEdit(QStringLiteral("modifyTable(%1,%2,%3,%4,%5)")
                            .arg(std::max(rows, 0))
                            .arg(std::max(columns, 0))
                            .arg(JsonString(PageText(caption)), TableAttributesJson(),
                                 withCell ? CellAttributesJson() : QStringLiteral("null")));
}

// Each edit is one table script method acting at the caret.
bool WebEditorEngine::EditTable(TableEdit edit) {
    switch (edit) {
        case TableEdit::InsertRow:
            return RunTableEdit(QStringLiteral("insertRow()"));
        case TableEdit::InsertColumn:
            return RunTableEdit(QStringLiteral("insertColumn()"));
        case TableEdit::DeleteRow:
            return RunTableEdit(QStringLiteral("deleteRow()"));
        case TableEdit::DeleteColumn:
            return RunTableEdit(QStringLiteral("deleteColumn()"));
    }
    return false;
}

// Attribute changes made by script are not reported by the page, so the engine reports them
// itself.
bool WebEditorEngine::SetLinkAttributes(const QString& target, const QString& rel) {
    if (loading_) return false;
    auto result = RunScript(kLinkAttributesScript + QStringLiteral("(%1,%2)").arg(JsonString(target), JsonString(rel)));
    if (!result || !result->toBool()) return false;
    ReportScriptChange();
    return true;
}

bool WebEditorEngine::SetLinkAddress(const QString& href) {
    if (loading_) return false;
    auto result = RunScript(kLinkAddressScript + QStringLiteral("(%1)").arg(JsonString(href)));
    if (!result || !result->toBool()) return false;
    ReportScriptChange();
    displayTimer_.start();
    return true;
}

// Selecting changes no content, so no change is reported, only a display update.
bool WebEditorEngine::SelectLink() {
    if (loading_) return false;
    auto result = RunScript(kSelectLinkScript);
    displayTimer_.start();
    return result && result->toBool();
}

// The answer is not needed: there is nothing to collapse when there is no range.
void WebEditorEngine::CollapseSelection() {
    if (loading_) return;
    RunScript(QStringLiteral(
        "(function(){var s=window.getSelection();if(s&&s.rangeCount>0)s.collapseToStart();return true;})()"));
    displayTimer_.start();
}

// Marks the document modified and tells listeners, as a change the page reports does.
void WebEditorEngine::ReportScriptChange() {
    modified_ = true;
    Q_EMIT Changed();
}

// --- Spelling and words ----------------------------------------------------------------------------

void WebEditorEngine::SetSpellChecking(bool on, const QStringList& languages) {
    // Spell checking is a setting of the profile, so it covers the page this engine shows.
    profile_->setSpellCheckLanguages(languages);
    profile_->setSpellCheckEnabled(on);
}

// Read from the view's last context-menu request, without asking the page. A click outside
// editable content gives no misspelled word.
MenuSpelling WebEditorEngine::SpellingAtMenu() const {
    const QWebEngineContextMenuRequest* request = view_ ? view_->lastContextMenuRequest() : nullptr;
    if (request == nullptr || !request->isContentEditable()) return {};
    return {request->misspelledWord(), request->spellCheckerSuggestions()};
}

// A correction is sent only when the last menu was opened on a misspelled word.
bool WebEditorEngine::ReplaceMisspelledWord(const QString& correction) {
    if (loading_ || SpellingAtMenu().word.isEmpty()) return false;
    page_->replaceMisspelledWord(correction);
    ReportScriptChange();
    displayTimer_.start();
    return true;
}

// The word found becomes the page's selection, hence the display update; no answer gives an empty
// word.
QString WebEditorEngine::WordAtCaret() {
    if (loading_) return {};
    auto result = RunScript(kWordAtCaretScript);
    displayTimer_.start();
    return result ? result->toString() : QString();
}

// An empty word is refused at once, since WordAtCaret never keeps one.
bool WebEditorEngine::ReplaceWord(const QString& word, const QString& replacement) {
    if (loading_ || word.isEmpty()) return false;
    auto result =
        RunScript(kReplaceWordScript + QStringLiteral("(%1,%2)").arg(JsonString(word), JsonString(replacement)));
    if (!result || !result->toBool()) return false;
    ReportScriptChange();
    displayTimer_.start();
    return true;
}

// Uses the same wait as RunScript, with the match count as the answer. With no answer within
// kReadTimeoutMs it counts as no match.
bool WebEditorEngine::FindText(const QString& text, bool backward, bool matchCase) {
    if (loading_) return false;
    QWebEnginePage::FindFlags flags;
    if (backward) flags |= QWebEnginePage::FindBackward;
    if (matchCase) flags |= QWebEnginePage::FindCaseSensitively;
    // The count lives in a shared optional, so a callback after the time-out writes into memory
    // that still exists.
    auto matches = std::make_shared<std::optional<int>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    page_->findText(text, flags, [matches, waiting](const QWebEngineFindTextResult& result) {
        *matches = result.numberOfMatches();
        if (waiting) waiting->quit();
    });
    if (!matches->has_value()) {
        QTimer::singleShot(kReadTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return matches->value_or(0) > 0;
}

// Waits for the finish signal of the chosen route, bounded by the load time-out. The connection is
// then dropped, so a later print cannot reach this call's finished lambda.
bool WebEditorEngine::Print(QPrinter& printer) {
    if (loading_) return false;
    auto success = std::make_shared<std::optional<bool>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    auto finished = [success, waiting](bool ok) {
        *success = ok;
        if (waiting) waiting->quit();
    };
    QMetaObject::Connection connection;
    const QString file = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        // Printed to a file, the pages keep their text: the engine writes the PDF itself, where
        // printing to a printer would draw each page as a picture.
        connection = connect(page_, &QWebEnginePage::pdfPrintingFinished, this,
                             [finished](const QString&, bool ok) { finished(ok); });
        page_->printToPdf(file, printer.pageLayout());
    } else {
        // Any other printer output, such as a paper printer or a preview, goes through the view's
        // own printing.
        connection = connect(view_.data(), &QWebEngineView::printFinished, this, finished);
        view_->print(&printer);
    }
    // The finish may already have come during the call; then the loop is never entered.
    if (!success->has_value()) {
        QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(connection);
    return success->value_or(false);
}

}  // namespace scribwell
