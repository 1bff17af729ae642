#pragma once
// The editing engine as the windows see it: the operations and events of the HTML editor that holds
// the open article. Nothing here needs a widget, so window tests can run against a fake engine.
// Texts cross this interface as the program's code page (Windows-1252 bytes in std::string).

#include "html/table_html.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace scribwell {

// One element around the selection: its tag name (lower case) and attributes.
struct EngineElement {
    QString tag;
    std::map<QString, QString> attributes;

    QString Attribute(const QString& name) const;
};

// What a read of the document gave: its text, or why there is none.
enum class ReadStatus { Ok, Busy, Failed };

struct EngineRead {
    ReadStatus status = ReadStatus::Failed;
    std::string text;  // the document; empty unless status is Ok

    bool ok() const { return status == ReadStatus::Ok; }
};

// What SaveToFile did. Only Saved wrote the file; every other outcome leaves it untouched.
enum class SaveResult { Saved, Busy, Failed, CannotWrite };

// The three kinds of command query.
enum class QueryKind { Enabled, State, Value };

struct EngineQuery {
    QueryKind kind = QueryKind::Enabled;
    QString command;
};

// The table that holds the selection, as the engine reads it.
struct EngineTable {
    int rows = 0;
    int columns = 0;  // the largest number of cells in any row
    std::string caption;
};

enum class TableEdit { InsertRow, InsertColumn, DeleteRow, DeleteColumn };

// The misspelled word under the last context-menu click and the engine's corrections for it.
struct MenuSpelling {
    QString word;  // empty when the click was on no misspelled word
    QStringList corrections;
};

class EditorEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~EditorEngine() override;

    // The text an engine read gives while the engine is starting or loading, and when it fails.
    static inline const std::string kBusy = "BUSY";
    static inline const std::string kError = "ERROR";

    // The widget that shows the document, or nullptr for an engine without one.
    virtual QWidget* View() const = 0;

    // The document as the display texts show it: "BUSY" or "ERROR" stand in when there is none.
    // Anything that stores the document reads it with ReadDocumentHtml instead.
    std::string DocumentHtml();
    virtual EngineRead ReadDocumentHtml() = 0;
    virtual std::string BodyHtml() = 0;
    virtual std::string BodyText() = 0;

    // Replaces the document with the file's HTML; a path without a folder is taken relative to the
    // program's own folder. False, and nothing changed, when the file does not exist.
    virtual bool LoadFromFile(const std::filesystem::path& path) = 0;
    // Starts loading a web page; UrlLoaded (or TimedOut) follows.
    virtual void LoadUrl(const QString& url) = 0;
    // Writes the document to the file; nothing is written while the engine is busy or when it cannot
    // give its document, so a busy or error text never takes the article's place.
    virtual SaveResult SaveToFile(const std::filesystem::path& path) = 0;

    virtual bool IsReady() const = 0;
    virtual bool IsBusy() const = 0;
    virtual bool IsModified() const = 0;
    // Waits (bounded, without user input) until the engine is no longer busy; true when it is idle.
    virtual bool WaitUntilIdle(int timeoutMs) {
        (void)timeoutMs;
        return !IsBusy();
    }
    // True while the view has not yet drawn its last change.
    virtual bool IsRepaintPending() const { return false; }
    virtual void Repaint() {}

    // Runs a named editing command ("Bold", "FormatBlock", "Undo", "Paste", ...) on the selection.
    virtual bool ExecCommand(const QString& command, const QString& value = QString()) = 0;

    // Several queries answered in one round trip, in order: Enabled and State give a bool, Value a
    // QString ("BUSY" while the engine is busy, "ERROR" when it fails). A failed or busy
    // Enabled/State query counts as false.
    virtual std::vector<QVariant> Query(const std::vector<EngineQuery>& queries) = 0;
    bool QueryEnabled(const QString& command);
    bool QueryState(const QString& command);
    QString QueryValue(const QString& command);

    // The block format names the engine offers; 0 is the normal paragraph, 3 to 8 the headings 1 to 6.
    virtual QStringList BlockFormats() const = 0;
    virtual bool CanPaste() const = 0;
    // The element holding the selection and its ancestors up to the root, innermost first; nothing
    // when the engine gives no selection element.
    virtual std::optional<std::vector<EngineElement>> SelectionElement() = 0;
    virtual void ShowDetails(bool on) = 0;
    virtual bool DetailsShown() const = 0;
    // Gives the keyboard focus to the view.
    virtual void Focus() {}

    // Tables. The two attribute records belong to the engine and keep their values between uses;
    // the operations below read them or fill them. An engine without tables keeps these defaults:
    // its selection is never in a table, and every operation changes nothing.
    TableAttrs TableAttributes;
    TableCellAttrs CellAttributes;
    // Inserts the table HTML of the two records at the selection, replacing it; false while the
    // engine cannot insert.
    virtual bool InsertTable(int /*rows*/, int /*columns*/, const std::string& /*caption*/) { return false; }
    // The table at the selection; its attributes go into TableAttributes. Nothing, and nothing
    // changed, when the selection is not in a table.
    virtual std::optional<EngineTable> ReadTable() { return std::nullopt; }
    // Whether the selection is in a data or header cell of that table.
    virtual bool InCell() { return false; }
    // The cell's attributes into CellAttributes; false when the selection is not in a cell.
    virtual bool ReadCell() { return false; }
    // Sets the caption (an empty text removes it), then the columns and the rows of the table;
    // refused (false, nothing changed) when it would grow the table beyond kMaxTableRows or
    // kMaxTableColumns. Every table operation is one step of the engine's undo.
    virtual bool ResizeTable(int /*rows*/, int /*columns*/, const std::string& /*caption*/) { return false; }
    virtual bool ApplyTableAttributes() { return false; }
    virtual bool ApplyCellAttributes() { return false; }
    // Table Properties' OK as one change the engine's undo takes back in one step: the resize, then
    // TableAttributes, then (with withCell) CellAttributes on the cell at the caret. Refused (false,
    // nothing changed) when it would grow the table beyond the largest table.
    virtual bool ModifyTable(int rows, int columns, const std::string& caption, bool withCell) {
        return ResizeTable(rows, columns, caption) && ApplyTableAttributes() && (!withCell || ApplyCellAttributes());
    }
    // Inserts or deletes the row or column at the caret.
    virtual bool EditTable(TableEdit /*edit*/) { return false; }
    // The nearest link around the selection: its target and rel become the texts given (an empty
    // text an empty attribute). False, and nothing changed, when the selection is in no link.
    virtual bool SetLinkAttributes(const QString& target, const QString& rel) {
        (void)target;
        (void)rel;
        return false;
    }
    // The nearest link around the selection gets this address; its text, target and rel stay. False,
    // and nothing changed, when the selection is in no link.
    virtual bool SetLinkAddress(const QString& href) {
        (void)href;
        return false;
    }
    // The whole text of the nearest link around the selection becomes the selection; false when the
    // selection is in no link.
    virtual bool SelectLink() { return false; }
    // The selection shrinks to a caret at its start, so a key typed next replaces nothing.
    virtual void CollapseSelection() {}
    // Finds the next (or previous) match in the document, wrapping around, and highlights it; an
    // empty text clears the highlight. False when the text does not occur.
    virtual bool FindText(const QString& text, bool backward, bool matchCase) {
        (void)text;
        (void)backward;
        (void)matchCase;
        return false;
    }
    // Prints the document on the printer (a PDF file or a preview included); waits, bounded, until
    // the pages are done. False when nothing was printed.
    virtual bool Print(QPrinter& printer) {
        (void)printer;
        return false;
    }

    // Spelling: the engine's own spellchecker, underlining as the writer types, with the dictionaries
    // of the languages ("en-US") from the folder start-up gave the engine; a word is underlined only
    // when every one of them lacks it. Off, nothing is underlined.
    virtual void SetSpellChecking(bool on, const QStringList& languages) {
        (void)on;
        (void)languages;
    }
    virtual MenuSpelling SpellingAtMenu() const { return {}; }
    // Replaces the misspelled word of the last context-menu click with the correction.
    virtual bool ReplaceMisspelledWord(const QString& correction) {
        (void)correction;
        return false;
    }
    // The word at the caret (or at the start of the selection), which becomes the selection and is
    // remembered for ReplaceWord; empty when the caret is on no word.
    virtual QString WordAtCaret() { return {}; }
    // Replaces the word WordAtCaret gave, when that place still reads WORD; false, and nothing
    // changed, otherwise.
    virtual bool ReplaceWord(const QString& word, const QString& replacement) {
        (void)word;
        (void)replacement;
        return false;
    }

Q_SIGNALS:
    void Changed();         // the document was changed by the user or a command
    void DisplayChanged();  // the selection or the formatting at the caret changed
    void UrlLoaded();
    void FileLoaded();
    void TimedOut();
};

}  // namespace scribwell
