#include "store/maintenance.h"

#include "../support/temp_folder.h"
#include "store/schema.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <fstream>

namespace scribwell {
namespace {

using namespace std::chrono;
using test::TempFolder;

void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

TEST(BackupFolderName, DayMonthAndTimeWithoutLeadingZeros) {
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File("backup")), std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(std::filesystem::is_directory(target));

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
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    Database damaged;
    Must(damaged.Open(file));
    const Status check = damaged.CheckIntegrity();
    EXPECT_FALSE(check.ok());
    EXPECT_NE(check.Message().find("is damaged"), std::string::npos) << check.Message();
    damaged.Close();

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
    EXPECT_FALSE(RepairDatabaseFiles(temp_.Path(), {}).ok());
    // Only the files chosen are touched: the damaged main file is not among them.
    Must(RepairDatabaseFiles(temp_.Path(), {.main = false, .bookmarks = true, .templates = true}));

    std::ofstream(File("notadb.ABS")) << "plain text";
    EXPECT_FALSE(RepairDatabaseFile(File("notadb.ABS")).ok());
    EXPECT_FALSE(RepairDatabaseFile(File("missing.ABS")).ok());
}

TEST_F(MaintenanceTest, BackupWritesTheDatabasesIntoANewFolder) {
    FillArticles(10);
    std::filesystem::copy_file(File(kMainFile), File(kTemplatesFile));  // any valid database will do
    const auto folder =
        File("backups") / BackupFolderName(local_days{2010y / April / 5d} + 9h + 5min + 3s, EnglishCalendarNames());
    std::filesystem::create_directory(File("backups"));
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
    EXPECT_FALSE(std::filesystem::exists(second / std::string(kTemplatesFile)));
    EXPECT_TRUE(std::filesystem::exists(second / std::string(kMainFile)));
}

}  // namespace
}  // namespace scribwell
