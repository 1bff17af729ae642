// scribwell-cli spider and spider-report, run as a user would run them.
#include <gtest/gtest.h>

#include "../support/run_program.h"
#include "base/text_file.h"
#include "spider_fixture.h"

namespace scribwell {
namespace {

using Files = std::map<std::string, std::string>;
using test::TempFolder;

using CliResult = test::ProgramResult;

// data_ is the data home, work_ holds the --work folders, and io_ is handed to every run and holds
// the lists and reports the tests write. site_ serves the search page and the result pages that
// the spider runs fetch.
class CliRun : public ::testing::Test {
protected:
    CliRun() {
        setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);  // never the real application folder
        std::filesystem::create_directories(AppFolder());
        // The ignore list is written into the application folder before any test runs, so runs
        // that name no --ignore still find one.
        EXPECT_TRUE(WriteTextFile(AppFolder() / "ignorelist.txt", test::kFixtureIgnoreList).ok());
    }

    CliResult Cli(const std::vector<std::string>& arguments) const {
        return test::RunProgram(SCRIBWELL_CLI, arguments, io_.Path());
    }

    // The returned folder "w" does not exist yet; tests that need it present create it themselves.
    std::string Work() const { return (work_ / "w").string(); }

    test::SpiderSite site_;
    std::filesystem::path AppFolder() const { return data_ / "scribwell"; }

    TempFolder data_;
    TempFolder work_;
    TempFolder io_;
};

TEST_F(CliRun, SpiderWritesTheFilesOfBothModes) {
    const std::string ignore = (AppFolder() / "ignorelist.txt").string();
    auto result = Cli({"spider", "garden tools", "--work", Work(), "--host", site_.Host(), "--ignore", ignore});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The page that could not be had is named on standard error, and the run still succeeds.
    EXPECT_EQ(result.err.rfind("Page #3 skipped (", 0), 0U) << result.err;
    // Page numbers in messages start at 1 while ResultLinks() starts at 0, so "Page #3" names
    // ResultLinks()[2], and the message ends with that address.
    EXPECT_TRUE(result.err.ends_with("): " + site_.ResultLinks()[2] + "\n")) << result.err;
    Files files = test::FilesIn(Work());
    // Whole words count: "spade" stands once, "spades" is another word.
    EXPECT_EQ(
        files.at("uniques.txt"),
        "6,  garden\r\n4,  rakes\r\n3,  hose\r\n3,  tools\r\n2,  best\r\n1,  fork\r\n1,  spade\r\n0,  sprinkler\r\n");
    EXPECT_EQ(files.at("4word.txt"), "0,  the best garden tools\r\n");
    for (const auto& [name, bytes] : test::ExpectedPageFiles()) {
        EXPECT_EQ(files.at(name), bytes) << name;
    }
    // links.txt lists every result link, including the page that failed to download.
    EXPECT_EQ(files.at("links.txt"), JoinLines(site_.ResultLinks()));

    // --substrings counts inside longer words too, and gives the files as they always were.
    result =
        Cli({"spider", "garden tools", "--work", Work(), "--host", site_.Host(), "--ignore", ignore, "--substrings"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Files inside = test::FilesIn(Work());
    // Under --substrings, "spades" adds to spade, which rises to 2 and moves above fork. Every
    // other file is compared byte for byte with the first run's output.
    EXPECT_EQ(
        inside.at("uniques.txt"),
        "6,  garden\r\n4,  rakes\r\n3,  hose\r\n3,  tools\r\n2,  best\r\n2,  spade\r\n1,  fork\r\n0,  sprinkler\r\n");
    for (const auto& [name, bytes] : files) {
        if (name != "uniques.txt") {
            EXPECT_EQ(inside.at(name), bytes) << name;
        }
    }

    // The application folder's ignore list and country file serve when no list and host are named.
    EXPECT_TRUE(WriteLines(AppFolder() / "Countryfile.txt", {site_.Host()}).ok());
    // With no --host, the host comes from Countryfile.txt in the application folder. --from text
    // limits what is counted, and --no-3 leaves out 3word.txt entirely while 4word.txt is still
    // written empty.
    result = Cli({"spider", "garden tools", "--work", Work(), "--from", "text", "--no-3"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    files = test::FilesIn(Work());
    EXPECT_EQ(files.at("uniques.txt"), "6,  garden\r\n4,  rakes\r\n");
    EXPECT_EQ(files.at("2word.txt"), "2,  garden tools\r\n2,  green hose\r\n");
    EXPECT_FALSE(files.contains("3word.txt"));
    EXPECT_EQ(files.at("4word.txt"), "");

    // --from meta writes no phrase files at all.
    result = Cli({"spider", "garden tools", "--work", Work(), "--host", site_.Host(), "--from", "meta"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    files = test::FilesIn(Work());
    EXPECT_FALSE(files.contains("2word.txt") || files.contains("3word.txt") || files.contains("4word.txt"));
}

TEST_F(CliRun, SpiderNamesItsPagesInTheManifest) {
    std::filesystem::create_directories(Work());
    // A stale manifest naming 7.html is written first; the run must replace it, not add to it.
    ASSERT_TRUE(WriteLines(std::filesystem::path(Work()) / "pages.lst", {"7.html"}).ok());
    auto result = Cli({"spider", "garden tools", "--work", Work(), "--host", site_.Host()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Position 2 could not be downloaded and left no page file; each page is named with its address.
    const auto links = site_.ResultLinks();
    // Entries are "N.html", a tab and the address, each ending in CRLF. N is the 0-based result
    // position, so 2 is missing after the failed download.
    EXPECT_EQ(test::FilesIn(Work()).at("pages.lst"), "0.html\t" + links[0] + "\r\n1.html\t" + links[1] +
                                                         "\r\n3.html\t" + links[3] + "\r\n4.html\t" + links[4] +
                                                         "\r\n");

    // A failed run leaves no manifest behind, so no later step takes its pages for a finished run's.
    result =
        Cli({"spider", "garden tools", "--work", Work(), "--host", "127.0.0.1:" + std::to_string(test::ClosedPort())});
    // Nothing listens on ClosedPort(), so the search fails with exit code 1, and the manifest left
    // by the previous run must be gone.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(test::FilesIn(Work()).contains("pages.lst"));
}

TEST_F(CliRun, SpiderRefusalsAndUsage) {
    // A phrase of spaces only counts as empty. Refusals at run time exit with 1, usage errors with
    // 2, and --help with 0.
    auto result = Cli({"spider", "  ", "--work", Work(), "--host", site_.Host()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "You have to enter a root phrase for the spider to work.\n");

    result =
        Cli({"spider", "x", "--work", Work(), "--host", site_.Host(), "--ignore", (AppFolder() / "none.txt").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Cannot open file " + (AppFolder() / "none.txt").string() + "\n");

    // Control characters in a message never reach the terminal raw.
    const std::string hostile = (AppFolder() / "a\x1b[2J\nb.txt").string();
    result = Cli({"spider", "x", "--work", Work(), "--host", site_.Host(), "--ignore", hostile});
    EXPECT_EQ(result.exitCode, 1);
    // The escape byte is shown as \x1B and the newline as \n, so the name stays on one line of
    // standard error.
    EXPECT_EQ(result.err, "Cannot open file " + (AppFolder() / "a\\x1B[2J\\nb.txt").string() + "\n");

    // --top 51 is out of range, a missing --work is a usage error, and pdf is not one of the
    // report formats.
    EXPECT_EQ(Cli({"spider", "x", "--work", Work(), "--top", "51"}).exitCode, 2);
    EXPECT_EQ(Cli({"spider", "x"}).exitCode, 2);
    EXPECT_EQ(Cli({"spider-report", "--work", Work(), "--root", "x", "--as", "pdf"}).exitCode, 2);
    EXPECT_EQ(Cli({"spider-report", "--help"}).exitCode, 0);

    // A report over a folder without spider results says so instead of printing an empty report.
    const std::string missing = (work_ / "none").string();
    const std::string empty = (work_ / "empty").string();
    std::filesystem::create_directories(empty);
    // A folder that does not exist and one that exists but is empty get different messages, and
    // standard output stays empty in both cases.
    const std::vector<std::pair<std::string, std::string>> folders = {
        {missing, "Cannot open folder " + missing + "\n"},
        {empty, "No spider results in " + empty + ": run the spider with --work " + empty + " first\n"},
    };
    for (const auto& [folder, message] : folders) {
        result = Cli({"spider-report", "--work", folder, "--root", "x", "--as", "text"});
        EXPECT_EQ(result.exitCode, 1) << folder;
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(result.out, "");
    }
}

// --host takes a host and its port; a leading http:// is dropped, and any other form is wrong usage.
TEST_F(CliRun, HostOptionForms) {
    // Host() gives host:port. The accepted forms differ from it only by a scheme prefix of any
    // case or by a closing slash.
    const std::string host = site_.Host();
    const std::vector<std::pair<std::string, std::string>> accepted = {
        {"http://" + host, "leading http://"},
        {"HTTP://" + host + "/", "capitals and a closing slash"},
    };
    for (const auto& [given, why] : accepted) {
        const auto result = Cli({"spider", "garden tools", "--work", Work(), "--host", given});
        EXPECT_EQ(result.exitCode, 0) << why << ": " << result.err;
        EXPECT_EQ(result.err.find("http://http://"), std::string::npos) << why;
    }
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"https://" + host, "the search host is spoken over http"},
        {"ftp://" + host, "the search host is spoken over http"},
        {host + "/search", "without a path, a query or a fragment"},
        {host + "#top", "without a path, a query or a fragment"},
        {host + "?q=1", "without a path, a query or a fragment"},
        {"http://", "the host is empty"},
    };
    for (const auto& [given, message] : refused) {
        // spider and top-ten refuse --host in the same way: exit code 2, with the option named in
        // the message along with the reason.
        for (const std::string command : {"spider", "top-ten"}) {
            const auto result = Cli({command, "garden tools", "--work", Work(), "--host", given});
            EXPECT_EQ(result.exitCode, 2) << command << " " << given;
            EXPECT_NE(result.err.find("--host"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        }
    }
}

// --time-limit bounds the whole command: the page in transfer is cut, the pages after it are skipped
// and named, and what came is used.
TEST_F(CliRun, TimeLimitCutsTheRunAndNamesThePages) {
    test::LoopbackServer server;
    // /endless sends its body in slow pieces and never finishes, so only the time limit ends the
    // transfer.
    server.Trickle("/endless", "<html><body><p>slow words", std::chrono::milliseconds(100));
    server.Page("/ok", "<html><body><p>quick words</p></body></html>");
    server.Page("/search", "<html><body><h3><a href=\"" + server.Url("/endless") + "\">a</a></h3><h3><a href=\"" +
                               server.Url("/ok") + "\">b</a></h3></body></html>");
    const auto result = Cli({"spider", "words", "--work", Work(), "--host", server.Host(), "--time-limit", "1"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The limit covers the whole command, so /ok is skipped even though it would answer at once.
    EXPECT_EQ(result.err, "Page #1 cut (the command's time limit was reached): " + server.Url("/endless") +
                              "\nPage #2 skipped (the command's time limit was reached): " + server.Url("/ok") + "\n");
    // The cut page is still saved, beginning with the text that arrived before the cut.
    EXPECT_EQ(ReadFileBytes(std::filesystem::path(Work()) / "0.html").value_or("").rfind("slow words", 0), 0U);

    const std::string w = Work();
    const std::vector<std::vector<std::string>> commands = {
        {"spider", "x", "--work", w},
        {"top-ten", "x", "--work", w, "--words", "f", "--phrases", "f"},
        {"theme-checker", "--work", w, "--title", "t", "--batch", "1", "p", "u", "--words", "f", "--phrases", "f"},
        {"synonyms", "x", "--work", w},
    };
    for (const auto& command : commands) {
        // Zero, text and negative values are all usage errors, and every command's help mentions
        // the option.
        for (const char* limit : {"0", "ten", "-5"}) {
            auto arguments = command;
            arguments.insert(arguments.end(), {"--time-limit", limit});
            EXPECT_EQ(Cli(arguments).exitCode, 2) << command[0] << " " << limit;
        }
        EXPECT_NE(Cli({command[0], "--help"}).out.find("--time-limit"), std::string::npos) << command[0];
    }
}

// A page whose markup is over the parse budget is skipped and named by every research command
// that reads pages; the run goes on with the others and ends well.
TEST_F(CliRun, PagesOverTheParseBudgetAreSkippedAndNamed) {
    std::string hostile = "<html><body><p><b>garden</b> words ";
    // In each of the 4000 repeats, the div's close leaves its b unclosed; this page is the one the
    // commands must report as over the parse budget.
    for (int k = 0; k < 4000; ++k) {
        hostile += "<div><b id=" + std::to_string(k) + "></div>";
    }
    test::LoopbackServer server;
    server.Page("/hostile", hostile);
    server.Page("/ok", "<html><body><p>quick words</p></body></html>");
    server.Page("/search", "<html><body><h3><a href=\"" + server.Url("/hostile") + "\">a</a></h3><h3><a href=\"" +
                               server.Url("/ok") + "\">b</a></h3></body></html>");
    // The synonyms command reads this server's search page itself, so its notice names that search
    // address, of which only the part up to "?" is checked.
    test::LoopbackServer synonymService;
    synonymService.Page("/search", hostile);
    const std::string lists = (io_ / "list.txt").string();
    ASSERT_TRUE(WriteTextFile(lists, "words\r\n").ok());
    const std::string skipped = "Page #1 skipped (its markup is too costly to parse): ";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"spider", "words", "--work", Work(), "--host", server.Host()}, skipped + server.Url("/hostile") + "\n"},
        {{"top-ten", "words", "--work", Work(), "--host", server.Host(), "--words", lists, "--phrases", lists},
         skipped + server.Url("/hostile") + "\n"},
        {{"synonyms", "garden", "--work", Work(), "--host", synonymService.Host()},
         skipped + synonymService.Url("/search?")},
    };
    for (const auto& [arguments, notice] : cases) {
        const auto result = Cli(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments[0] << ": " << result.err;
        // rfind(notice, 0) returning 0 means that standard error begins with the notice.
        EXPECT_EQ(result.err.rfind(notice, 0), 0U) << arguments[0] << ": " << result.err;
    }
}

TEST_F(CliRun, SpiderReportCoversEveryRow) {
    const std::string work = Work();
    std::filesystem::create_directories(work);
    // Hand-written result files stand in for a spider run; the empty 3word.txt adds nothing to the
    // report.
    EXPECT_TRUE(WriteTextFile(std::filesystem::path(work) / "uniques.txt", "12,  garden\r\n9,  tools\r\n").ok());
    EXPECT_TRUE(WriteTextFile(std::filesystem::path(work) / "2word.txt", "3,  rake <set>\r\n").ok());
    EXPECT_TRUE(WriteTextFile(std::filesystem::path(work) / "3word.txt", "").ok());

    auto result = Cli({"spider-report", "--work", work, "--root", "garden", "--as", "text", "--counts"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // In text format with --counts, the phrases come first, then the words, each followed by its
    // count, all on one comma-separated line that ends in CRLF.
    EXPECT_EQ(result.out, "rake <set>, 3, garden, 12, tools, 9\r\n");

    result = Cli(
        {"spider-report", "--work", work, "--root", "garden", "--as", "clipboard", "--separate", "newline", "--no-2"});
    // --separate newline puts one item on each line, and --no-2 drops the phrases.
    EXPECT_EQ(result.out, "garden\r\ntools\r\n");

    const std::string html = (io_ / "report.html").string();
    result = Cli(
        {"spider-report", "--work", work, "--root", "caf\xC3\xA9 <tools>", "--as", "html", "--no-words", "-o", html});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string page = ReadFileBytes(html).value_or("");
    // In the HTML report, the root's multi-byte sequence comes out as the single byte shown, and
    // both the root and the phrase have their angle brackets escaped.
    EXPECT_NE(page.find("<h1>Theme Report for caf\xE9 &lt;tools&gt;</h1>\r\n<h3>2-Word Phrases</h3>\r\n"
                        "  rake &lt;set&gt;\r\n<br><br>\r\n</body>\r\n</html>\r\n"),
              std::string::npos)
        << page;
}

}  // namespace
}  // namespace scribwell
