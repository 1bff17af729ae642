#pragma once
// The outcome of an operation of the core: success, or a code and the message to show the user.
// Result<T> is a value or the Status that explains why there is none.

#include <cassert>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace scribwell {

// What kind of failure a Status reports. The message is what the user sees; the code is for callers that
// act differently on different failures.
enum class StatusCode {
    kOk,
    kFailed,     // any failure without a more precise code
    kRefused,    // the input does not allow the operation (an empty list, a missing phrase ...)
    kNotFound,   // a file, folder, record or item that is not there
    kIo,         // a file or folder that cannot be read or written
    kDatabase,   // the database engine failed; SqliteCode() tells how
    kNetwork,    // a download or search that failed
    kCancelled,  // the user stopped the work
};

// The name of a code, for logs and test output ("ok", "failed", ...).
constexpr const char* StatusCodeName(StatusCode code) {
    switch (code) {
        case StatusCode::kOk:
            return "ok";
        case StatusCode::kFailed:
            return "failed";
        case StatusCode::kRefused:
            return "refused";
        case StatusCode::kNotFound:
            return "not found";
        case StatusCode::kIo:
            return "i/o";
        case StatusCode::kDatabase:
            return "database";
        case StatusCode::kNetwork:
            return "network";
        case StatusCode::kCancelled:
            return "cancelled";
    }
    return "unknown";
}

class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    // A failure with the given message; the code is kFailed unless given.
    static Status Fail(std::string message) { return Status(StatusCode::kFailed, std::move(message), 0); }
    // An Ok code cannot carry a failure: it is taken as kFailed.
    static Status Fail(StatusCode code, std::string message) {
        return Status(code == StatusCode::kOk ? StatusCode::kFailed : code, std::move(message), 0);
    }
    // A failure of the database engine: its result code (extended codes kept) and the message to show.
    static Status FromSqlite(int sqliteCode, std::string message) {
        return Status(StatusCode::kDatabase, std::move(message), sqliteCode);
    }

    bool ok() const { return code_ == StatusCode::kOk; }
    explicit operator bool() const { return ok(); }
    StatusCode Code() const { return code_; }
    // The database engine's result code for a kDatabase failure; 0 otherwise.
    int SqliteCode() const { return sqliteCode_; }
    // The message of a failure; empty on success.
    const std::string& Message() const { return message_; }

    bool operator==(const Status&) const = default;

private:
    Status() = default;
    Status(StatusCode code, std::string message, int sqliteCode)
        : code_(code), message_(std::move(message)), sqliteCode_(sqliteCode) {}

    StatusCode code_ = StatusCode::kOk;
    std::string message_;
    int sqliteCode_ = 0;
};

// A value, or the failure that left none. Built from a value (success) or from a failed Status.
template <typename T>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<std::remove_cvref_t<T>, Status>, "a Result holds a value, not a Status");

public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit, so a function can return its value
    // A Result without a value must say why: an Ok status given here is taken as a failure.
    Result(Status status) : status_(std::move(status)) {  // NOLINT: implicit, so a failure can be returned
        if (status_.ok()) {
            status_ = Status::Fail("No value");
        }
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Ok when there is a value, else the failure.
    const Status& status() const { return status_; }

    // The value; only to be called when ok().
    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T& value() & {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    // The value, or the fallback when there is none.
    T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(*value_) : std::move(fallback); }

private:
    std::optional<T> value_;
    Status status_ = Status::Ok();
};

// A Result equals a value when it holds one equal to it; a failure equals no value.
template <typename T, typename U>
requires(!std::is_same_v<U, Status> && !std::is_same_v<U, Result<T>> &&
         requires(const T& held, const U& other) { held == other; }) bool
operator==(const Result<T>& result, const U& other) {
    return result.ok() && result.value() == other;
}

namespace status_internal {
inline const Status& ToStatus(const Status& status) { return status; }
template <typename T>
const Status& ToStatus(const Result<T>& result) {
    return result.status();
}
}  // namespace status_internal

#define SCRIBWELL_STATUS_CONCAT_INNER(a, b) a##b
#define SCRIBWELL_STATUS_CONCAT(a, b) SCRIBWELL_STATUS_CONCAT_INNER(a, b)

// Returns the failure from the enclosing function when a step (a Status or a Result) fails.
#define SCRIBWELL_TRY(expr)                                    \
    do {                                                       \
        if (const auto& s_ = (expr); !s_) {                    \
            return ::scribwell::status_internal::ToStatus(s_); \
        }                                                      \
    } while (false)

// Declares or assigns lhs from a Result's value, or returns its failure from the enclosing function:
//   SCRIBWELL_ASSIGN_OR_RETURN(std::string text, ReadTextFile(path));
#define SCRIBWELL_ASSIGN_OR_RETURN(lhs, expr)                       \
    auto SCRIBWELL_STATUS_CONCAT(result_, __LINE__) = (expr);       \
    if (!SCRIBWELL_STATUS_CONCAT(result_, __LINE__)) {              \
        return SCRIBWELL_STATUS_CONCAT(result_, __LINE__).status(); \
    }                                                               \
    lhs = std::move(SCRIBWELL_STATUS_CONCAT(result_, __LINE__)).value()

}  // namespace scribwell
