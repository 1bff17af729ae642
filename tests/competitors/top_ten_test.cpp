/*
 * Tests TopTenCheck, which searches a loopback service for the main phrase and downloads the top
 * linked pages into numbered files. It writes combi.html as the report and sortedtheme.html, which
 * counts the pages each theme word was found on. The fixture serves the top pages and a result
 * page built from them. Tests pin the search path, the file contents, the page manifest, the
 * ten-link limit, refusals, a failed search and cancelling. IsMainPhraseGiven and CompleteLink are
 * checked on their own.
 */
#include "competitors/top_ten.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "fixture.h"
#include "research/page_manifest.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

class TopTenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ServeTopTenPages(server);
        resultPage = test::TopTenResultPage(server);
        search.SetPage(resultPage);
    }

    TopTenRequest Request() const {
        TopTenRequest request;
        request.mainPhrase = "apple pie";
        // The blank entry is dropped, as themeWords in the result shows.
        request.themeWords = {"apple", "apples", "pie", "", "cider", "pear"};
        request.themePhrases = {"apple pie"};
        request.searchHost = server.Host();
        request.workFolder = work.Path();
        request.decimalSeparator = '.';
        return request;
    }

    test::LoopbackServer server;
    test::SearchService search{server};
    test::TempFolder work;
    std::string resultPage;
};

TEST_F(TopTenTest, ReportAndFoundOnCountsByHand) {
    // Left over from a keyword spider run and from an earlier check: neither may show in the report.
    EXPECT_TRUE(WriteLines(work / "0.html", {"apple apple apple"}).ok());
    // 3.html must be gone after the run, since the third link cannot be fetched this time.
    EXPECT_TRUE(WriteLines(work / "3.html", {"apple apple apple"}).ok());
    Lines progress;
    TopTenCheck check([&progress](std::string_view text) { progress.emplace_back(text); });
    const auto result = check.Run(Request());
    ASSERT_TRUE(result.Ok()) << result.status.Message();

    // num=100 asks for a hundred results, and the space in the phrase is sent as '+'.
    EXPECT_EQ(search.Targets(), (Lines{"/search?num=100&q=apple+pie"}));
    EXPECT_EQ(ReadFileBytes(work / "combi.html"), test::ExpectedPage("top_ten_combi.html", server.Host()));
    // Each theme word gets one CRLF-ended line, 'count: word', ordered by rising count. 'apples'
    // is found on three of the pages.
    EXPECT_EQ(ReadFileBytes(work / "sortedtheme.html"), "0: pear\r\n1: cider\r\n1: apple\r\n1: pie\r\n3: apples\r\n");
    EXPECT_EQ(result.reportFile, work / "combi.html");
    EXPECT_EQ(result.foundOnFile, work / "sortedtheme.html");
    EXPECT_EQ(result.themeWords, (Lines{"apple", "apples", "pie", "cider", "pear"}));

    // The page's text, behind a first line that makes a browser show it as text.
    EXPECT_EQ(ReadFileBytes(work / "1.html"),
              "<!DOCTYPE html><meta charset=\"windows-1252\"><plaintext>\r\nApple pie with apples and cider\r\n");
    EXPECT_FALSE(std::filesystem::exists(work / "3.html"));
    EXPECT_TRUE(std::filesystem::exists(work / "4.html"));
    // test.txt holds the search result page followed by CRLF.
    EXPECT_EQ(ReadFileBytes(work / "test.txt"), resultPage + "\r\n");
    EXPECT_EQ(ReadLines(work / "links.txt"), result.links);
    // The result page yields four links; the third is the one skipped.
    EXPECT_EQ(result.links.size(), 4U);

    // Analysis lines run from #1 to #10 even though there are only four links.
    const Lines expectedProgress{"Finding top search engine results",
                                 "Downloading Top Web Pages",
                                 "Downloading Web Pages #1",
                                 "Downloading Web Pages #2",
                                 "Downloading Web Pages #3",
                                 "Downloading Web Pages #4",
                                 "Analyzing webpage #1",
                                 "Analyzing webpage #2",
                                 "Analyzing webpage #3",
                                 "Analyzing webpage #4",
                                 "Analyzing webpage #5",
                                 "Analyzing webpage #6",
                                 "Analyzing webpage #7",
                                 "Analyzing webpage #8",
                                 "Analyzing webpage #9",
                                 "Analyzing webpage #10",
                                 ""};
    // The page that could not be had is named after its download line.
    ASSERT_EQ(progress.size(), expectedProgress.size() + 1);
    // Index 5 follows 'Downloading Web Pages #3', the link that failed.
    EXPECT_EQ(progress[5].rfind("Page #3 skipped (", 0), 0U) << progress[5];
    EXPECT_TRUE(progress[5].ends_with("): " + result.links[2])) << progress[5];
    progress.erase(progress.begin() + 5);
    EXPECT_EQ(progress, expectedProgress);
}

TEST_F(TopTenTest, ThePageManifestNamesThisChecksPagesOnly) {
    ASSERT_TRUE(WriteLines(work / "0.html", {"from a spider run"}).ok());
    // A spider's manifest naming 0.html, which this check must replace.
    ASSERT_TRUE(WriteLines(work / "pages.lst", {"0.html"}).ok());
    ASSERT_TRUE(TopTenCheck().Run(Request()).Ok());
    // The third link cannot be fetched; the spider's page 0 is no page of this check.
    EXPECT_EQ(ReadPageManifest(work.Path()), (Lines{"1.html", "2.html", "4.html"}));
}

TEST_F(TopTenTest, OnlyTheFirstTenLinksAreFetched) {
    std::string links;
    for (int i = 0; i < 12; ++i) {
        // Twelve links to the same page, kept apart by their fragments.
        links += "<a href=\"" + server.Url("/p4") + "#" + std::to_string(i) + "\">x</a>";
    }
    search.SetPage(test::HtmlPage(links));
    const auto result = TopTenCheck().Run(Request());
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    EXPECT_TRUE(std::filesystem::exists(work / "10.html"));
    // Files are numbered from 1, so 10.html is the last one and the eleventh link is never
    // fetched.
    EXPECT_FALSE(std::filesystem::exists(work / "11.html"));
    // Each copy of /p4 counts for 'apples' and for none of the other words, giving 10 against 0.
    EXPECT_EQ(ReadLines(work / "sortedtheme.html"), (Lines{"0: cider", "0: apple", "0: pear", "0: pie", "10: apples"}));
}

TEST_F(TopTenTest, NoLinksGiveAReportWithoutSections) {
    search.SetPage(test::HtmlPage("<p>No results</p>"));
    auto request = Request();
    // One theme word gives one 'found on' line, with count 0.
    request.themeWords = {"apple"};
    const auto result = TopTenCheck().Run(request);
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    const auto report = ReadLines(work / "combi.html");
    ASSERT_TRUE(report.ok());
    // With no links, the report holds its two headings and the word list only.
    EXPECT_EQ(
        Lines(report->begin() + 1, report->end()),
        (Lines{"<h1>Theme Reports for top pages in Google</h1>",
               "<h3>How Many Top 10 Pages the Theme Words were found on</h3>", "0: apple<br>", "</body></html>"}));
}

TEST_F(TopTenTest, NoThemeWordsIsRefusedBeforeAnySearch) {
    auto request = Request();
    request.themeWords.clear();
    const auto result = TopTenCheck().Run(request);
    // Refused before the search service sees any request, and before any file is written.
    EXPECT_EQ(result.status, Status::Fail(StatusCode::kRefused, "You do not have any theme words to check"));
    EXPECT_TRUE(search.Targets().empty());
    EXPECT_FALSE(std::filesystem::exists(work / "combi.html"));
}

TEST_F(TopTenTest, AFailedSearchEndsWithTheDownloadError) {
    auto request = Request();
    request.searchHost = "127.0.0.1:" + std::to_string(test::ClosedPort());
    const auto result = TopTenCheck().Run(request);
    // The search failure becomes the run's status, quoting the full URL asked for; neither output
    // file is written.
    EXPECT_EQ(result.status, Status::Fail(StatusCode::kNetwork, "Cannot open URL http://" + request.searchHost +
                                                                    "/search?num=100&q=apple+pie"));
    EXPECT_FALSE(std::filesystem::exists(work / "combi.html"));
    EXPECT_FALSE(std::filesystem::exists(work / "sortedtheme.html"));
}

TEST_F(TopTenTest, CancelStopsBeforeTheNextPage) {
    TopTenCheck* running = nullptr;
    TopTenCheck check([&running](std::string_view text) {
        // Cancels when the second download starts, after 1.html is saved.
        if (text == "Downloading Web Pages #2") {
            running->Cancel();
        }
    });
    running = &check;
    const auto result = check.Run(Request());
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(std::filesystem::exists(work / "1.html"));
    EXPECT_FALSE(std::filesystem::exists(work / "2.html"));  // the transfer under way stops too
    EXPECT_FALSE(std::filesystem::exists(work / "4.html"));
    EXPECT_FALSE(std::filesystem::exists(work / "combi.html"));
}

TEST(TopTen, TheMainPhraseMustBeGiven) {
    EXPECT_TRUE(IsMainPhraseGiven("apple pie"));
    EXPECT_TRUE(IsMainPhraseGiven(" "));
    EXPECT_FALSE(IsMainPhraseGiven(""));
    // A single space counts as given; empty text and the placeholder 'Theme Phrase Here' do not.
    EXPECT_FALSE(IsMainPhraseGiven("Theme Phrase Here"));
}

TEST(TopTen, ALinkWithoutHttpIsCompleted) {
    EXPECT_EQ(CompleteLink("www.example.test/a"), "http://www.example.test/a");
    EXPECT_EQ(CompleteLink("http://www.example.test/a"), "http://www.example.test/a");
    // Matching is case-sensitive: the capitalised scheme is not recognised and gains a second
    // prefix. The ftp link, which holds lowercase 'http' later on, is left as it is.
    EXPECT_EQ(CompleteLink("HTTP://www.example.test/"), "http://HTTP://www.example.test/");
    EXPECT_EQ(CompleteLink("ftp://x.test/http"), "ftp://x.test/http");
}

}  // namespace
}  // namespace scribwell
