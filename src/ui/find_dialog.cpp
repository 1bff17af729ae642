/*
 * TfrmFind is a find/replace dialog that owns no document. Each button reads the search, replace
 * and match-case fields and calls a callback from the FindTarget it was given. PlainTextTarget
 * builds such a target over a QPlainTextEdit, filling in find, replace-selection and replace-all.
 * A target without the replace callbacks leaves Replace and Replace All doing nothing but clearing
 * the status. Every action first clears the status label, and a miss is reported either in that
 * label or in a message box, depending on whether a not-found text was given.
 */
#include "find_dialog.h"

#include "ui_find_dialog.h"

#include "dialogs.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace scribwell {
namespace {

QTextDocument::FindFlags Flags(bool backward, bool matchCase) {
    QTextDocument::FindFlags flags;
    if (backward) flags |= QTextDocument::FindBackward;
    if (matchCase) flags |= QTextDocument::FindCaseSensitively;
    return flags;
}

// Checks whether the current selection equals the search text, ignoring case unless matchCase is
// set. Empty search text never matches.
bool SelectionMatches(const QPlainTextEdit& edit, const QString& text, bool matchCase) {
    const QString selected = edit.textCursor().selectedText();
    return !text.isEmpty() && selected.compare(text, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

}  // namespace

FindTarget PlainTextTarget(QPlainTextEdit& edit) {
    FindTarget target;
    // The lambdas hold the editor by reference, so the editor must outlive every copy of the
    // target.
    target.find = [&edit](const QString& text, bool backward, bool matchCase) {
        return !text.isEmpty() && edit.find(text, Flags(backward, matchCase));
    };
    target.replaceSelection = [&edit](const QString& text, const QString& with, bool matchCase) {
        if (!SelectionMatches(edit, text, matchCase)) return false;
        // The replacement goes in through a copy of the editor's cursor, overwriting the selected
        // match.
        edit.textCursor().insertText(with);
        return true;
    };
    target.replaceAll = [&edit](const QString& text, const QString& with, bool matchCase) {
        if (text.isEmpty()) return 0;
        // The search starts at the top of the document, whatever the caret position.
        QTextCursor cursor(edit.document());
        // The edit block makes all replacements a single undo step.
        cursor.beginEditBlock();
        int count = 0;
        for (QTextCursor found = edit.document()->find(text, cursor, Flags(false, matchCase)); !found.isNull();
             found = edit.document()->find(text, found, Flags(false, matchCase))) {
            found.insertText(with);
            ++count;
        }
        cursor.endEditBlock();
        return count;
    };
    return target;
}

TfrmFind::TfrmFind(Dialogs& dialogs, const QString& title, FindTarget target, bool replacing, QString notFound,
                   QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmFind>()),
      dialogs_(dialogs),
      target_(std::move(target)),
      notFound_(std::move(notFound)) {
    ui->setupUi(this);
    setWindowTitle(title);
    // Without replacing, the replace label, field and both replace buttons are hidden.
    for (QWidget* widget : {static_cast<QWidget*>(ui->lblReplace), static_cast<QWidget*>(ui->edReplace),
                            static_cast<QWidget*>(ui->bnReplace), static_cast<QWidget*>(ui->bnReplaceAll)})
        widget->setVisible(replacing);
    connect(ui->bnFindNext, &QPushButton::clicked, this, &TfrmFind::onFindNextClicked);
    connect(ui->bnFindPrevious, &QPushButton::clicked, this, &TfrmFind::onFindPreviousClicked);
    connect(ui->bnReplace, &QPushButton::clicked, this, &TfrmFind::onReplaceClicked);
    connect(ui->bnReplaceAll, &QPushButton::clicked, this, &TfrmFind::onReplaceAllClicked);
    connect(ui->bnClose, &QPushButton::clicked, this, &QDialog::close);
}

TfrmFind::~TfrmFind() = default;

// Reopening an already open dialog just refills the field and brings the window forward.
void TfrmFind::Open(const QString& text) {
    SetFindText(text);
    ui->lblStatus->clear();
    show();
    raise();
    activateWindow();
    ui->edFind->setFocus();
    // Selecting the field's text lets the next keystroke replace it.
    ui->edFind->selectAll();
}

void TfrmFind::SetFindText(const QString& text) { ui->edFind->setText(text); }
void TfrmFind::SetReplaceText(const QString& text) { ui->edReplace->setText(text); }
void TfrmFind::SetMatchCase(bool on) { ui->cbMatchCase->setChecked(on); }
QString TfrmFind::FindText() const { return ui->edFind->text(); }
QString TfrmFind::Status() const { return ui->lblStatus->text(); }
bool TfrmFind::MatchCase() const { return ui->cbMatchCase->isChecked(); }

void TfrmFind::onFindNextClicked() { Search(false); }
void TfrmFind::onFindPreviousClicked() { Search(true); }

void TfrmFind::Search(bool backward) {
    ui->lblStatus->clear();
    if (!target_.find(ui->edFind->text(), backward, MatchCase())) NotFound();
}

void TfrmFind::onReplaceClicked() {
    ui->lblStatus->clear();
    if (!target_.replaceSelection) return;
    // The first click finds the match, the next ones replace it and move on to the following one.
    target_.replaceSelection(ui->edFind->text(), ui->edReplace->text(), MatchCase());
    Search(false);
}

void TfrmFind::onReplaceAllClicked() {
    ui->lblStatus->clear();
    if (!target_.replaceAll) return;
    const int count = target_.replaceAll(ui->edFind->text(), ui->edReplace->text(), MatchCase());
    if (count == 0)
        NotFound();
    else
        ui->lblStatus->setText(tr("%n replaced", nullptr, count));
}

void TfrmFind::NotFound() {
    // With no not-found text the miss shows only in the status label; otherwise a message box
    // shows that text.
    if (notFound_.isEmpty())
        ui->lblStatus->setText(tr("Not found"));
    else
        dialogs_.ShowMessage(notFound_);
}

}  // namespace scribwell
