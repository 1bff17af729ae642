/*
 * Wraps a SQLite connection, its prepared statements and its transactions, turning every engine
 * result into a Status. A Database opens only an existing regular file that starts with the SQLite
 * header and whose schema can be read, and it describes damage, a full disk or a read-only file
 * with the file's name. A Statement owns one prepared statement and keeps the failure to prepare
 * it and the first failed bind, so that Step and Run refuse to run after either, until Reset
 * clears the bindings. A Transaction takes the write lock when built and rolls back when destroyed
 * unless Commit succeeded; BuildFileAtomically wraps a build step in an output file with a ".part"
 * suffix.
 */
#include "store/database.h"

#include "base/text_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace scribwell {
namespace {

bool HasDatabaseHeader(const std::filesystem::path& file) {
    // The SQLite header is these 15 characters plus a zero byte, 16 bytes in all, which is why
    // sizeof, not strlen, is used.
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char header[sizeof kMagic] = {};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than 16 bytes makes the read fail, giving false.
    return in.read(header, sizeof header) && std::equal(header, header + sizeof header, kMagic);
}

}  // namespace

Database::~Database() { Close(); }

Status Database::Open(const std::filesystem::path& file) {
    // file_ is set before any check so that every later message, and File(), names this file even
    // when opening fails.
    Close();
    file_ = file;
    std::error_code error;
    // A directory or any other non-regular file gives the same "does not exist" message as a
    // missing path.
    if (!std::filesystem::is_regular_file(file, error)) {
        return Status::Fail("Database file '" + file.string() + "' does not exist");
    }
    // The engine takes a file shorter than one page for an empty database; only its header tells.
    if (!HasDatabaseHeader(file)) {
        return Status::Fail("Database file '" + file.string() + "' is not a database");
    }
    // Without SQLITE_OPEN_CREATE the engine never makes a file here.
    SCRIBWELL_TRY(OpenWith(file, SQLITE_OPEN_READWRITE));
    // Reading the schema is what tells a database from any other file.
    if (Status readable = Execute("SELECT count(*) FROM sqlite_schema"); !readable) {
        // Closing keeps IsOpen false when the schema cannot be read.
        Close();
        return readable;
    }
    return Status::Ok();
}

Status Database::Create(const std::filesystem::path& file) {
    Close();
    file_ = file;
    std::error_code error;
    // An existing file is refused before the engine is asked, so Create never takes over a file.
    if (std::filesystem::exists(file, error) || !OpenWith(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        Close();
        return Status::Fail("Cannot create database");
    }
    // The file is written only when something is stored; make it a real, empty database now.
    if (!Execute("PRAGMA user_version = 1")) {
        Close();
        // The half-made file is removed so that a later Create is not refused because it exists.
        std::filesystem::remove(file, error);
        return Status::Fail("Cannot create database");
    }
    return Status::Ok();
}

Status Database::OpenWith(const std::filesystem::path& file, int flags) {
    // The engine may hand back a handle even when opening fails; the message and extended code are
    // taken from it when present, else from the return code, and Close frees it either way.
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : rc;
        Close();
        return Status::FromSqlite(code, message);
    }
    // Extended codes are why Describe masks with 0xFF; the busy timeout makes a locked file be
    // retried for up to 2000 ms before SQLITE_BUSY is returned.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Every committed post is on disk before the post returns.
    return Execute("PRAGMA synchronous = FULL");
}

void Database::Close() {
    if (db_ != nullptr) {
        // close_v2 lets the connection go only once every statement still prepared on it has been
        // finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// SQLite's own reason, with the file and what the user can do where the reason alone leaves the
// user stuck: a damaged file, a full disk, a file or folder that cannot be written.
std::string Database::Describe(int code, const std::string& reason) const {
    std::string file = "'";
    file += file_.string();
    file += '\'';
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DBMOVED, 1032, masks
    // to 8, SQLITE_READONLY, and gets the read-only message.
    switch (code & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "Database file " + file + " is damaged (" + reason + "). " + std::string(kRepairAdvice);
        case SQLITE_FULL:
            return "The disk holding database file " + file + " is full (" + reason +
                   "): the change was not saved. Free some space and save again.";
        case SQLITE_READONLY:
            return "Database file " + file + " cannot be written (" + reason +
                   "): the change was not saved. Check that the data folder may be written.";
        default:
            return reason;
    }
}

Status Database::NotOpen() const { return Status::Fail("Database '" + file_.string() + "' is not open"); }

Status Database::Execute(std::string_view sql) {
    if (db_ == nullptr) {
        return NotOpen();
    }
    char* error = nullptr;
    // A string_view need not end in a zero byte, so it is copied into a std::string for the C
    // call; sqlite3_exec runs every statement in the text in turn.
    const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The engine's error text is copied before sqlite3_free releases it.
        std::string message = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        const int code = sqlite3_extended_errcode(db_);
        return Status::FromSqlite(code, Describe(code, message));
    }
    return Status::Ok();
}

Status Database::CheckIntegrity() {
    if (db_ == nullptr) {
        return NotOpen();
    }
    // integrity_check returns one row per problem, or the single row "ok" for a sound file.
    Statement check(*this, "PRAGMA integrity_check");
    SCRIBWELL_TRY(check.Prepared());
    std::string problems;
    Status status = Status::Ok();
    while (check.Step(&status)) {
        const std::string line = check.ColumnText(0);
        if (line != "ok") {
            problems += (problems.empty() ? "" : "\n") + line;
        }
    }
    // A failure to step the check wins over any problems already collected.
    SCRIBWELL_TRY(status);
    if (!problems.empty()) {
        return Status::Fail("Database file '" + file_.string() + "' is damaged: " + problems);
    }
    return Status::Ok();
}

Status Database::Compact() { return Execute("VACUUM"); }

Status Database::WriteCompactedCopy(const std::filesystem::path& target) {
    if (db_ == nullptr) {
        return NotOpen();
    }
    Statement vacuum(*this, "VACUUM INTO ?");
    SCRIBWELL_TRY(vacuum.Prepared());
    // The target path is bound as a parameter, so it needs no quoting; a failed bind is reported
    // by Run.
    vacuum.Bind(1, target.string());
    return vacuum.Run();
}

// A closed Database gives 0 here and from Changes.
std::int64_t Database::LastInsertRowId() const { return db_ != nullptr ? sqlite3_last_insert_rowid(db_) : 0; }

int Database::Changes() const { return db_ != nullptr ? sqlite3_changes(db_) : 0; }

Status Database::LastFailure() const {
    return db_ != nullptr ? Status::FromSqlite(sqlite3_extended_errcode(db_), ErrorMessage()) : NotOpen();
}

std::string Database::ErrorMessage() const {
    return db_ != nullptr ? Describe(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_))
                          : "Database '" + file_.string() + "' is not open";
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    if (!db.IsOpen()) {
        prepared_ = db.LastFailure();
        return;
    }
    // The length is passed so the SQL text needs no terminating zero; on failure the message comes
    // from the connection's last error.
    if (sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        prepared_ = db.LastFailure();
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

namespace {

// Each variant alternative goes to the matching bind call, and monostate binds NULL;
// SQLITE_TRANSIENT makes the engine copy text and bytes, so the value may go away before the step.
int BindValue(sqlite3_stmt* stmt, int index, const FieldValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return sqlite3_bind_int64(stmt, index, *number);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return sqlite3_bind_double(stmt, index, *real);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(stmt, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (const auto* blob = std::get_if<Blob>(&value)) {
        return sqlite3_bind_blob64(stmt, index, blob->bytes.data(), blob->bytes.size(), SQLITE_TRANSIENT);
    }
    return sqlite3_bind_null(stmt, index);
}

}  // namespace

const Status& Statement::Bind(int index, const FieldValue& value) {
    if (stmt_ == nullptr) {
        // An unprepared statement reports its preparation failure to every call.
        return prepared_;
    }
    if (!bound_) {
        return bound_;  // the first failed bind stands until Reset
    }
    const int rc = BindValue(stmt_, index, value);
    if (rc != SQLITE_OK) {
        // A bind failure is not recorded as the connection's last error: take the reason from the code.
        bound_ = Status::FromSqlite(
            rc, "Cannot bind parameter " + std::to_string(index) + " of the statement (" + sqlite3_errstr(rc) + ")");
    }
    return bound_;
}

bool Statement::Step(Status* status) {
    if (stmt_ == nullptr) {
        *status = prepared_;
        return false;
    }
    if (!bound_) {
        *status = bound_;  // a statement with a missing value must not run
        return false;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    // SQLITE_DONE ends the loop without touching status; any other code takes the connection's
    // failure.
    if (rc != SQLITE_DONE) {
        *status = db_.LastFailure();
    }
    return false;
}

Status Statement::Run() {
    Status status = Status::Ok();
    while (Step(&status)) {
    }
    return status;
}

Status Statement::Reset() {
    if (stmt_ == nullptr) {
        return prepared_;
    }
    // The reset itself cannot fail; its code repeats a failure of the last step, which Step reported.
    (void)sqlite3_reset(stmt_);
    // Every run binds its values anew, so no value or failed bind of the last run is carried over.
    if (const int rc = sqlite3_clear_bindings(stmt_); rc != SQLITE_OK) {
        // The failure is kept in bound_ so the next Step refuses to run.
        bound_ = Status::FromSqlite(rc, sqlite3_errstr(rc));
        return bound_;
    }
    bound_ = Status::Ok();
    return Status::Ok();
}

// Column accessors read the row of the last Step that returned true; ColumnCount alone checks for
// an unprepared statement.
int Statement::ColumnCount() const { return stmt_ != nullptr ? sqlite3_column_count(stmt_) : 0; }

std::string Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name != nullptr ? name : "";
}

std::string Statement::ColumnDeclaredType(int column) const {
    const char* type = sqlite3_column_decltype(stmt_, column);
    return type != nullptr ? type : "";
}

FieldValue Statement::Column(int column) const {
    // The storage type of the value in this row decides the alternative, not the declared type;
    // NULL gives an empty FieldValue.
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return FieldValue(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT:
            return FieldValue(sqlite3_column_double(stmt_, column));
        case SQLITE_TEXT:
            return FieldValue(ColumnText(column));
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
            // A zero-length blob may come back as a null pointer, which becomes an empty string;
            // the size is read after the data, in the order the engine needs.
            return FieldValue(Blob{std::string(data != nullptr ? data : "",
                                               static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))});
        }
        default:
            return FieldValue();
    }
}

std::int64_t Statement::ColumnInteger(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count is used rather than the terminating zero, so text with embedded zero bytes is
    // kept whole.
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                           : std::string();
}

Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so a database busy with another writer fails here,
    // after the busy timeout, rather than at the first write.
    begun_ = db_.Execute("BEGIN IMMEDIATE");
    open_ = begun_.ok();
}

Transaction::~Transaction() {
    if (open_) {
        (void)db_.Execute("ROLLBACK");
    }
}

Status Transaction::Commit() {
    // A transaction that never began cannot commit; a failed COMMIT leaves open_ set so the
    // destructor rolls back.
    SCRIBWELL_TRY(begun_);
    Status status = db_.Execute("COMMIT");
    if (status) {
        open_ = false;
    }
    return status;
}

Status BuildFileAtomically(const std::filesystem::path& target,
                           const std::function<Status(const std::filesystem::path& partial)>& build) {
    OutputFile output(target, ".part");
    if (!output.Ready()) {
        return Status::Fail("Cannot create '" + target.string() + "': " + output.Ready().Message());
    }
    // build's own failure is returned as it is; only failures to prepare or commit the output are
    // prefixed with the target's name.
    SCRIBWELL_TRY(build(output.WritePath()));
    const Status committed = output.Commit();
    if (!committed) {
        return Status::Fail("Cannot create '" + target.string() + "': " + committed.Message());
    }
    return Status::Ok();
}

}  // namespace scribwell
