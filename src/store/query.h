#pragma once
// Query: a read-only cursor over the rows of one SELECT statement, read whole when opened
// (the to-do query qTodolist: "SELECT * from todolist").

#include "store/database.h"
#include "store/schema.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// The statement of the to-do query: all to-do rows of all projects.
inline constexpr std::string_view kTodolistQuery = "SELECT * from todolist";

class Query final {
public:
    explicit Query(Database& db) : db_(db) {}

    void SetSql(std::string_view sql) { sql_ = std::string(sql); }
    const std::string& Sql() const { return sql_; }

    // Runs the statement and makes the first row current.
    Status Open();
    void Close();
    bool IsOpen() const { return open_; }

    Status First();
    Status Next();
    bool Eof() const { return !open_ || eof_; }
    std::size_t Count() const { return rows_.size(); }
    const std::vector<std::string>& FieldNames() const { return names_; }

    // Fields of the current row by name (any letter case); as Table reads them. A name the statement
    // does not give is a programming error: std::invalid_argument.
    bool IsNull(std::string_view field) const;
    std::string Text(std::string_view field) const;
    std::int64_t Integer(std::string_view field) const;
    bool Boolean(std::string_view field) const;
    std::optional<std::chrono::year_month_day> Date(std::string_view field) const;

private:
    std::size_t FieldIndex(std::string_view field) const;
    const FieldValue& Current(std::size_t index) const;

    Database& db_;
    std::string sql_;
    bool open_ = false;
    bool eof_ = true;
    std::size_t position_ = 0;
    std::vector<std::string> names_;
    std::vector<FieldType> types_;
    std::vector<std::vector<FieldValue>> rows_;
};

}  // namespace scribwell
