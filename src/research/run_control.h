#pragma once
// Progress texts, done/total counts and cancellation of a long research command. The command blocks
// its thread (the desktop program runs it off the UI thread); progress arrives on that thread, and
// Cancel may be called from any thread, the command stopping at its next step (a transfer in flight
// stops too, through CancelFlag).

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // The longest a whole run may take; its transfers stop at the deadline and the pages after it
    // are skipped.
    void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    std::chrono::steady_clock::time_point Deadline() const { return deadline_; }
    // What the last run had to leave out or cut short (pages cut or skipped, and why), one line
    // each, in the order they happened; also shown as progress. Read once the run has ended.
    const std::vector<std::string>& Notices() const { return notices_; }

    static constexpr std::chrono::milliseconds kDefaultTimeLimit{10 * 60 * 1000};

protected:
    // Called as a run begins. An object runs one command at a time and may run it again after a
    // Reset; a Cancel that came before the run began stops it at its first step.
    void Start() const {
        deadline_ = std::chrono::steady_clock::now() + timeLimit_;
        notices_.clear();
    }
    bool PastDeadline() const { return std::chrono::steady_clock::now() >= deadline_; }
    void Notice(std::string text) const {
        Show(text);
        notices_.push_back(std::move(text));
    }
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
    std::chrono::milliseconds timeLimit_ = kDefaultTimeLimit;
    // Written by the run's own thread only.
    mutable std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    mutable std::vector<std::string> notices_;
};

}  // namespace scribwell
