#pragma once
// Table: a cursor over one table of a Database, with one current row shared by everyone who holds it.
//
// The windows all hold the same Table object of each table: moving it in one window moves it for all,
// and the commands act on its current row. Listeners hear of every move and change.
//
// States: closed; browsing (a current row, or none when the table is empty); inserting (a new row that
// exists only in the edit buffer until Post); editing (changes to the current row held until Post).
// Moving, refreshing or closing while inserting or editing posts first; if that post fails, the move does
// not happen and its status carries the failure. Every post is one transaction: a crash never leaves half a
// row, and a row whose post returned success is on disk.
//
// Rows are known by their row number (RowId): the AutoInc key where the table has one, otherwise the
// engine's row number. Row numbers of deleted rows are never reused.
//
// Master/detail: a detail shows only the rows whose link field equals the key of its master's current
// row, follows the master whenever the master moves or changes, and fills the link field on Insert.
// With the master closed, empty or inserting, the detail shows no rows. Deleting a master row deletes
// nothing in its details.
//
// Field values: text comes in and goes out as UTF-8 (Text/SetText) or as the program's code page,
// Windows-1252 (CoreText/SetCoreText), for the core's computations. A String(n) field keeps at most n
// characters; a longer value is cut when set. Reading a null field gives empty text, 0, false or no date.
// A field name that the table does not have is a programming error: std::invalid_argument.

#include "store/database.h"
#include "store/schema.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

enum class TableState { Closed, Browse, Insert, Edit };
enum class TableEvent { Opened, Closed, Moved, DataChanged, StateChanged };

class Table final {
public:
    Table(Database& db, const TableDef& def);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& Definition() const { return def_; }
    Database& Db() const { return db_; }
    std::string_view Name() const { return def_.name; }

    // Reads the rows (within the master link) and makes the first one current.
    Status Open();
    // Posts a pending insert or edit, then closes. The table is closed even when that post fails; the
    // status then carries the failure.
    Status Close();
    bool IsOpen() const { return state_ != TableState::Closed; }
    TableState State() const { return state_; }

    // Navigation. Next on the last row sets Eof and stays on it; Prior on the first row stays there.
    Status First();
    Status Next();
    Status Prior();
    Status Last();
    // Makes the row at a 0-based position current (a list view's selection).
    Status MoveTo(std::size_t position);
    // Makes the row with this row number current; fails when it is not among the table's rows.
    Status Locate(std::int64_t rowId);
    // True when Next went past the last row, and whenever there is no row.
    bool Eof() const;
    // The number of rows (within the master link); a pending insert is not counted.
    std::size_t Count() const { return rows_.size(); }
    // Whether a current row exists (false when closed or empty; true while inserting).
    bool HasRow() const;
    std::optional<std::size_t> Position() const;
    // The current row's number; nothing while inserting or without a row.
    std::optional<std::int64_t> RowId() const;
    // The row numbers of all rows in their order.
    const std::vector<std::int64_t>& RowIds() const { return rows_; }
    // The values of one field in every row, in the rows' order, without moving the cursor (for a list view
    // that shows all rows while the current row stays where it is).
    Status ColumnValues(std::string_view field, std::vector<FieldValue>& values) const;
    Status ColumnTexts(std::string_view field, std::vector<std::string>& texts) const;
    // Reads the rows again (after a change made by a statement of its own); the current row stays current
    // if it still exists.
    Status Refresh();

    // Editing. Insert starts a new row (nulls, the link field filled from the master); Edit starts
    // changing the current row; Post stores; Cancel drops the changes.
    Status Insert();
    Status Edit();
    Status Post();
    void Cancel();
    // Deletes the current row. The row that followed becomes current; when the deleted row was the last,
    // the new last row becomes current and Eof is set.
    Status Delete();

    // Stores field values into a row known by its number, without moving the cursor; fails when the row
    // no longer exists. Used for the open article, whose row need not be among the rows shown.
    Status UpdateRow(std::int64_t rowId, const std::vector<std::pair<std::string_view, FieldValue>>& values);

    // Field access on the current row (or the edit buffer while inserting or editing).
    bool IsNull(std::string_view field) const;
    std::string Text(std::string_view field) const;
    std::string CoreText(std::string_view field) const;
    std::int64_t Integer(std::string_view field) const;
    bool Boolean(std::string_view field) const;
    std::optional<std::chrono::year_month_day> Date(std::string_view field) const;
    std::string BlobBytes(std::string_view field) const;
    FieldValue Value(std::string_view field) const;

    // Setting a field needs the insert or edit state. Text that is not valid UTF-8 is taken as
    // Windows-1252. An AutoInc field cannot be set.
    Status SetText(std::string_view field, std::string_view utf8);
    Status SetCoreText(std::string_view field, std::string_view cp1252);
    Status SetInteger(std::string_view field, std::int64_t value);
    Status SetBoolean(std::string_view field, bool value);
    Status SetDate(std::string_view field, std::chrono::year_month_day date);
    Status SetBlob(std::string_view field, std::string bytes);
    Status SetNull(std::string_view field);
    Status SetValue(std::string_view field, FieldValue value);

    // Links this table as a detail of master: rows whose linkField equals master's masterKey.
    // The master must outlive the link (ClearMaster, or destroying either table, ends it).
    void SetMaster(Table& master, std::string_view linkField, std::string_view masterKey);
    void ClearMaster();

    // Listeners are told after every open, close, move, change of rows and change of state.
    int AddListener(std::function<void(TableEvent)> listener);
    void RemoveListener(int id);

    // Called after Insert has filled the new row (before it is stored), and after a Delete; a failure
    // of the hook is the failure of the Insert or Delete.
    void SetAfterInsert(std::function<Status(Table&)> hook) { afterInsert_ = std::move(hook); }
    void SetAfterDelete(std::function<Status(Table&)> hook) { afterDelete_ = std::move(hook); }
    // Called inside the transaction of a Delete, once the row is removed, with the rows that remain (within
    // the master link) in their order: what it stores is committed with the delete, and its failure rolls
    // the delete back, so a kill or a failure never leaves half of the work.
    using WithinDelete = std::function<Status(Database&, const std::vector<std::int64_t>& remaining)>;
    void SetWithinDelete(WithinDelete hook) { withinDelete_ = std::move(hook); }

private:
    struct Listener {
        int id;
        std::function<void(TableEvent)> call;
    };

    std::size_t FieldIndex(std::string_view field) const;
    const FieldValue& Current(std::size_t index) const;
    Status CheckOpen() const;
    Status CheckEditing(std::size_t index) const;
    Status SettleEdits();
    Status LoadRows();
    Status LoadCurrent();
    Status MoveToPosition(std::size_t position, bool eof);
    Status PostInsert();
    Status PostEdit();
    std::optional<FieldValue> MasterKey() const;
    void OnMasterEvent(TableEvent event);
    void Notify(TableEvent event);
    void SetState(TableState state);

    Database& db_;
    const TableDef& def_;
    TableState state_ = TableState::Closed;
    std::vector<std::int64_t> rows_;
    std::size_t position_ = 0;
    bool eof_ = true;
    std::vector<FieldValue> current_;
    std::vector<FieldValue> buffer_;
    std::vector<bool> changed_;

    Table* master_ = nullptr;
    int masterListener_ = 0;
    std::string linkField_;
    std::string masterKey_;
    std::optional<FieldValue> linkedKey_;  // the master key the rows were read for
    std::vector<Table*> details_;

    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    std::function<Status(Table&)> afterInsert_;
    std::function<Status(Table&)> afterDelete_;
    WithinDelete withinDelete_;
};

}  // namespace scribwell
