#pragma once
// Backup and repair of the database files. Every operation here works on closed files: close the tables
// and databases first, and reopen them afterwards.

#include "base/status.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

namespace scribwell {

// Checks a database file; when it is damaged, rebuilds its indexes and checks again. Fails, with the
// problems found, when the file stays damaged, and when it is missing or not a database.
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

// Creates the backup folder (one level, inside an existing location) if needed; then, for MainQuarto.ABS,
// Bookmarks.ABS and articletemplates.ABS in that order, repairs the file and writes a compacted copy of
// it into the folder under the same name. The template copy is skipped while it does not exist.
Status BackupDatabaseFiles(const std::filesystem::path& dataFolder, const std::filesystem::path& backupFolder);

}  // namespace scribwell
