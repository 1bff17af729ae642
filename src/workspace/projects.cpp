/*
 * Makes each project or article change a single insert, edit or delete on the shared table
 * cursors. Create and rename start the row change, then SetAndPost sets the text field and posts,
 * cancelling on failure. DeleteProject deletes the articles before the project row.
 */
#include "workspace/projects.h"

namespace scribwell {
namespace {

// Sets one text field of a row being inserted or edited and stores it; a failure drops the change.
Status SetAndPost(Table& table, std::string_view field, std::string_view text) {
    Status status = table.SetText(field, text);
    if (status) status = table.Post();
    if (!status) table.Cancel();
    return status;
}

}  // namespace

Status CreateProject(Table& projects, std::string_view name) {
    SCRIBWELL_TRY(projects.Insert());
    return SetAndPost(projects, "ProjectName", name);
}

Status CreateArticle(Table& projects, Table& articles, std::string_view title) {
    // The check runs before any insert starts, so a refusal leaves the articles table untouched.
    if (!projects.HasRow()) return Status::Fail("Please create or select a project first.");
    SCRIBWELL_TRY(articles.Insert());
    return SetAndPost(articles, "Title", title);
}

Status RenameCurrent(Table& table, std::string_view field, std::string_view name) {
    if (!table.HasRow()) return Status::Ok();
    SCRIBWELL_TRY(table.Edit());
    return SetAndPost(table, field, name);
}

Status DeleteProject(Table& projects, Table& articles) {
    if (!projects.HasRow()) return Status::Ok();
    SCRIBWELL_TRY(articles.First());
    while (articles.Count() > 0) SCRIBWELL_TRY(articles.Delete());
    return projects.Delete();
}

}  // namespace scribwell
