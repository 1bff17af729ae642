#pragma once
// Every message, question, input box and file, folder or colour picker of the program goes through
// one Dialogs object, so tests can answer them by script and read back what was shown.

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace scribwell {

// A file dialog with everything a command may preset; filter in Qt form.
struct FileRequest {
    QString filter;
    QString defaultSuffix;
    QString proposedName;  // the file name proposed in the name field
    QString folder;        // the folder the dialog starts in; empty for the desktop's choice
};

// A message as the desktop's dialogs show it: control characters, which can come with text from
// pages, files and servers, escaped as the command line escapes them ("\\x1B"); line breaks kept.
QString ShownText(const QString& text);

// The answer to a question that guards work: Cancel (Escape, the close box) keeps everything as it was.
enum class Answer { kYes, kNo, kCancel };

class Dialogs {
public:
    Dialogs() = default;
    virtual ~Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    // An information box with the text and an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A confirmation with Yes and No; true for Yes. No is the default, and Escape answers No.
    virtual bool Confirm(const QString& text) = 0;
    // A question before work would be replaced or closed: Yes, No and Cancel, Yes the default; Escape
    // and the close box cancel.
    virtual Answer AskToSave(const QString& text) = 0;
    // A one-line input box; Cancel gives back the pre-filled answer.
    virtual QString InputBox(const QString& title, const QString& prompt, const QString& answer) = 0;
    // The same box for commands where Cancel must change nothing: nothing when cancelled.
    virtual std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& answer) {
        return InputBox(title, prompt, answer);
    }
    // filter in Qt form ("Text Files (*.TXT);;HTML Files (*.htm *.html)"); nothing when cancelled.
    virtual std::optional<QString> OpenFileName(const QString& filter, const QString& defaultSuffix) = 0;
    virtual std::optional<QString> SaveFileName(const QString& filter, const QString& defaultSuffix) = 0;
    // A save dialog that offers a file name; where not provided, the plain save dialog.
    virtual std::optional<QString> SaveFileNameFor(const QString& filter, const QString& defaultSuffix,
                                                   const QString& /*fileName*/) {
        return SaveFileName(filter, defaultSuffix);
    }
    virtual std::optional<QString> FolderName(const QString& start) = 0;
    virtual std::optional<QColor> Colour(const QColor& initial) = 0;
    // The same pickers with a proposed name and a start folder.
    virtual std::optional<QString> OpenFile(const FileRequest& request) {
        return OpenFileName(request.filter, request.defaultSuffix);
    }
    virtual std::optional<QString> SaveFile(const FileRequest& request) {
        return SaveFileName(request.filter, request.defaultSuffix);
    }
    // The print dialog that sets up the printer; false when cancelled.
    virtual bool SetUpPrinter(QPrinter& /*printer*/) { return false; }
    // A print preview whose pages paint draws on the printer it is given.
    virtual void PrintPreview(const std::function<void(QPrinter&)>& /*paint*/) {}
};

// The desktop's own dialogs, parented to the window that raised them (the active one) and shown above
// it, also when it or another of the program's windows stays on top.
class QtDialogs final : public Dialogs {
public:
    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& text) override;
    Answer AskToSave(const QString& text) override;
    QString InputBox(const QString& title, const QString& prompt, const QString& answer) override;
    std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& answer) override;
    std::optional<QString> OpenFileName(const QString& filter, const QString& defaultSuffix) override;
    std::optional<QString> SaveFileName(const QString& filter, const QString& defaultSuffix) override;
    std::optional<QString> SaveFileNameFor(const QString& filter, const QString& defaultSuffix,
                                           const QString& fileName) override;
    std::optional<QString> FolderName(const QString& start) override;
    std::optional<QColor> Colour(const QColor& initial) override;
    std::optional<QString> OpenFile(const FileRequest& request) override;
    std::optional<QString> SaveFile(const FileRequest& request) override;
    bool SetUpPrinter(QPrinter& printer) override;
    void PrintPreview(const std::function<void(QPrinter&)>& paint) override;
};

}  // namespace scribwell
