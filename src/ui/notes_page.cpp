#include "notes_page.h"

#include "ui_notes_page.h"

#include "data_module.h"
#include "dialogs.h"
#include "qt_text.h"
#include "store/todo_updates.h"
#include "todo_model.h"
#include "window_settings.h"
#include "workspace/note_form.h"
#include "workspace/todo_rules.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>

namespace scribwell {
namespace {

// Offered in both title prompts and passed to AcceptedName along with the answer.
const auto kNewNoteDefault = QStringLiteral("Enter A Title");

// Status and priority are chosen from their texts; the model stores the code.
class CodeDelegate final : public QStyledItemDelegate {
public:
    // text turns a code into its label and codes is how many there are, so the combo lists codes 0
    // to codes-1 and each item's index is its code; status uses 4 codes and priority 5.
    CodeDelegate(std::string (*text)(std::int64_t), int codes, QObject* parent)
        : QStyledItemDelegate(parent), text_(text), codes_(codes) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        for (int code = 0; code < codes_; ++code) box->addItem(ToQt(text_(code)));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The stored code is used directly as the combo index, so code 2 selects the third label.
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The chosen index is written back as the code.
        model->setData(index, static_cast<QComboBox*>(editor)->currentIndex(), Qt::EditRole);
    }

private:
    std::string (*text_)(std::int64_t);
    int codes_;
};

bool HasStyle(const QTextCharFormat& format, NotesPage::Style style) {
    switch (style) {
        case NotesPage::Style::Bold:
            // Any weight above normal counts as bold, so semi-bold text also turns the button on.
            return format.fontWeight() > QFont::Normal;
        case NotesPage::Style::Italic:
            return format.fontItalic();
        case NotesPage::Style::Underline:
            return format.fontUnderline();
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

// Whether every character of the selection has the style (the character before the cursor when
// nothing is selected).
bool SelectionHasStyle(const QTextCursor& cursor, NotesPage::Style style) {
    if (!cursor.hasSelection()) return HasStyle(cursor.charFormat(), style);
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Walks the blocks from the one holding the selection's start, stopping at the first block
    // that begins at or after its end.
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments wholly outside the selection are skipped, and one that only partly
            // overlaps is judged whole; with a selection from 5 to 10, a fragment at 0 of length 5
            // is skipped, while one at 8 of length 6 is checked.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
            if (!HasStyle(fragment.charFormat(), style)) return false;
        }
    }
    // Reached when no overlapping fragment lacks the style.
    return true;
}

// Returns the action so the caller can connect it or keep it.
QAction* AddTool(QToolBar* bar, const QString& name, const QString& text, const QString& hint) {
    QAction* action = bar->addAction(text);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
}

}  // namespace

NotesPage::NotesPage(Dialogs& dialogs, ProgramData& dataModule, SettingsStore& settings, QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::NotesPage>()),
      dialogs_(dialogs),
      data_(dataModule),
      settings_(settings),
      notes_(dataModule.Notes),
      todolist_(dataModule.Todolist) {
    // setupUi must come first because the Setup methods add to its toolbars; the navigator and
    // style actions they create are used later by LoadNote.
    ui->setupUi(this);
    SetupNotesTools();
    SetupTodoTools();
    SetupTodoView();
    connect(ui->notesList, &QListWidget::currentRowChanged, this, &NotesPage::SelectNote);
    // A renamed list item is written back as that note's title by locating its row id, editing,
    // setting Title and posting; the first failing step ends the chain and is reported.
    connect(ui->notesList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (loading_) return;
        const auto row = static_cast<std::size_t>(ui->notesList->row(item));
        Status stored = row < listedNotes_.size() ? notes_.Locate(listedNotes_[row]) : Status::Ok();
        if (stored) stored = notes_.Edit();
        if (stored) stored = notes_.SetText("Title", item->text().toStdString());
        if (stored) stored = notes_.Post();
        Report(stored);
    });
    connect(ui->reNotes, &QTextEdit::textChanged, this, &NotesPage::reNotesChange);
    // Both the selection and a bare cursor move update the style buttons.
    connect(ui->reNotes, &QTextEdit::selectionChanged, this, &NotesPage::reNotesSelectionChange);
    connect(ui->reNotes, &QTextEdit::cursorPositionChanged, this, &NotesPage::reNotesSelectionChange);
    connect(ui->AdvOfficePager6, &QTabWidget::currentChanged, this, &NotesPage::AdvOfficePager6Change);
    connect(ui->chkShowSorted, &QCheckBox::clicked, this, &NotesPage::chkShowSortedClick);
    // The editor pane gets any extra width beyond the initial sizes.
    ui->notesSplitter->setStretchFactor(1, 1);
    ui->notesSplitter->setSizes({220, 700});
    // The listener handle is kept so the destructor can remove it.
    notesListener_ = notes_.AddListener([this](TableEvent event) { OnNotesEvent(event); });
    // Sets the toolbars for the notes tab directly rather than waiting for a tab change signal.
    AdvOfficePager6Change(kNotesTab);
    SetSorted(true);  // the view starts sorted while the box starts unchecked
    // Loading this value only sets the combo's text and does not change the note; saving writes
    // the combo's current text.
    StoredValue fontSize{ControlKey("AdvOfficeFontSizeSelector1", "Text"),
                         [this](const SettingsFile& file, const std::string& section, const std::string& key) {
                             AdvOfficeFontSizeSelector1->setEditText(
                                 ToQt(file.Text(section, key, ToCore(AdvOfficeFontSizeSelector1->currentText()))));
                         },
                         [this](SettingsFile& file, const std::string& section, const std::string& key) {
                             file.SetText(section, key, ToCore(AdvOfficeFontSizeSelector1->currentText()));
                         }};
    settings_.Register(this, "Main", {std::move(fontSize)}, SettingsStore::Placement::None);
    // Fills the list and loads the current note once the listener and tools exist.
    ShowNotes();
    LoadNote();
}

NotesPage::~NotesPage() {
    // The size is kept whether or not the page was on screen since it was last taken.
    settings_.Take(this);
    settings_.Release(this);
    // Removed so the table no longer calls into this page once it is gone.
    notes_.RemoveListener(notesListener_);
}

void NotesPage::SetupNotesTools() {
    QToolBar* bar = ui->tbNotes;
    connect(AddTool(bar, QStringLiteral("newNoteButton"), QStringLiteral("+"), QStringLiteral("Add a new notes page")),
            &QAction::triggered, this, &NotesPage::onNewNoteClicked);
    bar->addSeparator();
    navDelete_ = AddTool(bar, QStringLiteral("navDelete"), QStringLiteral("Delete"), QStringLiteral("Delete record"));
    navEdit_ = AddTool(bar, QStringLiteral("navEdit"), QStringLiteral("Edit"), QStringLiteral("Edit record"));
    navStore_ = AddTool(bar, QStringLiteral("navStore"), QStringLiteral("Store"), QStringLiteral("Post edit"));
    navCancel_ = AddTool(bar, QStringLiteral("navCancel"), QStringLiteral("Cancel"), QStringLiteral("Cancel edit"));
    connect(navDelete_, &QAction::triggered, this, &NotesPage::onDeleteNoteClicked);
    connect(navEdit_, &QAction::triggered, this, &NotesPage::onEditNoteClicked);
    connect(navStore_, &QAction::triggered, this, &NotesPage::onStoreNoteClicked);
    connect(navCancel_, &QAction::triggered, this, &NotesPage::onCancelNoteClicked);
    bar->addSeparator();
    // The three scratchpad actions sit in a menu that opens as soon as the button is pressed.
    auto* toPad = new QMenu(this);
    toPad->setObjectName(QStringLiteral("popSaveToScratchpad"));
    connect(toPad->addAction(QStringLiteral("Replace Scratchpad With These Notes")), &QAction::triggered, this,
            &NotesPage::onReplaceScratchpadClicked);
    toPad->addSeparator();
    connect(toPad->addAction(QStringLiteral("Append to START of Scratchpad")), &QAction::triggered, this,
            &NotesPage::onAppendToStartOfScratchpadClicked);
    toPad->addSeparator();
    connect(toPad->addAction(QStringLiteral("Append to END of scratchpad")), &QAction::triggered, this,
            &NotesPage::onAppendToEndOfScratchpadClicked);
    auto* saveToPad = new QToolButton(bar);
    saveToPad->setObjectName(QStringLiteral("bnSaveToScratchpad"));
    saveToPad->setText(QStringLiteral("Save To Scratchpad"));
    saveToPad->setPopupMode(QToolButton::InstantPopup);
    saveToPad->setMenu(toPad);
    bar->addWidget(saveToPad);
    AdvOfficeFontSizeSelector1 = new QComboBox(bar);
    AdvOfficeFontSizeSelector1->setObjectName(QStringLiteral("AdvOfficeFontSizeSelector1"));
    AdvOfficeFontSizeSelector1->setEditable(true);
    // NoInsert keeps typed sizes out of the list of choices.
    AdvOfficeFontSizeSelector1->setInsertPolicy(QComboBox::NoInsert);
    AdvOfficeFontSizeSelector1->setToolTip(QStringLiteral("Font size"));
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        AdvOfficeFontSizeSelector1->addItem(QString::number(size));
    AdvOfficeFontSizeSelector1->setEditText(QStringLiteral("10"));
    bar->addWidget(AdvOfficeFontSizeSelector1);
    // Only the user's change stores the size; the value restored at start-up only sets the text.
    connect(AdvOfficeFontSizeSelector1, &QComboBox::activated, this, &NotesPage::AdvOfficeFontSizeSelector1Change);
    // Pressing Return in the typed field applies the size the same way as choosing one.
    connect(AdvOfficeFontSizeSelector1->lineEdit(), &QLineEdit::returnPressed, this,
            &NotesPage::AdvOfficeFontSizeSelector1Change);

    QToolBar* formatting = ui->tbNotesFormatting;
    bnNotesBold =
        AddTool(formatting, QStringLiteral("bnNotesBold"), QStringLiteral("B"), QStringLiteral("Bold the selection"));
    bnNotesItalic = AddTool(formatting, QStringLiteral("bnNotesItalic"), QStringLiteral("I"),
                            QStringLiteral("Italics the selection"));
    bnNotesUnderline = AddTool(formatting, QStringLiteral("bnNotesUnderline"), QStringLiteral("U"),
                               QStringLiteral("Underline the selection"));
    // Each button's own font shows its style, and triggered passes the new checked state as down.
    const std::pair<QAction*, Style> toggles[] = {
        {bnNotesBold, Style::Bold}, {bnNotesItalic, Style::Italic}, {bnNotesUnderline, Style::Underline}};
    for (const auto& [action, style] : toggles) {
        action->setCheckable(true);
        QFont font = action->font();
        font.setBold(style == Style::Bold);
        font.setItalic(style == Style::Italic);
        font.setUnderline(style == Style::Underline);
        action->setFont(font);
        // The style is captured by an init-capture instead of naming the structured binding in the
        // capture list.
        connect(action, &QAction::triggered, this, [this, style = style](bool down) { ApplyStyle(style, down); });
    }
}

void NotesPage::SetupTodoTools() {
    QToolBar* bar = ui->tbTodo;
    connect(AddTool(bar, QStringLiteral("bnCheckAll"), QStringLiteral("Check All"),
                    QStringLiteral("Check all items as done")),
            &QAction::triggered, this, &NotesPage::bnCheckAllClick);
    connect(AddTool(bar, QStringLiteral("bnDeleteDoneItems"), QStringLiteral("Delete Done"),
                    QStringLiteral("Delete Items marked as done")),
            &QAction::triggered, this, &NotesPage::bnDeleteDoneItemsClick);
    connect(AddTool(bar, QStringLiteral("bnUncheckAll"), QStringLiteral("Uncheck All"),
                    QStringLiteral("Uncheck all items")),
            &QAction::triggered, this, &NotesPage::bnUncheckAllClick);
    connect(AddTool(bar, QStringLiteral("saveTodoTitlesButton"), QStringLiteral("Save Titles"),
                    QStringLiteral("Save Todolist Titles to a text file.")),
            &QAction::triggered, this, &NotesPage::onSaveTodoTitlesClicked);
}

void NotesPage::SetupTodoView() {
    todoModel_ = new TodoModel(todolist_, this);
    // Model failures are shown to the user as messages.
    connect(todoModel_, &TodoModel::Failed, this, [this](const QString& message) { dialogs_.ShowMessage(message); });
    todoSorted_ = new QSortFilterProxyModel(this);
    todoSorted_->setSourceModel(todoModel_);
    todoSorted_->setSortRole(TodoModel::SortRole);
    QTableView* view = ui->DBTodoList1;
    view->setModel(todoSorted_);
    view->setItemDelegateForColumn(TodoModel::kStatus, new CodeDelegate(StatusText, 4, view));
    view->setItemDelegateForColumn(TodoModel::kPriority, new CodeDelegate(PriorityText, 5, view));
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setColumnWidth(TodoModel::kHandle, 18);
    view->setColumnWidth(TodoModel::kDone, 50);
    view->setColumnWidth(TodoModel::kTitle, 260);
    view->setColumnWidth(TodoModel::kStatus, 100);
    view->setColumnWidth(TodoModel::kPriority, 80);
    view->setColumnWidth(TodoModel::kDueDate, 90);
    // The view's own actions form its context menu, and the Insert shortcut works only while the
    // view has focus.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* newItem = new QAction(QStringLiteral("New Item"), view);
    newItem->setShortcut(QKeySequence(Qt::Key_Insert));
    newItem->setShortcutContext(Qt::WidgetShortcut);
    connect(newItem, &QAction::triggered, this, &NotesPage::DBTodoList1ItemInsert);
    view->addAction(newItem);
}

// Shows the failure message and returns whether the status was ok, so callers can use it as a
// guard.
bool NotesPage::Report(const Status& status) {
    if (!status) dialogs_.ShowMessage(QString::fromStdString(status.Message()));
    return status.ok();
}

// --- Notes ---------------------------------------------------------------------------------------

void NotesPage::OnNotesEvent(TableEvent event) {
    // A state-only change leaves the rows and titles as they are, so the list is redrawn for every
    // other event.
    if (event != TableEvent::StateChanged) ShowNotes();
    // The current row's values are read once the cursor has arrived (a change of rows is told first).
    const bool arrived = event == TableEvent::Moved || event == TableEvent::Opened || event == TableEvent::Closed;
    // The editor is not reloaded during an insert or when the row is already loaded, so an unsaved
    // edit in the editor is not overwritten by the same note's stored text.
    if (arrived && notes_.State() != TableState::Insert && notes_.RowId() != loadedNote_) LoadNote();
    ShowNavigatorState();
}

void NotesPage::ShowNotes() {
    std::vector<std::string> titles;
    // A closed table or a failed read gives an empty title list.
    if (!notes_.IsOpen() || !notes_.ColumnTexts("Title", titles)) titles.clear();
    const std::vector<std::int64_t> ids = notes_.IsOpen() ? notes_.RowIds() : std::vector<std::int64_t>();
    loading_ = true;
    // Blocking signals keeps the list from reporting row changes or item edits back while it is
    // rebuilt.
    const QSignalBlocker blocker(ui->notesList);
    // The list is rebuilt only when the row ids or the count differ; otherwise titles are updated
    // in place, so items and the current row are kept.
    if (ids != listedNotes_ || ui->notesList->count() != static_cast<int>(titles.size())) {
        ui->notesList->clear();
        for (const std::string& title : titles) {
            auto* item = new QListWidgetItem(QString::fromStdString(title), ui->notesList);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        listedNotes_ = ids;
    } else {
        for (std::size_t i = 0; i < titles.size(); ++i)
            ui->notesList->item(static_cast<int>(i))->setText(QString::fromStdString(titles[i]));
    }
    const auto position = notes_.Position();
    // Without a table position the selection is cleared with -1.
    ui->notesList->setCurrentRow(position ? static_cast<int>(*position) : -1);
    loading_ = false;
}

void NotesPage::LoadNote() {
    // loading_ keeps the textChanged signal from setHtml from putting the note in edit state.
    loading_ = true;
    const bool hasNote = notes_.HasRow();
    if (hasNote)
        ui->reNotes->setHtml(QString::fromStdString(NoteHtml(notes_)));
    else
        ui->reNotes->clear();
    ui->reNotes->setEnabled(hasNote);
    // Recorded so OnNotesEvent can skip reloading the same note.
    loadedNote_ = notes_.RowId();
    loading_ = false;
    reNotesSelectionChange();
    ShowNavigatorState();
}

void NotesPage::ShowNavigatorState() {
    const bool hasNote = notes_.HasRow();
    const bool editing = notes_.State() == TableState::Edit || notes_.State() == TableState::Insert;
    navDelete_->setEnabled(hasNote);
    // Edit is offered only when not already editing, while Store and Cancel are offered only while
    // editing.
    navEdit_->setEnabled(hasNote && !editing);
    navStore_->setEnabled(editing);
    navCancel_->setEnabled(editing);
}

void NotesPage::SelectNote(int position) {
    // A cleared list reports -1, which is ignored.
    if (loading_ || position < 0) return;
    // On a failed move the list is redrawn so it shows the table's position again.
    if (!Report(notes_.MoveTo(static_cast<std::size_t>(position)))) ShowNotes();
}

// A change in the editor puts the note in edit state with its new text; storing or moving on keeps it.
void NotesPage::reNotesChange() {
    // loading_ keeps text set by the page itself from counting as an edit.
    if (loading_ || !notes_.HasRow()) return;
    Report(SetNoteHtml(notes_, ui->reNotes->toHtml().toStdString()));
}

void NotesPage::onNewNoteClicked() {
    const QString answer =
        dialogs_.InputBox(QStringLiteral("Enter a title for these notes?"), QStringLiteral("Notes"), kNewNoteDefault);
    const auto title = AcceptedName(answer.toStdString(), kNewNoteDefault.toStdString());
    // An empty result from AcceptedName cancels the new note.
    if (!title) return;
    Report(AddNote(notes_, *title, std::string()));
}

void NotesPage::onDeleteNoteClicked() {
    if (!notes_.HasRow() || !dialogs_.Confirm(QStringLiteral("Delete record?"))) return;
    Report(notes_.Delete());
}

void NotesPage::onEditNoteClicked() { Report(notes_.Edit()); }

void NotesPage::onStoreNoteClicked() { Report(notes_.Post()); }

void NotesPage::onCancelNoteClicked() {
    // Reloading is needed because the editor still holds the cancelled text, and a state change
    // alone does not reload it.
    notes_.Cancel();
    LoadNote();
}

void NotesPage::ToggleStyle(Style style) {
    QAction* toggles[] = {bnNotesBold, bnNotesItalic, bnNotesUnderline};
    // Indexes the buttons by the style's integer value, so this order must match the order of
    // Style.
    QAction* action = toggles[static_cast<int>(style)];
    action->setChecked(!action->isChecked());
    ApplyStyle(style, action->isChecked());
}

void NotesPage::ApplyStyle(Style style, bool down) {
    QTextCharFormat format;
    if (style == Style::Bold) format.setFontWeight(down ? QFont::Bold : QFont::Normal);
    if (style == Style::Italic) format.setFontItalic(down);
    if (style == Style::Underline) format.setFontUnderline(down);
    // Merges only the one property that was set, onto the selection or onto the text typed next.
    ui->reNotes->mergeCurrentCharFormat(format);
}

// Turns each button on only when all of the selection has that style.
void NotesPage::reNotesSelectionChange() {
    const QTextCursor cursor = ui->reNotes->textCursor();
    bnNotesBold->setChecked(SelectionHasStyle(cursor, Style::Bold));
    bnNotesItalic->setChecked(SelectionHasStyle(cursor, Style::Italic));
    bnNotesUnderline->setChecked(SelectionHasStyle(cursor, Style::Underline));
}

void NotesPage::AdvOfficeFontSizeSelector1Change() {
    // The note enters edit state before the size is checked.
    if (!Report(notes_.Edit())) return;
    const QString text = AdvOfficeFontSizeSelector1->currentText();
    bool isNumber = false;
    const int size = text.trimmed().toInt(&isNumber);
    if (!isNumber) {
        // The note stays in edit state until the user stores or cancels it.
        dialogs_.ShowMessage(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return;
    }
    // A size of zero or below changes no font but the note is still stored; "12" sets 12 points,
    // then the HTML is saved and posted.
    if (size > 0) {
        QFont font = ui->reNotes->font();
        font.setPointSize(size);
        ui->reNotes->setFont(font);
    }
    if (Report(SetNoteHtml(notes_, ui->reNotes->toHtml().toStdString()))) Report(notes_.Post());
}

// --- To-do list ----------------------------------------------------------------------------------

void NotesPage::SetAllDone(bool done) {
    Status status = todolist_.Post();  // a pending edit first; a closed table reports here
    // Only runs with a current project, and only for that project's to-do items.
    if (status && data_.Projects.HasRow())
        status = SetProjectTodosDone(data_.dbProjects, data_.Projects.Integer("ProjectID"), done);
    if (status) status = todolist_.Refresh();
    // Reloaded even after a failure, so the grid matches the table.
    todoModel_->Reload();
    Report(status);
}

void NotesPage::bnDeleteDoneItemsClick() {
    // The model is detached while DeleteDoneItems changes the table and reattached before the
    // result is reported.
    todoModel_->Detach();
    const Status deleted = DeleteDoneItems(todolist_);
    todoModel_->Attach();
    Report(deleted);
}

void NotesPage::onSaveTodoTitlesClicked() {
    std::vector<std::string> titles;
    // Titles are collected before asking for a file, so a read failure never shows the save
    // dialog.
    if (!Report(TodoTitles(todolist_, titles))) return;
    const auto file = dialogs_.SaveFileNameFor(QStringLiteral("Text Files (*.TXT);;All Files (*.*)"),
                                               QStringLiteral("txt"), QStringLiteral("Todolist.txt"));
    if (!file) return;
    Report(WriteTodoTitles(std::filesystem::path(file->toStdString()), titles));
}

void NotesPage::chkShowSortedClick(bool checked) { SetSorted(checked); }

void NotesPage::SetSorted(bool sorted) {
    QTableView* view = ui->DBTodoList1;
    if (sorted) {
        // The indicator is set before sorting is enabled, so enabling it sorts by title ascending.
        view->horizontalHeader()->setSortIndicator(TodoModel::kTitle, Qt::AscendingOrder);
        view->setSortingEnabled(true);
    } else {
        view->setSortingEnabled(false);
        // A sort column of -1 returns rows to the source model's order.
        todoSorted_->sort(-1);  // the table's own order
    }
}

void NotesPage::DBTodoList1ItemInsert() {
    // New items need a current project.
    if (!data_.Projects.HasRow()) return;
    Status added = todolist_.Insert();
    if (added) added = FillNewTodoItem(todolist_, Today());
    if (added) added = todolist_.Post();
    // Any failure after Insert cancels it, so no half-filled row is left pending.
    if (!added) todolist_.Cancel();
    if (!Report(added)) return;
    // The new row is found in the model by its id and mapped through the proxy, because sorting
    // may place it anywhere.
    const int row = todoModel_->RowOf(todolist_.RowId().value_or(0));
    const QModelIndex title = todoSorted_->mapFromSource(todoModel_->index(row, TodoModel::kTitle));
    ui->DBTodoList1->setCurrentIndex(title);
    // Title editing starts only when the grid is on screen.
    if (ui->DBTodoList1->isVisible()) ui->DBTodoList1->edit(title);
}

void NotesPage::AdvOfficePager6Change(int index) {
    // Each tab's toolbars are shown only while that tab is current.
    ui->tbNotes->setVisible(index == kNotesTab);
    ui->tbNotesFormatting->setVisible(index == kNotesTab);
    ui->tbTodo->setVisible(index == kTodoTab);
    ui->chkShowSorted->setVisible(index == kTodoTab);
}

void NotesPage::ReloadTodoList() { todoModel_->Reload(); }

// --- The scratch pad -----------------------------------------------------------------------------

void NotesPage::AddNoteFromPad(const QString& padText) {
    // Cancelling gives the offered title, which is then used.
    const QString title =
        dialogs_.InputBox(QStringLiteral("Enter a title for these notes?"), QStringLiteral("Notes"), kNewNoteDefault);
    const std::string lines = ToCore(padText);
    // Unlike a new note, the title is not checked with AcceptedName; the pad text goes through
    // SplitPadLines and JoinPadLines before it is stored.
    if (!Report(AddTextNote(notes_, title.toStdString(), JoinPadLines(SplitPadLines(lines))))) return;
    dialogs_.ShowMessage(QStringLiteral("ScratchPad Content has been added to the Notes"));
    SelectTab(kNotesTab);
}

void NotesPage::AppendPadToCurrentNote(const QString& padText) {
    // Does nothing without a current note; otherwise asks, naming that note's title.
    if (!notes_.HasRow()) return;
    const QString question = QStringLiteral("Currently Selected Notes is: \"%1\".  Do you want to continue?")
                                 .arg(QString::fromStdString(notes_.Text("Title")));
    if (!dialogs_.Confirm(question)) return;
    // Reloads so the editor shows the appended text.
    if (Report(AppendTextToNote(notes_, ToCore(padText)))) LoadNote();
}

void NotesPage::AddTodoItemsFromPad(const QString& padText) {
    // The model is detached while AddTodoItems adds one item per pad line dated today.
    todoModel_->Detach();
    const Status added = AddTodoItems(todolist_, SplitPadLines(ToCore(padText)), Today());
    todoModel_->Attach();
    if (!Report(added)) return;
    dialogs_.ShowMessage(QStringLiteral("ScratchPad Content has been added to the Todolist"));
    SelectTab(kTodoTab);
}

void NotesPage::SendNoteToPad(PadPlace place) {
    // Nothing is sent when there is no current note.
    if (!notes_.HasRow()) return;
    // The note as shown, without its formatting.
    Q_EMIT NoteToPad(ui->reNotes->toPlainText(), place);
}

// --- What a writer sees --------------------------------------------------------------------------

QStringList NotesPage::NoteTitles() const {
    QStringList titles;
    // Titles come from the list widget, so they are in the order shown.
    for (int i = 0; i < ui->notesList->count(); ++i) titles << ui->notesList->item(i)->text();
    return titles;
}

int NotesPage::CurrentNote() const { return ui->notesList->currentRow(); }

void NotesPage::SelectInNote(int start, int end) {
    QTextCursor cursor = ui->reNotes->textCursor();
    // Anchors at start and moves to end, so an end before start gives a backward selection.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    ui->reNotes->setTextCursor(cursor);
}

// Inserts at the cursor, replacing any selection, and the textChanged it causes puts the note in
// edit state.
void NotesPage::TypeInNote(const QString& text) { ui->reNotes->insertPlainText(text); }

QString NotesPage::NoteText() const { return ui->reNotes->toPlainText(); }

bool NotesPage::StyleDown(Style style) const {
    // Uses the same order as ToggleStyle.
    const QAction* toggles[] = {bnNotesBold, bnNotesItalic, bnNotesUnderline};
    return toggles[static_cast<int>(style)]->isChecked();
}

void NotesPage::ChooseFontSize(const QString& text) {
    // Takes the same path as a user who types a size and presses Return.
    AdvOfficeFontSizeSelector1->setEditText(text);
    AdvOfficeFontSizeSelector1Change();
}

void NotesPage::SelectTab(int index) { ui->AdvOfficePager6->setCurrentIndex(index); }

// isHidden reflects explicit hiding, so the answer holds even while the page itself is off screen.
bool NotesPage::TodoToolsShown() const { return !ui->tbTodo->isHidden() && !ui->chkShowSorted->isHidden(); }

bool NotesPage::NotesToolsShown() const { return !ui->tbNotes->isHidden() && !ui->tbNotesFormatting->isHidden(); }

// Returns the proxy, so rows come in the order shown.
QAbstractItemModel* NotesPage::TodoItems() const { return todoSorted_; }

bool NotesPage::TodoSorted() const { return ui->DBTodoList1->isSortingEnabled(); }

}  // namespace scribwell
