/*
 * Implements the to-do rules over a Table cursor. New rows get fixed defaults and a due date ten
 * days ahead, and each input line becomes its own posted row. Coded fields map to fixed texts.
 * Walks from the first row either delete done rows or collect titles. Table statuses are either
 * passed through SCRIBWELL_TRY or returned directly, and the titles file is written with binary
 * stdio inside WriteOutputFile.
 */
#include "workspace/todo_rules.h"

#include "base/text_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace scribwell {

std::chrono::year_month_day Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // localtime_r fills a caller-owned tm, and tm_year counts from 1900 and tm_mon from 0, hence
    // the +1900 and the +1.
    return std::chrono::year(local.tm_year + 1900) / std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
           std::chrono::day(static_cast<unsigned>(local.tm_mday));
}

std::chrono::year_month_day NewTodoDueDate(std::chrono::year_month_day today) {
    // Going through sys_days lets the ten days cross month and year ends, so 25 December 2023
    // gives 4 January 2024.
    return std::chrono::year_month_day{std::chrono::sys_days{today} + std::chrono::days{10}};
}

Status FillNewTodoItem(Table& todolist, std::chrono::year_month_day today) {
    SCRIBWELL_TRY(todolist.SetDate("DueDate", NewTodoDueDate(today)));
    SCRIBWELL_TRY(todolist.SetInteger("Priority", 0));
    SCRIBWELL_TRY(todolist.SetInteger("Status", 0));
    // The last setter's status is the function's result.
    return todolist.SetBoolean("Done", false);
}

Status AddTodoItems(Table& todolist, const std::vector<std::string>& cp1252Lines, std::chrono::year_month_day today) {
    for (const std::string& line : cp1252Lines) {
        // If Insert fails, its status goes back and there is no pending row to cancel.
        SCRIBWELL_TRY(todolist.Insert());
        Status added = FillNewTodoItem(todolist, today);
        // Each later step runs only while the status so far is good, so the first failure is the
        // one kept and returned.
        if (added) added = todolist.SetCoreText("Title", line);
        if (added) added = todolist.SetCoreText("Notes", line);
        if (added) added = todolist.Post();
        // A failure after Insert cancels the pending row before returning, and rows posted for
        // earlier lines stay in the table.
        if (!added) {
            todolist.Cancel();
            return added;
        }
    }
    return Status::Ok();
}

std::string PriorityText(std::int64_t priority) {
    static const std::array<const char*, 5> kTexts = {"Lowest", "Low", "Normal", "High", "Highest"};
    // The range check comes before indexing: 2 gives Normal, while 5 or -1 give an empty text.
    return priority >= 0 && priority < 5 ? kTexts[static_cast<std::size_t>(priority)] : "";
}

std::string StatusText(std::int64_t status) {
    static const std::array<const char*, 4> kTexts = {"Not started", "Completed", "In progress", "Deferred"};
    return status >= 0 && status < 4 ? kTexts[static_cast<std::size_t>(status)] : "";
}

Status DeleteDoneItems(Table& todolist) {
    SCRIBWELL_TRY(todolist.First());
    while (!todolist.Eof()) {
        // Next is called only for rows that are kept; after Delete the loop tests Eof again
        // without moving on.
        SCRIBWELL_TRY(todolist.Boolean("Done") ? todolist.Delete() : todolist.Next());
    }
    return Status::Ok();
}

Status TodoTitles(Table& todolist, std::vector<std::string>& titles) {
    // The vector is cleared first, so it holds only this walk's titles.
    titles.clear();
    SCRIBWELL_TRY(todolist.First());
    while (!todolist.Eof()) {
        titles.push_back(todolist.CoreText("Title"));
        SCRIBWELL_TRY(todolist.Next());
    }
    return Status::Ok();
}

Status WriteTodoTitles(const std::filesystem::path& file, const std::vector<std::string>& titles) {
    const auto failure = [&file](const char* what) {
        // errno is read when the lambda runs, just after the failing stdio call.
        return Status::Fail(std::string(what) + " \"" + file.string() + "\". " + std::strerror(errno));
    };
    return WriteOutputFile(file, [&](const std::filesystem::path& writePath) {
        // Binary mode writes each CR LF pair byte for byte.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(writePath.c_str(), "wb"), std::fclose);
        if (!out) return failure("Cannot create file");
        for (const std::string& title : titles) {
            const std::string line = title + "\r\n";
            if (std::fwrite(line.data(), 1, line.size(), out.get()) != line.size()) return failure("Cannot write file");
        }
        // release hands the FILE to this fclose so its result can be checked and the deleter does
        // not close it a second time.
        if (std::fclose(out.release()) != 0) return failure("Cannot write file");
        return Status::Ok();
    });
}

}  // namespace scribwell
