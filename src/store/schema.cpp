/*
 * Describes the program's tables as static TableDef values and turns them into CREATE TABLE and
 * CREATE INDEX statements. The table sets group the definitions of each database file; MainTables
 * and TemplateTables share the same ArticleTemplate and TemplateModules objects. CreateTables runs
 * each table's statements inside one transaction. InstallEmptyDatabases builds the bookmarks and
 * main files through BuildFileAtomically, only where no file exists yet. TypeFromDeclared in
 * field_value.cpp reads back the declared types written here.
 */
#include "store/schema.h"

#include "base/stringlib.h"

#include <system_error>

namespace scribwell {
namespace {

using enum FieldType;

// For example, {"Pr_Name", String, 200} gives "\"Pr_Name\" VARCHAR(200)". A value outside the
// enumerators gets the name with no type.
std::string ColumnSql(const FieldDef& field) {
    std::string sql = QuoteName(field.name) + " ";
    switch (field.type) {
        case Integer:
            return sql + "INTEGER";
        case AutoInc:
            return sql + "INTEGER PRIMARY KEY AUTOINCREMENT";
        case String:
            return sql + "VARCHAR(" + std::to_string(field.size) + ")";
        case Memo:
            return sql + "TEXT";
        case FormattedMemo:
            return sql + "BLOB";
        case Boolean:
            return sql + "BOOLEAN";
        case Date:
            return sql + "DATE";
    }
    return sql;
}

Status BuildDatabase(const std::filesystem::path& file, const std::vector<const TableDef*>& tables) {
    std::error_code error;
    // Any file already at the path is kept as it is, whatever it holds. An error from exists
    // counts as absent, so the file is built.
    if (std::filesystem::exists(file, error)) {
        return Status::Ok();
    }
    // The tables are created in the partial file that BuildFileAtomically passes in, never in the
    // final path.
    return BuildFileAtomically(file, [&tables](const std::filesystem::path& partial) {
        Database db;
        SCRIBWELL_TRY(db.Create(partial));
        return CreateTables(db, tables);
    });
}

}  // namespace

const FieldDef* TableDef::Find(std::string_view field) const {
    // IndexOf matches names in any letter case; its -1 becomes nullptr.
    const int index = IndexOf(field);
    return index < 0 ? nullptr : &fields[static_cast<std::size_t>(index)];
}

int TableDef::IndexOf(std::string_view field) const {
    const std::string wanted = LowerAscii(field);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (LowerAscii(fields[i].name) == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first AutoInc field in declaration order; CreateTableSql adds its own row id only when there
// is none.
const FieldDef* TableDef::AutoIncField() const {
    for (const FieldDef& field : fields) {
        if (field.type == AutoInc) {
            return &field;
        }
    }
    return nullptr;
}

const TableDef& BookmarkFoldersDef() {
    static const TableDef def{"BookmarkFolders",
                              {{"Pr_id", Integer}, {"Pr_Parent", Integer}, {"Pr_Name", String, 200}},
                              {{"IndexName", {"Pr_id"}, true}},
                              {"Pr_id"}};
    return def;
}

const TableDef& BookmarkedSitesDef() {
    static const TableDef def{
        "BookmarkedSites",
        {{"Pr_id", Integer}, {"URL", String, 500}, {"Name", String, 500}, {"ExternalBrowser", Boolean}},
        {{"Pr_id", {"Pr_id"}, false}},
        {"Pr_id"}};
    return def;
}

const TableDef& ProjectsDef() {
    static const TableDef def{"Projects", {{"ProjectID", AutoInc}, {"ProjectName", String, 200}}, {}, {"ProjectID"}};
    return def;
}

const TableDef& WebContentDef() {
    static const TableDef def{"WebContent",
                              {{"ProjectID", Integer},
                               {"Title", String, 200},
                               {"WYSIWYG", Memo},
                               {"ThemeWords", Memo},
                               {"ThemePhrases", Memo},
                               {"ScratchPad", Memo}},
                              {{"ProjectID", {"ProjectID"}, false}},
                              {"ProjectID"}};
    return def;
}

const TableDef& NotesDef() {
    static const TableDef def{"Notes",
                              {{"ProjectID", Integer}, {"Title", String, 50}, {"NOTES", FormattedMemo}},
                              {{"ProjectID", {"ProjectID"}, false}},
                              {"ProjectID"}};
    return def;
}

const TableDef& TodolistDef() {
    static const TableDef def{"Todolist",
                              {{"ProjectID", Integer},
                               {"Key", AutoInc},
                               {"Done", Boolean},
                               {"Title", String, 50},
                               {"Priority", Integer},
                               {"DueDate", Date},
                               {"Notes", Memo},
                               {"Status", Integer}},
                              {{"ProjectID", {"ProjectID"}, false}},
                              {"ProjectID"}};
    return def;
}

const TableDef& ArticleTemplateDef() {
    static const TableDef def{"ArticleTemplate", {{"RECID", AutoInc}, {"TemplateName", String, 100}}, {}, {}};
    return def;
}

const TableDef& TemplateModulesDef() {
    // "order" is a reserved word in SQL; it works as a column because every name is quoted.
    static const TableDef def{"TemplateModules",
                              {{"ArticleTemplate", Integer}, {"order", Integer}, {"Text", Memo}, {"Type", String, 15}},
                              {{"ArticleTemplate", {"ArticleTemplate"}, false}, {"Order", {"order"}, false}},
                              {"ArticleTemplate"}};
    return def;
}

std::vector<const TableDef*> BookmarksTables() { return {&BookmarkFoldersDef(), &BookmarkedSitesDef()}; }

std::vector<const TableDef*> MainTables() {
    return {&ProjectsDef(), &WebContentDef(),      &NotesDef(),
            &TodolistDef(), &ArticleTemplateDef(), &TemplateModulesDef()};
}

std::vector<const TableDef*> TemplateTables() { return {&ArticleTemplateDef(), &TemplateModulesDef()}; }

// Each double quote inside the name is doubled, so a"b becomes "a""b".
std::string QuoteName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string CreateTableSql(const TableDef& table, std::string_view schema) {
    const std::string prefix = QuoteName(schema) + ".";
    std::string sql = "CREATE TABLE " + prefix + QuoteName(table.name) + " (";
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + ColumnSql(table.fields[i]);
    }
    // One auto-incrementing key per table: BookmarkFolders has none of its own and gets
    // kRowIdColumn, while Projects keeps ProjectID.
    if (table.AutoIncField() == nullptr) {
        sql += ", " + QuoteName(kRowIdColumn) + " INTEGER PRIMARY KEY AUTOINCREMENT";
    }
    sql += ");\n";
    // The whole "Table.Index" name is quoted once, so the dot is part of the name:
    // TemplateModules' index becomes CREATE INDEX <schema>."TemplateModules.Order" ON
    // "TemplateModules" ("order").
    for (const IndexDef& index : table.indexes) {
        // Index names are per database in the engine, so each carries its table's name.
        sql += std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX " + prefix +
               QuoteName(std::string(table.name) + "." + std::string(index.name)) + " ON " + QuoteName(table.name) +
               " (";
        for (std::size_t i = 0; i < index.fields.size(); ++i) {
            sql += (i == 0 ? "" : ", ") + QuoteName(index.fields[i]);
        }
        sql += ");\n";
    }
    return sql;
}

Status CreateTables(Database& db, const std::vector<const TableDef*>& tables) {
    // A failing statement returns before Commit, so the transaction is never committed.
    Transaction transaction(db);
    SCRIBWELL_TRY(transaction.Begun());
    for (const TableDef* table : tables) {
        SCRIBWELL_TRY(db.Execute(CreateTableSql(*table)));
    }
    return transaction.Commit();
}

Status InstallEmptyDatabases(const std::filesystem::path& dataFolder) {
    // Bookmarks come first, and their failure stops before the main file is built. The template
    // file is not built here.
    SCRIBWELL_TRY(BuildDatabase(dataFolder / kBookmarksFile, BookmarksTables()));
    return BuildDatabase(dataFolder / kMainFile, MainTables());
}

}  // namespace scribwell
