#pragma once
// Upkeep of the article templates: the modules' `order` numbering, and the one-time template update
// that copies the two template tables into articletemplates.ABS.

#include "store/table.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace scribwell {

// Makes the module table number its rows itself: a new module gets `order` = the number of modules the
// current template has, plus 1; a delete numbers the remaining modules 1, 2, 3 ... in the order they are
// visited, in the delete's own transaction (a kill or a failure leaves the old order and every module),
// and the first becomes current.
void AttachModuleOrdering(Table& templateModules);
// The steps on their own: the first while inserting; the second numbers the table's modules in one
// transaction (all or none) and makes the first current.
Status NumberNewModule(Table& templateModules);
Status RenumberModules(Table& templateModules);
// Numbers the given rows of the module table 1, 2, 3 ... in the given order, inside the caller's
// transaction.
Status NumberModuleRows(Database& db, const std::vector<std::int64_t>& rows);

// Whether the template update has been done (articletemplates.ABS exists in the data folder).
bool TemplatesUpdated(const std::filesystem::path& dataFolder);

// Copies the tables ArticleTemplate and TemplateModules of an open database, rows and definition, into a
// new database file. The copy is built under a temporary name and renamed into place only when complete:
// a failure leaves no file behind (and the update is then offered again).
Status CopyTemplateTables(Database& source, const std::filesystem::path& target);

}  // namespace scribwell
