/*
 * Tests ThemeChecker, which downloads the URLs of numbered batches from a loopback server and
 * measures each page against theme words and phrases. It writes one HTML report, named after the
 * batches' title, into the work folder. The fixture serves fruit pages and builds a request whose
 * theme words include a blank. Results are checked against an expected page, the progress lines
 * and the notices. Other tests cover error-status pages, empty batches, titles that cannot name a
 * file, an unwritable folder, and cancelling from the progress callback.
 */
#include "competitors/theme_checker.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "fixture.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

class ThemeCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { test::ServeFruitPages(server); }

    ThemeCheckerRequest Request() const {
        ThemeCheckerRequest request;
        request.batches.title = "Fruit";
        // The blank entry is dropped; the result's themeWords keep only the other two.
        request.themeWords = {"apple", "", "apples"};
        request.themePhrases = {"apple pie", "baked apples"};
        request.workFolder = work.Path();
        request.decimalSeparator = '.';
        return request;
    }

    test::LoopbackServer server;
    test::TempFolder work;
};

TEST_F(ThemeCheckerTest, ReportOverBatchesByHand) {
    auto request = Request();
    auto& batches = request.batches.batches;
    // Blank positions and blank or whitespace-only URLs are removed before downloading, leaving
    // batch 1 with two pages at positions 1 and 5.
    batches[0] = {{"1", "", "5"}, {server.Url("/a"), "", "  ", server.Url("/b")}};
    // The second URL cannot be fetched, which yields the 'Page #2 skipped' line after its download
    // line.
    batches[1] = {{"301", "302"}, {server.Url("/a"), test::FailingUrl()}};
    batches[3] = {{"601"}, {test::FailingUrl()}};
    // Holds only blank URLs, so this batch, like the untouched third, gives no progress lines.
    batches[4] = {{"701"}, {"", " "}};
    // A keyword spider run leaves 0.html in the same folder; no batch may read it.
    EXPECT_TRUE(WriteLines(work / "0.html", {"apple apple apple"}).ok());

    Lines progress;
    ThemeChecker checker([&progress](std::string_view text) { progress.emplace_back(text); });
    const auto result = checker.Run(request);
    ASSERT_TRUE(result.Ok()) << result.status.Message();

    // The report is named after the title and placed in the work folder.
    EXPECT_EQ(result.reportFile, work / "Fruit-theme-report.html");
    EXPECT_EQ(ReadFileBytes(result.reportFile), test::ExpectedPage("theme_checker_report.html", server.Host()));
    EXPECT_EQ(result.batches.batches[0].urls, (Lines{server.Url("/a"), server.Url("/b")}));
    EXPECT_EQ(result.batches.batches[0].positions, (Lines{"1", "5"}));
    EXPECT_TRUE(result.batches.batches[4].urls.empty());
    EXPECT_EQ(result.themeWords, (Lines{"apple", "apples"}));
    // Batch 4 deleted 1.html and could not fetch its page; batch 2 wrote links.txt last.
    EXPECT_FALSE(std::filesystem::exists(work / "1.html"));
    // links.txt keeps the URLs as given, the failing one included.
    EXPECT_EQ(ReadLines(work / "links.txt"), batches[1].urls);

    // Batches are numbered from 1 in the text. Only batch 1 has a single space before 'Web', and
    // 'Analyzing' restarts at #1 in each batch.
    const Lines expectedProgress{"Downloading Batch 1, Web Pages #1",
                                 "Downloading Batch 1, Web Pages #2",
                                 "Analyzing webpage #1",
                                 "Analyzing webpage #2",
                                 "Downloading Batch 2,  Web Pages #1",
                                 "Downloading Batch 2,  Web Pages #2",
                                 "Analyzing webpage #1",
                                 "Analyzing webpage #2",
                                 "Downloading Batch 4,  Web Pages #1",
                                 "Analyzing webpage #1",
                                 ""};
    // The pages that could not be had are named in the progress after their download line.
    ASSERT_EQ(progress.size(), expectedProgress.size() + 2);
    EXPECT_EQ(progress[6].rfind("Page #2 skipped (", 0), 0U) << progress[6];
    EXPECT_TRUE(progress[6].ends_with("): " + batches[1].urls[1])) << progress[6];
    EXPECT_EQ(progress[10].rfind("Page #1 skipped (", 0), 0U) << progress[10];
    EXPECT_EQ(checker.Notices(), (Lines{progress[6], progress[10]}));
    // Erases the later entry first, so index 6 still points at the first notice.
    progress.erase(progress.begin() + 10);
    progress.erase(progress.begin() + 6);
    EXPECT_EQ(progress, expectedProgress);
}

TEST_F(ThemeCheckerTest, PagesThatAnswerAnErrorStatusAreNamedAtTheEnd) {
    server.Page("/gone", "<html><body><p>apple gone</p></body></html>", 404);
    server.Page("/broken", "<html><body><p>apple broken</p></body></html>", 500);
    auto request = Request();
    request.batches.batches[0] = {{"1", "2"}, {server.Url("/gone"), server.Url("/a")}};
    request.batches.batches[2] = {{"601"}, {server.Url("/broken")}};
    Lines progress;
    ThemeChecker checker([&progress](std::string_view text) { progress.emplace_back(text); });
    const auto result = checker.Run(request);
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    // Each notice numbers the batch and the page from 1, then gives the status and the URL.
    const Lines named{"Batch 1, page #1 answered the error status 404: " + server.Url("/gone"),
                      "Batch 3, page #1 answered the error status 500: " + server.Url("/broken")};
    EXPECT_EQ(checker.Notices(), named);
    ASSERT_FALSE(progress.empty());
    // The last progress line counts these pages and joins their notices with '; '.
    EXPECT_EQ(progress.back(),
              "2 pages answered an error status and were measured as they came: " + named[0] + "; " + named[1]);
    // The error pages are measured all the same.
    const std::string report = ReadFileBytes(result.reportFile).value_or("");
    // Position 601 has its section, so batch 3's page that answered 500 was measured.
    EXPECT_NE(report.find("<h3> Google Position #601</h3>"), std::string::npos);
}

TEST_F(ThemeCheckerTest, NoBatchesGiveTheHeadAndTheSummaryOnly) {
    auto request = Request();
    // An empty title still names the report, as '-theme-report.html'.
    request.batches.title = "";
    const auto result = ThemeChecker().Run(request);
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    EXPECT_EQ(result.reportFile, work / "-theme-report.html");
    const auto report = ReadLines(result.reportFile);
    ASSERT_TRUE(report.ok());
    // After the report's first line come the title heading, a break, the summary heading and the
    // closing tags, with no batch section.
    EXPECT_EQ(Lines(report->begin() + 1, report->end()), (Lines{"<h1>Custom Theme Reports - </h1>", "<br><br>",
                                                                "<h1>Average Score Summary</h1>", "</body></html>"}));
}

TEST_F(ThemeCheckerTest, MorePagesThanPositionsShowAnEmptyPosition) {
    auto request = Request();
    // The third batch gets one URL and no positions.
    request.batches.batches[2] = {{}, {server.Url("/b")}};
    const auto result = ThemeChecker().Run(request);
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    const auto report = ReadLines(result.reportFile);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ((*report)[2], "<h1>Third Batch of Web Pages</h1>");
    // The missing position leaves the number blank, and the section's average range shows ' - '.
    EXPECT_EQ((*report)[3], "<h3> Google Position #</h3>");
    EXPECT_NE(std::find(report->begin(), report->end(), "<p class=\"inverseyellow\">Section 3 Averages ( - ): </p>"),
              report->end());
}

TEST_F(ThemeCheckerTest, ATitleThatCannotNameTheFileIsRefusedBeforeAnyDownload) {
    auto request = Request();
    // A title climbing out of the work folder is refused before any progress line, so nothing is
    // downloaded.
    request.batches.title = "../Fruit";
    request.batches.batches[0] = {{"1"}, {server.Url("/a")}};
    Lines progress;
    const auto result = ThemeChecker([&progress](std::string_view text) { progress.emplace_back(text); }).Run(request);
    EXPECT_EQ(result.status.Code(), StatusCode::kRefused);
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(std::filesystem::exists(work.Path().parent_path() / "Fruit-theme-report.html"));
}

TEST_F(ThemeCheckerTest, AReportThatCannotBeWrittenIsAnError) {
    auto request = Request();
    // The work folder does not exist, so writing the report fails with kIo and a message naming
    // the full path.
    request.workFolder = work / "missing";
    const auto result = ThemeChecker().Run(request);
    EXPECT_EQ(
        result.status,
        Status::Fail(StatusCode::kIo, "Cannot write file " + (work / "missing" / "Fruit-theme-report.html").string()));
}

TEST_F(ThemeCheckerTest, CancelStopsBeforeTheNextDownload) {
    auto request = Request();
    request.batches.batches[0] = {{"1", "2"}, {server.Url("/a"), server.Url("/b")}};
    // The callback is built before the checker exists, so it reaches the checker through this
    // pointer, which is set right after.
    ThemeChecker* running = nullptr;
    ThemeChecker checker([&running](std::string_view text) {
        // Cancels on the first download line.
        if (text == "Downloading Batch 1, Web Pages #1") {
            running->Cancel();
        }
    });
    running = &checker;
    const auto result = checker.Run(request);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(std::filesystem::exists(work / "1.html"));  // the transfer under way stops too
    EXPECT_FALSE(std::filesystem::exists(work / "2.html"));
    // A cancelled run writes no report.
    EXPECT_FALSE(std::filesystem::exists(work / "Fruit-theme-report.html"));
}

}  // namespace
}  // namespace scribwell
