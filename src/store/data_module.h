#pragma once
// DataModule: the three database connections, the eight tables and the to-do query, with their
// master/detail links, opened at start-up and closed at the end. The windows all use these objects: the
// tables are the shared cursors (see table.h), so the project selected anywhere decides whose articles,
// notes and to-do items every window shows.
//
// Usage at start-up (the data folder exists):
//     if (dataFolderWasJustMade) InstallEmptyDatabases(dataFolder);   // schema.h, first start only
//     DataModule data;
//     if (Status s = data.Open(dataFolder); !s) show(s.Message());     // later tables stay closed
//     if (!data.TemplatesUpdated()) ...show the template update window; its button calls UpdateTemplates()
// Backup and repair: CloseForMaintenance(), the operations of maintenance.h on data.DataFolder(),
// then Reopen().

#include "store/database.h"
#include "store/query.h"
#include "store/table.h"

#include <filesystem>

namespace scribwell {

class DataModule final {
public:
    DataModule();
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    // Opens, in this order: the bookmark database and its two tables; the article database; Projects,
    // WebContent, Notes, Todolist; ArticleTemplate and TemplateModules when articletemplates.ABS exists
    // (after the update); the to-do query. The bookmark side and the article side are opened
    // independently, every table of a side is tried, and a table that can be read only in part (a damaged
    // file) stays open with the rows it could read. The first failure is returned (a missing file gives
    // "Database file '<path>' does not exist"; its side stays closed).
    Status Open(const std::filesystem::path& dataFolder);
    // Closes every table, the query and the databases (pending edits are posted first).
    void Close();

    // Closes tables, query and databases for backup or repair; the first failure to store a pending edit
    // is returned, but everything is closed all the same.
    Status CloseForMaintenance();
    // Opens everything again, every table at its first row. The template tables and database are opened
    // when articletemplates.ABS exists. The bookmark side and the article side are opened independently,
    // so one damaged file leaves the other side working; the first failure is returned.
    Status Reopen();

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    // Whether the one-time template update has been done.
    bool TemplatesUpdated() const;
    // The template update: opens the template tables, copies them into a new articletemplates.ABS and
    // opens it. On failure nothing is left behind and the update stays to be done.
    Status UpdateTemplates();

    Database bookmarksDatabase;  // Bookmarks.ABS
    Database projectsDatabase;   // MainQuarto.ABS
    Database templatesDatabase;  // articletemplates.ABS, the copy made by the template update

    Table bookmarkFolders;
    Table bookmarkedSites;  // detail of bookmarkFolders (Pr_id)
    Table projects;
    Table webContent;  // detail of projects (ProjectID)
    Table notes;       // detail of projects (ProjectID)
    Table todolist;    // detail of projects (ProjectID)
    Table articleTemplate;
    Table templateModules;  // detail of articleTemplate (ArticleTemplate = RECID); numbers its modules
    Query qTodolist;        // "SELECT * from todolist"

private:
    Status OpenBookmarkTables();
    Status OpenProjectTables();
    std::filesystem::path dataFolder_;
};

}  // namespace scribwell
