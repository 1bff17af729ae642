// The search sources: their query addresses and headers, their answers and refusals, and the spider
// and the synonyms tool run against loopback stand-ins of each service.
#include <gtest/gtest.h>

#include "base/text_file.h"
#include "research/search_source.h"
#include "research/spider.h"
#include "research/synonyms.h"
#include "service_fakes.h"
#include "spider_fixture.h"

namespace scribwell {
namespace {

using Links = std::vector<std::string>;
using test::ServiceFake;
using test::TempFolder;

// One address case: the source kind, the host of the country's search site that picks region and
// language, the address the call must build, and the Accept-Language header it must send first.
struct CallCase {
    const char* name;
    SearchSourceKind kind;
    const char* countryHost;
    const char* url;
    const char* acceptLanguage;
};

class SearchCallTest : public ::testing::TestWithParam<CallCase> {};

TEST_P(SearchCallTest, AddressAndLanguageFollowTheCountry) {
    const auto& c = GetParam();
    SearchSource source;
    source.kind = c.kind;
    source.searxngAddress = "https://searx.example/";
    // The phrase holds a space and an ampersand, so each expected address shows the query
    // form-encoded: "sour dough&x" becomes "sour+dough%26x".
    const auto call = BuildSearchCall(source, "sour dough&x", c.countryHost);
    ASSERT_TRUE(call.ok()) << call.status().Message();
    EXPECT_EQ(call->url, c.url);
    // The specified kind is given an empty acceptLanguage and its headers are not checked; every
    // other kind must send Accept-Language as its first header.
    if (c.kind != SearchSourceKind::kSpecified) {
        ASSERT_FALSE(call->headers.empty());
        EXPECT_EQ(call->headers.front(), std::string("Accept-Language: ") + c.acceptLanguage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SearchCallTest,
    ::testing::Values(CallCase{"Specified", SearchSourceKind::kSpecified, "www.google.co.uk",
                               "http://www.google.co.uk/search?num=100&q=sour+dough%26x&gl=uk", ""},
                      CallCase{"DuckDuckGoUk", SearchSourceKind::kDuckDuckGo, "www.google.co.uk",
                               "https://html.duckduckgo.com/html/?q=sour+dough%26x&kl=uk-en", "en-GB,en;q=0.9"},
                      CallCase{"DuckDuckGoUnknownHostIsUs", SearchSourceKind::kDuckDuckGo, "127.0.0.1:8080",
                               "https://html.duckduckgo.com/html/?q=sour+dough%26x&kl=us-en", "en-US,en;q=0.9"},
                      CallCase{"BingGermany", SearchSourceKind::kBing, "www.google.de",
                               "https://www.bing.com/search?q=sour+dough%26x&count=50&cc=DE&setlang=de",
                               "de-DE,de;q=0.9"},
                      CallCase{"SearxngFrance", SearchSourceKind::kSearxng, "www.google.fr",
                               "https://searx.example/search?q=sour+dough%26x&format=json&language=fr-FR&pageno=1",
                               "fr-FR,fr;q=0.9"}),
    [](const auto& param) { return std::string(param.param.name); });

// Each address lacks something a web address needs: it is empty, has no scheme, uses file or ftp,
// or holds a space. Each must be refused with kRefused, and the message must say why.
TEST(SearchCall, SearxngAddressMustBeAWebAddress) {
    SearchSource source;
    source.kind = SearchSourceKind::kSearxng;
    for (const char* address : {"", "searx.example", "file:///etc", "ftp://searx.example", "http://a b"}) {
        source.searxngAddress = address;
        const auto call = BuildSearchCall(source, "x", "www.google.com");
        EXPECT_EQ(call.status().Code(), StatusCode::kRefused) << address;
        EXPECT_NE(call.status().Message().find("must be a web address"), std::string::npos) << address;
    }
}

// One answer case: what a source sent back and, when the answer must fail, a part of the message
// it must carry.
struct AnswerCase {
    const char* name;
    SearchSourceKind kind;
    long status;
    const char* body;
    const char* errorPart;  // empty: links expected
};

class SearchAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SearchAnswerTest, RefusalsAndEmptyPagesAreReportedNotSucceeded) {
    const auto& c = GetParam();
    const auto answer = ReadSearchAnswer(c.kind, c.status, c.body, "rake");
    if (std::string(c.errorPart).empty()) {
        ASSERT_TRUE(answer.ok()) << answer.status().Message();
        EXPECT_FALSE(answer->links.empty());
    } else {
        EXPECT_FALSE(answer.ok());
        EXPECT_NE(answer.status().Message().find(c.errorPart), std::string::npos) << answer.status().Message();
    }
}

// One DuckDuckGo HTML result with a direct link. It serves both as a good answer and as a page
// that another kind cannot read.
constexpr const char* kDuckResult =
    "<div class=\"result\"><a class=\"result__a\" href=\"https://a.example/\">A</a></div>";

// A failing HTTP status wins over the page: a 403 that carries kDuckResult still fails with HTTP
// 403. A SearXNG 403 instead names the JSON output. Pages with status 202 and 200 can still fail
// on a captcha or an empty result list. A Bing answer in DuckDuckGo markup counts as unreadable.
// JSON whose results field is an object rather than a list fails as not answering.
INSTANTIATE_TEST_SUITE_P(
    Answers, SearchAnswerTest,
    ::testing::Values(
        AnswerCase{"TooManyRequests", SearchSourceKind::kBing, 429, "<html></html>", "HTTP 429"},
        AnswerCase{"Forbidden", SearchSourceKind::kDuckDuckGo, 403, kDuckResult, "HTTP 403"},
        AnswerCase{"Unavailable", SearchSourceKind::kBing, 503, "", "HTTP 503"},
        AnswerCase{"SearxngJsonOff", SearchSourceKind::kSearxng, 403, "Forbidden", "JSON output"},
        AnswerCase{"DuckDuckGoAnomaly", SearchSourceKind::kDuckDuckGo, 202,
                   "<html><body><div class=\"anomaly-modal__title\">Select all squares</div></body></html>", "captcha"},
        AnswerCase{"BingCaptcha", SearchSourceKind::kBing, 200, "<html><body><div id=\"b_captcha\"></div></html>",
                   "captcha"},
        AnswerCase{"DuckDuckGoNoResults", SearchSourceKind::kDuckDuckGo, 200,
                   "<html><body><div class=\"no-results\">No results.</div></body></html>", "found no results"},
        AnswerCase{"UnreadablePage", SearchSourceKind::kBing, 200, "<html><body>changed</body></html>",
                   "no results this program can read"},
        AnswerCase{"OtherEnginesPage", SearchSourceKind::kBing, 200, kDuckResult, "no results this program can read"},
        AnswerCase{"HtmlWhenJsonAsked", SearchSourceKind::kSearxng, 200, "<html><body>SearXNG</body></html>",
                   "did not answer with SearXNG's JSON"},
        AnswerCase{"JsonWithoutResults", SearchSourceKind::kSearxng, 200, "{\"query\":\"rake\",\"results\":[]}",
                   "found no results"},
        AnswerCase{"JsonResultsNotAList", SearchSourceKind::kSearxng, 200, "{\"results\":{\"url\":1}}",
                   "did not answer"},
        AnswerCase{"DuckDuckGoResults", SearchSourceKind::kDuckDuckGo, 200, kDuckResult, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SearxngJson, KeepsWebAddressesInRankOrderOnce) {
    const auto results = ParseSearxngJson(
        R"js({"results":[{"url":"https://a.example/"},{"url":"javascript:alert(1)"},{"title":"no url"},)js"
        R"js({"url":"http://b.example/x"},{"url":"https://a.example/"},{"url":42},{"url":"file:///etc/passwd"}],)js"
        R"js("suggestions":["garden rake", 7]})js");
    ASSERT_TRUE(results.ok()) << results.status().Message();
    EXPECT_EQ(results->links, (Links{"https://a.example/", "http://b.example/x"}));
    EXPECT_EQ(results->suggestions, (Links{"garden rake"}));
}

// Runs each test against a fake of the parameter's kind, with a fresh temporary work folder for
// each test.
class SourceFakeTest : public ::testing::TestWithParam<SearchSourceKind> {
protected:
    // Builds a request aimed at the fake that searches "garden rake" as if from the UK site, with
    // results written into work_.
    SearchRequest Request(const ServiceFake& fake) const {
        SearchRequest request;
        request.source = fake.Source();
        request.phrase = "garden rake";
        request.countryHost = "www.google.co.uk";
        request.workFolder = work_.Path();
        return request;
    }
    TempFolder work_;
};

TEST_P(SourceFakeTest, AsksPolitelyAndKeepsTheOrganicLinks) {
    // The links carry a query with &, a bare host and a percent-encoded path. Each must come back
    // unchanged through the fake's wrapping: percent-encoded inside DuckDuckGo's redirect, Base64
    // inside Bing's, and as is in SearXNG's JSON.
    const Links links{"https://one.example/a?b=1&c=2", "http://two.example/", "https://three.example/%C3%A9"};
    ServiceFake fake(GetParam(), links);
    const auto outcome = SearchTopResults(Request(fake));
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.Message();
    EXPECT_EQ(outcome.links, links);
    // The found links are also written one per line to links.txt, in the same order.
    EXPECT_EQ(ReadLines(work_.Path() / "links.txt"), links);
    EXPECT_TRUE(std::filesystem::file_size(work_.Path() / "test.txt") > 0);

    const auto seen = fake.Seen();
    // One search makes exactly one request. That request carries the browser user agent and the UK
    // language derived from countryHost.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].userAgent, kBrowserUserAgent);
    EXPECT_EQ(seen[0].acceptLanguage, "en-GB,en;q=0.9");
    // Gives "(none)" for a missing parameter, so the failure message shows the absence instead of
    // ending the test.
    const auto param = [&](const char* name) {
        const auto found = seen[0].params.find(name);
        return found == seen[0].params.end() ? std::string("(none)") : found->second;
    };
    EXPECT_EQ(param("q"), "garden rake");
    switch (GetParam()) {
        case SearchSourceKind::kDuckDuckGo:
            EXPECT_EQ(param("kl"), "uk-en");
            break;
        case SearchSourceKind::kBing:
            EXPECT_EQ(param("cc"), "GB");
            EXPECT_EQ(param("count"), "50");
            break;
        default:
            EXPECT_EQ(param("format"), "json");
            EXPECT_EQ(param("language"), "en-GB");
            break;
    }
}

// A 429 from the service must surface as a network error that names the status, with no links
// returned and no links.txt left behind.
TEST_P(SourceFakeTest, RefusalIsAnErrorAndWritesNoLinks) {
    ServiceFake fake(GetParam(), {"https://one.example/"});
    fake.AnswerWith(429, "slow down");
    const auto outcome = SearchTopResults(Request(fake));
    EXPECT_EQ(outcome.status.Code(), StatusCode::kNetwork);
    EXPECT_NE(outcome.status.Message().find("HTTP 429"), std::string::npos) << outcome.status.Message();
    EXPECT_TRUE(outcome.links.empty());
    EXPECT_FALSE(std::filesystem::exists(work_.Path() / "links.txt"));
}

// The spider's search goes to the fake, whose result page lists the fixture site's five links. The
// spider then downloads the fixture pages and must write exactly the files ExpectedPageFiles
// describes.
TEST_P(SourceFakeTest, SpiderRunsOverTheFoundPages) {
    test::SpiderSite site;
    ServiceFake fake(GetParam(), site.ResultLinks());
    SpiderOptions options;
    options.rootPhrase = "garden tools";
    options.searchHost = "www.google.com";
    options.source = fake.Source();
    options.SelectMode(true);
    TempFolder ignore;
    ASSERT_TRUE(WriteTextFile(ignore.Path() / "ignorelist.txt", test::kFixtureIgnoreList).ok());
    KeywordSpider spider(options, {work_.Path(), ignore.Path() / "ignorelist.txt"});
    const auto outcome = spider.Run();
    ASSERT_EQ(outcome.status, SpiderStatus::kFinished) << outcome.message;
    // The links include the dead one at position 2: the spider keeps every result link even though
    // only four pages download.
    EXPECT_EQ(spider.Links(), site.ResultLinks());
    const auto files = test::FilesIn(work_.Path());
    // Only the expected files are compared; work_ may hold others besides them.
    for (const auto& [name, bytes] : test::ExpectedPageFiles()) {
        ASSERT_TRUE(files.contains(name)) << name;
        EXPECT_EQ(files.at(name), bytes) << name;
    }
    EXPECT_EQ(site.SearchRequests(), 0);  // the specified service was never asked
}

INSTANTIATE_TEST_SUITE_P(Fakes, SourceFakeTest,
                         ::testing::Values(SearchSourceKind::kDuckDuckGo, SearchSourceKind::kBing,
                                           SearchSourceKind::kSearxng),
                         [](const auto& param) { return std::string(SearchSourceName(param.param)); });

// The fake sets no delay, so this test restores the default to check that two searches on the same
// host are spaced by it.
TEST(SourcePacing, SearchesOnOneHostWaitTheDelay) {
    ServiceFake fake(SearchSourceKind::kBing, {"https://one.example/"});
    TempFolder work;
    SearchRequest request;
    request.source = fake.Source();
    request.source.delay = SearchSource{}.delay;  // the default: one second
    request.phrase = "rake";
    request.workFolder = work.Path();
    ASSERT_TRUE(SearchTopResults(request).status.ok());
    ASSERT_TRUE(SearchTopResults(request).status.ok());
    const auto seen = fake.Seen();
    ASSERT_EQ(seen.size(), 2u);
    // Measured between the times the fake received each request; 950 ms leaves 50 ms of slack
    // below the one-second default.
    EXPECT_GE(seen[1].when - seen[0].when, std::chrono::milliseconds{950});
}

TEST(SourcePacing, CancelEndsTheWait) {
    std::atomic<bool> cancel{false};
    // The first turn on this host must be granted. The second would have to wait an hour, so with
    // cancel already set it must return false instead of blocking.
    EXPECT_TRUE(WaitForHostTurn("pacing.example", std::chrono::hours{1}, &cancel));
    cancel = true;
    EXPECT_FALSE(WaitForHostTurn("pacing.example", std::chrono::hours{1}, &cancel));
}

// With no thesaurus set, synonyms come from the words a result page highlights. The Bing fake
// bolds "garden" and "hoe" in each caption, so "hoe" must be among them.
TEST(SynonymsSource, NewSourceTakesTheHighlightedWords) {
    ServiceFake fake(SearchSourceKind::kBing, {"https://one.example/", "https://two.example/"});
    TempFolder work;
    SynonymsRequest request;
    request.seedPhrase = "garden tool";
    request.searchHost = "www.google.com";
    request.resultsFile = work.Path() / "results.txt";
    request.source = fake.Source();
    const auto result = SynonymsSearch().Run(request);
    ASSERT_TRUE(result.status.ok()) << result.status.Message();
    EXPECT_FALSE(result.found.empty());
    EXPECT_NE(std::find(result.found.begin(), result.found.end(), "hoe"), result.found.end());
    EXPECT_TRUE(std::filesystem::exists(request.resultsFile));
    EXPECT_EQ(fake.Seen().at(0).params.find("q")->second, "garden tool");  // no "~" operators
    // The synonyms search writes its results file but not the spider's links.txt.
    EXPECT_FALSE(std::filesystem::exists(work.Path() / "links.txt"));
}

// Needs the thesaurus files on disk; the test is skipped when they cannot be opened.
TEST(SynonymsSource, ThesaurusSynonymsOfTheSeedWords) {
    const Thesaurus thesaurus(DefaultThesaurusIndexPath(), DefaultThesaurusDataPath());
    if (!thesaurus.IsOpen()) {
        GTEST_SKIP() << "No thesaurus at " << DefaultThesaurusDataPath();
    }
    ServiceFake fake(SearchSourceKind::kSearxng, {"https://one.example/"});
    TempFolder work;
    SynonymsRequest request;
    request.seedPhrase = "fast car car";
    // The repeated "car" checks that seed words are looked up once each, in order of first
    // appearance, which puts "car" second.
    request.resultsFile = work.Path() / "results.txt";
    request.source = fake.Source();
    request.thesaurus = &thesaurus;
    const auto result = SynonymsSearch().Run(request);
    ASSERT_TRUE(result.status.ok()) << result.status.Message();
    ASSERT_EQ(result.thesaurus.size(), 2u);  // each seed word once
    EXPECT_EQ(result.thesaurus[1].word, "car");
    const auto& synonyms = result.thesaurus[1].synonyms;
    EXPECT_NE(std::find(synonyms.begin(), synonyms.end(), "automobile"), synonyms.end());
}

}  // namespace
}  // namespace scribwell
