/*
 * Opens the store's DataModule from the data path when constructed, showing any failure as a
 * message, and closes it when destroyed; it also checks a WebContent row by id.
 */
#include "data_module.h"

#include "dialogs.h"
#include "store/schema.h"

namespace scribwell {

ProgramData::ProgramData(Dialogs& dialogs, const AppPaths& paths, QObject* parent) : QObject(parent) {
    if (const Status opened = data.Open(paths.data); !opened)
        dialogs.ShowMessage(QString::fromStdString(opened.Message()));
}

ProgramData::~ProgramData() { data.Close(); }

bool ProgramData::ArticleExists(std::int64_t row) {
    Statement statement(
        dbProjects, "SELECT 1 FROM " + QuoteName(WebContentDef().name) + " WHERE " + QuoteName(kRowIdColumn) + " = ?");
    statement.Bind(1, row);
    Status status = Status::Ok();
    // The statement is stepped only when it prepared; an unprepared one counts as absent.
    return statement.Prepared() && statement.Step(&status);
}

}  // namespace scribwell
