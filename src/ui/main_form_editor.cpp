// The main window's editor: toolbar, the three views and their synchronisation, the refresh after
// every change of selection, the word count and the context menu.
#include "main_form.h"
#include "researcher_page.h"

#include "ui_main_form.h"

#include "article_export_menu.h"
#include "article_manager.h"
#include "base/codepage.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "dialogs.h"
#include "qt_text.h"
#include "spell_checker_options.h"
#include "table_commands.h"
#include "table_properties.h"
#include "thesaurus_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace scribwell {

// One tool-bar entry as SetupToolbar's table lists it. An entry whose name is null becomes a
// separator, not a button. The hint may hold a short tool tip and a longer status tip, split at
// "|" by AddToolButton. A null handler leaves the button unconnected.
struct TMainForm::ToolDef {
    const char* name;
    const char* hint;
    const char* icon;      // icon theme name
    const char* fallback;  // drawn when the theme lacks the icon
    void (TMainForm::*handler)();
    // Checkable buttons show a pressed state, which wysiwygDisplayChanged sets from the engine's
    // answers. The separator entries leave this false.
    bool checkable = false;
};

namespace {

// Draws the glyph bold, 20 pixels high and centred, on a transparent 32 by 32 pixmap. It uses the
// palette's button-text colour as it stands when the icon is made, so tool buttons without a theme
// icon still get a readable picture.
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
    // Builds the icon at scale 1 and scale 2, so at 18 by 18 it holds pixmaps of 18 and 36 pixels
    // and sharp screens pick the larger. Each scale gets three modes: Normal and Active taken from
    // the source icon, and a Disabled copy drawn at 30% opacity. The faint pixmap takes the size
    // the source actually returned, which may be smaller than the one asked for.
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

// Tries the plain theme name first and then its "-symbolic" variant, for example "edit-copy" and
// then "edit-copy-symbolic". The 18 by 18 size matches the icon size that SetupToolbar and
// AddToolButton give the bar and its buttons.
QIcon ThemeIcon(const char* name, const char* fallback) {
    const QString themeName = QString::fromLatin1(name);
    for (const QString& candidate : {themeName, themeName + QStringLiteral("-symbolic")}) {
        QIcon icon = QIcon::fromTheme(candidate);
        if (!icon.isNull()) return WithFaintDisabledMode(icon, QSize(18, 18));
    }
    return WithFaintDisabledMode(TextIcon(QString::fromUtf8(fallback)), QSize(18, 18));
}

// A sunken vertical line, added to the tool bar as a widget between the groups of buttons.
QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// Every text read from the engine in this file passes through here, so the conversion from the
// program's code page happens in one place.
QString TMainForm::ReadEngineText(const std::string& cp1252) const { return ToQt(cp1252); }

// The order of the setup calls matters. SetupToolbar creates the buttons and the style box, and
// SetupStatusBar creates the panels, before the engine's signals are connected below.
// wysiwygDisplayChanged looks the buttons up by name, and SetStatusPanel indexes panels_ with
// at(), which throws when the panels do not exist yet.
void TMainForm::SetupEditor() {
    QWidget* view = engine_->View();
    if (view != nullptr) ui->wysiwygLayout->insertWidget(0, view, 1);
    ui->plinkProperties->hide();
    ui->editorSplitter->setStretchFactor(0, 1);
    ui->editorSplitter->setStretchFactor(1, 0);
    ui->editorSplitter->setSizes({900, 260});
    ui->keywordBar->setMinimumWidth(200);
    ui->keywordBar->setMaximumWidth(340);
    ui->mSource->setTabStopDistance(4 * ui->mSource->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // A maximum block count of 0 means no limit, so long sources are never trimmed.
    ui->mSource->document()->setMaximumBlockCount(0);
    // eventFilter watches the key presses in the Source view, so typing there sets SourceChanged.
    ui->mSource->installEventFilter(this);
    ui->mSource->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // mTextFile is never shown. OpenFilefromHardDisk1Click uses it to carry a text file's lines to
    // the clipboard before pasting them into the editor.
    mTextFile = new QPlainTextEdit(this);
    mTextFile->setObjectName(QStringLiteral("mTextFile"));
    mTextFile->setLineWrapMode(QPlainTextEdit::NoWrap);
    mTextFile->hide();
    // bnWordCount is hidden. Clicking it runs bnWordCountClick, the same count the timer triggers.
    bnWordCount = new QPushButton(this);
    bnWordCount->setObjectName(QStringLiteral("bnWordCount"));
    bnWordCount->hide();
    connect(bnWordCount, &QPushButton::clicked, this, &TMainForm::bnWordCountClick);
    SetupToolbar();
    SetupStatusBar();
    SetupContextMenu();
    SetupKeywordBar();
    SetupCommands();
    // tabBarClicked arrives before the tab changes, so opEditorTabsChanging still sees the view
    // being left as current. That lets it offer to save changes made in the Source view.
    connect(ui->opEditorTabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index != ui->opEditorTabs->currentIndex()) opEditorTabsChanging(ui->opEditorTabs->currentIndex());
    });
    connect(ui->opEditorTabs, &QTabWidget::currentChanged, this, &TMainForm::opEditorTabsChange);
    connect(engine_, &EditorEngine::Changed, this, &TMainForm::wysiwygChange);
    connect(engine_, &EditorEngine::DisplayChanged, this, &TMainForm::wysiwygDisplayChanged);
    // A loaded URL and a timeout both pass through DocumentReplaced before their message. Either
    // way the article counts as changed and the word count and Modified panel are refreshed.
    connect(engine_, &EditorEngine::UrlLoaded, this, [this] {
        DocumentReplaced();
        dialogs_.ShowMessage(QStringLiteral("URL Loaded"));
    });
    connect(engine_, &EditorEngine::TimedOut, this, [this] {
        DocumentReplaced();
        dialogs_.ShowMessage(QStringLiteral("The operation timed out."));
    });
    // Every change of the pad is a change of the open article.
    connect(researcher_->Pad(), &QPlainTextEdit::textChanged, this, [this] {
        // The pad only counts as part of the article while the Editor tab is visible, that is
        // while an article is open. LoadArticle fills the pad and then resets ArticleChanged
        // afterwards, so loading does not mark the article changed.
        if (ui->AdvOfficePager1->isTabVisible(kEditor)) ArticleChanged = true;
    });
    // wysiwygChange restarts this timer on every edit, so the count runs about one second after
    // typing stops. Starting it here also makes it run once soon after setup.
    wordCountTimer.setInterval(1000);
    connect(&wordCountTimer, &QTimer::timeout, this, &TMainForm::onWordCountTimer);
    wordCountTimer.start();
}

// The table is read in order: each entry becomes a button, and each all-null entry becomes a
// separator. Button names must stay as they are, because ToolButton and wysiwygDisplayChanged find
// the buttons by these object names.
void TMainForm::SetupToolbar() {
    static const ToolDef kTools[] = {
        {"bnNew", "New File", "document-new", "+", &TMainForm::bnNewClick},
        {"bnOpen", "Open File", "document-open", "O", &TMainForm::bnOpenClick},
        {"bnSave", "Save", "document-save", "S", &TMainForm::bnSaveClick},
        {"bnSaveAs", "Save As", "document-save-as", "S+", &TMainForm::bnSaveAsClick},
        {"bnPrint", "Print", "document-print", "P", &TMainForm::bnPrintClick},
        {"bnPrintPreview", "Print Preview", "document-print-preview", "PP", &TMainForm::bnPrintPreviewClick},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bnCutFromEditor", "Cut Selected WYSIWYG Editor text to Clipboard", "edit-cut", "\u2702",
         &TMainForm::bnCutFromEditorClick},
        {"bnCopyToClipboard", "Copy Selected WYSIWYG Editor text to Clipboard", "edit-copy", "C",
         &TMainForm::bnCopyToClipboardClick},
        {"bnPasteFromClipboard", "Paste|Inserts Clipboard contents", "edit-paste", "V",
         &TMainForm::bnPasteFromClipboardClick},
        {"bnUndo", "Undo the last change", "edit-undo", "\u21b6", &TMainForm::bnUndoClick},
        {"bnRedo", "Redo the last change", "edit-redo", "\u21b7", &TMainForm::bnRedoClick},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bnBold", "Bold", "format-text-bold", "B", &TMainForm::bnBoldClick, true},
        {"bnItalic", "Italic", "format-text-italic", "I", &TMainForm::bnItalicClick, true},
        {"bnUnderline", "Underline", "format-text-underline", "U", &TMainForm::bnUnderlineClick, true},
        {"bnTextColour", "Text Colour", "", "A", &TMainForm::bnTextColourClick},
        {"bnHighlightColour", "Text Highlight Colour", "", "\u25a7", &TMainForm::bnHighlightColourClick},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bnNumbers", "Numbered points", "view-list-ordered", "1.", &TMainForm::bnNumbersClick, true},
        {"bnBullets", "Bullet points", "view-list-bullet", "\u2022", &TMainForm::bnBulletsClick, true},
        {"bnDecreaseIndent", "Reduce indent", "format-indent-less", "\u21e4", &TMainForm::bnDecreaseIndentClick},
        {"bnIncreaseIndent", "Increase indent", "format-indent-more", "\u21e5", &TMainForm::bnIncreaseIndentClick},
        {"bnAlignLeft", "Left Align", "format-justify-left", "L", &TMainForm::bnAlignLeftClick, true},
        {"bnAlignCentre", "Centre Aligned", "format-justify-center", "C", &TMainForm::bnAlignCentreClick, true},
        {"bnAlignRight", "Right Align", "format-justify-right", "R", &TMainForm::bnAlignRightClick, true},
        {"bnAlignJustify", "Justify Paragraph", "format-justify-fill", "J", &TMainForm::bnAlignJustifyClick, true},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bnHorizontalRule", "Horizontal rule", "", "\u2015", &TMainForm::bnHorizontalRuleClick},
        {"bnImage", "Insert picture", "insert-image", "Img", &TMainForm::bnImageClick},
        {"bnLink", "Insert/Edit Link", "insert-link", "Ln", &TMainForm::bnLinkClick},
        {"findButton", "Find", "edit-find", "F", &TMainForm::onFindClicked},
        {"showFormattingButton", "Show formatting", "", "\u00b6", &TMainForm::onShowFormattingClicked},
        {"useTemplateButton", "Use Article Template", "document-new-from-template", "T",
         &TMainForm::onUseArticleTemplateClicked},
        {"wordWrapOffButton", "Word wrap off in the plain-text view", "", "\u21b5", &TMainForm::onWordWrapOffClicked},
        {"bnPopupScratch", "Show Popup ScratchPad", "", "Pad", &TMainForm::onPopupScratchClicked},
    };
    // The tool panel keeps only the height it needs, and the stretch on the editor layout's second
    // item takes the remaining height.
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
    // The table properties window is owned through tableProperties_. The table commands and the
    // export menu are parented to Panel3, so Qt deletes them with it.
    tableProperties_ = std::make_unique<TablePropertiesWindow>(dialogs_, settings_, this);
    tables_ = new TableCommands(*engine_, *tableProperties_, ui->Panel3);
    for (QToolButton* button : tables_->Buttons()) bar->addWidget(button);
    exportMenu_ = new ArticleExportMenu(*engine_, dialogs_, ui->Panel3);
    bar->addWidget(exportMenu_->Button());
    // cboTextStyle is created here. wysiwygDisplayChanged fills it with the block format at the
    // caret, and cboTextStyleChange applies whatever it holds.
    cboTextStyle = new QComboBox(ui->Panel3);
    cboTextStyle->setObjectName(QStringLiteral("cboTextStyle"));
    cboTextStyle->setEditable(true);
    cboTextStyle->setMinimumContentsLength(11);
    // With NoInsert, a typed name is never added to the list of styles.
    cboTextStyle->setInsertPolicy(QComboBox::NoInsert);
    // Typed letters are never completed into a style name: only a whole name applies a style.
    cboTextStyle->setCompleter(nullptr);
    connect(cboTextStyle, &QComboBox::currentTextChanged, this, &TMainForm::cboTextStyleChange);
    // The style box stays beside the tool bar, never in its extension menu.
    row->addWidget(cboTextStyle);
}

// A hint without "|" yields the whole string for both sections. A hint such as "Paste|Inserts
// Clipboard contents" splits into the tool tip "Paste" and the status tip "Inserts Clipboard
// contents". Status tips reach the main window as QStatusTipEvent and go to panel 3 through
// event().
QToolButton* TMainForm::AddToolButton(const ToolDef& def) {
    auto* button = new QToolButton(ui->Panel3);
    button->setObjectName(QString::fromLatin1(def.name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(18, 18));
    const QString hint = QString::fromLatin1(def.hint);
    button->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    button->setStatusTip(hint.section(QLatin1Char('|'), -1));
    button->setCheckable(def.checkable);
    // Every entry in kTools has a non-empty fallback, so every button gets an icon.
    if (*def.fallback != '\0') button->setIcon(ThemeIcon(def.icon, def.fallback));
    if (def.handler != nullptr) connect(button, &QToolButton::clicked, this, def.handler);
    return button;
}

// findChild searches Panel3's children recursively, so buttons placed inside the tool bar are
// found too. It returns null for an unknown name, and the set helper in wysiwygDisplayChanged then
// skips that button.
QToolButton* TMainForm::ToolButton(const QString& name) const { return ui->Panel3->findChild<QToolButton*>(name); }

// Creates panels 0 to 4. Panel 0, the word count, is at least 150 pixels wide and the others at
// least 90. Only panel 4 has stretch, so it takes the spare width.
void TMainForm::SetupStatusBar() {
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(ui->sbar);
        panel->setObjectName(QStringLiteral("sbarPanel%1").arg(i));
        panel->setMinimumWidth(i == 0 ? 150 : 90);
        ui->sbar->addWidget(panel, i == 4 ? 1 : 0);
        panels_.push_back(panel);
    }
}

// at() throws std::out_of_range for any index outside the panels created by SetupStatusBar.
void TMainForm::SetStatusPanel(int index, const QString& text) {
    panels_.at(static_cast<std::size_t>(index))->setText(text);
}

QString TMainForm::StatusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index))->text(); }

// The menu keeps its fixed actions for its whole life. ShowEditorMenu adds and removes only the
// spelling suggestions in front of them. Nothing is connected when the engine has no view widget.
void TMainForm::SetupContextMenu() {
    popWYSIWYG = new QMenu(this);
    popWYSIWYG->setObjectName(QStringLiteral("popWYSIWYG"));
    popWYSIWYG->addAction(QStringLiteral("Open File from Hard Disk"), this, &TMainForm::OpenFilefromHardDisk1Click);
    popWYSIWYG->addAction(QStringLiteral("Open from URL"), this, &TMainForm::OpenfromURL1Click);
    popWYSIWYG->addSeparator();
    popWYSIWYG->addAction(QStringLiteral("Copy"), this, &TMainForm::Copy1Click);
    popWYSIWYG->addAction(QStringLiteral("Paste"), this, &TMainForm::Paste1Click);
    popWYSIWYG->addAction(QStringLiteral("Cut"), this, &TMainForm::Cut1Click);
    popWYSIWYG->addSeparator();
    popWYSIWYG->addAction(QStringLiteral("Clear WYSIWYG Editor"), this, &TMainForm::ClearWYSIWYGEditor1Click);
    popWYSIWYG->addSeparator();
    popWYSIWYG->addAction(QStringLiteral("Thesaurus"), this, &TMainForm::onThesaurusClicked);
    if (QWidget* view = engine_->View()) {
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { ShowEditorMenu(view->mapToGlobal(at)); });
    }
}

// First removes the suggestions left from the previous opening, using deleteLater so the actions
// are freed once control returns to the event loop. Then it asks the engine about the word under
// the menu. If the engine names a word, its corrections go in bold before the first fixed action,
// followed by a separator. For example, two corrections give two bold items, a separator, then
// "Open File from Hard Disk". With no corrections, a disabled "(no spelling suggestions)" item
// takes their place.
void TMainForm::ShowEditorMenu(const QPoint& globalPos) {
    for (QAction* action : std::as_const(spellingActions_)) {
        popWYSIWYG->removeAction(action);
        action->deleteLater();
    }
    spellingActions_.clear();
    const MenuSpelling spelling = engine_->SpellingAtMenu();
    if (!spelling.word.isEmpty()) {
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
        auto* separator = new QAction(popWYSIWYG);
        separator->setSeparator(true);
        spellingActions_ << separator;
        popWYSIWYG->insertActions(first, spellingActions_);
    }
    popWYSIWYG->popup(globalPos);
}

// Does nothing until SetLinks has supplied a thesaurus window.
void TMainForm::onThesaurusClicked() {
    if (links_.thesaurus != nullptr) links_.thesaurus->ShowForWordAtCaret();
}

void TMainForm::onSpellCheckerClicked() {
    if (links_.spellChecker == nullptr) return;
    // Showing, raising and activating brings the window to the front even when it is already open
    // behind the main window.
    links_.spellChecker->show();
    links_.spellChecker->raise();
    links_.spellChecker->activateWindow();
}

// --- Views -------------------------------------------------------------------------------------

void TMainForm::SelectView(int index) {
    // setCurrentIndex does not emit tabBarClicked. A switch made in code therefore runs the
    // leaving check here itself, as a click does.
    if (index == ui->opEditorTabs->currentIndex()) return;
    opEditorTabsChanging(ui->opEditorTabs->currentIndex());
    ui->opEditorTabs->setCurrentIndex(index);
}

// Only leaving the Source view with typed changes asks anything, and only Yes saves, through
// SaveArticle. SourceChanged is left as it was.
void TMainForm::opEditorTabsChanging(int leaving) {
    if (leaving == kSource && SourceChanged && dialogs_.Confirm(QStringLiteral("Source Changed - Save Changes?")))
        bnSaveClick();
}

// The Source view is rebuilt from the engine's document each time it is entered. The document is
// split at CR LF, and the first and last lines are dropped. A document with no CR LF breaks is a
// single line, so after dropping the last line the view is empty.
void TMainForm::opEditorTabsChange(int index) {
    currentView_ = index;
    if (index == kSource) {
        // The Source view shows the head and the body: every line but the first and the last.
        QStringList lines = ReadEngineText(engine_->DocumentHtml()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty()) lines.removeLast();
        if (!lines.isEmpty()) lines.removeFirst();
        ui->mSource->setPlainText(lines.join(QLatin1Char('\n')));
    } else if (index == kPlainText) {
        ui->mPlainText->setPlainText(ReadEngineText(engine_->BodyText()));
    }
}

// Keys that produce text count as edits, and so do Backspace, Return, Enter and Tab. Arrow and
// modifier keys produce no text and do not. The event is always passed on, so the key still
// reaches mSource.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->mSource && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool character = !key->text().isEmpty() || key->key() == Qt::Key_Backspace ||
                               key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab;
        if (character) mSourceKeyPress();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::mSourceKeyPress() { SourceChanged = true; }

// Only switches wrapping off in the plain-text view. The button is not checkable in kTools.
void TMainForm::onWordWrapOffClicked() { ui->mPlainText->setLineWrapMode(QTextEdit::NoWrap); }

// --- Changes, refresh and word count -------------------------------------------------------------

// After a command replaced the whole document: the article has changed and the views show the new one.
void TMainForm::DocumentReplaced() {
    // Marks the article changed, then recounts the words and refreshes the Modified panel.
    ArticleChanged = true;
    bnWordCountClick();
    ShowModified();
}

// The panel follows the engine's own modified flag, not ArticleChanged.
void TMainForm::ShowModified() { SetStatusPanel(1, engine_->IsModified() ? QStringLiteral("Modified") : QString()); }

// A control's long hint goes to a panel of its own, so the word count and the other panels stay.
bool TMainForm::event(QEvent* event) {
    // Taking the status tip here and returning true keeps QMainWindow from showing it as a
    // temporary status-bar message. Such a message would cover the other panels.
    if (event->type() == QEvent::StatusTip) {
        SetStatusPanel(3, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// Running pending events without user input lets the engine settle without a keystroke
// re-entering. The stop and start pair pushes the count back a full second after each change.
void TMainForm::wysiwygChange() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ArticleChanged = true;
    wordCountTimer.stop();
    wordCountTimer.start();
}

// While the engine is busy or a repaint is pending, the timer is left running, so the count is
// retried every second. Once it succeeds, the timer stops until the next change.
void TMainForm::onWordCountTimer() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (engine_->IsBusy() || engine_->IsRepaintPending()) return;
    wordCountTimer.stop();
    engine_->Repaint();
    bnWordCountClick();
}

// Off the Editor page the count is blanked and nothing else happens. On it, the plain-text view is
// refreshed with the same body text. Words are counted line by line and summed, so a line break
// separates two words even without a space between them.
void TMainForm::bnWordCountClick() {
    if (ui->AdvOfficePager1->currentIndex() != kEditor) {
        SetStatusPanel(0, QString());
        return;
    }
    const std::string text = engine_->BodyText();
    ui->mPlainText->setPlainText(ReadEngineText(text));
    std::size_t words = 0;
    for (const std::string& line : SplitLines(text)) words += CountWords(line, DelimiterSet(' '));
    SetStatusPanel(0, QStringLiteral("Word Count : %1").arg(words));
}

// refreshing_ blocks re-entry: processEvents below can deliver another DisplayChanged while this
// one runs. All questions go to the engine in one Query call, and answer() reads the replies
// strictly in the order they were asked. The list holds 31 queries and exactly 31 answers are
// read. Adding, removing or reordering a query means changing the reads below to match, and at()
// throws if the engine returns fewer answers.
void TMainForm::wysiwygDisplayChanged() {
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
    for (const char* name : {"bnBold", "bnItalic", "bnUnderline"}) {
        const bool pressed = answer().toBool();
        set(name, pressed, answer().toBool());
    }
    for (const char* name : {"bnNumbers", "bnBullets"}) {
        // The list states come back as values and count as pressed only when the text is exactly
        // "true".
        const bool pressed = answer().toString() == QLatin1String("true");
        set(name, pressed, answer().toBool());
    }
    set("bnDecreaseIndent", std::nullopt, answer().toBool());
    set("bnIncreaseIndent", std::nullopt, answer().toBool());
    // The first alignment whose value is "true" wins. Index 0, JustifyNone, has no button, so
    // button i stands for alignment i + 1. For example, answers none, false, true, false, false
    // give alignment 2, which checks bnAlignCentre and unchecks the other three. If no value is
    // "true", alignment stays -1 and all four are unchecked.
    int alignment = -1;
    for (int i = 0; i < kAlignments.size(); ++i) {
        const bool on = answer().toString() == QLatin1String("true");
        if (on && alignment < 0) alignment = i;
    }
    const char* alignButtons[] = {"bnAlignLeft", "bnAlignCentre", "bnAlignRight", "bnAlignJustify"};
    // The enabled answer for JustifyNone is read only to keep the sequence of answers in step.
    const bool noneEnabled = answer().toBool();
    Q_UNUSED(noneEnabled);
    for (int i = 0; i < 4; ++i) set(alignButtons[i], alignment == i + 1, answer().toBool());
    set("bnHorizontalRule", std::nullopt, answer().toBool());
    set("bnLink", std::nullopt, answer().toBool());
    set("bnImage", std::nullopt, answer().toBool());
    set("bnHighlightColour", std::nullopt, answer().toBool());
    set("bnTextColour", std::nullopt, answer().toBool());
    // The style box is filled with signals blocked, so showing the caret's block format does not
    // run cboTextStyleChange and apply FormatBlock again.
    const QString block = answer().toString();
    {
        const QSignalBlocker blocker(cboTextStyle);
        cboTextStyle->setEditText(block);
    }
    cboTextStyle->setEnabled(answer().toBool());
    ShowModified();
    // Panel 2 shows the block format only while the Editor tab is visible, and is blank otherwise.
    SetStatusPanel(2, ui->AdvOfficePager1->isTabVisible(kEditor) ? block : QString());
    RefreshLinkPanel();
    refreshing_ = false;
}

// Walks the element chain the engine reports for the selection and shows the link panel for the
// first "a" element found. It hides the panel when there is no link. If the engine is not ready,
// is busy, or reports no chain, the panel is left as it was.
void TMainForm::RefreshLinkPanel() {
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

void TMainForm::RunCommand(const QString& command, const QString& value) { engine_->ExecCommand(command, value); }

// The editor gets the focus first, so the command acts on its selection. Paste is skipped when the
// engine reports nothing to paste.
void TMainForm::RunFocusedCommand(const QString& command) {
    engine_->Focus();
    if (command == QLatin1String("Paste") && !engine_->CanPaste()) return;
    RunCommand(command);
}

// The button is checked at once, whatever the command does. The next wysiwygDisplayChanged
// replaces that with the state the engine reports.
void TMainForm::RunToggle(QToolButton* button, const QString& command) {
    if (button != nullptr) button->setChecked(true);
    RunCommand(command);
}

void TMainForm::bnBoldClick() { RunToggle(ToolButton(QStringLiteral("bnBold")), QStringLiteral("Bold")); }
void TMainForm::bnItalicClick() { RunToggle(ToolButton(QStringLiteral("bnItalic")), QStringLiteral("Italic")); }
void TMainForm::bnUnderlineClick() {
    RunToggle(ToolButton(QStringLiteral("bnUnderline")), QStringLiteral("Underline"));
}

// The colour dialog opens at the last colour chosen. Cancelling changes nothing. A chosen colour
// is remembered and passed as its name, for example "#ff0000".
void TMainForm::RunColour(const QString& command) {
    auto colour = dialogs_.Colour(lastColour_);
    if (!colour) return;
    lastColour_ = *colour;
    RunCommand(command, colour->name());
}

// Style text is applied only while the engine reports FormatBlock as enabled.
void TMainForm::cboTextStyleChange(const QString& text) {
    if (engine_->QueryEnabled(QStringLiteral("FormatBlock"))) RunCommand(QStringLiteral("FormatBlock"), text);
}

// --- Open from a file or the web ---------------------------------------------------------------

void TMainForm::OpenFilefromHardDisk1Click() {
    // A file without the ".txt" extension is loaded by the engine as the whole document, and the
    // article is marked changed only when that load succeeds. A text file is instead read line by
    // line and pasted at the caret through the hidden mTextFile. This replaces the clipboard's
    // contents and leaves the rest of the document in place. Its lines are converted from the
    // program's code page by ToQt.
    auto chosen =
        dialogs_.OpenFileName(QStringLiteral("Text Files (*.TXT);;HTML Files (*.htm *.html)"), QStringLiteral("txt"));
    if (!chosen) return;
    const std::filesystem::path path = chosen->toStdString();
    if (path.extension() != ".txt") {
        if (engine_->LoadFromFile(path)) DocumentReplaced();
        return;
    }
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

void TMainForm::OpenfromURL1Click() {
    const QString answer = dialogs_.InputBox(QStringLiteral("Enter the URL"), QStringLiteral("Paste URL into the box"),
                                             QStringLiteral("http://"));
    if (answer.isEmpty() || answer == QLatin1String("http://")) return;
    // The document is replaced from here on, whatever the page does.
    ArticleChanged = true;
    engine_->LoadUrl(answer);
}

}  // namespace scribwell
