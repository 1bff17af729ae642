#pragma once
// The scratch pad's text box: plain text in lines, typed, pasted and rewritten whole by the pad's
// commands. A long pad (100,000 lines and more) is rewritten in a blink and, wrapped, is wrapped
// while the writer carries on, the part on screen first. The pad holds only what the program's code
// page can store: characters it lacks become "?" as they arrive, and the pad says how many.

#include <QWidget>

class QsciScintilla;

namespace scribwell {

class PadEdit final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PadEdit)

public:
    explicit PadEdit(QWidget* parent = nullptr);
    ~PadEdit() override;

    QString Text() const;
    // Replaces the whole text, which is not undone; the caret goes to the top.
    void SetText(const QString& text);
    // Replaces the whole text as one step that Undo takes back; the caret goes to the top.
    void ReplaceText(const QString& text);
    // Replaces the selection (or inserts at the caret) as typing does; the caret follows the text.
    void InsertText(const QString& text);
    // Empties the pad; Undo brings the text back.
    void Clear();
    void MoveCaretToEnd();
    int LineCount() const;

    // Wrapped at the pad's width, with no horizontal scroll bar; else one line per line.
    void SetWrapped(bool wrapped);
    bool Wrapped() const;
    // The vertical scroll bar is always there, the horizontal one when the pad is not wrapped.
    bool VerticalScrollBarShown() const;
    bool HorizontalScrollBarShown() const;

Q_SIGNALS:
    // The text changed, by the writer or by the program.
    void TextChanged();
    // Characters the code page lacks arrived (typed, pasted or put in) and were stored as "?"; once for
    // each arrival, after it.
    void CharactersReplaced(int count);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FollowPalette();
    void Replaced(int count);
    QString Keepable(const QString& text);
    void ReportReplaced();
    void WriteAll(const QByteArray& bytes);

    QsciScintilla* edit_;
    int replaced_ = 0;  // replaced by the arrival in progress, not yet reported
};

}  // namespace scribwell
