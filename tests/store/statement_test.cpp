// Statements check every value they are given: a failed bind is reported with the engine's code and the
// statement does not run with a value missing.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "store/database.h"

namespace scribwell {
namespace {

using test::TempFolder;

// Each test gets a new database file in its own temporary folder, holding the two-column table t.
class StatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db_.Create(temp_ / "bind.db").ok());
        ASSERT_TRUE(db_.Execute("CREATE TABLE t (a INTEGER, b TEXT)").ok());
    }
    // Counts the rows in t through a separate statement. A failed step is reported with the
    // engine's message.
    std::int64_t Rows() {
        Statement count(db_, "SELECT count(*) FROM t");
        Status status = Status::Ok();
        EXPECT_TRUE(count.Step(&status)) << status.Message();
        return count.ColumnInteger(0);
    }
    TempFolder temp_;
    Database db_;
};

TEST_F(StatementTest, BindOutOfRangeFailsWithTheEngineCodeAndTheStatementDoesNotRun) {
    Statement insert(db_, "INSERT INTO t VALUES (?, ?)");
    ASSERT_TRUE(insert.Prepared().ok());
    EXPECT_TRUE(insert.Bind(1, std::int64_t{7}).ok());
    // The insert has only two parameters, so index 3 is out of range, and the engine's
    // SQLITE_RANGE comes back inside a kDatabase status.
    const Status bound = insert.Bind(3, std::string("three"));
    ASSERT_FALSE(bound.ok());
    EXPECT_EQ(bound.Code(), StatusCode::kDatabase);
    EXPECT_EQ(bound.SqliteCode(), SQLITE_RANGE);
    EXPECT_NE(bound.Message().find("parameter 3"), std::string::npos) << bound.Message();

    // A later good bind does not hide the failure, and the statement is not run.
    EXPECT_EQ(insert.Bind(2, std::string("two")), bound);
    EXPECT_EQ(insert.Run(), bound);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(StatementTest, ResetStartsAFreshRunAfterAFailedBind) {
    Statement insert(db_, "INSERT INTO t VALUES (?, ?)");
    // Parameters are numbered from 1, so index 0 fails.
    ASSERT_FALSE(insert.Bind(0, std::int64_t{1}).ok());
    ASSERT_TRUE(insert.Reset().ok());
    ASSERT_TRUE(insert.Bind(1, std::int64_t{1}).ok());
    ASSERT_TRUE(insert.Bind(2, std::string("one")).ok());
    ASSERT_TRUE(insert.Run().ok());
    // Reset clears the values of the last run: an unbound parameter is NULL.
    ASSERT_TRUE(insert.Reset().ok());
    ASSERT_TRUE(insert.Bind(1, std::int64_t{2}).ok());
    ASSERT_TRUE(insert.Run().ok());

    Statement rows(db_, "SELECT a, b FROM t ORDER BY a");
    Status status = Status::Ok();
    ASSERT_TRUE(rows.Step(&status));
    EXPECT_EQ(rows.ColumnText(1), "one");
    ASSERT_TRUE(rows.Step(&status));
    EXPECT_EQ(rows.ColumnInteger(0), 2);
    EXPECT_EQ(rows.Column(1), FieldValue());
    EXPECT_TRUE(status.ok());
}

// Table missing does not exist, so preparing fails with SQLITE_ERROR. That prepare status is then
// returned by every Bind and Run.
TEST_F(StatementTest, BindToAStatementThatWasNeverPreparedGivesThePrepareFailure) {
    Statement broken(db_, "INSERT INTO missing VALUES (?)");
    ASSERT_FALSE(broken.Prepared().ok());
    EXPECT_EQ(broken.Prepared().SqliteCode(), SQLITE_ERROR);
    const Status bound = broken.Bind(1, std::int64_t{1});
    EXPECT_EQ(bound, broken.Prepared());
    EXPECT_EQ(broken.Run(), broken.Prepared());
}

// The unique index makes the second insert of a=1 fail. Both Execute and a prepared statement
// report the extended code for a unique constraint rather than the plain constraint code.
TEST_F(StatementTest, EngineFailuresCarryTheExtendedCode) {
    ASSERT_TRUE(db_.Execute("CREATE UNIQUE INDEX one_a ON t (a)").ok());
    ASSERT_TRUE(db_.Execute("INSERT INTO t VALUES (1, 'x')").ok());
    const Status executed = db_.Execute("INSERT INTO t VALUES (1, 'y')");
    EXPECT_EQ(executed.SqliteCode(), SQLITE_CONSTRAINT_UNIQUE) << executed.Message();

    Statement insert(db_, "INSERT INTO t VALUES (?, 'z')");
    ASSERT_TRUE(insert.Bind(1, std::int64_t{1}).ok());
    const Status stepped = insert.Run();
    EXPECT_EQ(stepped.Code(), StatusCode::kDatabase);
    EXPECT_EQ(stepped.SqliteCode(), SQLITE_CONSTRAINT_UNIQUE) << stepped.Message();
    EXPECT_EQ(Rows(), 1);
}

}  // namespace
}  // namespace scribwell
