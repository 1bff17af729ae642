#pragma once
// TDataModule1: the three database connections and the eight shared table cursors. Every window holds
// the same Table objects, so the project chosen in the Article Manager decides whose articles, notes
// and to-do items every window shows.

#include "app_paths.h"
#include "store/database.h"
#include "store/table.h"

#include <QObject>

namespace scribwell {

class Dialogs;

class TDataModule1 final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDataModule1)

public:
    // Opens the databases and tables (DataModuleCreate); a failure is shown with the engine's message
    // and leaves that step's tables and every later step's closed.
    TDataModule1(Dialogs& dialogs, AppPaths paths, QObject* parent = nullptr);
    // Closes them (DataModuleDestroy).
    ~TDataModule1() override;

    // The one-time template update: copies the two template tables into articletemplates.ABS.
    Status UpdateTemplates();
    // Whether the WebContent row still exists, in whichever project.
    bool ArticleExists(std::int64_t row);

    Database dbBookmarks;
    Database dbProjects;
    Database dbArticleTemplates;
    Table BookmarkFolders;
    Table BookmarkedSites;
    Table Projects;
    Table WebContent;
    Table Notes;
    Table Todolist;
    Table ArticleTemplate;
    Table TemplateModules;

private:
    void DataModuleCreate();
    Status OpenBookmarks();
    Status OpenArticles();
    Status OpenTemplates();
    void DataModuleDestroy();

    Dialogs& dialogs_;
    AppPaths paths_;
};

}  // namespace scribwell
