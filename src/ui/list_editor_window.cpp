/*
 * Edits one theme list in a window with two pages: one item per line, or a single comma-separated
 * text. Open sets the mode and fills both pages. Switching pages converts the page being left into
 * the other, and Update converts the comma page first, merges the lines into fresh lists through
 * UpdateKeywordList and hands them to update_. Every insertion into either memo passes through
 * KeepInCodePage, which turns characters the code page lacks into "?" and counts them in replaced_
 * until a single ReportReplaced shows the total.
 */
#include "list_editor_window.h"

#include "ui_list_editor_window.h"

#include "base/codepage.h"
#include "dialogs.h"
#include "qt_text.h"
#include "window_settings.h"

#include <QTextBlock>
#include <QTextCursor>

namespace scribwell {
namespace {

// Where a character the code page lacks starts, and how many UTF-16 units it takes.
struct Unkeepable {
    // Character index in the QTextDocument, as contentsChange reports it.
    int position;
    int length;
};

// The characters of the document's range [from, from + count) that the code page lacks; the block
// ends between paragraphs are line breaks, and kept.
std::vector<Unkeepable> FindUnkeepable(const QTextDocument& document, int from, int count) {
    std::vector<Unkeepable> found;
    const int end = std::min(from + count, document.characterCount());
    for (int at = from; at < end; ++at) {
        const char16_t unit = document.characterAt(at).unicode();
        // Units below 0x80 are always kept. QTextDocument stores a block end as
        // ParagraphSeparator, so it is skipped rather than replaced.
        if (unit < 0x80 || unit == QChar::ParagraphSeparator) continue;
        const bool pair = QChar::isHighSurrogate(unit) && at + 1 < end && document.characterAt(at + 1).isLowSurrogate();
        // Any surrogate is flagged without asking the code page. For "a😀b" read from 0, the pair
        // at 1 gives {1, 2}, and the loop then moves on to 'b' at 3.
        if (QChar::isSurrogate(unit) || !CodePointToCp1252(unit)) found.push_back({at, pair ? 2 : 1});
        if (pair) ++at;
    }
    return found;
}

}  // namespace

ListEditorWindow::ListEditorWindow(Dialogs& dialogs, SettingsStore& settings, std::function<ThemeLists()> lists,
                                   std::function<void(const ThemeLists&)> update, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui(std::make_unique<Ui::ListEditorWindow>()),
      dialogs_(dialogs),
      lists_(std::move(lists)),
      update_(std::move(update)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmEnterKeywords"));
    ui->mNewLine->clear();
    ui->mComma->clear();
    connect(ui->aopEnterKeyword, &QTabWidget::currentChanged, this, &ListEditorWindow::onPageChanged);
    connect(ui->sortButton, &QPushButton::clicked, this, &ListEditorWindow::onSortClicked);
    connect(ui->updateListButton, &QPushButton::clicked, this, &ListEditorWindow::onUpdateClicked);
    // Each memo's document change is routed with that memo; the count of removed characters is
    // ignored, since only added text can bring new characters.
    for (QPlainTextEdit* memo : {ui->mNewLine, ui->mComma})
        connect(memo->document(), &QTextDocument::contentsChange, this,
                [this, memo](int position, int, int added) { KeepInCodePage(*memo, position, added); });
    settings.Register(this, "EnterKeywords", {});
}

ListEditorWindow::~ListEditorWindow() = default;

std::vector<std::string> ListEditorWindow::Lines() const {
    std::vector<std::string> lines;
    const QString text = ui->mNewLine->toPlainText();
    // Empty text gives no items rather than one empty item; a trailing newline still yields a
    // final empty string.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(ToCore(line));
    return lines;
}

void ListEditorWindow::SetLines(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << ToQt(line);
    // setPlainText fires contentsChange, so items loaded here also pass through KeepInCodePage.
    ui->mNewLine->setPlainText(texts.join(QLatin1Char('\n')));
}

void ListEditorWindow::Open(ListEditMode mode) {
    mode_ = mode;
    const ListEditorCaptions captions = CaptionsFor(mode);
    setWindowTitle(ToQt(captions.window));
    ui->aopEnterKeyword->setTabText(kLines, ToQt(captions.linesPage));
    ui->aopEnterKeyword->setTabText(kComma, ToQt(captions.commaPage));
    const ThemeLists lists = lists_();
    const auto& items = mode == ListEditMode::Words ? lists.words : lists.phrases;
    // Both pages show the list as it stands; switching pages below must not convert over it.
    {
        const QSignalBlocker blocker(ui->aopEnterKeyword);
        ui->aopEnterKeyword->setCurrentIndex(kLines);
    }
    SetLines(items);
    ui->mComma->setPlainText(ToQt(OpeningCommaText(items)));
    show();
    raise();
    activateWindow();
}

void ListEditorWindow::SelectPage(int page) { ui->aopEnterKeyword->setCurrentIndex(page); }
int ListEditorWindow::CurrentPage() const { return ui->aopEnterKeyword->currentIndex(); }
QString ListEditorWindow::LinesText() const { return ui->mNewLine->toPlainText(); }
QString ListEditorWindow::CommaText() const { return ui->mComma->toPlainText(); }
void ListEditorWindow::SetLinesText(const QString& text) {
    ui->mNewLine->setPlainText(text);
    // Reports at once, so replacements made by this call are shown now; the queued report then
    // finds replaced_ at 0 and shows nothing.
    ReportReplaced();
}

void ListEditorWindow::SetCommaText(const QString& text) {
    ui->mComma->setPlainText(text);
    ReportReplaced();
}

// Text arriving in either page (typed, pasted, put in) holds only what the theme lists can store:
// the characters the code page lacks become "?" at once, and the writer hears how many.
void ListEditorWindow::KeepInCodePage(QPlainTextEdit& memo, int position, int added) {
    // replacing_ blocks re-entry, because insertText fires contentsChange again. Replacing from
    // the end backwards keeps earlier positions valid when a pair of two units shrinks to one "?":
    // with {1,2} and {5,1}, position 5 is done before 1.
    if (added <= 0 || replacing_) return;
    const std::vector<Unkeepable> found = FindUnkeepable(*memo.document(), position, added);
    if (found.empty()) return;
    replacing_ = true;
    QTextCursor cursor(memo.document());
    // Joins the replacements to the arriving edit's undo step, so one undo removes both.
    cursor.joinPreviousEditBlock();
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
    }
    cursor.endEditBlock();
    replacing_ = false;
    // Typing and pasting hear of it once the keystroke is done; the window's own calls at their end.
    if (replaced_ == 0) QMetaObject::invokeMethod(this, &ListEditorWindow::ReportReplaced, Qt::QueuedConnection);
    replaced_ += static_cast<int>(found.size());
}

void ListEditorWindow::ReportReplaced() {
    const int count = replaced_;
    replaced_ = 0;
    if (count > 0) dialogs_.ShowMessage(ReplacedCharactersMessage(count, QStringLiteral("the theme lists")));
}

void ListEditorWindow::onPageChanged(int page) {
    if (page == kLines)
        SetLines(
            CommaTextToLines(ToCore(ui->mComma->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")))));
    else
        ui->mComma->setPlainText(ToQt(LinesToCommaText(Lines())));
}

void ListEditorWindow::onSortClicked() { SetLines(SortAlphabetically(Lines())); }

void ListEditorWindow::onUpdateClicked() {
    // Converts the comma page first so that edits made there reach Lines().
    if (CurrentPage() == kComma) onPageChanged(kLines);
    // The lists are fetched again here, so only the list of mode_ is changed before being handed
    // back.
    ThemeLists lists = lists_();
    UpdateKeywordList(mode_, Lines(), lists);
    update_(lists);
    close();
}

}  // namespace scribwell
