#include "research/synonyms.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "fixture.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

class SynonymsTest : public ::testing::Test {
protected:
    void SetUp() override { search.SetPage(resultPage); }

    SynonymsRequest Request(std::string seed) const {
        return SynonymsRequest{std::move(seed), server.Host(), work / "results.txt", {}};
    }

    test::LoopbackServer server;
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
    EXPECT_EQ(search.Targets(), (Lines{"/search?num=100&hl=en&q=%7Egarden%7Etools&btnG=Search"}));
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
    EXPECT_EQ(result.found, (Lines{"cafe", "caf\xE9", "cr\xE8me"}));
    const auto file = ReadFileBytes(work / "results.txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->starts_with("<meta charset=\"utf-8\">\r\n<html>")) << *file;
}

TEST_F(SynonymsTest, AFailedDownloadFindsNothing) {
    auto request = Request("garden tools");
    request.searchHost = "127.0.0.1:" + std::to_string(test::ClosedPort());
    const auto result = SynonymsSearch().Run(request);
    EXPECT_TRUE(result.downloadFailed);
    EXPECT_TRUE(result.status.ok());
    EXPECT_TRUE(result.found.empty());
    EXPECT_FALSE(std::filesystem::exists(work / "results.txt"));
}

TEST_F(SynonymsTest, AnEmptySeedPhraseIsRefused) {
    for (const char* seed : {"", "   ", "\t"}) {
        const auto result = SynonymsSearch().Run(Request(seed));
        EXPECT_EQ(result.status,
                  Status::Fail(StatusCode::kRefused, "You have to enter a seed phrase to get synonyms."));
    }
    EXPECT_TRUE(search.Targets().empty());
}

TEST_F(SynonymsTest, AResultsFileThatCannotBeWrittenIsAnError) {
    auto request = Request("garden");
    request.resultsFile = work / "missing" / "results.txt";
    const auto result = SynonymsSearch().Run(request);
    EXPECT_EQ(result.status.Code(), StatusCode::kIo);
    EXPECT_FALSE(result.status.Message().empty());
    EXPECT_TRUE(result.found.empty());
}

}  // namespace
}  // namespace scribwell
