#pragma once
// The two to-do updates: every to-do item of one project marked done, or not done.

#include "store/database.h"

#include <cstdint>

namespace scribwell {

// Sets Done in every Todolist row of the project, in one statement; the rows of other projects are
// untouched. Reload the to-do table or query afterwards.
Status SetProjectTodosDone(Database& db, std::int64_t projectId, bool done);

}  // namespace scribwell
