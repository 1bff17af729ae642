#include "data_module.h"

#include "dialogs.h"
#include "store/schema.h"

namespace scribwell {

TDataModule1::TDataModule1(Dialogs& dialogs, AppPaths paths, QObject* parent)
    : QObject(parent),
      BookmarkFolders(dbBookmarks, BookmarkFoldersDef()),
      BookmarkedSites(dbBookmarks, BookmarkedSitesDef()),
      Projects(dbProjects, ProjectsDef()),
      WebContent(dbProjects, WebContentDef()),
      Notes(dbProjects, NotesDef()),
      Todolist(dbProjects, TodolistDef()),
      ArticleTemplate(dbProjects, ArticleTemplateDef()),
      TemplateModules(dbProjects, TemplateModulesDef()),
      dialogs_(dialogs),
      paths_(std::move(paths)) {
    BookmarkedSites.SetMaster(BookmarkFolders, "Pr_id", "Pr_id");
    WebContent.SetMaster(Projects, "ProjectID", "ProjectID");
    Notes.SetMaster(Projects, "ProjectID", "ProjectID");
    Todolist.SetMaster(Projects, "ProjectID", "ProjectID");
    TemplateModules.SetMaster(ArticleTemplate, "ArticleTemplate", "RECID");
    DataModuleCreate();
}

TDataModule1::~TDataModule1() { DataModuleDestroy(); }

void TDataModule1::DataModuleCreate() {
    // The rest of the steps is skipped after the first failure, as the engine's error ends the handler.
    Status status = OpenBookmarks();
    if (status) status = OpenArticles();
    if (status) status = OpenTemplates();
    if (!status) dialogs_.ShowMessage(QString::fromStdString(status.Message()));
}

Status TDataModule1::OpenBookmarks() {
    SCRIBWELL_TRY(dbBookmarks.Open(paths_.data / kBookmarksFile));
    SCRIBWELL_TRY(BookmarkFolders.Open());
    return BookmarkedSites.Open();
}

Status TDataModule1::OpenArticles() {
    SCRIBWELL_TRY(dbProjects.Open(paths_.data / kMainFile));
    for (Table* table : {&Projects, &WebContent, &Notes, &Todolist}) SCRIBWELL_TRY(table->Open());
    return Status::Ok();
}

Status TDataModule1::OpenTemplates() {
    std::error_code error;
    if (!std::filesystem::exists(paths_.TemplateCopy(), error)) return Status::Ok();
    SCRIBWELL_TRY(ArticleTemplate.Open());
    // TODO(notes): open the to-do query qTodolist with the notes page.
    return TemplateModules.Open();
}

bool TDataModule1::ArticleExists(std::int64_t row) {
    Statement statement(dbProjects, "SELECT 1 FROM " + QuoteName(WebContentDef().name) + " WHERE " +
                                        QuoteName(kRowIdColumn) + " = ?");
    statement.Bind(1, row);
    Status status = Status::Ok();
    return statement.Prepared() && statement.Step(&status);
}

Status TDataModule1::UpdateTemplates() {
    SCRIBWELL_TRY(ArticleTemplate.Open());
    SCRIBWELL_TRY(TemplateModules.Open());
    // TODO(store): copy the two tables into articletemplates.ABS with the store's template update.
    return Status::Fail("The template update is not available yet.");
}

void TDataModule1::DataModuleDestroy() {
    for (Table* table : {&BookmarkFolders, &BookmarkedSites}) (void)table->Close();
    dbBookmarks.Close();
    for (Table* table : {&Projects, &WebContent, &Notes, &Todolist, &ArticleTemplate, &TemplateModules})
        (void)table->Close();
    dbProjects.Close();
    dbArticleTemplates.Close();
}

}  // namespace scribwell
