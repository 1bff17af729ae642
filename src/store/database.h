#pragma once
// A database file and its prepared statements: small RAII wrappers over the SQLite C API.
// Every statement takes its values through bound parameters.

#include "base/status.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace scribwell {

// Bytes of a binary field (formatted notes).
struct Blob {
    std::string bytes;
    bool operator==(const Blob&) const = default;
};

// A field's value as the engine holds it. Text is UTF-8.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

// What a message about a damaged file advises.
inline constexpr std::string_view kRepairAdvice = "Use Backup & Repair Database to repair it.";

// One database connection. A closed Database can be opened again on another file.
class Database final {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file for reading and writing. A missing file gives
    // "Database file '<full path>' does not exist"; a file that is not a database gives the engine's
    // message. Opening an open Database closes it first.
    Status Open(const std::filesystem::path& file);
    // Creates a new, empty database file and opens it; "Cannot create database" when the file exists
    // already or cannot be made.
    Status Create(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // The file last opened or created (kept after Close).
    const std::filesystem::path& File() const { return file_; }

    // Runs statements that take no values (schema, pragmas).
    Status Execute(std::string_view sql);
    // "ok", or the engine's list of problems, one per line.
    Status CheckIntegrity();
    // Rebuilds the file in place without free space (VACUUM).
    Status Compact();
    // Writes a compacted copy to a file that must not exist yet (VACUUM INTO).
    Status WriteCompactedCopy(const std::filesystem::path& target);

    std::int64_t LastInsertRowId() const;
    int Changes() const;
    // The engine's message for the last failure; for a damaged file, a full disk or a file that
    // cannot be written, it names the file and what the user can do.
    std::string ErrorMessage() const;
    // The last failure as a Status with the engine's (extended) result code.
    Status LastFailure() const;
    sqlite3* Handle() const { return db_; }

private:
    Status OpenWith(const std::filesystem::path& file, int flags);
    std::string Describe(int code, const std::string& reason) const;
    Status NotOpen() const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
};

// A prepared statement. Check Prepared() (or the Status of the first Step) before use.
class Statement final {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Success, or why the statement could not be prepared.
    const Status& Prepared() const { return prepared_; }

    // Parameters are 1-based, as in the SQL text. Gives Ok, or the first failed bind (an index out of
    // range, a statement that could not be prepared) with the engine's result code. After a failed bind
    // Step and Run do not run the statement and report that failure instead.
    const Status& Bind(int index, const FieldValue& value);
    const Status& Bind(int index, std::int64_t value) { return Bind(index, FieldValue(value)); }
    const Status& Bind(int index, std::string_view text) { return Bind(index, FieldValue(std::string(text))); }
    const Status& Bind(int index, const std::string& text) { return Bind(index, FieldValue(text)); }

    // Steps once: true when a row is ready, false when the statement is done; a failure sets *status.
    bool Step(Status* status);
    // Steps to the end (a statement that returns no rows).
    Status Run();
    // Makes the statement ready to run again, with no values bound.
    Status Reset();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    // The declared type of a column ("INTEGER", "DATE" ...), empty for expressions.
    std::string ColumnDeclaredType(int column) const;
    FieldValue Column(int column) const;
    std::int64_t ColumnInteger(int column) const;
    std::string ColumnText(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
    Status prepared_ = Status::Ok();
    Status bound_ = Status::Ok();
};

// One transaction: begun on construction, rolled back on destruction unless committed.
class Transaction final {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const Status& Begun() const { return begun_; }
    Status Commit();

private:
    Database& db_;
    Status begun_ = Status::Ok();
    bool open_ = false;
};

// Makes a file through a temporary one beside it ("<target>.part"): build writes the temporary file, which
// is renamed over the target only when build succeeded; on any failure it is removed, so no partial file is
// ever left under either name. The target is taken as an output file (base/text_file.h): a link is
// followed, and a device is written through.
Status BuildFileAtomically(const std::filesystem::path& target,
                           const std::function<Status(const std::filesystem::path& partial)>& build);

}  // namespace scribwell
