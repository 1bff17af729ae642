// A writer killed at random moments never loses a stored row nor breaks the file.
//
// A child process posts articles (and edits the one before) in a loop; after each post returns it
// reports the row through a pipe. The parent kills it at a random moment, then checks that the database
// opens, passes its integrity check and holds every reported row whole.

#include "../support/temp_folder.h"
#include "store/schema.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <map>
#include <random>

namespace scribwell {
namespace {

using test::TempFolder;

// The text of an article: long enough that one post spans several pages of the file.
std::string Body(std::int64_t number, int version) {
    const std::string line = "article " + std::to_string(number) + " version " + std::to_string(version) + "\r\n";
    std::string body;
    while (body.size() < 9000) {
        body += line;
    }
    return body;
}

void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _exit(3);
    }
}

// The child: posts forever, reporting "I <rowid> <n>" after an insert of article n and "E <rowid> <version>"
// after an edit returned success.
[[noreturn]] void Writer(const std::filesystem::path& file, int fd) {
    Database db;
    if (!db.Open(file)) {
        _exit(2);
    }
    Table articles(db, WebContentDef());
    if (!articles.Open()) {
        _exit(2);
    }
    for (std::int64_t n = 0;; ++n) {
        if (!articles.Insert() || !articles.SetInteger("ProjectID", 1) ||
            !articles.SetText("Title", "title " + std::to_string(n)) || !articles.SetText("WYSIWYG", Body(n, 0)) ||
            !articles.Post()) {
            _exit(4);
        }
        const std::int64_t row = *articles.RowId();
        Report(fd, "I " + std::to_string(row) + " " + std::to_string(n));
        if (!articles.UpdateRow(row, {{"WYSIWYG", Body(n, 1)}})) {
            _exit(4);
        }
        Report(fd, "E " + std::to_string(row) + " 1");
    }
}

struct Reported {
    std::map<std::int64_t, std::int64_t> numbers;  // rowid -> article number
    std::map<std::int64_t, int> versions;          // rowid -> last version reported stored
};

Reported ReadReports(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    Reported reported;
    std::size_t start = 0;
    // Only whole lines count: the child may die in the middle of writing one.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        char kind = 0;
        long long row = 0;
        long long value = 0;
        if (std::sscanf(text.c_str() + start, "%c %lld %lld", &kind, &row, &value) == 3) {
            if (kind == 'I') {
                reported.numbers[row] = value;
                reported.versions[row] = 0;
            } else {
                reported.versions[row] = static_cast<int>(value);
            }
        }
    }
    return reported;
}

void CheckStored(const std::filesystem::path& file, const Reported& reported, std::size_t& stored) {
    Database db;
    ASSERT_TRUE(db.Open(file).ok());
    ASSERT_TRUE(db.CheckIntegrity().ok());
    Table articles(db, WebContentDef());
    ASSERT_TRUE(articles.Open().ok());
    stored = articles.Count();
    ASSERT_GE(stored, reported.numbers.size());
    for (const auto& [row, number] : reported.numbers) {
        ASSERT_TRUE(articles.Locate(row).ok()) << "row " << row << " was reported stored but is missing";
        EXPECT_EQ(articles.Text("Title"), "title " + std::to_string(number));
        const std::string body = articles.Text("WYSIWYG");
        // An edit whose post was under way may or may not be there, but the text is one version, whole.
        const int version = reported.versions.at(row);
        EXPECT_TRUE(body == Body(number, version) || (version == 0 && body == Body(number, 1))) << "row " << row;
    }
}

TEST(CrashTest, KilledWriterNeverLosesAStoredRow) {
    TempFolder temp;
    ASSERT_TRUE(InstallEmptyDatabases(temp.Path()).ok());
    const auto file = temp.Path() / std::string(kMainFile);
    std::mt19937 random(20261214);
    std::size_t stored = 0;
    std::size_t reportedTotal = 0;
    constexpr int kRuns = 40;
    for (int run = 0; run < kRuns; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file, fds[1]);
        }
        close(fds[1]);
        // Between 2 and 100 ms: sometimes before the first post, mostly in the middle of one.
        usleep(2000 + static_cast<useconds_t>(random() % 100000));
        kill(child, SIGKILL);
        int waitStatus = 0;
        waitpid(child, &waitStatus, 0);
        ASSERT_TRUE(WIFSIGNALED(waitStatus)) << "the writer stopped by itself with " << WEXITSTATUS(waitStatus);
        const Reported reported = ReadReports(fds[0]);
        close(fds[0]);
        std::size_t count = 0;
        CheckStored(file, reported, count);
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_GE(count, stored + reported.numbers.size()) << "run " << run;
        stored = count;
        reportedTotal += reported.numbers.size();
    }
    // The test means something only when the writer got rows stored between the kills.
    // (About one row per run on a disk that syncs each commit in ~10 ms.)
    EXPECT_GE(reportedTotal, static_cast<std::size_t>(kRuns / 4));
}

}  // namespace
}  // namespace scribwell
