#pragma once
// Background work of the windows: one research job at a time (the jobs share working files), run on
// a pool thread. Progress texts and done/total counts reach the UI thread as signals, in the order
// the job sent them; Cancel asks the job's run control to stop. This is the only UI code that touches
// threads.

#include "research/run_control.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <functional>

namespace scribwell {

class JobRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JobRunner)

public:
    explicit JobRunner(QObject* parent = nullptr);
    ~JobRunner() override;

    bool Busy() const { return busy_; }

    // Runs work on a pool thread and then done on the UI thread. control (may be null) is the run
    // control of the engine object work drives: Cancel() cancels it. Gives false and runs nothing
    // while another job runs.
    bool Run(RunControl* control, std::function<void()> work, std::function<void()> done);
    void Cancel();

    // Callbacks for an engine's run control, callable from the job's thread: each queues a signal
    // to the UI thread.
    RunControl::Progress ProgressSink();
    RunControl::Count CountSink();

    // Blocks until the running job (if any) has finished; for shutdown and tests.
    void Wait();

Q_SIGNALS:
    void Progress(const QString& text);
    void Count(int done, int total);
    void BusyChanged(bool busy);

private:
    void Finished();

    QFutureWatcher<void> watcher_;
    RunControl* control_ = nullptr;
    std::function<void()> done_;
    bool busy_ = false;
};

}  // namespace scribwell
