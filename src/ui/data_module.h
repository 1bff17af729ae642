#pragma once
// ProgramData: the program's databases and shared table cursors (the store's DataModule), opened when
// the window set is made and closed when it goes. Every window holds the same Table objects, so the
// project chosen in the Article Manager decides whose articles, notes and to-do items every window shows.

#include "app_paths.h"
#include "store/data_module.h"

#include <QObject>

#include <cstdint>

namespace scribwell {

class Dialogs;

class ProgramData final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgramData)

public:
    // Opens the databases and tables (DataModuleCreate); a failure is shown with the engine's message
    // and leaves that step's tables and every later step's closed.
    ProgramData(Dialogs& dialogs, const AppPaths& paths, QObject* parent = nullptr);
    // Closes them (DataModuleDestroy).
    ~ProgramData() override;

    Status UpdateTemplates() { return data.UpdateTemplates(); }
    bool TemplatesUpdated() const { return data.TemplatesUpdated(); }
    // Whether the WebContent row still exists, in whichever project.
    bool ArticleExists(std::int64_t row);

    DataModule data;
    Database& dbProjects = data.projectsDatabase;
    Table& BookmarkFolders = data.bookmarkFolders;
    Table& BookmarkedSites = data.bookmarkedSites;
    Table& Projects = data.projects;
    Table& WebContent = data.webContent;
    Table& Notes = data.notes;
    Table& Todolist = data.todolist;
    Table& ArticleTemplate = data.articleTemplate;
    Table& TemplateModules = data.templateModules;
};

}  // namespace scribwell
