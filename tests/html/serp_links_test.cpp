// Organic result links and highlighted words of search result pages.
#include <gtest/gtest.h>

#include "html/serp_links.h"

namespace scribwell {
namespace {

using Links = std::vector<std::string>;

// One row of the table below: name becomes the test's suffix, href is the link exactly as it
// stands in a result page, and target is what ResultTarget must return, with std::nullopt meaning
// the link is dropped rather than kept empty.
struct TargetCase {
    const char* name;
    SerpEngine engine;
    const char* href;
    std::optional<std::string> target;
};

// TEST_P needs a TestWithParam class to hang the cases on; this one adds no state of its own.
class ResultTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ResultTargetTest, UnwrapsAndFilters) {
    const auto& c = GetParam();
    // Comparing the optionals checks two things at once: whether the link was kept or dropped,
    // and, when kept, the exact unwrapped and normalised address.
    EXPECT_EQ(ResultTarget(c.href, c.engine), c.target);
}

// The cases cover each engine's redirect forms: DuckDuckGo's uddg parameter, Bing's ck/a link
// whose u value holds base64url after an "a1" prefix, Google's /url and /interstitial links with q
// or url, and Yahoo's RU= path segment or the text after "*". In the first case the encoded %26
// stays inside the target while the literal & before rut ends it. Ads, engine pages, cache copies
// and targets whose scheme is not http or https all give nullopt. In a direct link, raw non-ASCII
// bytes and a space come back as upper-case %XX escapes.
INSTANTIATE_TEST_SUITE_P(
    Links, ResultTargetTest,
    ::testing::Values(
        TargetCase{"DuckDuckGoUddg", SerpEngine::kDuckDuckGo,
                   "//duckduckgo.com/l/?uddg=https%3A%2F%2Fexample.org%2Fa%3Fb%3D1%26c%3D2&rut=abc",
                   "https://example.org/a?b=1&c=2"},
        TargetCase{"DuckDuckGoDirectHttps", SerpEngine::kDuckDuckGo, "https://example.org/x", "https://example.org/x"},
        TargetCase{"DuckDuckGoUddgToScript", SerpEngine::kDuckDuckGo, "//duckduckgo.com/l/?uddg=javascript%3Aalert(1)",
                   std::nullopt},
        TargetCase{"DuckDuckGoAdRedirect", SerpEngine::kDuckDuckGo, "https://duckduckgo.com/y.js?ad_provider=x",
                   std::nullopt},
        // "https://example.com/page" as unpadded base64url after the "a1" prefix
        TargetCase{"BingClickLink", SerpEngine::kBing,
                   "https://www.bing.com/ck/a?!&&p=abc&u=a1aHR0cHM6Ly9leGFtcGxlLmNvbS9wYWdl&ntb=1",
                   "https://example.com/page"},
        // "file:///etc/passwd"
        TargetCase{"BingClickLinkToFile", SerpEngine::kBing, "https://www.bing.com/ck/a?u=a1ZmlsZTovLy9ldGMvcGFzc3dk",
                   std::nullopt},
        TargetCase{"BingClickLinkNotBase64", SerpEngine::kBing, "https://www.bing.com/ck/a?u=a1%%%", std::nullopt},
        TargetCase{"BingOwnPage", SerpEngine::kBing, "https://www.bing.com/images/search?q=x", std::nullopt},
        TargetCase{"GoogleUrlQ", SerpEngine::kGoogle, "/url?q=https://a.example/x%3Fy%3D1&sa=U",
                   "https://a.example/x?y=1"},
        TargetCase{"GoogleOldUrlUrl", SerpEngine::kGoogle, "/url?url=http://b.example/&rct=j", "http://b.example/"},
        TargetCase{"GoogleInterstitial", SerpEngine::kGoogle, "/interstitial?url=http://c.example/",
                   "http://c.example/"},
        TargetCase{"GoogleCache", SerpEngine::kGoogle, "https://webcache.googleusercontent.com/search?q=cache:x",
                   std::nullopt},
        TargetCase{"GoogleCountryHost", SerpEngine::kGoogle, "https://www.google.co.uk/finance", std::nullopt},
        TargetCase{"YahooRu", SerpEngine::kYahoo,
                   "https://r.search.yahoo.com/_ylt=A/RV=2/RE=1/RO=10/RU=https%3a%2f%2fd.example%2fp/RK=2/RS=x-",
                   "https://d.example/p"},
        TargetCase{"YahooOldStar", SerpEngine::kYahoo, "http://srd.yahoo.com/srst/1/x/1/2/*http://e.example/",
                   "http://e.example/"},
        TargetCase{"YahooSponsor", SerpEngine::kYahoo,
                   "http://rd.yahoo.com/partner/1/overture/first/*http://f.example/", std::nullopt},
        TargetCase{"NonAsciiEncoded", SerpEngine::kBing, "https://example.org/caf\xC3\xA9 x",
                   "https://example.org/caf%C3%A9%20x"},
        TargetCase{"MailTo", SerpEngine::kGoogle, "mailto:someone@example.org", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// One ad block marked result--ad, then an organic block whose title and result__url links unwrap
// to different pages, a direct http link, a fourth block repeating the second block's target, and
// a paging form that must yield nothing.
const char* const kDuckDuckGoPage = R"(<html><body>
<div class="result results_links result--ad"><h2 class="result__title">
<a class="result__a" href="https://duckduckgo.com/y.js?ad_provider=bing&u3=x">Ad <b>sourdough</b></a></h2>
<a class="result__snippet" href="#">Buy <b>cheap</b> flour</a></div>
<div class="result results_links results_links_deep web-result"><div class="links_main result__body">
<h2 class="result__title"><a rel="nofollow" class="result__a"
 href="//duckduckgo.com/l/?uddg=https%3A%2F%2Fexample.org%2Fsourdough&amp;rut=1">Sourdough <b>starter</b> guide</a></h2>
<div class="result__extras"><a class="result__url" href="//duckduckgo.com/l/?uddg=https%3A%2F%2Fexample.org%2Fother">example.org</a></div>
<a class="result__snippet" href="#">How to keep a <b>sourdough</b> <b>Starter</b> alive</a></div></div>
<div class="result results_links web-result"><h2 class="result__title">
<a class="result__a" href="http://plain.example/bread">Bread</a></h2></div>
<div class="result results_links web-result"><h2 class="result__title">
<a class="result__a" href="//duckduckgo.com/l/?uddg=https%3A%2F%2Fexample.org%2Fsourdough&amp;rut=2">Again</a></h2>
<a class="result__snippet" href="#">with <strong>levain</strong> and <em>rye flour</em></a></div>
<div class="nav-link"><form><input name="s" value="30"></form></div>
</body></html>)";

TEST(SerpPage, DuckDuckGoKeepsOrganicResultsInRankOrder) {
    const auto results = ParseSerpPage(kDuckDuckGoPage, SerpEngine::kDuckDuckGo);
    // Only result__a title links count, so the result__url link to /other never appears. The
    // fourth block unwraps to the same address as the second and is dropped as a repeat, which
    // leaves the direct link in second place. Highlights keep page order, with "starter" from the
    // title before "sourdough" from the snippet. <b>, <strong> and <em> all count, and "rye flour"
    // stays one highlight.
    EXPECT_EQ(results.links, (Links{"https://example.org/sourdough", "http://plain.example/bread"}));
    // Highlights of the organic blocks only, each once whatever its case.
    EXPECT_EQ(results.highlights, (Links{"starter", "sourdough", "levain", "rye flour"}));
}

// Organic results are the li.b_algo items; the b_ad, b_ans and b_pag items each hold a link that
// must not be taken. The &amp; entities in the click link must be decoded before its u parameter
// can be found.
const char* const kBingPage = R"(<html><body><ol id="b_results">
<li class="b_ad"><ul><li><h2><a href="https://ads.example/">Ad</a></h2></li></ul></li>
<li class="b_algo"><h2><a href="https://www.bing.com/ck/a?!&amp;&amp;p=1&amp;u=a1aHR0cHM6Ly9leGFtcGxlLmNvbS9wYWdl&amp;ntb=1">Page</a></h2>
<div class="b_caption"><p>The <strong>sourdough</strong> page</p>
<a href="https://example.com/deep">deep link</a></div></li>
<li class="b_ans"><h2><a href="https://answer.example/">Answer</a></h2></li>
<li class="b_algo"><h2><a href="https://second.example/">Second</a></h2></li>
<li class="b_pag"><a href="/search?q=x&amp;first=11">2</a></li>
</ol></body></html>)";

TEST(SerpPage, BingLeavesOutAdsAnswersAndPaging) {
    const auto results = ParseSerpPage(kBingPage, SerpEngine::kBing);
    // Only the h2 link of each b_algo counts, so the caption's "deep link" is left out, and the
    // first title's ck/a link is unwrapped to its target.
    EXPECT_EQ(results.links, (Links{"https://example.com/page", "https://second.example/"}));
    // The word comes from the <strong> inside the organic result's caption; no other item of the
    // page adds one.
    EXPECT_EQ(results.highlights, (Links{"sourdough"}));
}

TEST(SerpPage, EmptyAndForeignPagesGiveNoLinks) {
    // A page read as the wrong engine gives no links, because the markers that engine's parser
    // looks for are absent.
    EXPECT_TRUE(ParseSerpPage("", SerpEngine::kBing).links.empty());
    EXPECT_TRUE(ParseSerpPage(kDuckDuckGoPage, SerpEngine::kBing).links.empty());
    EXPECT_TRUE(ParseSerpPage(kBingPage, SerpEngine::kDuckDuckGo).links.empty());
}

TEST(SerpPage, EngineRecognisedFromThePage) {
    // Detection works from page content alone. A single link to a Yahoo or Google search host is
    // enough, and a page with no engine mark gives nullopt rather than a guess.
    EXPECT_EQ(DetectSerpEngine(kDuckDuckGoPage), SerpEngine::kDuckDuckGo);
    EXPECT_EQ(DetectSerpEngine(kBingPage), SerpEngine::kBing);
    EXPECT_EQ(DetectSerpEngine("<a href=\"https://search.yahoo.com/\">"), SerpEngine::kYahoo);
    EXPECT_EQ(DetectSerpEngine("<a href=\"https://www.google.com/\">"), SerpEngine::kGoogle);
    EXPECT_EQ(DetectSerpEngine("<html><body>plain</body></html>"), std::nullopt);
}

}  // namespace
}  // namespace scribwell
