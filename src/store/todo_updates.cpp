#include "store/todo_updates.h"

namespace scribwell {

Status SetProjectTodosDone(Database& db, std::int64_t projectId, bool done) {
    Transaction transaction(db);
    SCRIBWELL_TRY(transaction.Begun());
    Statement update(db, "UPDATE Todolist SET Done = ? WHERE ProjectID = ?");
    SCRIBWELL_TRY(update.Prepared());
    update.Bind(1, std::int64_t{done ? 1 : 0});
    update.Bind(2, projectId);
    SCRIBWELL_TRY(update.Run());
    return transaction.Commit();
}

}  // namespace scribwell
