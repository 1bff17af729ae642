/*
 * Checks Status, Result and the two macros built on them. A Status is Ok or a failure carrying a
 * code, a message and an engine result code; a Result holds either a value or a failing Status.
 * SCRIBWELL_TRY returns the first failure from the enclosing function, and
 * SCRIBWELL_ASSIGN_OR_RETURN binds the value or returns the failure as the enclosing function's
 * own Result type.
 */
#include "base/status.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scribwell {
namespace {

TEST(Status, CarriesCodeMessageAndEngineCode) {
    struct Case {
        Status status;
        bool ok;
        StatusCode code;
        std::string message;
        int sqliteCode;
    };
    // Fail never yields success: an empty message still fails and a kOk code becomes kFailed; the
    // engine code stays 0 except with FromSqlite, which files the failure under kDatabase.
    const Case cases[] = {
        {Status::Ok(), true, StatusCode::kOk, "", 0},
        {Status::Fail("Cannot open file a.txt"), false, StatusCode::kFailed, "Cannot open file a.txt", 0},
        // An empty message is still a failure.
        {Status::Fail(""), false, StatusCode::kFailed, "", 0},
        {Status::Fail(StatusCode::kCancelled, "Stopped"), false, StatusCode::kCancelled, "Stopped", 0},
        // An Ok code cannot make a failure look like success.
        {Status::Fail(StatusCode::kOk, "broken"), false, StatusCode::kFailed, "broken", 0},
        {Status::FromSqlite(2067, "UNIQUE constraint failed"), false, StatusCode::kDatabase, "UNIQUE constraint failed",
         2067},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.status.ok(), c.ok);
        EXPECT_EQ(static_cast<bool>(c.status), c.ok);
        EXPECT_EQ(c.status.Code(), c.code) << StatusCodeName(c.status.Code());
        EXPECT_EQ(c.status.Message(), c.message);
        EXPECT_EQ(c.status.SqliteCode(), c.sqliteCode);
    }
}

TEST(Result, HoldsAValueOrTheFailure) {
    // Result converts implicitly from a value or a Status, which lets the helpers below hand back
    // either with a plain return.
    const Result<int> value = 42;
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(value.value(), 42);
    EXPECT_TRUE(value.status().ok());

    const Result<int> failure = Status::Fail(StatusCode::kNotFound, "No such article");
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.status().Code(), StatusCode::kNotFound);
    EXPECT_EQ(failure.status().Message(), "No such article");
    EXPECT_EQ(failure.value_or(7), 7);

    // A Result built from an Ok status has no value to give, so it is a failure.
    const Result<std::string> empty = Status::Ok();
    EXPECT_FALSE(empty.ok());
    EXPECT_FALSE(empty.status().ok());
}

TEST(Result, MovesAValueThatCannotBeCopied) {
    Result<std::unique_ptr<std::string>> made = std::make_unique<std::string>("kept");
    ASSERT_TRUE(made.ok());
    // value() on an rvalue Result hands over the held object, so a move-only type can be taken
    // out.
    std::unique_ptr<std::string> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, "kept");
}

// Three steps; the one at failAt fails. Records the steps that ran.
Status RunSteps(int failAt, std::vector<int>& ran) {
    for (int step = 1; step <= 3; ++step) {
        // The lambda is called on the spot so the macro sees a Status; on failure the macro
        // returns from RunSteps at once, leaving later steps unrun.
        SCRIBWELL_TRY([&]() -> Status {
            ran.push_back(step);
            return step == failAt ? Status::Fail(StatusCode::kIo, "step " + std::to_string(step)) : Status::Ok();
        }());
    }
    return Status::Ok();
}

TEST(StatusTry, StopsAtTheFirstFailureAndReturnsIt) {
    std::vector<int> ran;
    const Status failed = RunSteps(2, ran);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(failed, Status::Fail(StatusCode::kIo, "step 2"));

    ran.clear();
    EXPECT_TRUE(RunSteps(0, ran).ok());
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

Result<int> ParseDigit(char c) {
    if (c < '0' || c > '9') {
        return Status::Fail(StatusCode::kRefused, std::string("not a digit: ") + c);
    }
    return c - '0';
}

// Adds two digits; passes on the first failure as a Result of another type.
Result<std::string> AddDigits(char a, char b) {
    // The variable is declared in the enclosing scope; a failure from ParseDigit's Result<int> is
    // returned as Result<std::string> with code and message unchanged.
    SCRIBWELL_ASSIGN_OR_RETURN(const int first, ParseDigit(a));
    SCRIBWELL_ASSIGN_OR_RETURN(const int second, ParseDigit(b));
    return std::to_string(first + second);
}

Status CheckDigit(char c) {
    // SCRIBWELL_TRY accepts a Result too: it returns the status on failure and discards the value
    // on success.
    SCRIBWELL_TRY(ParseDigit(c));
    return Status::Ok();
}

TEST(StatusTry, AssignsTheValueOrPassesTheFailureOn) {
    const Result<std::string> sum = AddDigits('4', '5');
    ASSERT_TRUE(sum.ok());
    EXPECT_EQ(sum.value(), "9");

    const Result<std::string> bad = AddDigits('4', 'x');
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.status(), Status::Fail(StatusCode::kRefused, "not a digit: x"));

    EXPECT_TRUE(CheckDigit('3').ok());
    EXPECT_EQ(CheckDigit('?').Message(), "not a digit: ?");
}

}  // namespace
}  // namespace scribwell
