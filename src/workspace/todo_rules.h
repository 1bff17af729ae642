#pragma once
// Rules of the to-do list kept in the core: a new item's values, the texts of the coded fields, and the
// commands that walk the current project's items.

#include "store/table.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace scribwell {

// Today's date on the local clock.
std::chrono::year_month_day Today();
// The due date of a new item: ten days after today (30 January gives 9 February).
std::chrono::year_month_day NewTodoDueDate(std::chrono::year_month_day today);
// Fills a to-do row being inserted: due in ten days, priority 0 ("Lowest"), status 0 ("Not started"),
// not done.
Status FillNewTodoItem(Table& todolist, std::chrono::year_month_day today);

// One new item per line, in order, each line both its title and its notes (an empty line gives an item
// with an empty title), stored one by one.
Status AddTodoItems(Table& todolist, const std::vector<std::string>& cp1252Lines, std::chrono::year_month_day today);

// "Lowest", "Low", "Normal", "High", "Highest" for 0 to 4; "Not started", "Completed", "In progress",
// "Deferred" for 0 to 3; empty for other codes.
std::string PriorityText(std::int64_t priority);
std::string StatusText(std::int64_t status);

// Deletes the items marked done, walking the table from its first row.
Status DeleteDoneItems(Table& todolist);
// The titles of the items in the table's order, as core text (for the titles file).
Status TodoTitles(Table& todolist, std::vector<std::string>& titles);
// Writes the titles, one per line, each followed by CR LF (an existing file is replaced); a file that
// cannot be written gives the system's reason.
Status WriteTodoTitles(const std::filesystem::path& file, const std::vector<std::string>& titles);

}  // namespace scribwell
