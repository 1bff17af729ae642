#pragma once
// Repair and backup over the open databases: every table and database is closed, the work is done on
// the closed files, and everything is opened again, whether the work succeeded or not, so that a failed
// repair or backup leaves the program working with whatever can still be opened.

#include "store/data_module.h"
#include "store/maintenance.h"

#include <filesystem>
#include <vector>

namespace scribwell {

struct UpkeepResult {
    Status work = Status::Ok();        // closing, then the repair or backup itself
    Status reopened = Status::Ok();    // opening everything again afterwards
    std::vector<DamagedFile> damaged;  // files a backup copied as they were
    bool ok() const { return work.ok() && reopened.ok(); }
};

// Closes everything, repairs and compacts the chosen files, reopens.
UpkeepResult RepairDatabases(DataModule& data, const RepairChoice& choice);
// Closes everything, writes repaired, compacted copies of the three files into backupFolder (made one
// level deep when missing; a damaged file is copied as it is and listed), reopens.
UpkeepResult BackupDatabases(DataModule& data, const std::filesystem::path& backupFolder);

}  // namespace scribwell
