/*
 * Keeps the "order" field of the template modules numbered 1..n in row order, and copies the
 * template tables into a new database file. AttachModuleOrdering installs three hooks: a new row
 * gets count + 1, a delete renumbers the rows left inside its own transaction, and the cursor then
 * goes to the first row. CopyTemplateTables builds the target through BuildFileAtomically: it
 * creates an empty database at the partial path, attaches it to the source, copies every template
 * table in one transaction, then detaches it.
 */
#include "store/template_upkeep.h"

#include <system_error>

namespace scribwell {
namespace {

constexpr std::string_view kOrderField = "order";
constexpr std::string_view kCopySchema = "templatecopy";

// Builds the same column list for both sides of INSERT ... SELECT; without an AutoInc field, rowid
// is added so row numbers survive the copy.
std::string ColumnList(const TableDef& def) {
    std::string columns;
    for (const FieldDef& field : def.fields) {
        columns += (columns.empty() ? "" : ", ") + QuoteName(field.name);
    }
    if (def.AutoIncField() == nullptr) {
        columns += ", " + QuoteName(kRowIdColumn);  // rows keep their numbers in the copy
    }
    return columns;
}

Status CopyTables(Database& source) {
    Transaction transaction(source);
    SCRIBWELL_TRY(transaction.Begun());
    for (const TableDef* def : TemplateTables()) {
        // Each table is created in the attached schema before its rows are copied.
        SCRIBWELL_TRY(source.Execute(CreateTableSql(*def, kCopySchema)));
        const std::string columns = ColumnList(*def);
        SCRIBWELL_TRY(source.Execute("INSERT INTO " + QuoteName(kCopySchema) + "." + QuoteName(def->name) + " (" +
                                     columns + ") SELECT " + columns + " FROM main." + QuoteName(def->name)));
    }
    return transaction.Commit();
}

Status Attach(Database& source, const std::filesystem::path& file) {
    Statement attach(source, "ATTACH DATABASE ? AS " + QuoteName(kCopySchema));
    SCRIBWELL_TRY(attach.Prepared());
    // The path is bound as a parameter rather than placed into the SQL text.
    attach.Bind(1, file.string());
    return attach.Run();
}

}  // namespace

Status NumberNewModule(Table& templateModules) {
    // Count leaves out the pending insert, so with 3 rows the new module gets 4.
    return templateModules.SetInteger(kOrderField, static_cast<std::int64_t>(templateModules.Count()) + 1);
}

// Numbers the rows by their place in the list, starting at 1, reusing one statement. Callers
// supply the transaction.
Status NumberModuleRows(Database& db, const std::vector<std::int64_t>& rows) {
    Statement update(db, "UPDATE " + QuoteName(TemplateModulesDef().name) + " SET " + QuoteName(kOrderField) +
                             " = ? WHERE rowid = ?");
    SCRIBWELL_TRY(update.Prepared());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCRIBWELL_TRY(update.Reset());
        update.Bind(1, static_cast<std::int64_t>(i + 1));
        update.Bind(2, rows[i]);
        SCRIBWELL_TRY(update.Run());
    }
    return Status::Ok();
}

Status RenumberModules(Table& templateModules) {
    // First posts any pending edit before the numbers are written.
    SCRIBWELL_TRY(templateModules.First());  // stores a pending edit first
    {
        Transaction transaction(templateModules.Db());
        SCRIBWELL_TRY(transaction.Begun());
        SCRIBWELL_TRY(NumberModuleRows(templateModules.Db(), templateModules.RowIds()));
        SCRIBWELL_TRY(transaction.Commit());
    }
    // Rows are read again because the new numbers can change their order.
    SCRIBWELL_TRY(templateModules.Refresh());
    return templateModules.First();
}

void AttachModuleOrdering(Table& templateModules) {
    templateModules.SetAfterInsert(NumberNewModule);
    templateModules.SetWithinDelete(NumberModuleRows);
    templateModules.SetAfterDelete([](Table& table) { return table.First(); });
}

bool TemplatesUpdated(const std::filesystem::path& dataFolder) {
    std::error_code error;
    // A failed check counts as the file not being there.
    return std::filesystem::exists(dataFolder / kTemplatesFile, error);
}

Status CopyTemplateTables(Database& source, const std::filesystem::path& target) {
    return BuildFileAtomically(target, [&source](const std::filesystem::path& partial) {
        {
            Database create;  // a real, empty database file first, as a new database is made
            SCRIBWELL_TRY(create.Create(partial));
        }
        SCRIBWELL_TRY(Attach(source, partial));
        Status copied = CopyTables(source);
        const Status detached = source.Execute("DETACH DATABASE " + QuoteName(kCopySchema));
        // Detaching is always tried, so the source is not left attached; a copy failure is
        // reported ahead of a detach failure.
        return copied ? detached : copied;
    });
}

}  // namespace scribwell
