#pragma once
// Backup and repair of the database files. Every operation here works on closed files: close the tables
// and databases first, and reopen them afterwards.

#include "base/status.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// Checks a database file; when it is damaged, rebuilds its indexes and checks again. Fails, with the
// problems found and the way out (a backup restored), when the file stays damaged, and when it is missing
// or not a database.
Status RepairDatabaseFile(const std::filesystem::path& file);
// Rebuilds a database file in place without free space.
Status CompactDatabaseFile(const std::filesystem::path& file);
// Writes a compacted copy of a database file. The copy is written under a temporary name and renamed
// over the target only when complete, so a failure leaves no partial file (and an older target stays).
Status WriteCompactedCopy(const std::filesystem::path& source, const std::filesystem::path& target);

// Which files "Repair" works on.
struct RepairChoice {
    bool main = true;       // MainQuarto.ABS
    bool bookmarks = true;  // Bookmarks.ABS
    bool templates = true;  // articletemplates.ABS
};

// Repairs, then compacts, each chosen file of the data folder in the order main, bookmarks, templates.
// The template copy is skipped while it does not exist (the template update was never done).
Status RepairDatabaseFiles(const std::filesystem::path& dataFolder, const RepairChoice& choice);

// The names the desktop's language gives the days (Sunday first) and the months (January first).
struct CalendarNames {
    std::array<std::string, 7> weekdays;
    std::array<std::string, 12> months;
};
CalendarNames EnglishCalendarNames();

// The name of a backup folder: "dddd-dd-mmmm-yyyy-H-M-S", such as Monday-05-April-2010-9-5-3 for a backup
// at 09:05:03 on Monday 5 April 2010.
std::string BackupFolderName(std::chrono::local_seconds when, const CalendarNames& names);

// A backup is built in "<backup folder>.unfinished" beside its dated folder and takes the dated name only
// when complete, so a killed backup never leaves a folder that looks like a backup.
inline constexpr std::string_view kUnfinishedBackupSuffix = ".unfinished";
// Removes what killed backups left in a backup location (folders ending in kUnfinishedBackupSuffix).
void RemoveUnfinishedBackups(const std::filesystem::path& location);

// One file a backup copied as it was, because it could not be repaired or compacted.
struct DamagedFile {
    std::string name;    // MainQuarto.ABS ...
    std::string reason;  // the engine's
};

// For MainQuarto.ABS, Bookmarks.ABS and articletemplates.ABS in that order: repairs the file and writes a
// compacted copy of it under the same name; a file that cannot be repaired or compacted is copied as it
// is and listed in damaged. The copies are made in a temporary folder beside backupFolder (inside an
// existing location; what killed backups left there is removed first), which is then renamed to
// backupFolder; a backup folder that exists already (a second backup in the same second) has its copies
// replaced. The template copy is skipped while it does not exist. A failure leaves no backup folder.
Status BackupDatabaseFiles(const std::filesystem::path& dataFolder, const std::filesystem::path& backupFolder,
                           std::vector<DamagedFile>* damaged = nullptr);

}  // namespace scribwell
