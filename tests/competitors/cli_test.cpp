// scribwell-cli's top-ten, theme-checker, synonyms and auto-delete against a loopback search service.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "../research/service_fakes.h"
#include "base/text_file.h"
#include "competitors/content_gap.h"
#include "fixture.h"

extern char** environ;

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Each test gets its own loopback server and temporary folder; the folder holds the program's data
// home, its captured streams and the list files the tests write.
class CompetitorsCliTest : public ::testing::Test {
protected:
    // Runs scribwell-cli in the C locale with the application folder inside the temporary folder.
    CliRun Run(const Lines& arguments) const {
        std::vector<std::string> words{SCRIBWELL_CLI};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        // The child gets only these two variables: the C locale, so its output does not follow the
        // user's locale, and a data home under temp/data, apart from the work folders the tests
        // name.
        std::string locale = "LC_ALL=C";
        std::string dataHome = "XDG_DATA_HOME=" + (temp / "data").string();
        std::vector<char*> env{locale.data(), dataHome.data(), nullptr};
        const std::string out = (temp / "stdout").string();
        const std::string err = (temp / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        CliRun run;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = ReadFileBytes(out).value_or("");
        run.err = ReadFileBytes(err).value_or("");
        return run;
    }

    // Writes the lines through WriteLines and returns the path as a string, so a call can sit
    // directly in an argument list; a failed write is recorded but the path is still returned.
    std::string File(const std::string& name, const Lines& lines) const {
        EXPECT_TRUE(WriteLines(temp / name, lines).ok());
        return (temp / name).string();
    }

    test::LoopbackServer server;
    test::TempFolder temp;
};

TEST_F(CompetitorsCliTest, ThemeCheckerWritesTheBatchReport) {
    test::ServeFruitPages(server);
    const auto work = (temp / "work").string();
    // Batches come out of order, and the lists hold blank and spaces-only lines, a URL that fails
    // and a batch whose URL list is only blanks; the whole report must still equal the expected
    // page with the server's host filled in.
    const auto run = Run({"theme-checker",
                          "--work",
                          work,
                          "--title",
                          "Fruit",
                          "--batch",
                          "1",
                          File("p1", {"1", "", "5"}),
                          File("u1", {server.Url("/a"), "", "  ", server.Url("/b")}),
                          "--batch",
                          "4",
                          File("p4", {"601"}),
                          File("u4", {test::FailingUrl()}),
                          "--batch",
                          "2",
                          File("p2", {"301", "302"}),
                          File("u2", {server.Url("/a"), test::FailingUrl()}),
                          "--batch",
                          "5",
                          File("p5", {"701"}),
                          File("u5", {"", " "}),
                          "--words",
                          File("words", {"apple", "", "apples"}),
                          "--phrases",
                          File("phrases", {"apple pie", "baked apples"})});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(temp / "work" / "Fruit-theme-report.html"),
              test::ExpectedPage("theme_checker_report.html", server.Host()));
}

// A page that answers an error status is measured like any other and named on standard error.
TEST_F(CompetitorsCliTest, ThemeCheckerNamesPagesThatAnswerAnErrorStatus) {
    test::ServeFruitPages(server);
    // The 404 page is the second URL of batch 2, so it pairs with the second position, 302, which
    // the report must still show.
    server.Page("/gone", "<html><body><p>apple gone</p></body></html>", 404);
    const auto run = Run({"theme-checker", "--work", (temp / "work").string(), "--title", "Fruit", "--batch", "2",
                          File("p2", {"301", "302"}), File("u2", {server.Url("/a"), server.Url("/gone")}), "--words",
                          File("words", {"apple"}), "--phrases", File("phrases", {})});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Batch 2, page #2 answered the error status 404: " + server.Url("/gone") + "\n");
    const std::string report = ReadFileBytes(temp / "work" / "Fruit-theme-report.html").value_or("");
    EXPECT_NE(report.find("<h3> Google Position #302</h3>"), std::string::npos);
}

TEST_F(CompetitorsCliTest, ThemeCheckerNamesTheReportByTheTitleAsTyped) {
    // Empty position and URL lists are accepted. The file name keeps the title's bytes as typed,
    // while the heading checked below holds it as one byte in place of the argument's two.
    const auto run = Run({"theme-checker", "--work", (temp / "work").string(), "--title", "Caf\xC3\xA9", "--batch", "1",
                          File("p", {}), File("u", {}), "--words", File("w", {"apple"}), "--phrases", File("ph", {})});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto report = ReadFileBytes(temp / "work" / std::filesystem::u8path("Caf\xC3\xA9-theme-report.html"));
    ASSERT_TRUE(report.ok());
    EXPECT_NE(report->find("<h1>Custom Theme Reports - Caf\xE9</h1>\r\n"), std::string::npos);
}

// Titles that cannot name the report file are refused before any list is read or page fetched,
// naming the real problem.
TEST_F(CompetitorsCliTest, ThemeCheckerRefusesBadTitlesFirst) {
    // Both runs point the position and URL lists at a file that does not exist, so a run that read
    // the lists before checking the title would fail with a different message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xD0\x9F\xD1\x80\xD0\xB8", "The title can only hold letters of Western European languages"},
        {std::string(300, 't'), "The title is too long to name the report file: shorten it by 63 characters"},
    };
    for (const auto& [title, message] : cases) {
        const auto run = Run({"theme-checker", "--work", (temp / "work").string(), "--title", title, "--batch", "1",
                              (temp / "none").string(), (temp / "none").string(), "--words", File("w", {"apple"}),
                              "--phrases", File("ph", {})});
        EXPECT_EQ(run.exitCode, 1);
        // rfind at position 0 checks that the message starts the error text.
        EXPECT_EQ(run.err.rfind(message, 0), 0U) << run.err;
    }
}

TEST_F(CompetitorsCliTest, TopTenWritesTheReportAndTheFoundOnCounts) {
    test::ServeTopTenPages(server);
    test::SearchService search(server);
    search.SetPage(test::TopTenResultPage(server));
    const auto work = temp / "work";
    // The search goes to the loopback server, whose result page leads to pages that the same
    // server serves.
    const auto run = Run({"top-ten", "apple pie", "--work", work.string(), "--host", server.Host(), "--words",
                          File("words", {"apple", "apples", "pie", "", "cider", "pear"}), "--phrases",
                          File("phrases", {"apple pie"})});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(work / "combi.html"), test::ExpectedPage("top_ten_combi.html", server.Host()));
    // Each line of sortedtheme.html is a count and a theme word, counts rising; the blank word
    // line does not appear, and the report goes to files, not standard output.
    EXPECT_EQ(ReadFileBytes(work / "sortedtheme.html"), "0: pear\r\n1: cider\r\n1: apple\r\n1: pie\r\n3: apples\r\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(CompetitorsCliTest, TopTenRefusals) {
    const auto words = File("words", {"apple"});
    const auto none = File("none", {});
    const auto work = (temp / "work").string();
    const auto noWords =
        Run({"top-ten", "apple pie", "--work", work, "--host", server.Host(), "--words", none, "--phrases", none});
    EXPECT_EQ(noWords.exitCode, 1);
    EXPECT_EQ(noWords.err, "You do not have any theme words to check\n");
    // The theme words are checked before the main phrase is asked for.
    const auto noWordsNoPhrase =
        Run({"top-ten", "", "--work", work, "--host", server.Host(), "--words", none, "--phrases", none});
    EXPECT_EQ(noWordsNoPhrase.exitCode, 1);
    EXPECT_EQ(noWordsNoPhrase.err, "You do not have any theme words to check\n");
    // With words present, an empty phrase and the text "Theme Phrase Here" both end with exit code
    // 2.
    for (const char* phrase : {"", "Theme Phrase Here"}) {
        EXPECT_EQ(Run({"top-ten", phrase, "--work", work, "--host", server.Host(), "--words", words, "--phrases", none})
                      .exitCode,
                  2)
            << phrase;
    }
    // Nothing answers the search on this port, so the run ends with exit code 1 and names the URL
    // it could not open.
    const auto noSearch = Run({"top-ten", "apple pie", "--work", work, "--host",
                               "127.0.0.1:" + std::to_string(test::ClosedPort()), "--words", words, "--phrases", none});
    EXPECT_EQ(noSearch.exitCode, 1);
    EXPECT_NE(noSearch.err.find("Cannot open URL http://127.0.0.1:"), std::string::npos);
}

TEST_F(CompetitorsCliTest, ThemeCheckerTakesAllSixBatchesInAnyOrder) {
    // Each batch has one position and a URL that fails, so the run shows that a failed fetch does
    // not stop the report and that all six batch numbers are taken.
    Lines arguments{"theme-checker", "--work", (temp / "work").string(), "--title", "Six"};
    for (const char* batch : {"6", "3", "1", "5", "2", "4"}) {
        const std::string name = batch;
        arguments.insert(arguments.end(),
                         {"--batch", name, File("p" + name, {"1"}), File("u" + name, {test::FailingUrl()})});
    }
    arguments.insert(arguments.end(), {"--words", File("w", {"apple"}), "--phrases", File("ph", {})});
    const auto run = Run(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(temp / "work" / "Six-theme-report.html"));
}

TEST_F(CompetitorsCliTest, ThemeCheckerUsageErrors) {
    const auto positions = File("p", {"1"});
    const auto urls = File("u", {"http://x.test/"});
    const auto words = File("w", {"apple"});
    // Batch numbers outside 1 to 6, or not numbers, are usage errors with exit code 2, as is
    // naming batch 1 twice below; a list file that cannot be opened is a run failure with exit
    // code 1.
    for (const auto& batch : {"0", "7", "x", "12"}) {
        EXPECT_EQ(Run({"theme-checker", "--work", temp.Path().string(), "--title", "T", "--batch", batch, positions,
                       urls, "--words", words, "--phrases", words})
                      .exitCode,
                  2)
            << batch;
    }
    EXPECT_EQ(Run({"theme-checker", "--work", temp.Path().string(), "--title", "T", "--batch", "1", positions, urls,
                   "--batch", "1", positions, urls, "--words", words, "--phrases", words})
                  .exitCode,
              2);
    const auto missing = Run({"theme-checker", "--work", temp.Path().string(), "--title", "T", "--batch", "1",
                              positions, (temp / "none").string(), "--words", words, "--phrases", words});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Cannot open file"), std::string::npos);
}

TEST_F(CompetitorsCliTest, CommandsRefuseDevicesAndHugeFiles) {
    const auto big = temp / "big.html";
    File("big.html", {"x"});
    // One byte over kMaxInputFileBytes; each command must refuse the file by its size.
    std::filesystem::resize_file(big, kMaxInputFileBytes + 1);  // sparse
    const auto words = File("w", {"apple"});
    // /dev/zero is a character device; both inputs must be refused with the same start of message.
    for (const std::string& input : {std::string("/dev/zero"), big.string()}) {
        // The input is tried in each position a command reads a file from, the theme report taking
        // it both as the article and as the word list.
        const std::vector<Lines> commands = {
            {"page-text", input},
            {"article-html", input},
            {"report", "theme", "--article", input, "--words", words, "--phrases", words},
            {"report", "theme", "--article", words, "--words", input, "--phrases", words},
            {"auto-delete", "--sorted", input, "--words", words, "--min", "1"},
        };
        for (const auto& command : commands) {
            const auto run = Run(command);
            EXPECT_EQ(run.exitCode, 1) << command[0] << " " << input;
            // Only the message up to "it is " is checked, not the reason that follows.
            EXPECT_NE(run.err.find("Cannot read " + input + ": it is "), std::string::npos) << run.err;
        }
    }
}

TEST_F(CompetitorsCliTest, SynonymsListsTheFoundWords) {
    test::SearchService search(server);
    // The page's bold items are the candidates: the numbered items 1 to 7 are not listed, "Gardens
    // and" gives two words, and "Garden" and "garden" give one.
    search.SetPage(
        test::HtmlPage("<b>1</b><b>2</b><b>3</b><b>4</b><b>5</b><b>6</b><b>7</b>"
                       "<b>Garden</b><b>Gardens and</b><b>Tools</b><b>garden</b>"));
    const auto run = Run({"synonyms", "garden tools", "--work", (temp / "work").string(), "--host", server.Host()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The seed phrase comes first, then the found words in lower case, each line ended by CR LF.
    EXPECT_EQ(run.out, "garden tools\r\ngarden\r\ngardens\r\nand\r\ntools\r\n");
    // %7E is the URL-encoded ~ put before each word of the seed phrase.
    EXPECT_EQ(search.Targets(), Lines{"/search?num=100&hl=en&q=%7Egarden%7Etools&btnG=Search"});
    EXPECT_TRUE(std::filesystem::exists(temp / "work" / "results.txt"));
}

TEST_F(CompetitorsCliTest, SynonymsFailures) {
    const auto failed = Run({"synonyms", "garden", "--work", temp.Path().string(), "--host",
                             "127.0.0.1:" + std::to_string(test::ClosedPort())});
    EXPECT_EQ(failed.exitCode, 1);
    // The address and the reason are named.
    EXPECT_EQ(failed.err.rfind("Error in file download: http://127.0.0.1:", 0), 0U) << failed.err;
    EXPECT_NE(failed.err.find("/search?num=100&hl=en&q=%7Egarden&btnG=Search (Failed to connect"), std::string::npos)
        << failed.err;
    EXPECT_EQ(failed.out, "");
    // A seed of only spaces counts as no seed.
    const auto empty = Run({"synonyms", " ", "--work", temp.Path().string(), "--host", server.Host()});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "You have to enter a seed phrase to get synonyms.\n");
}

TEST_F(CompetitorsCliTest, AutoDeleteWritesTheRemainingThemeWords) {
    // With --min 2, theme words whose count in the sorted list is below 2 are removed, matched
    // without regard to case: pear (0), cider (1) and Apple, by apple (1), go; apples (3) stays,
    // and kiwi, not in the list, stays too.
    const auto sorted = File("sortedtheme.html", {"0: pear", "1: cider", "1: apple", "3: apples"});
    const auto words = File("words", {"Apple", "apples", "cider", "kiwi", "pear"});
    const auto run = Run({"auto-delete", "--sorted", sorted, "--words", words, "--min", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "apples\r\nkiwi\r\n");

    // A missing sorted list and a count that is not a number both end with exit code 1; leaving
    // out --min is a usage error, exit code 2.
    const auto none = Run({"auto-delete", "--sorted", (temp / "none").string(), "--words", words, "--min", "2"});
    EXPECT_EQ(none.exitCode, 1);
    const auto bad = Run({"auto-delete", "--sorted", File("bad", {"x: pear"}), "--words", words, "--min", "2"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "'x' is not a valid integer value\n");
    EXPECT_EQ(Run({"auto-delete", "--sorted", sorted, "--words", words}).exitCode, 2);
}

// Two pages of two words and a three-word article, worked by hand: "garden" is on both pages at 500
// per 1,000 words, weight (2 / 2) x 1000 x ln(1 + 2 / 2); each other term is on one page, weight
// (1 / 2) x 500 x ln(1 + 2 / 1). Equal weights and pages go alphabetically.
class ContentGapCliTest : public CompetitorsCliTest {
protected:
    // Two downloaded pages are listed in pages.lst; 5.html lies in the work folder without a line
    // there, so nothing from it may appear. The ignore list goes where the program's data home
    // puts it.
    void SetUp() override {
        std::filesystem::create_directories(work);
        EXPECT_TRUE(WriteLines(work / "0.html", {"Garden tools"}).ok());
        EXPECT_TRUE(WriteLines(work / "1.html", {"garden hose"}).ok());
        EXPECT_TRUE(WriteLines(work / "5.html", {"an older run's page about rakes"}).ok());
        EXPECT_TRUE(WriteLines(work / "pages.lst", {"0.html", "1.html"}).ok());
        std::filesystem::create_directories(temp / "data" / "scribwell");
        EXPECT_TRUE(WriteLines(temp / "data" / "scribwell" / "ignorelist.txt", {"the"}).ok());
        article = File("article.txt", {"Garden garden tools"});
    }

    // temp belongs to the base class, so it is built before this member uses it.
    std::filesystem::path work = temp / "work";
    std::string article;
};

TEST_F(ContentGapCliTest, TableAsTabSeparatedValues) {
    const auto run = Run({"content-gap", "--work", work.string(), "--article", article, "--tsv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Article column, per 1,000 of the article's three words: garden twice gives 666.67, tools and
    // "garden tools" once give 333.33, and hose, absent, gives 0. Against the 500 median, 666.67
    // reads use less, 333.33 use more and 0 add.
    EXPECT_EQ(run.out,
              "term\tpages\tmedian\tlower quartile\tupper quartile\tarticle\tweight\tsuggestion\r\n"
              "garden\t2\t500.00\t500.00\t500.00\t666.67\t693.15\tuse less\r\n"
              "garden hose\t1\t500.00\t500.00\t500.00\t0.00\t274.65\tadd\r\n"
              "garden tools\t1\t500.00\t500.00\t500.00\t333.33\t274.65\tuse more\r\n"
              "hose\t1\t500.00\t500.00\t500.00\t0.00\t274.65\tadd\r\n"
              "tools\t1\t500.00\t500.00\t500.00\t333.33\t274.65\tuse more\r\n");
    const auto top = Run({"content-gap", "--work", work.string(), "--article", article, "--tsv", "--top", "2"});
    // --top 2 keeps the header and two rows: three lines.
    EXPECT_EQ(SplitLines(top.out).size(), 3U);
}

TEST_F(ContentGapCliTest, ReportPageIntoAFile) {
    const std::string out = (temp / "gap.html").string();
    // The article is HTML this time, and the word list names rake, which no page holds, so it
    // shows with 0 pages.
    const auto run = Run({"content-gap", "--work", work.string(), "--article", File("a.html", {"<p>Garden tools</p>"}),
                          "--words", File("w", {"tools", "rake"}), "--phrases", File("p", {}), "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string page = ReadFileBytes(out).value_or("");
    EXPECT_EQ(page.rfind("<html><head>", 0), 0U);
    EXPECT_TRUE(page.ends_with("</body></html>\r\n"));
    EXPECT_NE(page.find("<tr><td>garden</td><td class=\"n\">2 of 2</td>"), std::string::npos);
    EXPECT_EQ(page.find("rakes"), std::string::npos);  // a page of an older run
    // tools is the second of the article's two words: its mark stands half way along the strip.
    EXPECT_NE(page.find("<tr><td>tools</td><td class=\"n\">1</td><td><svg"), std::string::npos);
    EXPECT_NE(page.find("<rect x=\"300\" "), std::string::npos);
    EXPECT_NE(page.find("<tr><td>rake</td><td class=\"n\">0</td>"), std::string::npos);
}

TEST_F(ContentGapCliTest, LeftOutPagesAreNamedByTheirAddress) {
    EXPECT_TRUE(WriteLines(work / "2.html", {""}).ok());
    EXPECT_TRUE(WriteLines(work / "3.html", {""}).ok());
    // A line of pages.lst may carry a tab and the page's address; a left-out page is named by its
    // address when it has one, else by its file name.
    EXPECT_TRUE(WriteLines(work / "pages.lst", {"0.html\thttps://example.org/tools", "1.html",
                                                "2.html\thttps://example.org/empty", "3.html"})
                    .ok());
    const auto run = Run({"content-gap", "--work", work.string(), "--article", article});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("<p class=\"left\">Left out: https://example.org/empty (no words), 3.html (no words)</p>"),
              std::string::npos)
        << run.out;
    // The left-out pages do not count: garden is still on 2 of 2.
    EXPECT_NE(run.out.find("<tr><td>garden</td><td class=\"n\">2 of 2</td>"), std::string::npos);
}

TEST_F(ContentGapCliTest, RefusalsWriteNothing) {
    const auto empty = File("empty.txt", {"", "  "});
    const std::string out = (temp / "never.html").string();
    const std::string none = (temp / "none").string();
    std::filesystem::create_directories(temp / "fresh");
    // Each refusal ends with exit code 1, exactly its message on standard error and no file at the
    // -o path, which stands before the other arguments.
    const std::vector<std::pair<Lines, std::string>> cases = {
        {{"--work", (temp / "fresh").string(), "--article", article}, std::string(kGapNoRunYet)},
        {{"--work", work.string(), "--article", empty}, std::string(kGapEmptyArticle)},
        {{"--work", none, "--article", article}, "Cannot open folder " + none},
        {{"--work", work.string(), "--article", article, "--ignore", none}, "Cannot open file " + none},
    };
    for (const auto& [arguments, message] : cases) {
        Lines command{"content-gap", "-o", out};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const auto run = Run(command);
        EXPECT_EQ(run.exitCode, 1) << message;
        EXPECT_EQ(run.err, message + "\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // An empty pages.lst means no pages were downloaded.
    ASSERT_TRUE(WriteLines(work / "pages.lst", {}).ok());
    EXPECT_EQ(Run({"content-gap", "--work", work.string(), "--article", article}).err,
              std::string(kGapNoPagesDownloaded) + "\n");
    // --top 0 and a missing --article are usage errors.
    EXPECT_EQ(Run({"content-gap", "--work", work.string(), "--article", article, "--top", "0"}).exitCode, 2);
    EXPECT_EQ(Run({"content-gap", "--work", work.string()}).exitCode, 2);
}

// Where the ignore list was never saved, the content gap ignores no words and says so once on standard
// error; a list that is named must still be there.
TEST_F(ContentGapCliTest, MissingDefaultIgnoreListCountsAsEmpty) {
    // The first run reads the saved list and writes nothing to standard error.
    const auto withList = Run({"content-gap", "--work", work.string(), "--article", article, "--tsv"});
    ASSERT_EQ(withList.exitCode, 0) << withList.err;
    const std::filesystem::path list = temp / "data" / "scribwell" / "ignorelist.txt";
    std::filesystem::remove(list);
    const auto run = Run({"content-gap", "--work", work.string(), "--article", article, "--tsv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, withList.out);  // the list held only "the", which no page uses
    EXPECT_EQ(run.err, "No ignore list was found at " + list.string() + "; the content gap ignores no words.\n");
    EXPECT_EQ(withList.err, "");
}

// The top-ten report names the search engine the pages came from; the specified source keeps "Google".
TEST_F(CompetitorsCliTest, TopTenReportNamesTheChosenSource) {
    test::ServeTopTenPages(server);
    test::SearchService search(server);
    search.SetPage(test::TopTenResultPage(server));
    const auto work = temp / "work";
    const auto words = File("words", {"apple"});
    const auto phrases = File("phrases", {});
    auto run = Run({"top-ten", "apple pie", "--work", work.string(), "--host", server.Host(), "--words", words,
                    "--phrases", phrases});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string specified = ReadFileBytes(work / "combi.html").value_or("");
    EXPECT_NE(specified.find("<h1>Theme Reports for top pages in Google</h1>"), std::string::npos);
    EXPECT_NE(specified.find("<h3> Google Position #1</h3>"), std::string::npos);

    // The second run takes its results from a fake Bing service with one result and overwrites
    // combi.html; no trace of Google may remain.
    test::ServiceFake fake(SearchSourceKind::kBing, {server.Url("/p1")});
    run = Run({"top-ten", "apple pie", "--work", work.string(), "--source", "bing", "--delay", "0", "--host",
               fake.Host(), "--words", words, "--phrases", phrases});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bing = ReadFileBytes(work / "combi.html").value_or("");
    EXPECT_NE(bing.find("<h1>Theme Reports for top pages in Bing</h1>"), std::string::npos);
    EXPECT_NE(bing.find("<h3> Bing Position #1</h3>"), std::string::npos);
    EXPECT_EQ(bing.find("Google"), std::string::npos);
}

}  // namespace
}  // namespace scribwell
