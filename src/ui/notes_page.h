#pragma once
// The "Notes" page of the main window: the current project's notes (a list of titles and a rich-text
// editor) and its to-do list, on two inner tabs with their tool bars. Both follow the shared project
// cursor, so selecting another project in the Article Manager shows that project's rows.

#include "store/table.h"
#include "workspace/scratch_pad.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QSortFilterProxyModel;
class QTextCharFormat;

namespace Ui {
class NotesPage;
}

namespace scribwell {

class Dialogs;
class SettingsStore;
class ProgramData;
class TodoModel;

class NotesPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotesPage)

public:
    enum Tab { kNotesTab = 0, kTodoTab = 1 };
    enum class Style { Bold, Italic, Underline };

    // Registers the font-size selector's value in section "Main" of the settings file.
    NotesPage(Dialogs& dialogs, ProgramData& dataModule, SettingsStore& settings, QWidget* parent = nullptr);
    ~NotesPage() override;

    // Notes.
    void onNewNoteClicked();  // "+": a new note
    void bnNotesBoldClick() { ToggleStyle(Style::Bold); }
    void bnNotesItalicClick() { ToggleStyle(Style::Italic); }
    void bnNotesUnderlineClick() { ToggleStyle(Style::Underline); }
    void reNotesSelectionChange();
    void AdvOfficeFontSizeSelector1Change();
    void onDeleteNoteClicked();
    void onEditNoteClicked();
    void onStoreNoteClicked();
    void onCancelNoteClicked();
    void SelectNote(int position);

    // To-do list.
    void bnCheckAllClick() { SetAllDone(true); }
    void bnUncheckAllClick() { SetAllDone(false); }
    void bnDeleteDoneItemsClick();
    void onSaveTodoTitlesClicked();
    void chkShowSortedClick(bool checked);
    void DBTodoList1ItemInsert();
    void AdvOfficePager6Change(int index);
    // Reads the to-do items again (an article was loaded).
    void ReloadTodoList();

    // The scratch pad's "Send To" commands, given the pad's text.
    void AddNoteFromPad(const QString& padText);
    void AppendPadToCurrentNote(const QString& padText);
    void AddTodoItemsFromPad(const QString& padText);
    // "Save To Scratchpad": the current note's text goes to the pad.
    void onReplaceScratchpadClicked() { SendNoteToPad(PadPlace::Replace); }
    void onAppendToStartOfScratchpadClicked() { SendNoteToPad(PadPlace::Start); }
    void onAppendToEndOfScratchpadClicked() { SendNoteToPad(PadPlace::End); }

Q_SIGNALS:
    // The current note's plain text for the scratch pad, and where it goes.
    void NoteToPad(const QString& noteText, scribwell::PadPlace place);

public:
    // What a writer sees and does, for the window tests and the tour.
    QStringList NoteTitles() const;
    int CurrentNote() const;
    void SelectInNote(int start, int end);
    void TypeInNote(const QString& text);
    QString NoteText() const;
    bool StyleDown(Style style) const;
    void ChooseFontSize(const QString& text);
    void SelectTab(int index);
    bool TodoToolsShown() const;
    bool NotesToolsShown() const;
    QAbstractItemModel* TodoItems() const;
    bool TodoSorted() const;

private:
    void SetupNotesTools();
    void SetupTodoTools();
    void SetupTodoView();
    void OnNotesEvent(TableEvent event);
    void ShowNotes();
    void LoadNote();
    void reNotesChange();
    void ToggleStyle(Style style);
    void ApplyStyle(Style style, bool down);
    void SetAllDone(bool done);
    void SetSorted(bool sorted);
    void ShowNavigatorState();
    bool Report(const Status& status);
    void SendNoteToPad(PadPlace place);

    std::unique_ptr<Ui::NotesPage> ui;
    Dialogs& dialogs_;
    ProgramData& data_;
    SettingsStore& settings_;
    Table& notes_;
    Table& todolist_;
    int notesListener_ = 0;
    TodoModel* todoModel_ = nullptr;
    QSortFilterProxyModel* todoSorted_ = nullptr;
    QComboBox* AdvOfficeFontSizeSelector1 = nullptr;
    QAction* bnNotesBold = nullptr;
    QAction* bnNotesItalic = nullptr;
    QAction* bnNotesUnderline = nullptr;
    QAction* navEdit_ = nullptr;
    QAction* navStore_ = nullptr;
    QAction* navCancel_ = nullptr;
    QAction* navDelete_ = nullptr;
    std::optional<std::int64_t> loadedNote_;  // the note whose text the editor shows
    std::vector<std::int64_t> listedNotes_;
    bool loading_ = false;
};

}  // namespace scribwell
