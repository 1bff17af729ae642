// The Editor page: toolbar, the three views and their synchronisation, the refresh after every change
// of selection, the word count and the context menu.
#include "editor_page.h"

#include "ui_editor_page.h"

#include "article_export_menu.h"
#include "base/codepage.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "dialogs.h"
#include "html/article_html.h"
#include "qt_text.h"
#include "table_commands.h"
#include "table_properties.h"
#include "window_settings.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace scribwell {

// One tool-bar button: a null name adds a separator. A hint with a '|' splits into tooltip and
// status tip in AddToolButton. A checkable button shows a pressed state, which the display refresh
// sets.
struct EditorPage::ToolDef {
    const char* name;
    const char* hint;
    const char* icon;      // icon theme name
    const char* fallback;  // drawn when the theme lacks the icon
    void (EditorPage::*handler)();
    bool checkable = false;
};

namespace {

// Draws the fallback glyph in bold at 20 px, centred on a 32x32 transparent pixmap. It uses the
// palette's button-text colour, so the glyph follows a light or dark theme.
QIcon TextIcon(const QString& glyph) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QApplication::palette().color(QPalette::ButtonText));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// The disabled look drawn here, faint, for every tool button alike: some theme icons (grey symbolic
// ones, edit-copy among them) look the same when the style greys them.
QIcon WithFaintDisabledMode(const QIcon& icon, QSize size) {
    // For both 1x and 2x pixmaps (18 and 36 px for the 18 px size), keeps the normal and active
    // images and adds a copy at 30% opacity as the disabled image.
    QIcon result;
    for (const int scale : {1, 2}) {
        const QPixmap normal = icon.pixmap(size * scale, QIcon::Normal);
        QPixmap faint(normal.size());
        faint.fill(Qt::transparent);
        QPainter painter(&faint);
        painter.setOpacity(0.3);
        painter.drawPixmap(0, 0, normal);
        painter.end();
        result.addPixmap(normal, QIcon::Normal);
        result.addPixmap(icon.pixmap(size * scale, QIcon::Active), QIcon::Active);
        result.addPixmap(faint, QIcon::Disabled);
    }
    return result;
}

// Tries the plain theme name, then the same name with "-symbolic"; the first icon found wins.
// Otherwise the fallback text is drawn.
QIcon ThemeIcon(const char* name, const char* fallback) {
    const QString themeName = QString::fromLatin1(name);
    for (const QString& candidate : {themeName, themeName + QStringLiteral("-symbolic")}) {
        QIcon icon = QIcon::fromTheme(candidate);
        if (!icon.isNull()) return WithFaintDisabledMode(icon, QSize(18, 18));
    }
    return WithFaintDisabledMode(TextIcon(QString::fromUtf8(fallback)), QSize(18, 18));
}

// How long Save waits for a page the editor is still loading before it says so.
constexpr int kSaveWaitMs = 3'000;

// Handles pending events except user input. Queued engine signals get their turn, but the writer
// cannot start another command in between.
void LetEventsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

QString CannotWrite(const std::filesystem::path& file) {
    return QStringLiteral("Cannot write file \"%1\".").arg(QString::fromStdString(file.string()));
}

// Stored text (CR LF line breaks) for a plain-text control.
QString MemoToQt(const std::string& cp1252) {
    return ToQt(cp1252).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The Source view's HTML with CR LF line breaks, as the article stores it: what the code page lacks
// becomes numeric references, as the WYSIWYG view writes it, never "?".
std::string SourceHtml(const QString& text) {
    return CodePageHtml(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8().toStdString());
}

// Memo text with CR LF line breaks, as the stored fields hold it.
std::string MemoText(const QString& text) {
    return ToCore(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// setupUi must run before the engine is made, because makeEngine is handed ui->tabWysiwyg.
// SetupEditor then needs both the widgets and the engine.
EditorPage::EditorPage(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, const EngineFactory& makeEngine,
                       QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::EditorPage>()),
      dialogs_(dialogs),
      paths_(std::move(paths)),
      settings_(settings) {
    ui->setupUi(this);
    engine_ = makeEngine(ui->tabWysiwyg, this);
    SetupEditor();
}

EditorPage::~EditorPage() {
    // The table properties window is passed to the settings store's Release while it still exists,
    // before the member destroys it.
    if (tableProperties_) settings_.Release(tableProperties_.get());
}

void EditorPage::EmbedKeywordBar(QWidget* bar) { ui->keywordBarLayout->addWidget(bar); }

// Shows the message and returns false, so that a failing step can end with "return Fail(...)".
bool EditorPage::Fail(const QString& message) {
    dialogs_.ShowMessage(message);
    return false;
}

QString EditorPage::ReadEngineText(const std::string& cp1252) const { return ToQt(cp1252); }

// Places the engine's view first in the WYSIWYG layout, with stretch 1. The splitter gives any
// extra width to the views and starts the keyword bar at 260 px, held between 200 and 340 px.
void EditorPage::SetupEditor() {
    QWidget* view = engine_->View();
    if (view != nullptr) ui->wysiwygLayout->insertWidget(0, view, 1);
    ui->plinkProperties->hide();
    ui->editorSplitter->setStretchFactor(0, 1);
    ui->editorSplitter->setStretchFactor(1, 0);
    ui->editorSplitter->setSizes({900, 260});
    ui->keywordBar->setMinimumWidth(200);
    ui->keywordBar->setMaximumWidth(340);
    ui->mSource->setTabStopDistance(4 * ui->mSource->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // Undo without a limit on its steps; a block-count limit would switch it off.
    ui->mSource->setUndoRedoEnabled(true);
    // The filter lets eventFilter see the Source view's key presses and mark it changed.
    ui->mSource->installEventFilter(this);
    ui->mSource->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A hidden plain-text box, used only to put a .txt file's text on the clipboard in
    // OpenFilefromHardDisk1Click.
    mTextFile = new QPlainTextEdit(this);
    mTextFile->setObjectName(QStringLiteral("mTextFile"));
    mTextFile->setLineWrapMode(QPlainTextEdit::NoWrap);
    mTextFile->hide();
    // A hidden button: clicking it runs the word count, the same as a direct call to
    // bnWordCountClick.
    bnWordCount = new QPushButton(this);
    bnWordCount->setObjectName(QStringLiteral("bnWordCount"));
    bnWordCount->hide();
    connect(bnWordCount, &QPushButton::clicked, this, &EditorPage::bnWordCountClick);
    SetupToolbar();
    SetupContextMenu();
    // The keyword bar beside the views hears of a new text before the page's own refresh runs.
    for (auto changed : {&EditorEngine::Changed, &EditorEngine::FileLoaded, &EditorEngine::UrlLoaded})
        connect(engine_, changed, this, &EditorPage::TextChanged);
    SetupCommands();
    // Clicks, Ctrl+Tab, the arrow keys and the wheel on the tabs all end here.
    connect(ui->opEditorTabs, &QTabWidget::currentChanged, this, &EditorPage::onViewChanged);
    // Typing, pasting, undoing or replacing, by keyboard or mouse, changes the Source view's text.
    connect(ui->mSource->document(), &QTextDocument::contentsChanged, this, [this] {
        // A fill by FillSource sets fillingSource_. That keeps text put in by the program from
        // counting as the writer's edit, which would otherwise trigger the "Source Changed"
        // question.
        if (!fillingSource_) mSourceKeyPress();
    });
    connect(engine_, &EditorEngine::Changed, this, &EditorPage::wysiwygChange);
    connect(engine_, &EditorEngine::DisplayChanged, this, &EditorPage::wysiwygDisplayChanged);
    connect(engine_, &EditorEngine::UrlLoaded, this, [this] {
        DocumentReplaced();
        dialogs_.ShowMessage(QStringLiteral("URL Loaded"));
    });
    connect(engine_, &EditorEngine::TimedOut, this, [this] {
        DocumentReplaced();
        dialogs_.ShowMessage(QStringLiteral("The operation timed out."));
    });
    // The timer runs every second until onWordCountTimer stops it. Each engine change restarts it
    // in wysiwygChange, so the count follows about a second after the last change.
    wordCountTimer.setInterval(1000);
    connect(&wordCountTimer, &QTimer::timeout, this, &EditorPage::onWordCountTimer);
    wordCountTimer.start();
}

void EditorPage::SetupToolbar() {
    // The table order is the tool bar's order. A row of nulls adds a separator.
    static const ToolDef kTools[] = {
        {"bnNew", "New File", "document-new", "+", &EditorPage::bnNewClick},
        {"bnOpen", "Open File", "document-open", "O", &EditorPage::bnOpenClick},
        {"bnSave", "Save", "document-save", "S", &EditorPage::bnSaveClick},
        {"bnSaveAs", "Save As", "document-save-as", "S+", &EditorPage::bnSaveAsClick},
        {"bnPrint", "Print", "document-print", "P", &EditorPage::bnPrintClick},
        {"bnPrintPreview", "Print Preview", "document-print-preview", "PP", &EditorPage::bnPrintPreviewClick},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bnCutFromEditor", "Cut Selected WYSIWYG Editor text to Clipboard", "edit-cut", "\u2702",
         &EditorPage::bnCutFromEditorClick},
        {"bnCopyToClipboard", "Copy Selected WYSIWYG Editor text to Clipboard", "edit-copy", "C",
         &EditorPage::bnCopyToClipboardClick},
        {"bnPasteFromClipboard", "Paste|Inserts Clipboard contents", "edit-paste", "V",
         &EditorPage::bnPasteFromClipboardClick},
        {"bnUndo", "Undo the last change", "edit-undo", "\u21b6", &EditorPage::bnUndoClick},
        {"bnRedo", "Redo the last change", "edit-redo", "\u21b7", &EditorPage::bnRedoClick},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bnBold", "Bold", "format-text-bold", "B", &EditorPage::bnBoldClick, true},
        {"bnItalic", "Italic", "format-text-italic", "I", &EditorPage::bnItalicClick, true},
        {"bnUnderline", "Underline", "format-text-underline", "U", &EditorPage::bnUnderlineClick, true},
        {"bnTextColour", "Text Colour", "", "A", &EditorPage::bnTextColourClick},
        {"bnHighlightColour", "Text Highlight Colour", "", "\u25a7", &EditorPage::bnHighlightColourClick},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bnNumbers", "Numbered points", "view-list-ordered", "1.", &EditorPage::bnNumbersClick, true},
        {"bnBullets", "Bullet points", "view-list-bullet", "\u2022", &EditorPage::bnBulletsClick, true},
        {"bnDecreaseIndent", "Reduce indent", "format-indent-less", "\u21e4", &EditorPage::bnDecreaseIndentClick},
        {"bnIncreaseIndent", "Increase indent", "format-indent-more", "\u21e5", &EditorPage::bnIncreaseIndentClick},
        {"bnAlignLeft", "Left Align", "format-justify-left", "L", &EditorPage::bnAlignLeftClick, true},
        {"bnAlignCentre", "Centre Aligned", "format-justify-center", "C", &EditorPage::bnAlignCentreClick, true},
        {"bnAlignRight", "Right Align", "format-justify-right", "R", &EditorPage::bnAlignRightClick, true},
        {"bnAlignJustify", "Justify Paragraph", "format-justify-fill", "J", &EditorPage::bnAlignJustifyClick, true},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bnHorizontalRule", "Horizontal rule", "", "\u2015", &EditorPage::bnHorizontalRuleClick},
        {"bnImage", "Insert picture", "insert-image", "Img", &EditorPage::bnImageClick},
        {"bnLink", "Insert/Edit Link", "insert-link", "Ln", &EditorPage::bnLinkClick},
        {"findButton", "Find", "edit-find", "F", &EditorPage::onFindClicked},
        {"showFormattingButton", "Show formatting", "", "\u00b6", &EditorPage::onShowFormattingClicked},
        {"useTemplateButton", "Use Article Template", "document-new-from-template", "T",
         &EditorPage::onUseArticleTemplateClicked},
        {"wordWrapOffButton", "Word wrap off in the plain-text view", "", "\u21b5", &EditorPage::onWordWrapOffClicked},
        {"bnPopupScratch", "Show Popup ScratchPad", "", "Pad", &EditorPage::onPopupScratchClicked},
    };
    // The panel takes no more height than the tool bar needs, and stretch 1 on the editor layout's
    // second item gives the rest of the height to the views.
    ui->Panel3->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ui->editorLayout->setStretch(1, 1);
    // A tool bar rather than a row of buttons: on a narrow screen the buttons that do not fit move into its
    // extension menu, so the row never makes the window wider than the screen.
    auto* row = new QHBoxLayout(ui->Panel3);
    row->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QToolBar(ui->Panel3);
    bar->setObjectName(QStringLiteral("editorToolBar"));
    bar->setIconSize(QSize(18, 18));
    row->addWidget(bar, 1);
    for (const ToolDef& def : kTools) {
        if (def.name == nullptr) {
            bar->addWidget(Separator(ui->Panel3));
            continue;
        }
        bar->addWidget(AddToolButton(def));
    }
    bar->addWidget(Separator(ui->Panel3));
    // Made before tables_, because TableCommands is given a reference to it and the tool bar takes
    // its buttons right after.
    tableProperties_ = std::make_unique<TablePropertiesWindow>(dialogs_, settings_, this);
    tables_ = new TableCommands(dialogs_, *engine_, *tableProperties_, ui->Panel3);
    for (QToolButton* button : tables_->Buttons()) bar->addWidget(button);
    exportMenu_ = new ArticleExportMenu(*engine_, dialogs_, ui->Panel3);
    bar->addWidget(exportMenu_->Button());
    cboTextStyle = new QComboBox(ui->Panel3);
    cboTextStyle->setObjectName(QStringLiteral("cboTextStyle"));
    cboTextStyle->setEditable(true);
    cboTextStyle->setMinimumContentsLength(11);
    cboTextStyle->setInsertPolicy(QComboBox::NoInsert);
    // Typed letters are never completed into a style name: only a whole name applies a style.
    cboTextStyle->setCompleter(nullptr);
    connect(cboTextStyle, &QComboBox::currentTextChanged, this, &EditorPage::cboTextStyleChange);
    // A style chosen from the list (or confirmed with Enter) hands the keys back to the article.
    connect(cboTextStyle, &QComboBox::activated, this, [this] { engine_->Focus(); });
    // The style box stays beside the tool bar, never in its extension menu.
    row->addWidget(cboTextStyle);
    // Runs after every widget is in the bar, so the overflow menu setup finds them all.
    SetupOverflowMenu(bar);
}

// The hint "Paste|Inserts Clipboard contents" gives the tooltip "Paste" and the status tip
// "Inserts Clipboard contents". A hint without '|' gives the whole text to both. The icon is set
// only when the fallback glyph is not empty.
QToolButton* EditorPage::AddToolButton(const ToolDef& def) {
    auto* button = new QToolButton(ui->Panel3);
    button->setObjectName(QString::fromLatin1(def.name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(18, 18));
    const QString hint = QString::fromLatin1(def.hint);
    button->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    button->setStatusTip(hint.section(QLatin1Char('|'), -1));
    button->setCheckable(def.checkable);
    if (*def.fallback != '\0') button->setIcon(ThemeIcon(def.icon, def.fallback));
    if (def.handler != nullptr) connect(button, &QToolButton::clicked, this, def.handler);
    return button;
}

// Looks the button up by object name among the panel's children; it is null for an unknown name,
// and set() and RunToggle allow for that.
QToolButton* EditorPage::ToolButton(const QString& name) const { return ui->Panel3->findChild<QToolButton*>(name); }

// Builds the fixed part of the right-click menu once. ShowEditorMenu adds the spelling entries
// above it each time the menu opens.
void EditorPage::SetupContextMenu() {
    popWYSIWYG = new QMenu(this);
    popWYSIWYG->setObjectName(QStringLiteral("popWYSIWYG"));
    popWYSIWYG->addAction(QStringLiteral("Open File from Hard Disk"), this, &EditorPage::OpenFilefromHardDisk1Click);
    popWYSIWYG->addAction(QStringLiteral("Open from URL"), this, &EditorPage::OpenfromURL1Click);
    popWYSIWYG->addSeparator();
    popWYSIWYG->addAction(QStringLiteral("Copy"), this, &EditorPage::Copy1Click);
    popWYSIWYG->addAction(QStringLiteral("Paste"), this, &EditorPage::Paste1Click);
    popWYSIWYG->addAction(QStringLiteral("Cut"), this, &EditorPage::Cut1Click);
    popWYSIWYG->addSeparator();
    popWYSIWYG->addAction(QStringLiteral("Clear WYSIWYG Editor"), this, &EditorPage::ClearWYSIWYGEditor1Click);
    popWYSIWYG->addSeparator();
    popWYSIWYG->addAction(QStringLiteral("Thesaurus"), this, &EditorPage::onThesaurusClicked);
    if (QWidget* view = engine_->View()) {
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { ShowEditorMenu(view->mapToGlobal(at)); });
    }
}

// The spelling entries from the last opening are removed and deleted later, then built again for
// the word at the menu. A misspelled word gives the corrections in bold, or a disabled "(no
// spelling suggestions)" entry, then "Add to Dictionary" and a separator. With no such word the
// menu shows only the fixed entries.
void EditorPage::ShowEditorMenu(const QPoint& globalPos) {
    for (QAction* action : std::as_const(spellingActions_)) {
        popWYSIWYG->removeAction(action);
        action->deleteLater();
    }
    spellingActions_.clear();
    const MenuSpelling spelling = engine_->SpellingAtMenu();
    if (!spelling.word.isEmpty()) {
        // Null when the menu is empty; insertActions then adds the entries at the end.
        QAction* first = popWYSIWYG->actions().value(0);
        for (const QString& correction : spelling.corrections) {
            auto* action = new QAction(correction, popWYSIWYG);
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
            connect(action, &QAction::triggered, this,
                    [this, correction] { engine_->ReplaceMisspelledWord(correction); });
            spellingActions_ << action;
        }
        if (spelling.corrections.isEmpty()) {
            auto* none = new QAction(QStringLiteral("(no spelling suggestions)"), popWYSIWYG);
            none->setEnabled(false);
            spellingActions_ << none;
        }
        auto* add = new QAction(QStringLiteral("Add to Dictionary"), popWYSIWYG);
        // The lambda keeps its own copy of the word, so the entry still sends the right word after
        // spelling has gone out of scope.
        const QString word = spelling.word;
        connect(add, &QAction::triggered, this, [this, word] { Q_EMIT AddToDictionaryRequested(word); });
        spellingActions_ << add;
        auto* separator = new QAction(popWYSIWYG);
        separator->setSeparator(true);
        spellingActions_ << separator;
        popWYSIWYG->insertActions(first, spellingActions_);
    }
    popWYSIWYG->popup(globalPos);
}

// --- Views -------------------------------------------------------------------------------------

void EditorPage::SelectView(int index) { ui->opEditorTabs->setCurrentIndex(index); }

// Only leaving the Source view with unsaved edits asks a question. When LeaveSourceView refuses,
// the refresh for the new tab is skipped and the Source view stays current.
void EditorPage::onViewChanged(int index) {
    if (currentView_ == kSource && index != kSource && SourceChanged && !LeaveSourceView(index)) return;
    opEditorTabsChange(index);
}

// Leaving an edited Source view: Yes saves its text as the article, No drops the edits (the view is
// filled from the document when it is shown again, so it is not asked again until the next edit),
// Cancel stays in the view with its text.
bool EditorPage::LeaveSourceView(int index) {
    ShowView(kSource);  // while the question is open, and for the save, which takes the current view's text
    const Answer answer = dialogs_.AskToSave(QStringLiteral("Source Changed - Save Changes?"));
    if (answer == Answer::kCancel) return false;
    if (answer == Answer::kYes) {
        bnSaveClick();
        if (SourceChanged) return false;  // the text did not reach the document: it stays here
    }
    // For Yes the save already cleared the flag; for No the edits are dropped. Either way the next
    // visit refills the view from the document without asking.
    SourceChanged = false;
    ShowModified();
    ShowView(index);
    return true;
}

void EditorPage::ShowView(int index) {
    // Signals are blocked, so moving the tab does not re-enter onViewChanged and ask the question
    // again.
    const QSignalBlocker blocker(ui->opEditorTabs);
    ui->opEditorTabs->setCurrentIndex(index);
}

// Sets fillingSource_ around setPlainText, so contentsChanged does not mark the view edited.
void EditorPage::FillSource(const QString& text) {
    fillingSource_ = true;
    ui->mSource->setPlainText(text);
    fillingSource_ = false;
}

// Records the view and fills the view being shown from the engine. The Source view and the Plain
// Text view are filled each time they are shown, so they never show text older than the document.
void EditorPage::opEditorTabsChange(int index) {
    currentView_ = index;
    if (index == kSource) {
        // The Source view shows the head and the body: every line but the first and the last.
        QStringList lines = ReadEngineText(engine_->DocumentHtml()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty()) lines.removeLast();
        if (!lines.isEmpty()) lines.removeFirst();
        FillSource(lines.join(QLatin1Char('\n')));
    } else if (index == kPlainText) {
        ui->mPlainText->setPlainText(ReadEngineText(engine_->BodyText()));
    }
}

// Presses on the tool bar's extension button that OverflowPressed handles are swallowed. For the
// Source view, a key with text, or Backspace, Return, Enter or Tab, marks it changed, but arrows
// and modifiers alone do not. The key event itself always goes on to the view.
bool EditorPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == extension_ && OverflowPressed(event)) return true;
    if (watched == ui->mSource && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool character = !key->text().isEmpty() || key->key() == Qt::Key_Backspace ||
                               key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab;
        if (character) mSourceKeyPress();
    }
    return QWidget::eventFilter(watched, event);
}

// The Source view is marked edited and its state is sent on through ModifiedChanged.
void EditorPage::mSourceKeyPress() {
    SourceChanged = true;
    ShowModified();
}

// Only turns wrapping off in the Plain Text view.
void EditorPage::onWordWrapOffClicked() { ui->mPlainText->setLineWrapMode(QTextEdit::NoWrap); }

// --- The open article ---------------------------------------------------------------------------

void EditorPage::ShowLoadedArticle() {
    // Fills the Source view with the whole document and clears the edited mark. The style box is
    // refilled only when the engine gives more than eight block formats, because index 8 must
    // exist. It takes entries 0 and 3 to 8, seven names.
    ui->opEditorTabs->show();
    FillSource(MemoToQt(engine_->DocumentHtml()));
    SourceChanged = false;
    const QStringList formats = engine_->BlockFormats();
    if (formats.size() > 8) {
        // Signals are blocked, so clearing and filling the box does not apply a style to the
        // article through cboTextStyleChange.
        const QSignalBlocker blocker(cboTextStyle);
        cboTextStyle->clear();
        for (int index : {0, 3, 4, 5, 6, 7, 8}) cboTextStyle->addItem(formats.at(index));
        // The box stays empty until the next display refresh shows the current block's style.
        cboTextStyle->setEditText(QString());
    }
}

// Puts the article into the transfer file. In the Source view its text is written there, CR LF and
// code page references restored, and then loaded into the engine, so the engine now holds the
// edited source. In other views the engine saves its own document. Either way queued events run
// before the caller reads the file.
bool EditorPage::TakeArticleHtml() {
    if (ui->opEditorTabs->currentIndex() == kSource) {
        if (!WriteTextFile(paths_.TransferHtml(), SourceHtml(ui->mSource->toPlainText())))
            return Fail(CannotWrite(paths_.TransferHtml()));
        engine_->LoadFromFile(paths_.TransferHtml());
        SourceChanged = false;
        bnWordCountClick();
    } else if (!TakeEngineHtml()) {
        return false;
    }
    LetEventsRun();
    return true;
}

// The engine's document into the transfer file. A page still loading is waited for a little; the
// engine writes nothing while it has no document of its own to give, so nothing stored is replaced.
bool EditorPage::TakeEngineHtml() {
    // Waits at most three seconds, then lets SaveToFile report Busy when the page is still
    // loading.
    if (engine_->IsBusy()) engine_->WaitUntilIdle(kSaveWaitMs);
    switch (engine_->SaveToFile(paths_.TransferHtml())) {
        case SaveResult::Saved:
            return true;
        case SaveResult::Busy:
            return Fail(
                QStringLiteral("The article cannot be saved yet: the editor is still loading a page. "
                               "Save again when it has finished."));
        case SaveResult::Failed:
            return Fail(
                QStringLiteral("The article cannot be saved: the editor did not hand over its text. "
                               "Nothing was stored; please try again."));
        // CannotWrite, and any result not listed, ends in the "Cannot write" message after the
        // switch.
        case SaveResult::CannotWrite:
            break;
    }
    return Fail(CannotWrite(paths_.TransferHtml()));
}

// Clearing writes an empty transfer file and loads it, then reports the whole document as
// replaced, and nothing can undo it. A write failure shows a message and leaves the engine's
// document as it was.
void EditorPage::ClearWYSIWYGEditor1Click() {
    if (!dialogs_.Confirm(QStringLiteral("Are you sure you want to clear the editor.  It cannot be undone?"))) return;
    FillSource(QString());
    if (!WriteTextFile(paths_.TransferHtml(), std::string())) {
        Fail(CannotWrite(paths_.TransferHtml()));
        return;
    }
    engine_->LoadFromFile(paths_.TransferHtml());
    DocumentReplaced();
}

// The view gets the HTML with '\n' breaks; MemoText writes it back with CR LF, the stored form. On
// a write failure it shows a message, returns false and leaves the engine unchanged.
bool EditorPage::ReplaceSourceWith(const QString& html) {
    FillSource(QString(html).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (!WriteTextFile(paths_.TransferHtml(), MemoText(ui->mSource->toPlainText())))
        return Fail(CannotWrite(paths_.TransferHtml()));
    engine_->LoadFromFile(paths_.TransferHtml());
    SourceChanged = false;
    return true;
}

// --- Changes, refresh and word count -------------------------------------------------------------

// After a command replaced the whole document: the article has changed and the views show the new one.
void EditorPage::DocumentReplaced() {
    // Edited goes out first, then the word count and the modified state are refreshed for the new
    // document.
    Q_EMIT Edited();
    bnWordCountClick();
    ShowModified();
}

void EditorPage::ShowModified() { Q_EMIT ModifiedChanged(); }

// Lets queued events run, reports the edit, and restarts the timer, so a run of changes makes one
// word count about a second after the last.
void EditorPage::wysiwygChange() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Q_EMIT Edited();
    wordCountTimer.stop();
    wordCountTimer.start();
}

// While the engine is busy or a repaint is still pending, the timer keeps running and the count is
// tried again a second later. Otherwise it repaints, counts once and stops.
void EditorPage::onWordCountTimer() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (engine_->IsBusy() || engine_->IsRepaintPending()) return;
    wordCountTimer.stop();
    engine_->Repaint();
    bnWordCountClick();
}

// With no current page it empties status panel 0. Otherwise the body text refreshes the Plain Text
// view, and CountWords is summed over its lines with a space as the delimiter.
void EditorPage::bnWordCountClick() {
    if (!pageCurrent_) {
        SetStatusPanel(0, QString());
        return;
    }
    const std::string text = engine_->BodyText();
    ui->mPlainText->setPlainText(ReadEngineText(text));
    std::size_t words = 0;
    for (const std::string& line : SplitLines(text)) words += CountWords(line, DelimiterSet(' '));
    SetStatusPanel(0, QStringLiteral("Word Count : %1").arg(words));
}

// refreshing_ stops re-entry, because processEvents can deliver another DisplayChanged while this
// refresh runs. All states are asked in one Query. answer() hands them out in order, so each set
// call must read its answers in exactly the order they were asked; adding or removing a query
// shifts every later answer.
void EditorPage::wysiwygDisplayChanged() {
    if (refreshing_) return;
    refreshing_ = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    static const QStringList kToggles{QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline")};
    static const QStringList kAlignments{QStringLiteral("JustifyNone"), QStringLiteral("JustifyLeft"),
                                         QStringLiteral("JustifyCenter"), QStringLiteral("JustifyRight"),
                                         QStringLiteral("JustifyFull")};
    std::vector<EngineQuery> queries{
        {QueryKind::Enabled, QStringLiteral("Cut")},
        {QueryKind::Enabled, QStringLiteral("Copy")},
        {QueryKind::State, QStringLiteral("Bold")},
        {QueryKind::Enabled, QStringLiteral("Bold")},
        {QueryKind::State, QStringLiteral("Italic")},
        {QueryKind::Enabled, QStringLiteral("Italic")},
        {QueryKind::State, QStringLiteral("Underline")},
        {QueryKind::Enabled, QStringLiteral("Underline")},
        {QueryKind::Value, QStringLiteral("InsertOrderedList")},
        {QueryKind::Enabled, QStringLiteral("InsertOrderedList")},
        {QueryKind::Value, QStringLiteral("InsertUnorderedList")},
        {QueryKind::Enabled, QStringLiteral("InsertUnorderedList")},
        {QueryKind::Enabled, QStringLiteral("Outdent")},
        {QueryKind::Enabled, QStringLiteral("Indent")},
    };
    for (const QString& alignment : kAlignments) queries.push_back({QueryKind::Value, alignment});
    for (const QString& alignment : kAlignments) queries.push_back({QueryKind::Enabled, alignment});
    queries.push_back({QueryKind::Enabled, QStringLiteral("InsertHorizontalRule")});
    queries.push_back({QueryKind::Enabled, QStringLiteral("CreateLink")});
    queries.push_back({QueryKind::Enabled, QStringLiteral("InsertImage")});
    queries.push_back({QueryKind::Enabled, QStringLiteral("BackColor")});
    queries.push_back({QueryKind::Enabled, QStringLiteral("ForeColor")});
    queries.push_back({QueryKind::Value, QStringLiteral("FormatBlock")});
    queries.push_back({QueryKind::Enabled, QStringLiteral("FormatBlock")});
    const std::vector<QVariant> answers = engine_->Query(queries);
    std::size_t next = 0;
    auto answer = [&answers, &next] { return answers.at(next++); };
    auto set = [this](const char* name, std::optional<bool> pressed, bool enabled) {
        QToolButton* button = ToolButton(QString::fromLatin1(name));
        if (button == nullptr) return;
        if (pressed) button->setChecked(*pressed);
        button->setEnabled(enabled);
    };
    set("bnNew", std::nullopt, engine_->IsReady());
    set("bnOpen", std::nullopt, !engine_->IsBusy());
    set("bnSave", std::nullopt, !engine_->IsBusy());
    set("bnCutFromEditor", std::nullopt, answer().toBool());
    set("bnCopyToClipboard", std::nullopt, answer().toBool());
    set("bnPasteFromClipboard", std::nullopt, engine_->CanPaste());
    // Each toggle has two answers in order, state then enabled, as pushed in the queries list.
    for (const char* name : {"bnBold", "bnItalic", "bnUnderline"}) {
        const bool pressed = answer().toBool();
        set(name, pressed, answer().toBool());
    }
    for (const char* name : {"bnNumbers", "bnBullets"}) {
        // List state comes as a Value answer and counts as pressed only when it is the string
        // "true".
        const bool pressed = answer().toString() == QLatin1String("true");
        set(name, pressed, answer().toBool());
    }
    set("bnDecreaseIndent", std::nullopt, answer().toBool());
    set("bnIncreaseIndent", std::nullopt, answer().toBool());
    // The first of the five alignment values that is "true" wins. JustifyNone, at 0, has no
    // button, so button i stands for value i+1. JustifyCenter at 2, for example, presses
    // alignButtons[1], bnAlignCentre.
    int alignment = -1;
    for (int i = 0; i < kAlignments.size(); ++i) {
        const bool on = answer().toString() == QLatin1String("true");
        if (on && alignment < 0) alignment = i;
    }
    const char* alignButtons[] = {"bnAlignLeft", "bnAlignCentre", "bnAlignRight", "bnAlignJustify"};
    // JustifyNone's enabled answer is read only to keep the order of the answers, then dropped.
    const bool noneEnabled = answer().toBool();
    Q_UNUSED(noneEnabled);
    for (int i = 0; i < 4; ++i) set(alignButtons[i], alignment == i + 1, answer().toBool());
    set("bnHorizontalRule", std::nullopt, answer().toBool());
    set("bnLink", std::nullopt, answer().toBool());
    set("bnImage", std::nullopt, answer().toBool());
    set("bnHighlightColour", std::nullopt, answer().toBool());
    set("bnTextColour", std::nullopt, answer().toBool());
    const QString block = answer().toString();
    {
        // Showing the current block's style with signals blocked keeps cboTextStyleChange from
        // applying it again.
        const QSignalBlocker blocker(cboTextStyle);
        cboTextStyle->setEditText(block);
    }
    cboTextStyle->setEnabled(answer().toBool());
    ShowModified();
    // Status panel 2 shows the block style only while pageShown_ is set.
    SetStatusPanel(2, pageShown_ ? block : QString());
    RefreshLinkPanel();
    refreshing_ = false;
}

// Walks the chain of elements at the selection and shows the first "a" element as a link. With no
// link in the chain the panel is hidden. When the engine is not ready, is busy or gives no chain,
// the panel stays as it was.
void EditorPage::RefreshLinkPanel() {
    if (!engine_->IsReady() || engine_->IsBusy()) return;
    auto chain = engine_->SelectionElement();
    if (!chain) return;
    for (const EngineElement& element : *chain) {
        if (element.tag == QLatin1String("a")) {
            ShowLink(element);
            return;
        }
    }
    ui->plinkProperties->hide();
}

// --- Commands ----------------------------------------------------------------------------------

void EditorPage::RunCommand(const QString& command, const QString& value) { engine_->ExecCommand(command, value); }

// Gives the keys to the editor first. Paste is skipped when the engine reports nothing it can
// paste.
void EditorPage::RunFocusedCommand(const QString& command) {
    engine_->Focus();
    if (command == QLatin1String("Paste") && !engine_->CanPaste()) return;
    RunCommand(command);
}

// The button is pressed at once; the display refresh after the command sets its real state.
void EditorPage::RunToggle(QToolButton* button, const QString& command) {
    if (button != nullptr) button->setChecked(true);
    RunCommand(command);
}

void EditorPage::bnBoldClick() { RunToggle(ToolButton(QStringLiteral("bnBold")), QStringLiteral("Bold")); }
void EditorPage::bnItalicClick() { RunToggle(ToolButton(QStringLiteral("bnItalic")), QStringLiteral("Italic")); }
void EditorPage::bnUnderlineClick() {
    RunToggle(ToolButton(QStringLiteral("bnUnderline")), QStringLiteral("Underline"));
}

// The colour dialog opens on the last colour chosen; Cancel changes nothing. The colour goes to
// the engine as its name, "#rrggbb".
void EditorPage::RunColour(const QString& command) {
    auto colour = dialogs_.Colour(lastColour_);
    if (!colour) return;
    lastColour_ = *colour;
    RunCommand(command, colour->name());
}

// Typed text reaches the engine only while it reports FormatBlock as enabled.
void EditorPage::cboTextStyleChange(const QString& text) {
    if (engine_->QueryEnabled(QStringLiteral("FormatBlock"))) RunCommand(QStringLiteral("FormatBlock"), text);
}

// --- Open from a file or the web ---------------------------------------------------------------

void EditorPage::OpenFilefromHardDisk1Click() {
    // An unset callback lets the open go ahead; a set one that answers false stops it before the
    // file dialog.
    if (mayReplace_ && !mayReplace_()) return;
    auto chosen =
        dialogs_.OpenFileName(QStringLiteral("Text Files (*.TXT);;HTML Files (*.htm *.html)"), QStringLiteral("txt"));
    if (!chosen) return;
    const std::filesystem::path path = chosen->toStdString();
    // The comparison is case-sensitive: "NOTES.TXT" has the extension ".TXT", so it is loaded by
    // the engine as a whole document rather than pasted as text.
    if (path.extension() != ".txt") {
        if (engine_->LoadFromFile(path)) DocumentReplaced();
        return;
    }
    // A .txt file is read line by line, joined with '\n' in the hidden box, copied to the
    // clipboard and pasted at the cursor. The document is not replaced, but the clipboard's
    // earlier content is lost.
    auto lines = ReadLines(path);
    if (!lines) {
        dialogs_.ShowMessage(QStringLiteral("Cannot open file \"%1\".").arg(*chosen));
        return;
    }
    QStringList text;
    for (const std::string& line : *lines) text << ToQt(line);
    mTextFile->setPlainText(text.join(QLatin1Char('\n')));
    mTextFile->selectAll();
    mTextFile->copy();
    bnPasteFromClipboardClick();
}

void EditorPage::OpenfromURL1Click() {
    if (mayReplace_ && !mayReplace_()) return;
    const QString answer = dialogs_.InputBox(QStringLiteral("Enter the URL"), QStringLiteral("Paste URL into the box"),
                                             QStringLiteral("http://"));
    if (answer.isEmpty() || answer == QLatin1String("http://")) return;
    // The document is replaced from here on, whatever the page does.
    Q_EMIT Edited();
    // Completion comes back through UrlLoaded or TimedOut. Both are connected in SetupEditor to
    // DocumentReplaced and a message.
    engine_->LoadUrl(answer);
}

}  // namespace scribwell
