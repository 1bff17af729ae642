// Whole spider runs against a loopback search service (pages in spider_fixture.cpp).
//
// Worked by hand: the META keywords give the phrases "garden tools", "spade and fork",
// "the best garden tools" (page 0 only: page 1 writes Keywords, page 3's first marker is empty) and
// the words best, fork, garden, hose, rakes, spade, sprinkler, tools ("the", "and" are ignored).
// Over the lower-cased full text: garden 6, rakes 4, hose 3, tools 3, best 2, spade 2 (in "spades"
// too), fork 1, sprinkler 0; "garden tools" 2, "green hose" 2, the 3- and 4-word phrases 0.
// Page text adds every, Green, leaks, spades; only garden and rakes reach 4. "Green hose" stands twice
// on page 0 and is taken; "best rakes" stands once on each of two pages and is not; "garden garden"
// holds only once in "garden garden garden", counting without overlaps.
#include "research/spider.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "spider_fixture.h"

namespace scribwell {
namespace {

using namespace std::chrono_literals;
using Files = std::map<std::string, std::string>;
using test::SpiderSite;
using test::TempFolder;

class SpiderRun : public ::testing::Test {
protected:
    SpiderRun() { EXPECT_TRUE(WriteTextFile(app_ / "ignorelist.txt", test::kFixtureIgnoreList).ok()); }

    SpiderOptions Options(const std::string& phrase = "garden tools") const {
        SpiderOptions options;
        options.rootPhrase = phrase;
        options.searchHost = site_.Host();
        options.limits.connectTimeout = 2s;
        options.limits.transferTimeout = 5s;
        return options;
    }
    SpiderFolders Folders() const { return {work_.Path(), app_ / "ignorelist.txt"}; }

    SpiderOutcome Run(const SpiderOptions& options, std::vector<std::string>* progress = nullptr) {
        KeywordSpider spider(options, Folders(), [progress](std::string_view text) {
            if (progress != nullptr) {
                progress->emplace_back(text);
            }
        });
        return spider.Run();
    }

    Files ExpectedWorkingFiles() const {
        Files files = test::ExpectedPageFiles();
        files["test.txt"] = JoinLines(SplitLines(site_.ResultPage()));
        files["links.txt"] = JoinLines(site_.ResultLinks());
        return files;
    }

    SpiderSite site_;
    TempFolder app_;
    TempFolder work_;
};

TEST_F(SpiderRun, MetaTagsAtStartCountsTheMetaPhrasesToo) {
    ASSERT_EQ(Run(Options()).status, SpiderStatus::kFinished);
    EXPECT_EQ(site_.LastSearch(), "/search?num=100&q=garden+tools");
    Files expected = ExpectedWorkingFiles();
    expected["uniques.txt"] =
        "6,  garden\r\n4,  rakes\r\n3,  hose\r\n3,  tools\r\n2,  best\r\n2,  spade\r\n1,  fork\r\n0,  sprinkler\r\n";
    expected["2word.txt"] = "2,  garden tools\r\n";
    expected["3word.txt"] = "0,  spade and fork\r\n";
    expected["4word.txt"] = "0,  the best garden tools\r\n";
    EXPECT_EQ(test::FilesIn(work_.Path()), expected);
}

TEST_F(SpiderRun, MetaTagsChosenWritesOnlyTheThemeWords) {
    SpiderOptions options = Options();
    options.SelectMode(true);
    options.SelectMode(false);
    ASSERT_EQ(Run(options).status, SpiderStatus::kFinished);
    Files expected = ExpectedWorkingFiles();
    expected["uniques.txt"] =
        "6,  garden\r\n4,  rakes\r\n3,  hose\r\n3,  tools\r\n2,  best\r\n2,  spade\r\n1,  fork\r\n0,  sprinkler\r\n";
    EXPECT_EQ(test::FilesIn(work_.Path()), expected);
}

TEST_F(SpiderRun, PageTextMinesTheTextInBothAnalysisMethods) {
    for (const auto method : {AnalysisMethod::kFast, AnalysisMethod::kDirect}) {
        SpiderOptions options = Options();
        options.SelectMode(true);
        options.method = method;
        std::vector<std::string> progress;
        ASSERT_EQ(Run(options, &progress).status, SpiderStatus::kFinished);
        Files expected = ExpectedWorkingFiles();
        expected["uniques.txt"] = "6,  garden\r\n4,  rakes\r\n";
        expected["2word.txt"] = "2,  garden tools\r\n2,  green hose\r\n";
        expected["3word.txt"] = "";
        expected["4word.txt"] = "";
        EXPECT_EQ(test::FilesIn(work_.Path()), expected);

        const std::vector<std::string> expectedProgress = {"Finding top search engine results",
                                                           "",
                                                           "Downloading Top Web Pages",
                                                           "Downloading Web Pages #1",
                                                           "Downloading Web Pages #2",
                                                           "Downloading Web Pages #3",
                                                           "Downloading Web Pages #4",
                                                           "Downloading Web Pages #5",
                                                           "",
                                                           "Finding Potential Theme Words",
                                                           "",
                                                           "Finding Potential 2-Word Phrases",
                                                           "",
                                                           "Finding Potential 3-Word Phrases",
                                                           "",
                                                           "Finding Potential 4-Word Phrases",
                                                           "",
                                                           "Analyzing Content for theme words",
                                                           "Analyzing Content for 2 Word Phrases",
                                                           "Analyzing Content for 3 Word Phrases",
                                                           "Analyzing Content for 4 Word Phrases",
                                                           ""};
        ASSERT_EQ(progress.size(), expectedProgress.size() + 1);
        // The page that could not be had is named, with the reason, right after its progress line.
        const std::string skipped = progress[6];
        EXPECT_EQ(skipped.rfind("Page #3 skipped (", 0), 0U) << skipped;
        EXPECT_TRUE(skipped.ends_with("): " + site_.ResultLinks()[2])) << skipped;
        progress.erase(progress.begin() + 6);
        EXPECT_EQ(progress, expectedProgress);
    }
}

TEST_F(SpiderRun, TopResultsLimitsThePagesAndPhraseOptionsTheFiles) {
    EXPECT_TRUE(WriteTextFile(work_ / "9.html", "from an older run").ok());
    EXPECT_TRUE(WriteTextFile(work_ / "3word.txt", "7,  old three words\r\n").ok());
    SpiderOptions options = Options();
    options.topResults = 2;
    options.threeWords = false;
    ASSERT_EQ(Run(options).status, SpiderStatus::kFinished);
    const Files files = test::FilesIn(work_.Path());
    EXPECT_TRUE(files.contains("0.html") && files.contains("1.html") && !files.contains("3.html"));
    EXPECT_EQ(files.at("9.html"), "from an older run");  // beyond the positions this run uses
    EXPECT_FALSE(files.contains("3word.txt"));           // deleted at the start, not written
    EXPECT_EQ(files.at("2word.txt"), "2,  garden tools\r\n");
    EXPECT_EQ(files.at("uniques.txt"), "3,  garden\r\n2,  rakes\r\n2,  spade\r\n2,  tools\r\n1,  best\r\n1,  fork\r\n");
}

TEST_F(SpiderRun, BlankRootPhraseIsRefusedWithoutAQuery) {
    const auto outcome = Run(Options("   "));
    EXPECT_EQ(outcome.status, SpiderStatus::kRefused);
    EXPECT_EQ(outcome.message, "You have to enter a root phrase for the spider to work.");
    EXPECT_EQ(site_.SearchRequests(), 0);
    EXPECT_TRUE(test::FilesIn(work_.Path()).empty());
}

TEST_F(SpiderRun, FailedSearchKeepsThePreviousRun) {
    ASSERT_EQ(Run(Options()).status, SpiderStatus::kFinished);
    const Files before = test::FilesIn(work_.Path());
    SpiderOptions options = Options("  red  apples ");
    options.searchHost = "127.0.0.1:" + std::to_string(test::ClosedPort());
    const auto outcome = Run(options);
    EXPECT_EQ(outcome.status, SpiderStatus::kFailed);
    EXPECT_EQ(outcome.message, "Cannot open URL http://" + options.searchHost + "/search?num=100&q=++red++apples+");
    EXPECT_EQ(test::FilesIn(work_.Path()), before);
}

TEST_F(SpiderRun, NoLinksWritesEmptyResults) {
    test::LoopbackServer empty;
    empty.Page("/search", "<html><body><a href=\"/next\">Next</a><a href=\"https://x.example/\">x</a></body></html>");
    SpiderOptions options = Options();
    options.searchHost = empty.Host();
    ASSERT_EQ(Run(options).status, SpiderStatus::kFinished);
    const Files files = test::FilesIn(work_.Path());
    for (const std::string name : {"links.txt", "fulltext.txt", "uniques.txt", "2word.txt", "3word.txt", "4word.txt"}) {
        ASSERT_TRUE(files.contains(name)) << name;
        EXPECT_EQ(files.at(name), "") << name;
    }
}

TEST_F(SpiderRun, MissingIgnoreListEndsTheRunAfterTheDeletions) {
    EXPECT_TRUE(WriteTextFile(work_ / "uniques.txt", "1,  old\r\n").ok());
    std::filesystem::remove(app_ / "ignorelist.txt");
    const auto outcome = Run(Options());
    EXPECT_EQ(outcome.status, SpiderStatus::kFailed);
    EXPECT_EQ(outcome.message, "Cannot open file " + (app_ / "ignorelist.txt").string());
    const Files files = test::FilesIn(work_.Path());
    EXPECT_FALSE(files.contains("uniques.txt"));
    EXPECT_FALSE(files.contains("0.html"));
    EXPECT_TRUE(files.contains("links.txt"));
}

TEST_F(SpiderRun, CancelStopsBetweenPages) {
    KeywordSpider* running = nullptr;
    KeywordSpider spider(Options(), Folders(), [&running](std::string_view text) {
        if (text == "Downloading Web Pages #2") {
            running->Cancel();  // as the window's Cancel button would, from another thread
        }
    });
    running = &spider;
    EXPECT_EQ(spider.Run().status, SpiderStatus::kCancelled);
    const Files files = test::FilesIn(work_.Path());
    EXPECT_TRUE(files.contains("0.html"));
    EXPECT_FALSE(files.contains("1.html"));  // the transfer under way stops, and its page is not kept
    EXPECT_FALSE(files.contains("3.html"));
    EXPECT_FALSE(files.contains("fulltext.txt"));
    EXPECT_FALSE(files.contains("uniques.txt"));
}

// Pages done of pages planned: the planned number is the links taken, not "Base on Top".
TEST_F(SpiderRun, CountsThePagesDoneOfThePagesPlanned) {
    KeywordSpider spider(Options(), Folders());
    std::vector<std::pair<int, int>> counts;
    spider.SetCount([&counts](int done, int total) { counts.emplace_back(done, total); });
    ASSERT_EQ(spider.Run().status, SpiderStatus::kFinished);
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
}

TEST_F(SpiderRun, KeepsTheLastPageAndTheCandidateLists) {
    SpiderOptions options = Options();
    options.SelectMode(true);
    KeywordSpider spider(options, Folders());
    ASSERT_EQ(spider.Run().status, SpiderStatus::kFinished);
    EXPECT_EQ(spider.CurrentPageText(), "every hose leaks, best rakes");
    EXPECT_EQ(spider.Phrases(2).Entries(), (std::vector<std::string>{"garden tools", "Green hose"}));
    EXPECT_EQ(spider.UniqueWords().Entries(),
              (std::vector<std::string>{"best", "every", "fork", "garden", "Green", "hose", "leaks", "rakes", "spade",
                                        "spades", "sprinkler", "tools"}));
}

}  // namespace
}  // namespace scribwell

namespace scribwell {
namespace {

TEST(SpiderLongLines, FullTextCutsLinesAndCommaPhrasesAreCleanedAway) {
    test::LoopbackServer site;
    const std::string longWord(5000, 'x');
    site.Page("/search", "<a href=\"" + site.Url("/a") + "\">a</a>");
    site.Page("/a", "<p>hello, world hello, world</p><p>" + longWord + "</p>");
    test::TempFolder app;
    test::TempFolder work;
    EXPECT_TRUE(WriteTextFile(app / "ignorelist.txt", "").ok());
    SpiderOptions options;
    options.rootPhrase = "hello";
    options.searchHost = site.Host();
    options.SelectMode(true);
    KeywordSpider spider(options, {work.Path(), app / "ignorelist.txt"});
    ASSERT_EQ(spider.Run().status, SpiderStatus::kFinished);

    const auto files = test::FilesIn(work.Path());
    EXPECT_EQ(files.at("0.html"), "hello, world hello, world\r\n\r\n" + longWord + "\r\n");
    EXPECT_EQ(files.at("fulltext.txt"), "hello, world hello, world\r\n\r\n" + longWord.substr(0, 4096) + "\r\n");
    // "hello, world" stands twice and is found, then cut at its comma by the sort and dropped.
    EXPECT_EQ(spider.Phrases(2).Entries(), (std::vector<std::string>{"hello, world"}));
    EXPECT_EQ(files.at("2word.txt"), "");
    EXPECT_EQ(files.at("uniques.txt"), "");
}

}  // namespace
}  // namespace scribwell

namespace scribwell {
namespace {

// A UTF-8 page: its META keywords are read as the page text is, in the code page, so they can be
// found again in the text they are counted over.
TEST(SpiderUtf8Page, MetaKeywordsAreReadInTheCodePage) {
    test::LoopbackServer site;
    site.Page("/search", "<a href=\"" + site.Url("/a") + "\">a</a>");
    site.Page("/a",
              "<html><head><meta charset=\"utf-8\"><meta name=\"keywords\" content=\"caf\xC3\xA9\"></head>"
              "<body><p>caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9</p></body></html>");
    test::TempFolder app;
    test::TempFolder work;
    EXPECT_TRUE(WriteTextFile(app / "ignorelist.txt", "").ok());
    SpiderOptions options;
    options.rootPhrase = "coffee";
    options.searchHost = site.Host();
    KeywordSpider spider(options, {work.Path(), app / "ignorelist.txt"});
    ASSERT_EQ(spider.Run().status, SpiderStatus::kFinished);
    EXPECT_EQ(spider.UniqueWords().Entries(), (std::vector<std::string>{"caf\xE9"}));
}

}  // namespace
}  // namespace scribwell

namespace scribwell {
namespace {

// Pages that cannot be had, that come too slowly or that run into the run's time limit are named,
// with the reason, in the progress and in the notices; the run still finishes with what came.
TEST(SpiderSlowServers, PagesCutOrSkippedAreNamed) {
    using namespace std::chrono_literals;
    test::LoopbackServer site;
    const std::string dead = "http://127.0.0.1:1/gone";
    site.Page("/search", "<a href=\"" + dead + "\">d</a><a href=\"" + site.Url("/slow") + "\">s</a><a href=\"" +
                             site.Url("/endless") + "\">e</a><a href=\"" + site.Url("/ok") + "\">o</a>");
    site.Trickle("/slow", "<p>slow words</p>", 400ms);
    site.Trickle("/endless", "<p>endless words</p>", 5ms);
    site.Page("/ok", "<p>fine words</p>");
    test::TempFolder app;
    test::TempFolder work;
    EXPECT_TRUE(WriteTextFile(app / "ignorelist.txt", "").ok());
    SpiderOptions options;
    options.rootPhrase = "words";
    options.searchHost = site.Host();
    options.limits.lowSpeedBytes = 100;
    options.limits.lowSpeedTime = 1s;
    std::vector<std::string> progress;
    KeywordSpider spider(options, {work.Path(), app / "ignorelist.txt"},
                         [&progress](std::string_view text) { progress.emplace_back(text); });
    spider.SetTimeLimit(5s);
    ASSERT_EQ(spider.Run().status, SpiderStatus::kFinished);

    const auto& notices = spider.Notices();
    ASSERT_EQ(notices.size(), 4U) << testing::PrintToString(notices);
    EXPECT_EQ(notices[0].rfind("Page #1 skipped (", 0), 0U) << notices[0];
    EXPECT_TRUE(notices[0].ends_with("): " + dead)) << notices[0];
    EXPECT_EQ(notices[1].rfind("Page #2 cut (", 0), 0U) << notices[1];
    EXPECT_NE(notices[1].find("too slow"), std::string::npos) << notices[1];
    EXPECT_EQ(notices[2], "Page #3 cut (the command's time limit was reached): " + site.Url("/endless"));
    EXPECT_EQ(notices[3], "Page #4 skipped (the command's time limit was reached): " + site.Url("/ok"));
    for (const auto& notice : notices) {
        EXPECT_NE(std::find(progress.begin(), progress.end(), notice), progress.end()) << notice;
    }
    const auto files = test::FilesIn(work.Path());
    EXPECT_EQ(files.at("1.html").rfind("slow words", 0), 0U);  // what came of a cut page is used
    EXPECT_FALSE(files.contains("3.html"));
}

// The time limit covers the work after the downloads too: a page that came after the deadline is
// kept as text but not mined, and counting over the pages' text stops after its first part, each
// named.
TEST(SpiderSlowServers, TheTimeLimitCoversTheMiningAndCounting) {
    using namespace std::chrono_literals;
    test::LoopbackServer site;
    site.Page("/search", "<a href=\"" + site.Url("/large") + "\">l</a><a href=\"" + site.Url("/endless") +
                             "\">e</a><a href=\"" + site.Url("/ok") + "\">o</a>");
    std::string large;
    while (large.size() < (6u << 20)) {
        large += "<p>garden words and more garden words</p>\n";
    }
    site.Page("/large", large);
    site.Trickle("/endless", "<p>endless endless slow words</p>", 5ms);
    site.Page("/ok", "<p>fine words</p>");
    test::TempFolder app;
    test::TempFolder work;
    EXPECT_TRUE(WriteTextFile(app / "ignorelist.txt", "").ok());
    SpiderOptions options;
    options.rootPhrase = "words";
    options.searchHost = site.Host();
    options.SelectMode(true);
    KeywordSpider spider(options, {work.Path(), app / "ignorelist.txt"});
    spider.SetTimeLimit(4s);
    ASSERT_EQ(spider.Run().status, SpiderStatus::kFinished);

    // How far the work got before the deadline depends on the machine (a sanitizer build is slower):
    // the large page is mined whole or named as cut, and the counting is then named as cut.
    const auto& notices = spider.Notices();
    const std::string limit = " (the command's time limit was reached): ";
    const std::string counting =
        "Counting cut (the command's time limit was reached): the pages' text was counted as far as byte ";
    bool endlessNamed = false;
    bool okSkipped = false;
    bool workCut = false;
    for (const std::string& notice : notices) {
        if (notice.starts_with("Page #2 ") && notice.ends_with(limit + site.Url("/endless"))) {
            endlessNamed = true;
        } else if (notice == "Page #3 skipped" + limit + site.Url("/ok")) {
            okSkipped = true;
        } else if (notice.starts_with("Page #1 ") && notice.ends_with(limit + site.Url("/large"))) {
            workCut = true;
        } else if (notice.rfind(counting, 0) == 0) {
            const std::size_t countedTo = std::stoul(notice.substr(counting.size()));
            EXPECT_GT(countedTo, 0U);
            EXPECT_LT(countedTo, std::filesystem::file_size(work / "fulltext.txt"));
            workCut = true;
        } else {
            ADD_FAILURE() << "unexpected notice: " << notice;
        }
    }
    EXPECT_TRUE(endlessNamed) << testing::PrintToString(notices);
    EXPECT_TRUE(okSkipped) << testing::PrintToString(notices);
    EXPECT_TRUE(workCut) << testing::PrintToString(notices);
    EXPECT_FALSE(spider.UniqueWords().Contains("endless"));
    EXPECT_TRUE(test::FilesIn(work.Path()).contains("uniques.txt"));
}

// temp.html is read again for the META keywords: it must read as the page was sent, with the
// character set only the Content-Type header names, as the page's own text was read.
TEST(SpiderCharsetTest, TheMetaWordsReadTheCharsetOfTheHeader) {
    struct Case {
        const char* type;
        const char* word;  // UTF-8 or ISO-8859-15 bytes on the page
        const char* expected;
    };
    const Case cases[] = {
        {"text/html; charset=utf-8", "caf\xC3\xA9s", "caf\xE9s"},
        {"text/html; charset=iso-8859-15", "c\xBDurs", "c\x9Curs"},  // the oe ligature, not one half
    };
    for (const Case& c : cases) {
        test::LoopbackServer server;
        const std::string word = c.word;
        server.Page("/p",
                    "<html><head><meta name=\"keywords\" content=\"" + word + "\"></head><body><p>" + word + " " +
                        word + "</p></body></html>",
                    200, c.type);
        TempFolder work;
        TempFolder app;
        ASSERT_TRUE(WriteTextFile(app / "ignorelist.txt", "").ok());
        SpiderOptions options;
        options.rootPhrase = "words";
        KeywordSpider spider(options, {work.Path(), app / "ignorelist.txt"});
        spider.SetLinks({server.Url("/p")});
        ASSERT_FALSE(spider.DownloadTopPages()) << c.type;
        EXPECT_EQ(spider.UniqueWords().Entries(), std::vector<std::string>{c.expected}) << c.type;
        EXPECT_EQ(ReadFileBytes(work / "0.html"), std::string(c.expected) + " " + c.expected + "\r\n") << c.type;
    }
}

}  // namespace
}  // namespace scribwell
