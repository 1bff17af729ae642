#pragma once
// Projects and the articles in them, as the Article Manager changes them: each call is one change to the
// shared cursors, and a failed step leaves no half-made row behind (the pending insert or edit is dropped).

#include "store/table.h"

#include <string_view>

namespace scribwell {

// Adds a project with this name and makes it current.
Status CreateProject(Table& projects, std::string_view name);
// Adds an article with this title to the current project and makes it current; refused without a
// current project (an article outside every project could never be shown again).
Status CreateArticle(Table& projects, Table& articles, std::string_view title);
// Gives the current row's text field a new value; nothing to do without a current row.
Status RenameCurrent(Table& table, std::string_view field, std::string_view name);
// Deletes every article of the current project, then the project; nothing to do without a current project.
// Stops at the first failure, leaving what was not yet deleted.
Status DeleteProject(Table& projects, Table& articles);

}  // namespace scribwell
