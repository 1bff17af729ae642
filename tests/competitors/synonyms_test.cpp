/*
 * Tests SynonymsSearch against a loopback search service that serves one canned result page. Each
 * test builds a request from a seed phrase and checks the search path asked for, the words
 * gathered from bold text, the saved results file, and the progress or notice lines. A
 * parameterized suite covers five ways a page arrives cut or too costly to parse; each must leave
 * exactly one notice that names the page and the address asked for.
 */
#include "research/synonyms.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text_file.h"
#include "fixture.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

class SynonymsTest : public ::testing::Test {
protected:
    void SetUp() override { search.SetPage(resultPage); }

    // Aims the request at the loopback host and saves into results.txt in the temporary folder;
    // the empty braces leave the download limits at their defaults.
    SynonymsRequest Request(std::string seed) const {
        return SynonymsRequest{std::move(seed), server.Host(), work / "results.txt", {}};
    }

    test::LoopbackServer server;
    // Declared after server because it holds it by reference, and members are built in declaration
    // order.
    test::SearchService search{server};
    test::TempFolder work;
    std::string resultPage = test::HtmlPage(
        "<p><b>Web</b> <b>Images</b> <B>News</B> <b>More</b> <b>Sign in</b> <b>Results</b> <b>~garden~tools</b></p>"
        "<p><b>Garden</b> supplies, <b>Gardens <i>and</i></b> parks: <b>Tools</b> for the <b>garden</b></p>"
        "<p><b>[PDF]</b> <b>10.5</b> <b>rakes...</b> <b>~garden~tools</b> <b>hoes</b></p>");
};

TEST_F(SynonymsTest, FoundListFromTheBoldTexts) {
    Lines progress;
    const auto result = SynonymsSearch([&progress](std::string_view text) {
                            progress.emplace_back(text);
                        }).Run(Request("garden tools"));
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    // The seed 'garden tools' becomes one query term: each word gains a leading '~', sent as %7E,
    // and the words are joined with no space.
    EXPECT_EQ(search.Targets(), (Lines{"/search?num=100&hl=en&q=%7Egarden%7Etools&btnG=Search"}));
    // The seed comes first as typed. Bold texts follow, lowercased and split into words, so
    // 'Gardens and' gives two entries. The repeated 'garden', the first paragraph's headings, the
    // '~' echo, '[PDF]', '10.5' and 'rakes...' are all absent.
    EXPECT_EQ(result.found, (Lines{"garden tools", "garden", "gardens", "and", "tools", "hoes"}));
    EXPECT_EQ(ReadFileBytes(work / "results.txt"), resultPage);
    EXPECT_EQ(progress, (Lines{"Getting Google results", "Extracting Search Results Data", "Getting bolded phrases",
                               "Extracting individual words", "Ready"}));
}

// The results file is read again after the download: it must read as the page was sent, here UTF-8
// named only by the Content-Type header.
TEST_F(SynonymsTest, TheResultsFileKeepsTheCharsetOfTheHeader) {
    search.SetPage(test::HtmlPage("<p><b>Web</b> <b>Images</b> <b>News</b> <b>More</b> <b>Sign in</b> <b>Results</b> "
                                  "<b>~cafe</b></p><p><b>Caf\xC3\xA9</b> and <b>cr\xC3\xA8me</b></p>"),
                   "text/html; charset=utf-8");
    const auto result = SynonymsSearch().Run(Request("cafe"));
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    // The found words hold one byte per character where the page sent two.
    EXPECT_EQ(result.found, (Lines{"cafe", "caf\xE9", "cr\xE8me"}));
    const auto file = ReadFileBytes(work / "results.txt");
    ASSERT_TRUE(file);
    // A charset line is put ahead of the page, so the later reading of the file uses the header's
    // charset.
    EXPECT_TRUE(file->starts_with("<meta charset=\"utf-8\">\r\n<html>")) << *file;
}

TEST_F(SynonymsTest, AFailedDownloadFindsNothing) {
    auto request = Request("garden tools");
    request.searchHost = "127.0.0.1:" + std::to_string(test::ClosedPort());
    const auto result = SynonymsSearch().Run(request);
    EXPECT_TRUE(result.downloadFailed);
    // A failed download sets downloadFailed but leaves the status ok, and no results file is
    // written.
    EXPECT_TRUE(result.status.ok());
    EXPECT_TRUE(result.found.empty());
    EXPECT_FALSE(std::filesystem::exists(work / "results.txt"));
}

TEST_F(SynonymsTest, AnEmptySeedPhraseIsRefused) {
    // Empty and whitespace-only seeds are all refused with the same message, before any request
    // reaches the service.
    for (const char* seed : {"", "   ", "\t"}) {
        const auto result = SynonymsSearch().Run(Request(seed));
        EXPECT_EQ(result.status,
                  Status::Fail(StatusCode::kRefused, "You have to enter a seed phrase to get synonyms."));
    }
    EXPECT_TRUE(search.Targets().empty());
}

TEST_F(SynonymsTest, AResultsFileThatCannotBeWrittenIsAnError) {
    auto request = Request("garden");
    // The 'missing' folder does not exist, so writing the results file fails with kIo and nothing
    // is found.
    request.resultsFile = work / "missing" / "results.txt";
    const auto result = SynonymsSearch().Run(request);
    EXPECT_EQ(result.status.Code(), StatusCode::kIo);
    EXPECT_FALSE(result.status.Message().empty());
    EXPECT_TRUE(result.found.empty());
}

// A result page that stops before its end, or that is over the parse budget, is named with the
// reason; what came is kept in results.txt and read as far as it goes.
struct CutCase {
    const char* name;
    // Sets up the route and changes the search's time limit or the download limits for one case,
    // before Run.
    std::function<void(test::LoopbackServer&, SynonymsSearch&, DownloadLimits&)> serve;
    std::string notice;  // how the notice begins; it ends with the address asked for
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

const std::string kBoldHead = "<html><body><p><b>Garden</b> and <b>hoes</b> ";

CutCase TimeLimitCase() {
    return {"TimeLimit",
            [](test::LoopbackServer& server, SynonymsSearch& search, DownloadLimits&) {
                server.Trickle("/search", kBoldHead, std::chrono::milliseconds(100));
                // Trickle paces the head at 100 ms against a one-second command limit, so the
                // notice names the time limit.
                search.SetTimeLimit(std::chrono::seconds(1));
            },
            "Page #1 cut (the command's time limit was reached): "};
}

CutCase SizeCapCase() {
    return {"SizeCap",
            [](test::LoopbackServer& server, SynonymsSearch&, DownloadLimits& limits) {
                server.Page("/search", kBoldHead + std::string(5000, 'x'));
                // The page has 5000 filler bytes after the head against a 1000-byte cap; the
                // notice repeats the cap.
                limits.maxBodyBytes = 1000;
            },
            "Page #1 cut (longer than 1000 bytes, cut there): "};
}

CutCase SlowSenderCase() {
    return {"SlowSender",
            [](test::LoopbackServer& server, SynonymsSearch&, DownloadLimits& limits) {
                server.Trickle("/search", kBoldHead, std::chrono::milliseconds(1500));
                // A 1500 ms pacing keeps the transfer under 100 bytes for longer than the
                // one-second window. Only the notice's opening is pinned here.
                limits.lowSpeedBytes = 100;
                limits.lowSpeedTime = std::chrono::seconds(1);
            },
            "Page #1 cut ("};
}

// The header promises more than the server sends before it closes the connection.
CutCase ShortBodyCase() {
    return {"ShortBody",
            [](test::LoopbackServer& server, SynonymsSearch&, DownloadLimits&) {
                server.Routes().Get("/search", [](const httplib::Request&, httplib::Response& response) {
                    response.set_content_provider(
                        10000, "text/html", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                            // Writes the head at offset 0. Any later call returns false, so the
                            // body ends far short of the 10000 bytes declared.
                            return offset == 0 && sink.write(kBoldHead.data(), kBoldHead.size());
                        });
                });
            },
            "Page #1 cut ("};
}

CutCase OverBudgetCase() {
    return {"OverParseBudget",
            [](test::LoopbackServer& server, SynonymsSearch&, DownloadLimits&) {
                std::string page = kBoldHead;
                for (int k = 0; k < 4000; ++k) {
                    // Four thousand unclosed bold tags inside divs make the markup too costly, so
                    // the page is skipped rather than cut, yet its bytes are still saved.
                    page += "<div><b id=" + std::to_string(k) + "></div>";
                }
                server.Page("/search", page);
            },
            "Page #1 skipped (its markup is too costly to parse): "};
}

class SynonymsCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(SynonymsCutTest, TheCutPageIsNamed) {
    test::LoopbackServer server;
    test::TempFolder work;
    SynonymsSearch search;
    DownloadLimits limits;
    GetParam().serve(server, search, limits);
    const auto result = search.Run(SynonymsRequest{"garden", server.Host(), work / "results.txt", limits});
    // A cut or skipped page still leaves the run ok; downloadError is printed to help explain a
    // failure.
    ASSERT_TRUE(result.Ok()) << result.status.Message() << result.downloadError;
    ASSERT_EQ(search.Notices().size(), 1U) << testing::PrintToString(search.Notices());
    const std::string& notice = search.Notices()[0];
    // rfind from position 0 tests that the notice starts with the expected text.
    EXPECT_EQ(notice.rfind(GetParam().notice, 0), 0U) << notice;
    // The requested address comes after the reason; its query string is not pinned.
    EXPECT_NE(notice.find("): " + server.Url("/search?")), std::string::npos) << notice;
    // value_or turns a missing file into an empty string, so a missing file fails this check.
    EXPECT_EQ(ReadFileBytes(work / "results.txt").value_or("").rfind(kBoldHead, 0), 0U);
}

INSTANTIATE_TEST_SUITE_P(Synonyms, SynonymsCutTest,
                         testing::Values(TimeLimitCase(), SizeCapCase(), SlowSenderCase(), ShortBodyCase(),
                                         OverBudgetCase()),
                         [](const auto& param) { return std::string(param.param.name); });

// A page that came whole leaves no notice.
TEST_F(SynonymsTest, AWholePageIsNotNoticed) {
    SynonymsSearch synonyms;
    ASSERT_TRUE(synonyms.Run(Request("garden tools")).Ok());
    EXPECT_TRUE(synonyms.Notices().empty()) << testing::PrintToString(synonyms.Notices());
}

}  // namespace
}  // namespace scribwell
