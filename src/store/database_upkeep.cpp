#include "store/database_upkeep.h"

namespace scribwell {
namespace {

template <typename Work>
UpkeepResult WithClosedDatabases(DataModule& data, Work work) {
    UpkeepResult result;
    result.work = data.CloseForMaintenance();
    // A pending edit that could not be stored is reported; the files are not touched after it.
    if (result.work) result.work = work();
    result.reopened = data.Reopen();
    return result;
}

}  // namespace

UpkeepResult RepairDatabases(DataModule& data, const RepairChoice& choice) {
    return WithClosedDatabases(data, [&] { return RepairDatabaseFiles(data.DataFolder(), choice); });
}

UpkeepResult BackupDatabases(DataModule& data, const std::filesystem::path& backupFolder) {
    std::vector<DamagedFile> damaged;
    UpkeepResult result =
        WithClosedDatabases(data, [&] { return BackupDatabaseFiles(data.DataFolder(), backupFolder, &damaged); });
    result.damaged = std::move(damaged);
    return result;
}

}  // namespace scribwell
