#include "store/maintenance.h"

#include "store/database.h"
#include "store/schema.h"

#include <string_view>
#include <system_error>

namespace scribwell {
namespace {

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

}  // namespace

Status RepairDatabaseFile(const std::filesystem::path& file) {
    Database db;
    SCRIBWELL_TRY(db.Open(file));
    if (db.CheckIntegrity()) {
        return Status::Ok();
    }
    // Damaged indexes are rebuilt from the rows; damage in the rows themselves stays and is reported.
    (void)db.Execute("REINDEX");
    return db.CheckIntegrity();
}

Status CompactDatabaseFile(const std::filesystem::path& file) {
    Database db;
    SCRIBWELL_TRY(db.Open(file));
    return db.Compact();
}

Status WriteCompactedCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
    Database db;
    SCRIBWELL_TRY(db.Open(source));
    return BuildFileAtomically(target,
                               [&db](const std::filesystem::path& partial) { return db.WriteCompactedCopy(partial); });
}

Status RepairDatabaseFiles(const std::filesystem::path& dataFolder, const RepairChoice& choice) {
    const std::pair<bool, std::string_view> files[] = {
        {choice.main, kMainFile}, {choice.bookmarks, kBookmarksFile}, {choice.templates, kTemplatesFile}};
    for (const auto& [chosen, name] : files) {
        const std::filesystem::path file = dataFolder / name;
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
    const auto day = std::chrono::floor<std::chrono::days>(when);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{when - day};
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    std::string name = names.weekdays[std::chrono::weekday(day).c_encoding()];
    const auto addPart = [&name](std::string_view part) {
        name += '-';
        name += part;
    };
    std::string dayText = std::to_string(dayOfMonth);
    if (dayOfMonth < 10) {
        dayText.insert(dayText.begin(), '0');
    }
    addPart(dayText);
    addPart(names.months[static_cast<unsigned>(date.month()) - 1]);
    addPart(std::to_string(static_cast<int>(date.year())));
    addPart(std::to_string(time.hours().count()));
    addPart(std::to_string(time.minutes().count()));
    addPart(std::to_string(time.seconds().count()));
    return name;
}

Status BackupDatabaseFiles(const std::filesystem::path& dataFolder, const std::filesystem::path& backupFolder) {
    std::error_code error;
    if (!std::filesystem::is_directory(backupFolder, error)) {
        std::filesystem::create_directory(backupFolder, error);
        if (error) {
            return Status::Fail("Cannot create folder '" + backupFolder.string() + "': " + error.message());
        }
    }
    for (std::string_view name : {kMainFile, kBookmarksFile, kTemplatesFile}) {
        const std::filesystem::path file = dataFolder / name;
        if (name == kTemplatesFile && !Exists(file)) {
            continue;
        }
        SCRIBWELL_TRY(RepairDatabaseFile(file));
        SCRIBWELL_TRY(WriteCompactedCopy(file, backupFolder / name));
    }
    return Status::Ok();
}

}  // namespace scribwell
