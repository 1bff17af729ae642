#pragma once
// The database files and the eight tables they hold: every field with its type and size, the indexes,
// and the order each table is opened in.
//
// Storage in SQLite: Integer and AutoInc as INTEGER (an AutoInc key is the row's own INTEGER PRIMARY KEY
// AUTOINCREMENT, so the engine assigns it, increasing and never reused); String(n) as VARCHAR(n) holding at
// most n characters; Memo as TEXT; FormattedMemo as BLOB; Boolean as 0/1; Date as the text "YYYY-MM-DD".
// Text is UTF-8. A table without an AutoInc key gets one more column, "rowid", declared INTEGER PRIMARY KEY
// AUTOINCREMENT: it names the engine's row number, so a row keeps its number through compaction and a
// deleted row's number is never given to a new row.

#include "store/database.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

inline constexpr std::string_view kBookmarksFile = "Bookmarks.ABS";
inline constexpr std::string_view kMainFile = "MainQuarto.ABS";
inline constexpr std::string_view kTemplatesFile = "articletemplates.ABS";

enum class FieldType { Integer, AutoInc, String, Memo, FormattedMemo, Boolean, Date };

struct FieldDef {
    std::string_view name;
    FieldType type;
    int size = 0;  // String(n): n
};

struct IndexDef {
    std::string_view name;
    std::vector<std::string_view> fields;
    bool unique = false;
};

struct TableDef {
    std::string_view name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    // The index the table is opened on: rows come in the order of these fields, then in the order they
    // were stored. Empty: in the order they were stored.
    std::vector<std::string_view> openOrder;

    // The field of that name (compared without regard to letter case), or nullptr.
    const FieldDef* Find(std::string_view field) const;
    // The position of a field, or -1.
    int IndexOf(std::string_view field) const;
    // The AutoInc field, or nullptr when the table has none (its rows are then known by "rowid").
    const FieldDef* AutoIncField() const;
};

// The column that numbers rows of tables without an AutoInc key.
inline constexpr std::string_view kRowIdColumn = "rowid";

const TableDef& BookmarkFoldersDef();
const TableDef& BookmarkedSitesDef();
const TableDef& ProjectsDef();
const TableDef& WebContentDef();
const TableDef& NotesDef();
const TableDef& TodolistDef();
const TableDef& ArticleTemplateDef();
const TableDef& TemplateModulesDef();

// The tables of each database file, in their order.
std::vector<const TableDef*> BookmarksTables();
std::vector<const TableDef*> MainTables();
std::vector<const TableDef*> TemplateTables();

// An identifier quoted for SQL ("order" is a keyword). Only the fixed names above are ever quoted.
std::string QuoteName(std::string_view name);
// The CREATE TABLE and CREATE INDEX statements of a table, in the schema "main" or an attached one.
std::string CreateTableSql(const TableDef& table, std::string_view schema = "main");

// Creates the tables (with their indexes) in an open database, in one transaction.
Status CreateTables(Database& db, const std::vector<const TableDef*>& tables);

// The installation: creates Bookmarks.ABS and MainQuarto.ABS with their tables and no rows in the data
// folder. A file that exists already is left alone. Each file is built under a temporary name and renamed
// into place, so an interrupted installation leaves no half-made database.
Status InstallEmptyDatabases(const std::filesystem::path& dataFolder);

}  // namespace scribwell
