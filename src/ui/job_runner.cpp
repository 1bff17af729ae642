/*
 * Runs one job at a time on a Qt Concurrent pool thread and watches it with a QFutureWatcher,
 * whose finished signal calls Finished on the UI thread. Run records the run control and the done
 * callback and raises BusyChanged. Finished clears that state before it calls done and then lowers
 * BusyChanged.
 */
#include "job_runner.h"

#include "qt_text.h"

#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

#include <string>
#include <utility>

namespace scribwell {

JobRunner::JobRunner(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<void>::finished, this, &JobRunner::Finished);
}

JobRunner::~JobRunner() {
    // Cancel comes before Wait, so a job that checks its run control can stop early instead of
    // running to its end while the destructor blocks.
    Cancel();
    Wait();
}

bool JobRunner::Run(RunControl* control, std::function<void()> work, std::function<void()> done) {
    if (busy_) return false;
    busy_ = true;
    control_ = control;
    if (control_ != nullptr) control_->Reset();
    done_ = std::move(done);
    Q_EMIT BusyChanged(true);
    watcher_.setFuture(QtConcurrent::run(std::move(work)));
    return true;
}

void JobRunner::Cancel() {
    if (busy_ && control_ != nullptr) control_->Cancel();
}

void JobRunner::Wait() { watcher_.waitForFinished(); }

// The runner outlives every job (its destructor waits), and queued calls to it arrive in the order
// they were posted, before the watcher's own finished signal.
RunControl::Progress JobRunner::ProgressSink() {
    return [this](std::string_view text) {
        QMetaObject::invokeMethod(
            this, [this, line = ToQt(text)] { Q_EMIT Progress(line); }, Qt::QueuedConnection);
    };
}

RunControl::Count JobRunner::CountSink() {
    return [this](int done, int total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { Q_EMIT Count(done, total); }, Qt::QueuedConnection);
    };
}

void JobRunner::Finished() {
    // The callback is moved out and all state is cleared before it runs, so done can start a new
    // Run itself without being refused as busy.
    auto done = std::move(done_);
    done_ = nullptr;
    control_ = nullptr;
    busy_ = false;
    if (done) done();
    Q_EMIT BusyChanged(false);
}

}  // namespace scribwell
