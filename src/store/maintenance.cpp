/*
 * Repairs, compacts and backs up the database files, and each operation opens its own Database
 * connection. A repair runs the integrity check, reindexes on failure and checks again. A backup
 * first clears the ".unfinished" folders left beside it, then fills a fresh ".unfinished" folder
 * with each file's copy: compacted when the file passes repair, otherwise byte for byte and listed
 * as damaged. Only then is the folder moved to its dated name, which BackupFolderName builds from
 * a local time and the calendar names.
 */
#include "store/maintenance.h"

#include "store/database.h"
#include "store/schema.h"

#include <string_view>
#include <system_error>

namespace scribwell {
namespace {

// The error_code overload makes a failed check read as "not there" instead of throwing.
bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// The engine's reason without the advice to repair, which Repair itself cannot follow.
std::string Reason(const Status& failure) {
    std::string reason = failure.Message();
    // Only the first occurrence is erased; the spaces it leaves at the end are trimmed below.
    if (const auto advice = reason.find(kRepairAdvice); advice != std::string::npos) {
        reason.erase(advice, kRepairAdvice.size());
    }
    while (!reason.empty() && reason.back() == ' ') reason.pop_back();
    return reason;
}

Status CheckedAndReindexed(const std::filesystem::path& file) {
    Database db;
    // A missing file or one that is no database fails here, with the message from Open.
    SCRIBWELL_TRY(db.Open(file));
    if (db.CheckIntegrity()) {
        return Status::Ok();
    }
    // Damaged indexes are rebuilt from the rows; damage in the rows themselves stays and is reported.
    (void)db.Execute("REINDEX");
    // A failing REINDEX is ignored; the second check alone decides the result.
    return db.CheckIntegrity();
}

// Copies a file and the journal beside it, byte for byte.
Status CopyAsItIs(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    // Overwriting matters when a second backup in the same second fills a folder that already
    // holds copies.
    std::filesystem::copy_file(file, folder / file.filename(), std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        return Status::Fail(StatusCode::kIo, "Cannot copy '" + file.string() + "': " + error.message());
    }
    // Each journal beside the file is copied under the copy's name plus the same suffix, so the
    // copy is read together with it. An absent journal is skipped.
    for (const char* journal : {"-journal", "-wal"}) {
        std::filesystem::path beside = file;
        beside += journal;
        if (Exists(beside)) {
            std::filesystem::path copy = folder / file.filename();
            copy += journal;
            std::filesystem::copy_file(beside, copy, std::filesystem::copy_options::overwrite_existing, error);
            if (error)
                return Status::Fail(StatusCode::kIo, "Cannot copy '" + beside.string() + "': " + error.message());
        }
    }
    return Status::Ok();
}

// The folder's copies go into target: the folder takes target's name, or, when target exists already,
// its files replace those there.
Status MoveBackupInPlace(const std::filesystem::path& building, const std::filesystem::path& target) {
    std::error_code error;
    if (!Exists(target)) {
        // When target is absent, the whole folder takes its name in one rename.
        std::filesystem::rename(building, target, error);
    } else {
        // When target exists, each file is moved into it and replaces the file of the same name.
        // The first error stops the loop.
        for (const auto& entry : std::filesystem::directory_iterator(building, error)) {
            std::filesystem::rename(entry.path(), target / entry.path().filename(), error);
            if (error) break;
        }
    }
    if (error) {
        return Status::Fail(StatusCode::kIo, "Cannot create folder '" + target.string() + "': " + error.message());
    }
    // Failing to remove the emptied folder is ignored; RemoveUnfinishedBackups clears it at the
    // next backup.
    std::filesystem::remove_all(building, error);
    return Status::Ok();
}

Status BackUpFile(const std::filesystem::path& file, const std::filesystem::path& folder,
                  std::vector<DamagedFile>& damaged) {
    const std::filesystem::path copy = folder / file.filename();
    Status status = CheckedAndReindexed(file);
    // The compacted copy is tried only after a successful repair, so status keeps the first
    // failure, and its reason is the one listed.
    if (status) status = WriteCompactedCopy(file, copy);
    if (status) return status;
    // What cannot be repaired or compacted is still worth keeping: copied as it is, it can be mended or
    // read elsewhere, and the next writes cannot make it worse.
    SCRIBWELL_TRY(CopyAsItIs(file, folder));
    // The file is listed only when the raw copy succeeded; a failed raw copy returns above and
    // ends the whole backup.
    damaged.push_back({file.filename().string(), Reason(status)});
    return Status::Ok();
}

}  // namespace

Status RepairDatabaseFile(const std::filesystem::path& file) {
    const Status repaired = CheckedAndReindexed(file);
    // Success, or a missing file, returns the check's own status unchanged. Only an existing file
    // that stays damaged gets the restore advice.
    if (repaired || !Exists(file)) {
        return repaired;
    }
    return Status::Fail(StatusCode::kDatabase, Reason(repaired) +
                                                   "\n\nThe file cannot be repaired. Restore it from a backup: close "
                                                   "Scribwell, copy " +
                                                   file.filename().string() + " from your latest backup folder into " +
                                                   file.parent_path().string() + ", and start Scribwell again.");
}

Status CompactDatabaseFile(const std::filesystem::path& file) {
    Database db;
    SCRIBWELL_TRY(db.Open(file));
    return db.Compact();
}

Status WriteCompactedCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
    Database db;
    SCRIBWELL_TRY(db.Open(source));
    // The lambda writes from the connection opened on source into whatever path
    // BuildFileAtomically passes it.
    return BuildFileAtomically(target,
                               [&db](const std::filesystem::path& partial) { return db.WriteCompactedCopy(partial); });
}

Status RepairDatabaseFiles(const std::filesystem::path& dataFolder, const RepairChoice& choice) {
    // The array's order fixes the order of work. The first failure stops it and leaves the later
    // files unrepaired.
    const std::pair<bool, std::string_view> files[] = {
        {choice.main, kMainFile}, {choice.bookmarks, kBookmarksFile}, {choice.templates, kTemplatesFile}};
    for (const auto& [chosen, name] : files) {
        const std::filesystem::path file = dataFolder / name;
        // Only the template file may be missing; a missing main or bookmarks file reaches
        // RepairDatabaseFile and fails.
        if (!chosen || (name == kTemplatesFile && !Exists(file))) {
            continue;
        }
        SCRIBWELL_TRY(RepairDatabaseFile(file));
        SCRIBWELL_TRY(CompactDatabaseFile(file));
    }
    return Status::Ok();
}

CalendarNames EnglishCalendarNames() {
    return {{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
            {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
             "November", "December"}};
}

std::string BackupFolderName(std::chrono::local_seconds when, const CalendarNames& names) {
    // Flooring to days gives midnight of the local date, so the difference is the time of day.
    const auto day = std::chrono::floor<std::chrono::days>(when);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{when - day};
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    // c_encoding counts Sunday as 0, which matches weekdays starting with Sunday.
    std::string name = names.weekdays[std::chrono::weekday(day).c_encoding()];
    const auto addPart = [&name](std::string_view part) {
        name += '-';
        name += part;
    };
    std::string dayText = std::to_string(dayOfMonth);
    // Only the day is padded. Hours, minutes and seconds are not: 23:59:00 on Friday 31 December
    // 1999 gives "Friday-31-December-1999-23-59-0".
    if (dayOfMonth < 10) {
        dayText.insert(dayText.begin(), '0');
    }
    addPart(dayText);
    // Months run 1 to 12 and the array runs 0 to 11.
    addPart(names.months[static_cast<unsigned>(date.month()) - 1]);
    addPart(std::to_string(static_cast<int>(date.year())));
    addPart(std::to_string(time.hours().count()));
    addPart(std::to_string(time.minutes().count()));
    addPart(std::to_string(time.seconds().count()));
    return name;
}

void RemoveUnfinishedBackups(const std::filesystem::path& location) {
    std::error_code error;
    // An unreadable location sets error and ends the loop without removing anything.
    for (const auto& entry : std::filesystem::directory_iterator(location, error)) {
        const std::string name = entry.path().filename().string();
        // is_directory follows links, so a symbolic link with the suffix is excluded explicitly
        // and left alone.
        if (name.ends_with(kUnfinishedBackupSuffix) && entry.is_directory(error) && !entry.is_symlink(error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

Status BackupDatabaseFiles(const std::filesystem::path& dataFolder, const std::filesystem::path& backupFolder,
                           std::vector<DamagedFile>* damaged) {
    // This also removes a leftover of an earlier, killed attempt at this same name before the
    // folder is made again.
    RemoveUnfinishedBackups(backupFolder.parent_path());
    std::filesystem::path building = backupFolder;
    building += kUnfinishedBackupSuffix;
    std::error_code error;
    std::filesystem::create_directory(building, error);
    if (error) {
        return Status::Fail("Cannot create folder '" + backupFolder.string() + "': " + error.message());
    }
    std::vector<DamagedFile> found;
    Status status = Status::Ok();
    for (std::string_view name : {kMainFile, kBookmarksFile, kTemplatesFile}) {
        const std::filesystem::path file = dataFolder / name;
        if (name == kTemplatesFile && !Exists(file)) {
            continue;
        }
        status = BackUpFile(file, building, found);
        // The first file that cannot be backed up at all ends the loop, and the folder is removed
        // below.
        if (!status) break;
    }
    if (status) status = MoveBackupInPlace(building, backupFolder);
    if (!status) {
        std::filesystem::remove_all(building, error);
        return status;
    }
    // Damaged files do not make the backup fail; they are handed out only when the whole backup
    // succeeded.
    if (damaged != nullptr) *damaged = std::move(found);
    return Status::Ok();
}

}  // namespace scribwell
