/*
 * Builds the store's three connections, eight tables and one query, ties the detail tables to
 * their masters, and opens or closes them all. Open only records the data folder and hands over to
 * Reopen, which is also what runs after CloseForMaintenance, so every file path comes from the
 * folder set last. The bookmark side and the article side are opened separately, and within the
 * article side every table is tried, so one damaged file or table leaves the rest usable.
 * UpdateTemplates copies the template tables out of the article database into the template file,
 * then opens that file and both template tables again.
 */
#include "store/data_module.h"

#include "store/schema.h"
#include "store/template_upkeep.h"

#include <vector>

namespace scribwell {

// Each table and the query is bound to its connection here, before anything is open; the two
// template tables sit on projectsDatabase, not on templatesDatabase.
DataModule::DataModule()
    : bookmarkFolders(bookmarksDatabase, BookmarkFoldersDef()),
      bookmarkedSites(bookmarksDatabase, BookmarkedSitesDef()),
      projects(projectsDatabase, ProjectsDef()),
      webContent(projectsDatabase, WebContentDef()),
      notes(projectsDatabase, NotesDef()),
      todolist(projectsDatabase, TodolistDef()),
      articleTemplate(projectsDatabase, ArticleTemplateDef()),
      templateModules(projectsDatabase, TemplateModulesDef()),
      qTodolist(projectsDatabase) {
    bookmarkedSites.SetMaster(bookmarkFolders, "Pr_id", "Pr_id");
    webContent.SetMaster(projects, "ProjectID", "ProjectID");
    notes.SetMaster(projects, "ProjectID", "ProjectID");
    todolist.SetMaster(projects, "ProjectID", "ProjectID");
    // The first name is the detail's field and the second the master's: ArticleTemplate in a
    // module row holds the RECID of its template, while the other links use the same name on both
    // sides.
    templateModules.SetMaster(articleTemplate, "ArticleTemplate", "RECID");
    AttachModuleOrdering(templateModules);
    qTodolist.SetSql(kTodolistQuery);
}

// Close discards the status, so a pending edit that cannot be stored at destruction goes
// unreported.
DataModule::~DataModule() { Close(); }

// SCRIBWELL_TRY returns at once, so bookmarkedSites is opened only when its master opened.
Status DataModule::OpenBookmarkTables() {
    SCRIBWELL_TRY(bookmarkFolders.Open());
    return bookmarkedSites.Open();
}

Status DataModule::OpenProjectTables() {
    // Every table is opened even when one fails: the others (and a table read in part) stay usable.
    std::vector<Table*> tables{&projects, &webContent, &notes, &todolist};
    // Before the update the two template tables stay closed.
    if (TemplatesUpdated()) {
        tables.push_back(&articleTemplate);
        tables.push_back(&templateModules);
    }
    Status first = Status::Ok();
    for (Table* table : tables) {
        // The `first` test keeps only the earliest failure; later tables are still opened.
        if (Status opened = table->Open(); !opened && first) {
            first = opened;
        }
    }
    Status query = qTodolist.Open();
    // The query is opened in any case, but its result is returned only when every table opened: a
    // failing Notes and a failing query give Notes' failure.
    return first ? query : first;
}

Status DataModule::Open(const std::filesystem::path& dataFolder) {
    dataFolder_ = dataFolder;
    return Reopen();
}

void DataModule::Close() { (void)CloseForMaintenance(); }

// Tables are closed before the query and the connections they read through; a table's failure does
// not stop the rest from closing.
Status DataModule::CloseForMaintenance() {
    Status first = Status::Ok();
    for (Table* table : {&bookmarkFolders, &bookmarkedSites, &projects, &webContent, &notes, &todolist,
                         &articleTemplate, &templateModules}) {
        if (Status closed = table->Close(); !closed && first) {
            first = closed;
        }
    }
    qTodolist.Close();
    bookmarksDatabase.Close();
    projectsDatabase.Close();
    templatesDatabase.Close();
    return first;
}

Status DataModule::Reopen() {
    // The bookmark side and the article side are opened independently: a damaged bookmark file does not
    // keep the articles closed, nor the other way round. The first failure is returned.
    Status bookmarks = bookmarksDatabase.Open(dataFolder_ / kBookmarksFile);
    if (bookmarks) bookmarks = OpenBookmarkTables();
    Status articles = projectsDatabase.Open(dataFolder_ / kMainFile);
    // A template file that fails to open keeps every project table closed, while the bookmark side
    // is unaffected.
    if (articles && TemplatesUpdated()) articles = templatesDatabase.Open(dataFolder_ / kTemplatesFile);
    if (articles) articles = OpenProjectTables();
    // A bookmark failure takes precedence over an article failure.
    return bookmarks ? articles : bookmarks;
}

bool DataModule::TemplatesUpdated() const { return scribwell::TemplatesUpdated(dataFolder_); }

Status DataModule::UpdateTemplates() {
    // The two tables are opened before the file is touched, so a failure here stops the update
    // with nothing copied.
    SCRIBWELL_TRY(articleTemplate.Open());
    SCRIBWELL_TRY(templateModules.Open());
    // The template connection lets go of its file before the copy is written there.
    templatesDatabase.Close();
    SCRIBWELL_TRY(CopyTemplateTables(projectsDatabase, dataFolder_ / kTemplatesFile));
    SCRIBWELL_TRY(templatesDatabase.Open(dataFolder_ / kTemplatesFile));
    SCRIBWELL_TRY(articleTemplate.Open());
    return templateModules.Open();
}

}  // namespace scribwell
