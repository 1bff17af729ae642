#include "pad_edit.h"

// The editing component's headers use Qt's bare signal and slot words, which this program turns off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef slots
#undef signals

#include <QEvent>
#include <QVBoxLayout>

namespace scribwell {
namespace {

// Line breaks from elsewhere (other systems, other editors) become the pad's one line break.
QString WithPlainLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(lineBreak, QLatin1Char('\n'));
    return text;
}

}  // namespace

PadEdit::PadEdit(QWidget* parent) : QWidget(parent), edit_(new QsciScintilla(this)) {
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

PadEdit::~PadEdit() = default;

QString PadEdit::Text() const { return edit_->text(); }

void PadEdit::SetText(const QString& text) {
    const QByteArray bytes = WithPlainLineBreaks(text).toUtf8();
    edit_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    edit_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    edit_->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    edit_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
    // Caret and view go to the top without the caret being scrolled into view, which on a wrapped pad
    // would wrap every line at once instead of the lines on screen now and the rest while idle.
    edit_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 0UL);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, 0UL);
}

void PadEdit::InsertText(const QString& text) { edit_->replaceSelectedText(WithPlainLineBreaks(text)); }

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
