/*
 * Tests the file-level maintenance functions on freshly installed databases: backup folder names
 * built from a local time and a set of calendar names, compacted copies and compaction in place,
 * repair of one file or of a chosen set, and backups into a dated folder. Damage is made by
 * writing bytes straight into the files. Titles reads the article table through its own
 * connection, so originals and copies can be compared row by row, including row IDs. The backup
 * tests also check that a failure leaves no partial file or folder, and that a damaged file is
 * copied as it is and reported instead of stopping the backup.
 */
#include "store/maintenance.h"

#include "../support/temp_folder.h"
#include "store/schema.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace scribwell {
namespace {

using namespace std::chrono;
using test::TempFolder;

// ASSERT inside a void helper ends only the helper, not the calling test.
void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

TEST(BackupFolderName, DayMonthAndTimeWithoutLeadingZeros) {
    // The day of the month is padded to two digits while hours, minutes and seconds are not, so 9h
    // 5min 3s becomes 9-5-3 and midnight becomes 0-0-0.
    const CalendarNames english = EnglishCalendarNames();
    struct Case {
        local_seconds when;
        const char* name;
    };
    const Case cases[] = {
        {local_days{2010y / April / 5d} + 9h + 5min + 3s, "Monday-05-April-2010-9-5-3"},
        {local_days{2026y / December / 31d} + 23h + 59min + 59s, "Thursday-31-December-2026-23-59-59"},
        {local_days{2000y / January / 1d}, "Saturday-01-January-2000-0-0-0"},
        {local_days{2012y / February / 29d} + 12h + 30min, "Wednesday-29-February-2012-12-30-0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackupFolderName(c.when, english), c.name);
    }
    // weekdays[1] is the Monday name and months[3] the April name, so replacing them shows the
    // names come from the table that is passed in.
    CalendarNames german = english;
    german.weekdays[1] = "Montag";
    german.months[3] = "April";
    EXPECT_EQ(BackupFolderName(local_days{2010y / April / 5d} + 9h + 5min + 3s, german), "Montag-05-April-2010-9-5-3");
}

class MaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override { Must(InstallEmptyDatabases(temp_.Path())); }

    std::filesystem::path File(std::string_view name) const { return temp_.Path() / name; }

    // Adds articles with long texts, then deletes every other one, leaving free space in the file.
    void FillArticles(int count) {
        Database db;
        Must(db.Open(File(kMainFile)));
        Table articles(db, WebContentDef());
        Must(articles.Open());
        for (int i = 0; i < count; ++i) {
            Must(articles.Insert());
            Must(articles.SetText("Title", "article " + std::to_string(i)));
            Must(articles.SetText("WYSIWYG", std::string(3000, static_cast<char>('a' + i % 26))));
            Must(articles.Post());
        }
        Must(articles.First());
        // Delete moves the cursor to the next row and Next then skips one, so every other row is
        // removed: 20 rows leave 10.
        while (!articles.Eof()) {
            Must(articles.Delete());
            Must(articles.Next());
        }
    }

    std::vector<std::string> Titles(const std::filesystem::path& file) {
        Database db;
        EXPECT_TRUE(db.Open(file).ok());
        Table articles(db, WebContentDef());
        EXPECT_TRUE(articles.Open().ok());
        std::vector<std::string> titles;
        for (; !articles.Eof(); (void)articles.Next()) {
            // RowId is compared as well, so a copy must keep the row IDs and not only the texts.
            // Only the first three characters of each body are kept for the comparison.
            titles.push_back(articles.Text("Title") + ":" + std::to_string(*articles.RowId()) + ":" +
                             articles.Text("WYSIWYG").substr(0, 3));
        }
        return titles;
    }

    TempFolder temp_;
};

TEST_F(MaintenanceTest, CompactedCopyIsAValidDatabaseWithTheSameRows) {
    FillArticles(20);
    const auto rows = Titles(File(kMainFile));
    ASSERT_EQ(rows.size(), 10U);
    const auto target = File("copy.ABS");
    Must(WriteCompactedCopy(File(kMainFile), target));
    // The free space left by the deleted rows is not copied, so the copy is smaller.
    EXPECT_LT(std::filesystem::file_size(target), std::filesystem::file_size(File(kMainFile)));
    EXPECT_EQ(Titles(target), rows);
    Database copy;
    Must(copy.Open(target));
    Must(copy.CheckIntegrity());

    // Compacting in place keeps the rows and shrinks the file.
    const auto before = std::filesystem::file_size(File(kMainFile));
    Must(CompactDatabaseFile(File(kMainFile)));
    EXPECT_LT(std::filesystem::file_size(File(kMainFile)), before);
    EXPECT_EQ(Titles(File(kMainFile)), rows);
}

TEST_F(MaintenanceTest, AFailedCopyLeavesNoPartialFile) {
    // The target name is taken by a folder: the copy is written, but cannot take the name.
    const auto target = File("backup") / std::string(kMainFile);
    std::filesystem::create_directories(target / "inside");
    EXPECT_FALSE(WriteCompactedCopy(File(kMainFile), target).ok());
    // Only the folder that holds the name remains in backup, so no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File("backup")), std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(std::filesystem::is_directory(target));

    // A missing source and a missing target folder also fail without creating any output.
    EXPECT_FALSE(WriteCompactedCopy(File("missing.ABS"), File("out.ABS")).ok());
    EXPECT_FALSE(std::filesystem::exists(File("out.ABS")));
    EXPECT_FALSE(WriteCompactedCopy(File(kMainFile), File("no-such-folder") / "out.ABS").ok());
}

// Damage inside an index: the rows are intact, so rebuilding the index repairs the file.
TEST_F(MaintenanceTest, RepairRebuildsADamagedIndex) {
    const auto file = File("indexed.ABS");
    {
        Database db;
        Must(db.Create(file));
        // One transaction creates the table and an index on name and inserts 300 keys, so each key
        // is stored twice.
        std::string sql = "BEGIN; CREATE TABLE t (name TEXT); CREATE INDEX t_name ON t (name);";
        for (int i = 100; i < 400; ++i) {
            sql += "INSERT INTO t VALUES ('entry-" + std::to_string(i) + "');";
        }
        Must(db.Execute(sql + "COMMIT;"));
    }
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Change one of the two copies of a key (one in the table, one in the index): the index no longer
    // matches its rows, while every page stays well formed.
    const std::size_t last = bytes.rfind("entry-250");
    ASSERT_NE(last, std::string::npos);
    ASSERT_NE(bytes.find("entry-250"), last);
    bytes[last + 8] = '9';
    // Rewriting the full contents with trunc keeps the file at the same size.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    Database damaged;
    Must(damaged.Open(file));
    const Status check = damaged.CheckIntegrity();
    EXPECT_FALSE(check.ok());
    EXPECT_NE(check.Message().find("is damaged"), std::string::npos) << check.Message();
    damaged.Close();

    // Repair rebuilds the index from the rows, after which the integrity check passes.
    Must(RepairDatabaseFile(file));
    Database repaired;
    Must(repaired.Open(file));
    Must(repaired.CheckIntegrity());
}

TEST_F(MaintenanceTest, RepairReportsAFileItCannotMend) {
    FillArticles(4);
    const auto file = File(kMainFile);
    {
        // Pages 2 and 3, the first tables' roots; the header page stays, so the file still opens.
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(4096);
        const std::string garbage(8192, '\x5A');
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    EXPECT_FALSE(RepairDatabaseFile(file).ok());
    // With {} the set includes the damaged main file, so repairing the set fails as well.
    EXPECT_FALSE(RepairDatabaseFiles(temp_.Path(), {}).ok());
    // Only the files chosen are touched: the damaged main file is not among them.
    Must(RepairDatabaseFiles(temp_.Path(), {.main = false, .bookmarks = true, .templates = true}));

    std::ofstream(File("notadb.ABS")) << "plain text";
    // A text file and a missing file are both reported as failures.
    EXPECT_FALSE(RepairDatabaseFile(File("notadb.ABS")).ok());
    EXPECT_FALSE(RepairDatabaseFile(File("missing.ABS")).ok());
}

TEST_F(MaintenanceTest, BackupWritesTheDatabasesIntoANewFolder) {
    FillArticles(10);
    std::filesystem::copy_file(File(kMainFile), File(kTemplatesFile));  // any valid database will do
    const auto folder =
        File("backups") / BackupFolderName(local_days{2010y / April / 5d} + 9h + 5min + 3s, EnglishCalendarNames());
    std::filesystem::create_directory(File("backups"));
    // Each backed-up file must open and pass the integrity check, and the main copy must hold the
    // same rows as the original.
    Must(BackupDatabaseFiles(temp_.Path(), folder));
    for (std::string_view name : {kMainFile, kBookmarksFile, kTemplatesFile}) {
        Database copy;
        Must(copy.Open(folder / name));
        Must(copy.CheckIntegrity());
    }
    EXPECT_EQ(Titles(folder / std::string(kMainFile)), Titles(File(kMainFile)));
    EXPECT_EQ(folder.filename(), "Monday-05-April-2010-9-5-3");

    // A second backup in the same second replaces the copies; a location that does not exist fails.
    Must(BackupDatabaseFiles(temp_.Path(), folder));
    EXPECT_FALSE(BackupDatabaseFiles(temp_.Path(), File("nowhere") / "sub").ok());

    // Before the template update there is no template copy to back up.
    std::filesystem::remove(File(kTemplatesFile));
    const auto second = File("backups") / "second";
    Must(BackupDatabaseFiles(temp_.Path(), second));
    // Only the template file is skipped; the main file is still copied.
    EXPECT_FALSE(std::filesystem::exists(second / std::string(kTemplatesFile)));
    EXPECT_TRUE(std::filesystem::exists(second / std::string(kMainFile)));
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Ways a database file gets damaged beyond what Repair mends.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;
};

std::vector<Damage> Damages() {
    return {
        {"truncated",
         [](const std::filesystem::path& file) {
             // Cuts the file down to half its size plus 100 bytes.
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 + 100);
         }},
        {"pages overwritten",
         [](const std::filesystem::path& file) {
             std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(4096);
             const std::string garbage(8192, '\x5A');
             out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
         }},
        {"not a database",
         [](const std::filesystem::path& file) {
             // Replaces the whole file with 5000 bytes of text.
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
         }},
    };
}

TEST_F(MaintenanceTest, BackupCopiesADamagedFileAsItIsAndNamesIt) {
    FillArticles(40);
    const std::filesystem::path original = File("original.ABS");
    std::filesystem::copy_file(File(kMainFile), original);
    // Each kind of damage is applied to a fresh copy of the filled main file and backed up into
    // its own folder. The backup still succeeds, copies the damaged file byte for byte and lists
    // it in damaged, and the bookmarks copy still passes its check.
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        std::filesystem::copy_file(original, File(kMainFile), std::filesystem::copy_options::overwrite_existing);
        damage.apply(File(kMainFile));
        const auto folder = File("backups") / damage.name;
        std::filesystem::create_directories(File("backups"));
        std::vector<DamagedFile> damaged;
        const Status backup = BackupDatabaseFiles(temp_.Path(), folder, &damaged);
        ASSERT_TRUE(backup.ok()) << backup.Message();
        ASSERT_EQ(damaged.size(), 1U);
        EXPECT_EQ(damaged[0].name, kMainFile);
        EXPECT_FALSE(damaged[0].reason.empty());
        // The reason leaves out kRepairAdvice, because repair cannot mend these files, as the
        // check below shows.
        EXPECT_EQ(damaged[0].reason.find(kRepairAdvice), std::string::npos) << damaged[0].reason;
        EXPECT_EQ(Bytes(folder / std::string(kMainFile)), Bytes(File(kMainFile)));  // as it is
        Database bookmarks;
        Must(bookmarks.Open(folder / std::string(kBookmarksFile)));
        Must(bookmarks.CheckIntegrity());

        // Repair cannot mend it either, and says what to do instead of sending the writer to itself.
        const Status repair = RepairDatabaseFile(File(kMainFile));
        EXPECT_FALSE(repair.ok());
        EXPECT_EQ(repair.Message().find(kRepairAdvice), std::string::npos) << repair.Message();
        EXPECT_NE(repair.Message().find("from your latest backup folder"), std::string::npos) << repair.Message();
    }
}

TEST_F(MaintenanceTest, AnInterruptedBackupLeavesNoDatedFolder) {
    std::filesystem::create_directories(File("backups"));
    // A file that cannot be read or copied stops the backup after the first two were copied.
    std::filesystem::create_directory(File(kTemplatesFile));
    const auto folder = File("backups") / "Monday-05-April-2010-9-5-3";
    EXPECT_FALSE(BackupDatabaseFiles(temp_.Path(), folder).ok());
    // Neither the dated folder nor any temporary folder remains after the failure.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::is_empty(File("backups")));
}

TEST_F(MaintenanceTest, TheNextBackupRemovesWhatAKilledOneLeft) {
    const auto backups = File("backups");
    std::filesystem::create_directories(backups /
                                        ("Sunday-04-April-2010-8-0-0" + std::string(kUnfinishedBackupSuffix)));
    std::ofstream(backups / ("Sunday-04-April-2010-8-0-0" + std::string(kUnfinishedBackupSuffix)) /
                  "MainQuarto.ABS.part")
        << "half";
    std::filesystem::create_directories(backups / "Saturday-03-April-2010-7-0-0");  // a finished backup
    std::ofstream(backups / "notes.unfinished") << "the writer's own file";
    // Only the folder named with kUnfinishedBackupSuffix is removed. The finished backup and the
    // plain file notes.unfinished stay, next to the new backup.
    Must(BackupDatabaseFiles(temp_.Path(), backups / "Monday-05-April-2010-9-5-3"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(backups)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Monday-05-April-2010-9-5-3", "Saturday-03-April-2010-7-0-0",
                                              "notes.unfinished"}));
}

}  // namespace
}  // namespace scribwell
