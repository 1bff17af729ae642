// Storage failures the user can act on name the file and say what to do.
#include "store/database.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../support/temp_folder.h"

namespace scribwell {
namespace {

using test::TempFolder;

// Inserts rows of 2000 random bytes one at a time and returns the first failing status unchanged,
// so the caller sees the exact error that stopped it.
Status InsertRows(Database& db, int rows) {
    for (int i = 0; i < rows; ++i) {
        if (Status s = db.Execute("INSERT INTO t VALUES (randomblob(2000))"); !s) {
            return s;
        }
    }
    return Status::Ok();
}

TEST(DatabaseMessages, FullDiskSaysTheChangeWasNotSaved) {
    TempFolder temp;
    Database db;
    ASSERT_TRUE(db.Create(temp / "full.db").ok());
    ASSERT_TRUE(db.Execute("CREATE TABLE t (b BLOB)").ok());
    ASSERT_TRUE(db.Execute("PRAGMA max_page_count = 8").ok());  // a disk that fills up at once
    const Status status = InsertRows(db, 20);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.Message(), "The disk holding database file '" + (temp / "full.db").string() +
                                    "' is full (database or disk is full): the change was not saved. Free some "
                                    "space and save again.");
    // The low byte of an SQLite extended result code is its primary code, so this matches
    // SQLITE_FULL whichever extended code is reported.
    EXPECT_EQ(status.SqliteCode() & 0xFF, SQLITE_FULL);
}

TEST(DatabaseMessages, DamagedFileNamesItAndSuggestsRepair) {
    TempFolder temp;
    const auto file = temp / "damaged.db";
    {
        Database db;
        ASSERT_TRUE(db.Create(file).ok());
        ASSERT_TRUE(db.Execute("CREATE TABLE t (b BLOB)").ok());
        ASSERT_TRUE(InsertRows(db, 20).ok());
    }
    {
        // Overwrite the table's pages past the first (the schema stays readable).
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        // The write starts 16 bytes into the second 4096-byte block and covers the next three
        // blocks.
        bytes.seekp(4096 + 16);
        const std::string junk(4096 * 3, '\x5A');
        bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    Database db;
    ASSERT_TRUE(db.Open(file).ok());
    Statement count(db, "SELECT count(*), sum(length(b)) FROM t");
    Status status = Status::Ok();
    // Steps until the statement ends or fails. A failure is stored in status, which the message
    // checks below read.
    while (count.Step(&status)) {
    }
    ASSERT_FALSE(status.ok());
    const std::string message = status.Message();
    EXPECT_EQ(message.rfind("Database file '" + file.string() + "' is damaged (", 0), 0U) << message;
    EXPECT_TRUE(message.ends_with("). Use Backup & Repair Database to repair it.")) << message;
}

}  // namespace
}  // namespace scribwell
