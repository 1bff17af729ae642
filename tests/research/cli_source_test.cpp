// scribwell-cli's research commands with a search source, and serp-links, run as a user would run them.
#include <gtest/gtest.h>

#include "../support/run_program.h"
#include "base/text_file.h"
#include "service_fakes.h"
#include "spider_fixture.h"

namespace scribwell {
namespace {

using test::ServiceFake;
using test::TempFolder;

using CliResult = test::ProgramResult;

// Every test gets three fresh temporary folders. data_ stands in for the user data folder, work_
// holds the work folder, and io_ holds the input files and is the folder handed to each run of the
// program.
class CliSource : public ::testing::Test {
protected:
    // The environment variable is set in this process before any Cli call. A program started
    // afterwards that inherits the environment then finds the ignore list here.
    CliSource() {
        setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);  // never the real application folder
        std::filesystem::create_directories(data_.Path() / "scribwell");
        // EXPECT rather than ASSERT, because Google Test's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(WriteTextFile(data_.Path() / "scribwell" / "ignorelist.txt", test::kFixtureIgnoreList).ok());
    }

    // Each call starts a new process of the built program named by SCRIBWELL_CLI, so every command
    // is checked through its exit code and its captured out and err text.
    CliResult Cli(const std::vector<std::string>& arguments) const {
        return test::RunProgram(SCRIBWELL_CLI, arguments, io_.Path());
    }

    // --source and the address of the stand-in, as a user names them.
    static std::vector<std::string> SourceArguments(SearchSourceKind kind, const ServiceFake& fake) {
        // For kBing this yields {"--source", name, "--delay", "0", "--host", fake.Host()}. Only
        // SearXNG takes a full address through --searxng instead of --host.
        std::vector<std::string> arguments{"--source", std::string(SearchSourceName(kind)), "--delay", "0"};
        if (kind == SearchSourceKind::kSearxng) {
            arguments.insert(arguments.end(), {"--searxng", fake.Source().searxngAddress});
        } else {
            arguments.insert(arguments.end(), {"--host", fake.Host()});
        }
        return arguments;
    }

    // A path inside work_ that the test itself never creates.
    std::string Work() const { return (work_.Path() / "w").string(); }

    TempFolder data_;
    TempFolder work_;
    TempFolder io_;
};

// Each of the three sources gets its own ServiceFake that answers with the site's result links.
// All three kinds share one work folder, so later kinds run over what earlier ones left. The final
// check shows that no request reached the site's own search side; every search went to the fake.
TEST_F(CliSource, SpiderAndTopTenWithEachSource) {
    test::SpiderSite site;
    const std::string words = (io_.Path() / "words.txt").string();
    const std::string phrases = (io_.Path() / "phrases.txt").string();
    ASSERT_TRUE(WriteLines(words, {"garden", "rakes"}).ok());
    ASSERT_TRUE(WriteLines(phrases, {"garden tools"}).ok());
    for (const auto kind : {SearchSourceKind::kDuckDuckGo, SearchSourceKind::kBing, SearchSourceKind::kSearxng}) {
        // Failures inside the loop are tagged with the source's name, so the three kinds can be
        // told apart.
        SCOPED_TRACE(std::string(SearchSourceName(kind)));
        ServiceFake fake(kind, site.ResultLinks());
        auto arguments = std::vector<std::string>{"spider", "garden tools", "--work", Work(), "--from", "text"};
        const auto source = SourceArguments(kind, fake);
        arguments.insert(arguments.end(), source.begin(), source.end());
        auto result = Cli(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        auto files = test::FilesIn(Work());
        // links.txt must list the fake's answer links in the order the fake gave them.
        EXPECT_EQ(files.at("links.txt"), JoinLines(site.ResultLinks()));
        // The same pages as the specified source's run over them gives (cli_research_test.cpp).
        EXPECT_EQ(files.at("uniques.txt"), "6,  garden\r\n4,  rakes\r\n");

        // top-ten reuses the same source arguments and work folder. Its words and phrases lists
        // come from the files written into io_ above.
        arguments = {"top-ten", "garden tools", "--work", Work(), "--words", words, "--phrases", phrases};
        arguments.insert(arguments.end(), source.begin(), source.end());
        result = Cli(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        files = test::FilesIn(Work());
        EXPECT_NE(files.at("combi.html").find(site.ResultLinks()[0]), std::string::npos);
        // The fake is new in each round, so two requests means one search per command, spider and
        // top-ten alike.
        EXPECT_EQ(fake.Seen().size(), 2u);
    }
    EXPECT_EQ(site.SearchRequests(), 0);
}

// Refusals found while running end with exit code 1 and a reason on err. Wrong usage ends with
// exit code 2.
TEST_F(CliSource, RefusalsAndUsage) {
    ServiceFake fake(SearchSourceKind::kDuckDuckGo, {});
    // A 202 answer carrying a challenge form must be reported as a captcha, not read as an empty
    // result page.
    fake.AnswerWith(202,
                    "<html><body><form id=\"challenge-form\"><div class=\"anomaly-modal\"></div></form>"
                    "</body></html>");
    auto arguments = std::vector<std::string>{"spider", "garden", "--work", Work()};
    const auto source = SourceArguments(SearchSourceKind::kDuckDuckGo, fake);
    arguments.insert(arguments.end(), source.begin(), source.end());
    auto result = Cli(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("captcha"), std::string::npos) << result.err;

    // An address that is not http or https is refused before any search, with a message naming the
    // SearXNG address.
    result = Cli({"synonyms", "garden", "--work", Work(), "--source", "searxng", "--searxng", "ftp://x.example"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("SearXNG address"), std::string::npos) << result.err;

    // searxng without --searxng is a usage error, and so is an unknown source name in the next
    // check.
    EXPECT_EQ(Cli({"spider", "x", "--work", Work(), "--source", "searxng"}).exitCode, 2);
    EXPECT_EQ(
        Cli({"top-ten", "x", "--work", Work(), "--words", "w", "--phrases", "p", "--source", "altavista"}).exitCode, 2);
}

// The output lists the query first, then the highlighted words from the fake's page, then a
// "Thesaurus" heading at index 3, then one "word: synonyms" line per query word.
TEST_F(CliSource, SynonymsListsTheThesaurusApart) {
    ServiceFake fake(SearchSourceKind::kBing, {"https://one.example/"});
    auto arguments = std::vector<std::string>{"synonyms", "garden car", "--work", Work(), "--thesaurus"};
    const auto source = SourceArguments(SearchSourceKind::kBing, fake);
    arguments.insert(arguments.end(), source.begin(), source.end());
    const auto result = Cli(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = SplitLines(result.out);
    ASSERT_GE(lines.size(), 4u) << result.out;
    EXPECT_EQ(lines[0], "garden car");
    EXPECT_EQ(lines[1], "garden");  // the highlighted words, each once, in page order
    EXPECT_EQ(lines[2], "hoe");
    const auto thesaurus = std::find(lines.begin(), lines.end(), "Thesaurus");
    ASSERT_NE(thesaurus, lines.end()) << result.out;
    EXPECT_EQ(thesaurus - lines.begin(), 3);
    const auto car = std::find_if(thesaurus, lines.end(), [](const auto& l) { return l.starts_with("car: "); });
    ASSERT_NE(car, lines.end()) << result.out;
    EXPECT_NE(car->find("automobile"), std::string::npos) << *car;
}

// With no --engine the page kind is recognised from the file. Only links inside result blocks are
// kept. DuckDuckGo's uddg redirect is unwrapped, a javascript: target is dropped, and a plain http
// link is kept as it stands.
TEST_F(CliSource, SerpLinksOfSavedPages) {
    const auto page = io_.Path() / "page.html";
    ASSERT_TRUE(
        WriteTextFile(
            page,
            "<html><body><a href=\"https://duckduckgo.com/\">home</a>"
            "<div class=\"result\"><a class=\"result__a\" "
            "href=\"//duckduckgo.com/l/?uddg=https%3A%2F%2Fa.example%2F\">A</a></div>"
            "<div class=\"result\"><a class=\"result__a\" href=\"//duckduckgo.com/l/?uddg=javascript%3Ax\">B</a>"
            "</div><div class=\"result\"><a class=\"result__a\" href=\"http://b.example/\">C</a></div>"
            "</body></html>")
            .ok());
    auto result = Cli({"serp-links", page.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // One link per line, each ended by CRLF. The home link outside the result blocks is absent.
    EXPECT_EQ(result.out, "https://a.example/\r\nhttp://b.example/\r\n");
    // Read as another engine's page it holds no organic results.
    result = Cli({"serp-links", page.string(), "--engine", "bing"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");

    const auto json = io_.Path() / "answer.json";
    // A SearXNG JSON answer is recognised as well. The data: URL is dropped, leaving only the
    // https link.
    ASSERT_TRUE(WriteTextFile(json, R"({"results":[{"url":"https://c.example/"},{"url":"data:text/html,x"}]})").ok());
    result = Cli({"serp-links", json.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "https://c.example/\r\n");
    // Forcing the JSON reader onto an HTML page is a failure (exit 1), not an empty list.
    result = Cli({"serp-links", page.string(), "--engine", "searxng-json"});
    EXPECT_EQ(result.exitCode, 1);

    const auto plain = io_.Path() / "plain.html";
    ASSERT_TRUE(WriteTextFile(plain, "<html><body><a href=\"http://x.example/\">x</a></body></html>").ok());
    // A page that matches no known engine fails, and the message points the user to --engine.
    result = Cli({"serp-links", plain.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("--engine"), std::string::npos) << result.err;
    // A missing file is a run-time failure (1). An unknown engine name or a missing path is a
    // usage error (2).
    EXPECT_EQ(Cli({"serp-links", (io_.Path() / "missing.html").string()}).exitCode, 1);
    EXPECT_EQ(Cli({"serp-links", page.string(), "--engine", "lycos"}).exitCode, 2);
    EXPECT_EQ(Cli({"serp-links"}).exitCode, 2);
}

}  // namespace
}  // namespace scribwell
