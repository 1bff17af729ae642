// The job runner: progress arrives on the UI thread in the order it was sent, before the job's
// completion; one job at a time; Cancel reaches the job's run control.
#include "ui/job_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "loopback_server.h"
#include "research/download.h"

namespace scribwell::test {
namespace {

// A run control whose job sends numbered progress lines until it is cancelled or has sent them all.
class CountingJob final : public RunControl {
public:
    using RunControl::RunControl;
    void Run(int lines, bool untilCancelled) {
        Start();
        for (int i = 0; untilCancelled || i < lines; ++i) {
            if (Cancelled()) return;
            if (i < lines) {
                Show(std::to_string(i));
                ShowCount(i + 1, lines);
            } else {
                QThread::msleep(5);
            }
        }
    }
};

bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(JobRunnerTest, ProgressArrivesInOrderBeforeTheJobEnds) {
    JobRunner runner;
    CountingJob job(runner.ProgressSink());
    job.SetCount(runner.CountSink());
    QStringList texts;
    std::vector<std::pair<int, int>> counts;
    int doneAt = -1;
    QObject::connect(&runner, &JobRunner::Progress, &runner, [&](const QString& text) { texts << text; });
    QObject::connect(&runner, &JobRunner::Count, &runner,
                     [&](int done, int total) { counts.emplace_back(done, total); });
    ASSERT_TRUE(runner.Run(
        &job, [&] { job.Run(200, false); }, [&] { doneAt = static_cast<int>(texts.size()); }));
    ASSERT_TRUE(WaitUntil([&] { return !runner.Busy(); }));
    ASSERT_EQ(texts.size(), 200);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(texts[i], QString::number(i));
    ASSERT_EQ(counts.size(), 200U);
    EXPECT_EQ(counts.back(), std::make_pair(200, 200));
    EXPECT_EQ(doneAt, 200);
}

TEST(JobRunnerTest, RefusesASecondJobAndCancelsTheRunningOne) {
    JobRunner runner;
    CountingJob job;
    bool done = false;
    ASSERT_TRUE(runner.Run(
        &job, [&] { job.Run(0, true); }, [&] { done = true; }));
    EXPECT_TRUE(runner.Busy());
    bool secondRan = false;
    EXPECT_FALSE(runner.Run(nullptr, [&] { secondRan = true; }, {}));
    runner.Cancel();
    ASSERT_TRUE(WaitUntil([&] { return done; }, 2000));
    EXPECT_FALSE(runner.Busy());
    EXPECT_FALSE(secondRan);
}

// A job that downloads one page through its run control's cancel flag.
class DownloadJob final : public RunControl {
public:
    DownloadResult Run(const std::string& url) {
        Start();
        DownloadRequest request{url, {}, CancelFlag(), Deadline()};
        request.limits.lowSpeedBytes = 1;
        return DownloadUrlToText(request);
    }
};

TEST(JobRunnerTest, CancelStopsATransferThatNeverEnds) {
    LoopbackServer server;
    server.Trickle("/endless", "<html><body>", std::chrono::milliseconds(20));
    JobRunner runner;
    DownloadJob job;
    DownloadResult result;
    bool done = false;
    ASSERT_TRUE(runner.Run(
        &job, [&] { result = job.Run(server.Url("/endless")); }, [&] { done = true; }));
    QThread::msleep(300);  // the transfer is under way
    ASSERT_TRUE(runner.Busy());
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    runner.Cancel();
    ASSERT_TRUE(WaitUntil([&] { return done; }, 10'000));
    EXPECT_LT(sinceCancel.elapsed(), 1500);  // within a second, with room for a loaded machine
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.body.rfind("<html><body>", 0), 0U);
}

}  // namespace
}  // namespace scribwell::test
