#pragma once
// Progress texts, done/total counts and cancellation of a long research command. The command blocks
// its thread (the desktop program runs it off the UI thread); progress arrives on that thread, and
// Cancel may be called from any thread, the command stopping at its next step (a transfer in flight
// stops too, through CancelFlag).

#include <atomic>
#include <functional>
#include <string_view>
#include <utility>

namespace scribwell {

class RunControl {
public:
    using Progress = std::function<void(std::string_view)>;
    using Count = std::function<void(int done, int total)>;

    explicit RunControl(Progress progress = {}) : progress_(std::move(progress)) {}
    void Cancel() { cancelled_ = true; }
    // Clears a past Cancel before the next run. Whoever starts the run calls it before the run's
    // thread begins, so a Cancel that arrives before the run's first step is not lost.
    void Reset() { cancelled_ = false; }
    void SetProgress(Progress progress) { progress_ = std::move(progress); }
    void SetCount(Count count) { count_ = std::move(count); }
    // For a transfer to poll while it runs.
    const std::atomic<bool>* CancelFlag() const { return &cancelled_; }

protected:
    // Called as a run begins. An object runs one command at a time and may run it again after a
    // Reset; a Cancel that came before the run began stops it at its first step.
    void Start() const {}
    bool Cancelled() const { return cancelled_; }
    // An empty text clears the progress label.
    void Show(std::string_view text) const {
        if (progress_) {
            progress_(text);
        }
    }
    void ShowCount(int done, int total) const {
        if (count_) {
            count_(done, total);
        }
    }

private:
    Progress progress_;
    Count count_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace scribwell
