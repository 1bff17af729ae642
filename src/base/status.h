#pragma once
// The outcome of a storage operation: success, or the message to show the user.

#include <optional>
#include <string>
#include <utility>

namespace scribwell {

class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !message_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The message of a failure; empty on success.
    const std::string& Message() const {
        static const std::string kNone;
        return message_ ? *message_ : kNone;
    }

private:
    Status() = default;
    explicit Status(std::string message) : message_(std::move(message)) {}
    std::optional<std::string> message_;
};

// Returns from the enclosing function when a step fails.
#define SCRIBWELL_TRY(expr)                         \
    do {                                            \
        if (::scribwell::Status s_ = (expr); !s_) { \
            return s_;                              \
        }                                           \
    } while (false)

}  // namespace scribwell
