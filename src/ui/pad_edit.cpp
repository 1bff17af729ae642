#include "pad_edit.h"

// The editing component's headers use Qt's bare signal and slot words, which this program turns off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef slots
#undef signals

#include "qt_text.h"

#include <QEvent>
#include <QVBoxLayout>

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <functional>

namespace scribwell {
namespace {

// Line breaks from elsewhere (other systems, other editors) become the pad's one line break.
QString WithPlainLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(lineBreak, QLatin1Char('\n'));
    return text;
}

// The editing component as the pad uses it: text typed, composed, pasted or dropped arrives in the
// code page's form, and `replaced` hears how many characters became "?".
class CodePageScintilla final : public QsciScintilla {
public:
    CodePageScintilla(QWidget* parent, std::function<void(int)> replaced)
        : QsciScintilla(parent), replaced_(std::move(replaced)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        int replaced = 0;
        const QString text = KeepableInCodePage(event->text(), replaced);
        if (replaced == 0) return QsciScintilla::keyPressEvent(event);
        QKeyEvent kept(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
        QsciScintilla::keyPressEvent(&kept);
        replaced_(replaced);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        int replaced = 0;
        const QString text = KeepableInCodePage(event->commitString(), replaced);
        if (replaced == 0) return QsciScintilla::inputMethodEvent(event);
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        kept.setCommitString(text, event->replacementStart(), event->replacementLength());
        QsciScintilla::inputMethodEvent(&kept);
        replaced_(replaced);
    }

    // Pasting and dropping both take their text here.
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override {
        const QByteArray bytes = QsciScintilla::fromMimeData(source, rectangular);
        int replaced = 0;
        const QString text = KeepableInCodePage(QString::fromUtf8(bytes), replaced);
        if (replaced == 0) return bytes;
        replaced_(replaced);
        return text.toUtf8();
    }

private:
    std::function<void(int)> replaced_;
};

}  // namespace

PadEdit::PadEdit(QWidget* parent)
    : QWidget(parent), edit_(new CodePageScintilla(this, [this](int count) { Replaced(count); })) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    setFocusProxy(edit_);
    edit_->setUtf8(true);
    edit_->setEolMode(QsciScintilla::EolUnix);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1UL);
    // With annotations shown the component lays out every line of a new text at once, wrapped or not.
    edit_->setAnnotationDisplay(QsciScintilla::AnnotationHidden);
    edit_->setMarginWidth(1, 0);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1UL);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1UL);
    // Room between the frame and the text, as the program's other text boxes have.
    edit_->SendScintilla(QsciScintillaBase::SCI_SETMARGINLEFT, 0UL, 4L);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETMARGINRIGHT, 0UL, 4L);
    edit_->setFont(font());
    FollowPalette();
    SetWrapped(false);
    connect(edit_, &QsciScintilla::textChanged, this, &PadEdit::TextChanged);
}

// Typing and pasting hear of it once the keystroke is done; the program's own calls at their end.
void PadEdit::Replaced(int count) {
    if (replaced_ == 0) QMetaObject::invokeMethod(this, &PadEdit::ReportReplaced, Qt::QueuedConnection);
    replaced_ += count;
}

// The text as the pad stores it: what the code page lacks as "?".
QString PadEdit::Keepable(const QString& text) {
    int replaced = 0;
    QString kept = KeepableInCodePage(WithPlainLineBreaks(text), replaced);
    if (replaced > 0) Replaced(replaced);
    return kept;
}

void PadEdit::ReportReplaced() {
    const int count = replaced_;
    replaced_ = 0;
    if (count > 0) Q_EMIT CharactersReplaced(count);
}

PadEdit::~PadEdit() = default;

QString PadEdit::Text() const { return edit_->text(); }

void PadEdit::SetText(const QString& text) {
    edit_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    WriteAll(Keepable(text).toUtf8());
    edit_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
    ReportReplaced();
}

void PadEdit::ReplaceText(const QString& text) {
    edit_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    WriteAll(Keepable(text).toUtf8());
    edit_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    ReportReplaced();
}

void PadEdit::WriteAll(const QByteArray& bytes) {
    edit_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    edit_->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    // Caret and view go to the top without the caret being scrolled into view, which on a wrapped pad
    // would wrap every line at once instead of the lines on screen now and the rest while idle.
    edit_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 0UL);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, 0UL);
}

void PadEdit::InsertText(const QString& text) {
    edit_->replaceSelectedText(Keepable(text));
    ReportReplaced();
}

void PadEdit::Clear() { edit_->SendScintilla(QsciScintillaBase::SCI_CLEARALL); }

void PadEdit::MoveCaretToEnd() { edit_->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND); }

int PadEdit::LineCount() const { return edit_->lines(); }

void PadEdit::SetWrapped(bool wrapped) {
    edit_->setWrapMode(wrapped ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // Changing the wrap resets the component's scroll bars; the pad always has a vertical one.
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setHorizontalScrollBarPolicy(wrapped ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

bool PadEdit::Wrapped() const { return edit_->wrapMode() != QsciScintilla::WrapNone; }

bool PadEdit::VerticalScrollBarShown() const { return edit_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }

bool PadEdit::HorizontalScrollBarShown() const { return edit_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }

void PadEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) FollowPalette();
    if (event->type() == QEvent::FontChange) edit_->setFont(font());
}

// The component paints in its own colours; the pad takes the desktop's, light or dark.
void PadEdit::FollowPalette() {
    const QPalette colours = palette();
    edit_->setPaper(colours.color(QPalette::Base));
    edit_->setColor(colours.color(QPalette::Text));
    edit_->setCaretForegroundColor(colours.color(QPalette::Text));
    edit_->setSelectionBackgroundColor(colours.color(QPalette::Highlight));
    edit_->setSelectionForegroundColor(colours.color(QPalette::HighlightedText));
    edit_->setMarginsBackgroundColor(colours.color(QPalette::Base));
}

}  // namespace scribwell
