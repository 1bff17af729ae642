/*
 * Wraps one table as a cursor over its rows. LoadRows reads the row numbers in display order,
 * filtered by the master link when there is one. MoveToPosition picks one of them, and LoadCurrent
 * reads that row's fields into current_. Edits collect in buffer_, with changed_ flags, and
 * PostInsert or PostEdit writes them inside a Transaction. Every navigation call first runs
 * SettleEdits, which posts pending edits in the details and then in this table. Details listen to
 * their master and read their rows again when its key changes, and each change is announced to
 * listeners through Notify.
 */
#include "store/table.h"

#include "base/codepage.h"
#include "store/field_value.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>

namespace scribwell {
namespace {

// Builds the quoted, comma-separated list of every field in definition order, so result column i
// is field i in LoadCurrent.
std::string SelectColumns(const TableDef& def) {
    std::string columns;
    for (const FieldDef& field : def.fields) {
        columns += (columns.empty() ? "" : ", ") + QuoteName(field.name);
    }
    return columns;
}

// Appends the row numbers a query gives; those read before a failure are kept.
Status ReadRowIds(Database& db, const std::string& sql, const std::optional<FieldValue>& key,
                  std::vector<std::int64_t>& rows) {
    // The key is bound to parameter 1 only when present, so sql has a placeholder exactly when a
    // key is passed.
    Statement select(db, sql);
    SCRIBWELL_TRY(select.Prepared());
    if (key) {
        select.Bind(1, *key);
    }
    Status status = Status::Ok();
    while (select.Step(&status)) {
        rows.push_back(select.ColumnInteger(0));
    }
    return status;
}

// One field of one row through a statement "SELECT field ... WHERE rowid = ?"; a row that is gone
// leaves the value empty.
Status ReadField(Statement& select, std::int64_t row, FieldValue& value) {
    // The statement is reused for every row, so it is reset before each new row number is bound.
    SCRIBWELL_TRY(select.Reset());  // also says when the statement could not be prepared
    select.Bind(1, row);
    Status status = Status::Ok();
    // When no row matches, value is left untouched; callers pass a fresh null value so a vanished
    // row reads as null.
    if (select.Step(&status)) {
        value = select.Column(0);
    }
    return status;
}

}  // namespace

// def is held by reference, so the TableDef must outlive this table.
Table::Table(Database& db, const TableDef& def) : db_(db), def_(def) {}

Table::~Table() {
    ClearMaster();
    // Iterates over a copy because each detail's ClearMaster erases itself from details_, which
    // would invalidate a loop over the live vector.
    for (Table* detail : std::vector<Table*>(details_)) {
        detail->ClearMaster();
    }
}

std::size_t Table::FieldIndex(std::string_view field) const {
    // A negative index means the definition has no such field, which is treated as a programming
    // error and thrown.
    const int index = def_.IndexOf(field);
    if (index < 0) {
        throw std::invalid_argument("Field '" + std::string(field) + "' not found in table " + std::string(def_.name));
    }
    return static_cast<std::size_t>(index);
}

// The table's own closed state is checked before the database, so a closed table reports itself
// even when the database is also closed.
Status Table::CheckOpen() const {
    if (state_ == TableState::Closed) {
        return Status::Fail("Cannot perform this operation on a closed table: " + std::string(def_.name));
    }
    if (!db_.IsOpen()) {
        return db_.LastFailure();
    }
    return Status::Ok();
}

// ---- opening and reading rows ----

Status Table::Open() {
    // Opening an open table does nothing and succeeds.
    if (state_ != TableState::Closed) {
        return Status::Ok();
    }
    if (!db_.IsOpen()) {
        return db_.LastFailure();
    }
    state_ = TableState::Browse;
    const Status loaded = LoadRows();
    // Only when LoadRows failed and not even the fallback read gave rows does the table fall back
    // to closed.
    if (!loaded && rows_.empty()) {
        state_ = TableState::Closed;
        return loaded;
    }
    // A table that could be read in part stays open with those rows, and says why the rest is missing.
    Status moved = MoveToPosition(0, rows_.empty());
    Notify(TableEvent::Opened);
    // A load failure takes precedence over the move's status, although the table is open and
    // positioned.
    return loaded ? moved : loaded;
}

Status Table::Close() {
    if (state_ == TableState::Closed) {
        return Status::Ok();
    }
    // Pending edits here and in the details are posted first; closing goes on even if that fails,
    // and the failure is returned.
    Status settled = SettleEdits();
    state_ = TableState::Closed;
    rows_.clear();
    current_.clear();
    buffer_.clear();
    eof_ = true;
    Notify(TableEvent::Closed);
    return settled;
}

std::optional<FieldValue> Table::MasterKey() const {
    // No key without a master, or while the master is closed, inserting or empty; otherwise the
    // master's current key value, which comes from its edit buffer while it is editing.
    if (master_ == nullptr || master_->state_ == TableState::Closed || master_->state_ == TableState::Insert ||
        master_->rows_.empty()) {
        return std::nullopt;
    }
    return master_->Value(masterKey_);
}

Status Table::LoadRows() {
    // For a table named t, a master link and openOrder {"title"}, this builds the statement SELECT
    // rowid FROM "t" WHERE "link" = ? ORDER BY "title", rowid. The trailing rowid makes ties sort
    // in a fixed order.
    std::string sql = "SELECT rowid FROM " + QuoteName(def_.name);
    const std::optional<FieldValue> key = MasterKey();
    // Records the key the rows were read for; OnMasterEvent compares against it, and ColumnValues
    // filters by it.
    linkedKey_ = key;
    if (master_ != nullptr) {
        // A detail whose master gives no key shows no rows, and this is not a failure.
        if (!key) {
            rows_.clear();
            position_ = 0;
            return Status::Ok();
        }
        sql += " WHERE " + QuoteName(linkField_) + " = ?";
    }
    std::string ordered = sql + " ORDER BY ";
    for (std::string_view field : def_.openOrder) {
        ordered += QuoteName(field) + ", ";
    }
    ordered += "rowid";
    std::vector<std::int64_t> rows;
    const Status status = ReadRowIds(db_, ordered, key, rows);
    if (!status) {
        // A damaged page fails a sorted read as a whole. The rows stored before the damage can still be
        // read in stored order, so the writer keeps seeing them; the failure is still reported.
        rows.clear();
        (void)ReadRowIds(db_, sql + " ORDER BY rowid", key, rows);
    }
    rows_ = std::move(rows);
    // Keeps the old position when it is still in range, otherwise clamps it to the last row; for
    // example, position 7 with 5 rows left becomes 4. current_ is not reloaded here.
    position_ = rows_.empty() ? 0 : std::min(position_, rows_.size() - 1);
    return status;
}

Status Table::ColumnValues(std::string_view field, std::vector<FieldValue>& values) const {
    values.clear();
    // The field is looked up before the open check, so an unknown field throws even on a closed
    // table.
    const std::size_t index = FieldIndex(field);
    SCRIBWELL_TRY(CheckOpen());
    if (rows_.empty()) {
        return Status::Ok();
    }
    // Reads rowid and the field for the whole link in one pass, then places the values into rows_
    // order through the map.
    std::string sql = "SELECT rowid, " + QuoteName(def_.fields[index].name) + " FROM " + QuoteName(def_.name);
    // Uses linkedKey_, the key rows_ was read for, rather than the master's present key, so the
    // values line up with rows_.
    if (linkedKey_) {
        sql += " WHERE " + QuoteName(linkField_) + " = ?";
    }
    Statement select(db_, sql);
    SCRIBWELL_TRY(select.Prepared());
    if (linkedKey_) {
        select.Bind(1, *linkedKey_);
    }
    std::unordered_map<std::int64_t, FieldValue> byRow;
    Status status = Status::Ok();
    while (select.Step(&status)) {
        byRow.emplace(select.ColumnInteger(0), select.Column(1));
    }
    if (!status) {
        // Past a damaged page the whole read fails; the rows this table shows are read one by one.
        Statement one(
            db_, "SELECT " + QuoteName(def_.fields[index].name) + " FROM " + QuoteName(def_.name) + " WHERE rowid = ?");
        status = Status::Ok();
        for (std::int64_t row : rows_) {
            FieldValue value;
            // Only the first per-row failure is kept, but every shown row is still tried.
            if (Status read = ReadField(one, row, value); !read && status) {
                status = read;
            }
            byRow.insert_or_assign(row, std::move(value));
        }
    }
    for (std::int64_t row : rows_) {
        const auto found = byRow.find(row);
        // A row missing from both reads gives a null value, so values always has one entry per row
        // in rows_.
        values.push_back(found != byRow.end() ? found->second : FieldValue());
    }
    return status;
}

Status Table::ColumnTexts(std::string_view field, std::vector<std::string>& texts) const {
    std::vector<FieldValue> values;
    // Texts are built from whatever values were read, even after a failure, and that failure is
    // returned.
    const Status status = ColumnValues(field, values);  // what could be read, even after a failure
    texts.clear();
    for (const FieldValue& value : values) {
        texts.push_back(ValueText(value, def_.fields[FieldIndex(field)].type));
    }
    return status;
}

Status Table::LoadCurrent() {
    // Starts from all nulls, so a row that no longer exists reads as null fields.
    current_.assign(def_.fields.size(), FieldValue());
    if (rows_.empty()) {
        return Status::Ok();
    }
    Statement select(db_, "SELECT " + SelectColumns(def_) + " FROM " + QuoteName(def_.name) + " WHERE rowid = ?");
    SCRIBWELL_TRY(select.Prepared());
    // rows_[position_] needs position_ in range, which MoveToPosition and LoadRows keep by
    // clamping.
    select.Bind(1, rows_[position_]);
    Status status = Status::Ok();
    if (select.Step(&status)) {
        for (std::size_t i = 0; i < current_.size(); ++i) {
            current_[i] = select.Column(static_cast<int>(i));
        }
    }
    return status;
}

Status Table::MoveToPosition(std::size_t position, bool eof) {
    // Clamps the position and forces eof on an empty table. Moved is announced even when the row
    // could not be read.
    position_ = rows_.empty() ? 0 : std::min(position, rows_.size() - 1);
    eof_ = eof || rows_.empty();
    Status loaded = LoadCurrent();
    Notify(TableEvent::Moved);
    return loaded;
}

Status Table::Refresh() {
    SCRIBWELL_TRY(CheckOpen());
    // Pending edits are posted before reading again; if that post fails, nothing is reloaded.
    SCRIBWELL_TRY(SettleEdits());
    const std::optional<std::int64_t> keep = RowId();
    const std::size_t oldPosition = position_;
    const Status loaded = LoadRows();
    std::size_t position = oldPosition;
    if (keep) {
        const auto found = std::find(rows_.begin(), rows_.end(), *keep);
        // When the current row has gone, the same index is kept, and MoveToPosition clamps it if
        // rows were removed at the end.
        position = found != rows_.end() ? static_cast<std::size_t>(found - rows_.begin()) : oldPosition;
    }
    // eof survives only when the cursor ends on the last row. For example, eof on row 2 of 3, with
    // 4 rows after the reload, gives 3 < 4, so eof is cleared.
    Status moved = MoveToPosition(position, rows_.empty() || (eof_ && position + 1 >= rows_.size()));
    return loaded ? moved : loaded;
}

// ---- navigation ----

Status Table::SettleEdits() {
    // Details are posted before this table, and the first failure stops both this table's post and
    // the caller's move.
    for (Table* detail : details_) {
        SCRIBWELL_TRY(detail->SettleEdits());
    }
    if (state_ == TableState::Insert || state_ == TableState::Edit) {
        return Post();
    }
    return Status::Ok();
}

Status Table::First() {
    SCRIBWELL_TRY(CheckOpen());
    SCRIBWELL_TRY(SettleEdits());
    return MoveToPosition(0, rows_.empty());
}

Status Table::Next() {
    SCRIBWELL_TRY(CheckOpen());
    SCRIBWELL_TRY(SettleEdits());
    // On the last row, and on an empty table (0 + 1 >= 0), only eof is set: the cursor does not
    // move and nothing is notified.
    if (position_ + 1 >= rows_.size()) {
        eof_ = true;
        return Status::Ok();
    }
    return MoveToPosition(position_ + 1, false);
}

Status Table::Prior() {
    SCRIBWELL_TRY(CheckOpen());
    SCRIBWELL_TRY(SettleEdits());
    // On the first row this stays there but clears eof, unless the table is empty.
    return MoveToPosition(position_ == 0 ? 0 : position_ - 1, rows_.empty());
}

Status Table::Last() {
    SCRIBWELL_TRY(CheckOpen());
    SCRIBWELL_TRY(SettleEdits());
    return MoveToPosition(rows_.empty() ? 0 : rows_.size() - 1, rows_.empty());
}

Status Table::MoveTo(std::size_t position) {
    SCRIBWELL_TRY(CheckOpen());
    // The range is checked before posting, so a bad request leaves pending edits alone. The
    // message counts rows from 1.
    if (position >= rows_.size()) {
        return Status::Fail("No row " + std::to_string(position + 1) + " in table " + std::string(def_.name));
    }
    SCRIBWELL_TRY(SettleEdits());
    return MoveToPosition(position, false);
}

Status Table::Locate(std::int64_t rowId) {
    SCRIBWELL_TRY(CheckOpen());
    SCRIBWELL_TRY(SettleEdits());
    // Searches only rows_, so a row outside the master link is not found.
    const auto found = std::find(rows_.begin(), rows_.end(), rowId);
    if (found == rows_.end()) {
        return Status::Fail("Row " + std::to_string(rowId) + " not found in table " + std::string(def_.name));
    }
    return MoveToPosition(static_cast<std::size_t>(found - rows_.begin()), false);
}

bool Table::Eof() const { return state_ == TableState::Closed || eof_; }

bool Table::HasRow() const { return state_ == TableState::Insert || (state_ != TableState::Closed && !rows_.empty()); }

std::optional<std::size_t> Table::Position() const {
    // A pending insert has no position, even though HasRow is true.
    if (state_ == TableState::Closed || state_ == TableState::Insert || rows_.empty()) {
        return std::nullopt;
    }
    return position_;
}

std::optional<std::int64_t> Table::RowId() const {
    const auto position = Position();
    return position ? std::optional(rows_[*position]) : std::nullopt;
}

// ---- editing ----

void Table::SetState(TableState state) {
    state_ = state;
    Notify(TableEvent::StateChanged);
}

Status Table::Insert() {
    SCRIBWELL_TRY(CheckOpen());
    SCRIBWELL_TRY(SettleEdits());
    // The new row starts as all nulls with no field marked changed.
    buffer_.assign(def_.fields.size(), FieldValue());
    changed_.assign(def_.fields.size(), false);
    if (master_ != nullptr) {
        const std::size_t link = FieldIndex(linkField_);
        // A detail fills its link field from the master's key, or null when the master has none,
        // and marks it changed.
        buffer_[link] = MasterKey().value_or(FieldValue());
        changed_[link] = true;
    }
    SetState(TableState::Insert);
    // The hook runs after the state is Insert, so it can set fields through SetValue. If it fails,
    // the table stays in Insert and the failure is returned.
    return afterInsert_ ? afterInsert_(*this) : Status::Ok();
}

Status Table::Edit() {
    SCRIBWELL_TRY(CheckOpen());
    // Calling Edit while already inserting or editing does nothing and succeeds.
    if (state_ == TableState::Edit || state_ == TableState::Insert) {
        return Status::Ok();
    }
    if (rows_.empty()) {
        return Status::Fail("Cannot edit: table " + std::string(def_.name) + " has no rows");
    }
    buffer_ = current_;
    changed_.assign(def_.fields.size(), false);
    SetState(TableState::Edit);
    return Status::Ok();
}

void Table::Cancel() {
    if (state_ == TableState::Insert || state_ == TableState::Edit) {
        // current_ is untouched, so reads return to the stored row; after a cancelled insert that
        // is the row current before Insert.
        buffer_.clear();
        SetState(TableState::Browse);
    }
}

Status Table::Post() {
    SCRIBWELL_TRY(CheckOpen());
    if (state_ == TableState::Insert) {
        return PostInsert();
    }
    if (state_ == TableState::Edit) {
        return PostEdit();
    }
    return Status::Ok();
}

Status Table::PostInsert() {
    std::string columns;
    std::string marks;
    std::vector<const FieldValue*> values;
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        // AutoInc fields are left out so the engine assigns them. Every other field is written,
        // unchanged nulls included.
        if (def_.fields[i].type != FieldType::AutoInc) {
            columns += (columns.empty() ? "" : ", ") + QuoteName(def_.fields[i].name);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(&buffer_[i]);
        }
    }
    Transaction transaction(db_);
    SCRIBWELL_TRY(transaction.Begun());
    Statement insert(db_, "INSERT INTO " + QuoteName(def_.name) + " (" + columns + ") VALUES (" + marks + ")");
    SCRIBWELL_TRY(insert.Prepared());
    for (std::size_t i = 0; i < values.size(); ++i) {
        insert.Bind(static_cast<int>(i + 1), *values[i]);
    }
    SCRIBWELL_TRY(insert.Run());
    // Read on the same connection before commit, so it is the number of the row just inserted.
    const std::int64_t rowId = db_.LastInsertRowId();
    SCRIBWELL_TRY(transaction.Commit());

    buffer_.clear();
    // The state is set directly rather than through SetState, and StateChanged is sent below once
    // the rows are read again.
    state_ = TableState::Browse;
    // The row is already committed at this point; a failed reload returns before the cursor moves.
    SCRIBWELL_TRY(LoadRows());
    const auto found = std::find(rows_.begin(), rows_.end(), rowId);
    // A row outside the master link (its link field changed) is stored but not shown.
    const std::size_t position = found != rows_.end() ? static_cast<std::size_t>(found - rows_.begin()) : 0;
    Notify(TableEvent::StateChanged);
    Notify(TableEvent::DataChanged);
    return MoveToPosition(position, rows_.empty());
}

Status Table::PostEdit() {
    std::vector<std::pair<std::string_view, FieldValue>> values;
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        // Only fields marked changed are written; with none, no UPDATE is run.
        if (changed_[i]) {
            values.emplace_back(def_.fields[i].name, buffer_[i]);
        }
    }
    if (!values.empty()) {
        SCRIBWELL_TRY(UpdateRow(rows_[position_], values));
    }
    buffer_.clear();
    state_ = TableState::Browse;
    Notify(TableEvent::StateChanged);
    // Rows are read again because the edit may change the sort order or take the row out of the
    // master link.
    return Refresh();
}

Status Table::UpdateRow(std::int64_t rowId, const std::vector<std::pair<std::string_view, FieldValue>>& values) {
    // Only the database is checked, not the table's state, so a row can be stored while this table
    // is closed.
    if (!db_.IsOpen()) {
        return db_.LastFailure();
    }
    std::string assignments;
    for (const auto& [field, value] : values) {
        assignments += (assignments.empty() ? "" : ", ") + QuoteName(def_.fields[FieldIndex(field)].name) + " = ?";
    }
    Transaction transaction(db_);
    SCRIBWELL_TRY(transaction.Begun());
    Statement update(db_, "UPDATE " + QuoteName(def_.name) + " SET " + assignments + " WHERE rowid = ?");
    SCRIBWELL_TRY(update.Prepared());
    int index = 1;
    for (const auto& [field, value] : values) {
        const FieldDef& def = def_.fields[FieldIndex(field)];
        const auto* text = std::get_if<std::string>(&value);
        // String fields are cut to their size here too, so values passed straight to UpdateRow
        // keep the same limit as SetValue.
        update.Bind(index++, def.type == FieldType::String && text != nullptr
                                 ? FieldValue(CutToCharacters(*text, static_cast<std::size_t>(def.size)))
                                 : value);
    }
    update.Bind(index, rowId);
    SCRIBWELL_TRY(update.Run());
    // Zero changed rows means no row has that number. The failure returns before Commit.
    if (db_.Changes() == 0) {
        return Status::Fail("The row to be stored no longer exists in table " + std::string(def_.name));
    }
    SCRIBWELL_TRY(transaction.Commit());
    // current_ is reread only while browsing on that very row; during PostEdit the state is still
    // Edit here, and the Refresh that follows rereads the row.
    if (state_ == TableState::Browse && RowId() == rowId) {
        SCRIBWELL_TRY(LoadCurrent());
    }
    Notify(TableEvent::DataChanged);
    return Status::Ok();
}

Status Table::Delete() {
    SCRIBWELL_TRY(CheckOpen());
    // Deleting a pending insert just drops it, and nothing is stored.
    if (state_ == TableState::Insert) {
        Cancel();
        return Status::Ok();
    }
    // A pending edit of this table is dropped, not posted, while pending edits of the details are
    // posted before the row goes.
    Cancel();
    for (Table* detail : details_) {
        SCRIBWELL_TRY(detail->SettleEdits());
    }
    if (rows_.empty()) {
        return Status::Fail("Cannot delete: table " + std::string(def_.name) + " has no rows");
    }
    const std::size_t position = position_;
    {
        Transaction transaction(db_);
        SCRIBWELL_TRY(transaction.Begun());
        Statement remove(db_, "DELETE FROM " + QuoteName(def_.name) + " WHERE rowid = ?");
        SCRIBWELL_TRY(remove.Prepared());
        remove.Bind(1, rows_[position]);
        SCRIBWELL_TRY(remove.Run());
        // The hook sees the row numbers without the deleted one, in order; for example, rows {10,
        // 11, 12} with position 1 give {10, 12}. Its writes share the delete's transaction.
        if (withinDelete_) {
            std::vector<std::int64_t> remaining = rows_;
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(position));
            SCRIBWELL_TRY(withinDelete_(db_, remaining));
        }
        SCRIBWELL_TRY(transaction.Commit());
    }
    SCRIBWELL_TRY(LoadRows());
    Notify(TableEvent::DataChanged);
    // The saved index now points at the row that followed. For example, deleting position 2 of 3
    // leaves 2 rows; 2 >= 2 sets eof, and the clamp makes row 1 current.
    SCRIBWELL_TRY(MoveToPosition(position, position >= rows_.size()));
    // The hook runs after the cursor has moved.
    return afterDelete_ ? afterDelete_(*this) : Status::Ok();
}

// ---- fields ----

const FieldValue& Table::Current(std::size_t index) const {
    // Returned for a closed table or an index past current_, so a reference can always be handed
    // back.
    static const FieldValue kNull;
    if (state_ == TableState::Insert || state_ == TableState::Edit) {
        // The buffer is not range-checked; callers pass indexes from FieldIndex.
        return buffer_[index];
    }
    return state_ == TableState::Browse && index < current_.size() ? current_[index] : kNull;
}

FieldValue Table::Value(std::string_view field) const { return Current(FieldIndex(field)); }

bool Table::IsNull(std::string_view field) const {
    return std::holds_alternative<std::monostate>(Current(FieldIndex(field)));
}

std::string Table::Text(std::string_view field) const {
    const std::size_t index = FieldIndex(field);
    return ValueText(Current(index), def_.fields[index].type);
}

// Converts the UTF-8 text to Windows-1252.
std::string Table::CoreText(std::string_view field) const { return Utf8ToCp1252(Text(field)); }

std::int64_t Table::Integer(std::string_view field) const { return ValueInteger(Current(FieldIndex(field))); }

bool Table::Boolean(std::string_view field) const { return ValueBoolean(Current(FieldIndex(field))); }

std::optional<std::chrono::year_month_day> Table::Date(std::string_view field) const {
    return ValueDate(Current(FieldIndex(field)));
}

std::string Table::BlobBytes(std::string_view field) const {
    const FieldValue& value = Current(FieldIndex(field));
    if (const auto* blob = std::get_if<Blob>(&value)) {
        return blob->bytes;
    }
    // Non-blob values are given as their text, formatted as a Memo field.
    return ValueText(value, FieldType::Memo);
}

Status Table::CheckEditing(std::size_t index) const {
    SCRIBWELL_TRY(CheckOpen());
    if (state_ != TableState::Insert && state_ != TableState::Edit) {
        return Status::Fail("Table " + std::string(def_.name) + " is not in edit or insert mode");
    }
    // AutoInc fields are assigned by the engine, so setting one is refused.
    if (def_.fields[index].type == FieldType::AutoInc) {
        return Status::Fail("Field '" + std::string(def_.fields[index].name) + "' cannot be modified");
    }
    return Status::Ok();
}

Status Table::SetValue(std::string_view field, FieldValue value) {
    const std::size_t index = FieldIndex(field);
    SCRIBWELL_TRY(CheckEditing(index));
    const FieldDef& def = def_.fields[index];
    if (auto* text = std::get_if<std::string>(&value)) {
        *text = AsUtf8(*text);
        if (def.type == FieldType::String) {
            *text = CutToCharacters(*text, static_cast<std::size_t>(def.size));
        }
    }
    buffer_[index] = std::move(value);
    changed_[index] = true;
    return Status::Ok();
}

Status Table::SetText(std::string_view field, std::string_view utf8) { return SetValue(field, std::string(utf8)); }

Status Table::SetCoreText(std::string_view field, std::string_view cp1252) {
    return SetValue(field, Cp1252ToUtf8(cp1252));
}

Status Table::SetInteger(std::string_view field, std::int64_t value) { return SetValue(field, value); }

// Booleans are stored as the integers 1 and 0.
Status Table::SetBoolean(std::string_view field, bool value) { return SetValue(field, std::int64_t{value ? 1 : 0}); }

Status Table::SetDate(std::string_view field, std::chrono::year_month_day date) {
    // An impossible date is refused before anything is set.
    if (!date.ok()) {
        return Status::Fail("'" + StoredDate(date) + "' is not a valid date");
    }
    return SetValue(field, StoredDate(date));
}

Status Table::SetBlob(std::string_view field, std::string bytes) { return SetValue(field, Blob{std::move(bytes)}); }

Status Table::SetNull(std::string_view field) { return SetValue(field, FieldValue()); }

// ---- master/detail and listeners ----

void Table::SetMaster(Table& master, std::string_view linkField, std::string_view masterKey) {
    // Any previous link is ended first. The two lookups below throw on an unknown field before any
    // state changes.
    ClearMaster();
    (void)FieldIndex(linkField);
    (void)master.FieldIndex(masterKey);
    master_ = &master;
    linkField_ = std::string(linkField);
    masterKey_ = std::string(masterKey);
    master.details_.push_back(this);
    // The listener captures this; ClearMaster, which the destructor calls, removes it again.
    masterListener_ = master.AddListener([this](TableEvent event) { OnMasterEvent(event); });
}

void Table::ClearMaster() {
    if (master_ == nullptr) {
        return;
    }
    master_->RemoveListener(masterListener_);
    std::erase(master_->details_, this);
    master_ = nullptr;
}

void Table::OnMasterEvent(TableEvent /*event*/) {
    // Only a change of the master's key changes what this table shows; the master settled this table's
    // edits before it moved (a failure there stopped the move).
    if (state_ == TableState::Closed || MasterKey() == linkedKey_) {
        return;
    }
    Cancel();
    if (!LoadRows()) {
        // A failed reload shows no rows, rather than the rows read before the failure.
        rows_.clear();
    }
    (void)MoveToPosition(0, rows_.empty());
}

int Table::AddListener(std::function<void(TableEvent)> listener) {
    listeners_.push_back({nextListener_, std::move(listener)});
    // Ids start at 1 and only grow, so each id is unique within this table; RemoveListener needs
    // it.
    return nextListener_++;
}

void Table::RemoveListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Table::Notify(TableEvent event) {
    // A listener removed during this call still hears this event; one added during it does not.
    const std::vector<Listener> listeners = listeners_;  // a listener may add or remove listeners
    for (const Listener& listener : listeners) {
        listener.call(event);
    }
}

}  // namespace scribwell
