#pragma once
// Progress texts and cancellation of a long research command. The command blocks its thread (the
// desktop program runs it off the UI thread); progress texts arrive on that thread, and Cancel may
// be called from any thread, the command stopping at its next step.

#include <atomic>
#include <functional>
#include <string_view>
#include <utility>

namespace scribwell {

class RunControl {
public:
    using Progress = std::function<void(std::string_view)>;

    explicit RunControl(Progress progress = {}) : progress_(std::move(progress)) {}
    void Cancel() { cancelled_ = true; }

protected:
    // Called as a run begins: an object runs one command at a time and may run it again.
    void Start() { cancelled_ = false; }
    bool Cancelled() const { return cancelled_; }
    // An empty text clears the progress label.
    void Show(std::string_view text) const {
        if (progress_) {
            progress_(text);
        }
    }

private:
    Progress progress_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace scribwell
