#pragma once
// The search dialogs: find in the WYSIWYG view, and find or find and replace in the Source view.
// The dialog only collects the search; what it searches comes in as a FindTarget.

#include <QDialog>

#include <functional>
#include <memory>

class QPlainTextEdit;

namespace Ui {
class TfrmFind;
}

namespace scribwell {

class Dialogs;

struct FindTarget {
    // Selects the next (or previous) match; false when there is none.
    std::function<bool(const QString& text, bool backward, bool matchCase)> find;
    // Replaces the selection when it is a match; false when it is not.
    std::function<bool(const QString& text, const QString& with, bool matchCase)> replaceSelection;
    // Replaces every match from the top; gives the number replaced.
    std::function<int(const QString& text, const QString& with, bool matchCase)> replaceAll;
};

// A plain-text view searched from its caret, without wrapping.
FindTarget PlainTextTarget(QPlainTextEdit& edit);

class TfrmFind final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmFind)

public:
    // notFound: the message shown when the search ends without a match; empty, the dialog says it itself.
    TfrmFind(Dialogs& dialogs, const QString& title, FindTarget target, bool replacing, QString notFound,
             QWidget* parent = nullptr);
    ~TfrmFind() override;

    // Shows the dialog with the text in the search field.
    void Open(const QString& text);
    void SetFindText(const QString& text);
    void SetReplaceText(const QString& text);
    void SetMatchCase(bool on);
    QString FindText() const;
    QString Status() const;

public Q_SLOTS:
    void onFindNextClicked();
    void onFindPreviousClicked();
    void onReplaceClicked();
    void onReplaceAllClicked();

private:
    void Search(bool backward);
    void NotFound();
    bool MatchCase() const;

    std::unique_ptr<Ui::TfrmFind> ui;
    Dialogs& dialogs_;
    FindTarget target_;
    QString notFound_;
};

}  // namespace scribwell
