// Check Keywords and the Keyword Map, line by line and against hand-worked pages.
#include <gtest/gtest.h>

#include "analysis/keyword_reports.h"
#include "analysis/theme_report.h"
#include "base/text_file.h"
#include "report_fixture.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;
using testing_support::FixtureBytes;
using testing_support::FixtureLines;

// These are the highlight openings: blue wraps theme phrases and yellow wraps theme words, as the
// expected lines below use them.
const std::string kBlue = "<b style=\"color:black;background-color:blue\">";
const std::string kYellow = "<b style=\"color:black;background-color:yellow\">";
// The article has exactly ten words, the least a report accepts, and the empty middle line adds
// none.
const Lines kTenWords{"one two three four five", "", "six seven eight nine ten"};

TEST(KeywordReports, OrchardPagesMatchTheHandWorkedPages) {
    const Lines article = FixtureLines("orchard-article.txt");
    const Lines words = FixtureLines("orchard-words.txt");
    const Lines phrases = FixtureLines("orchard-phrases.txt");
    // Both pages are joined and compared byte for byte with the stored fixtures.
    EXPECT_EQ(JoinLines(CheckKeywords(article, words, phrases).lines), FixtureBytes("orchard-check.html"));
    EXPECT_EQ(JoinLines(KeywordMap(article, words, phrases).lines), FixtureBytes("orchard-map.html"));
}

TEST(KeywordReports, RefuseArticlesOfFewerThanTenWords) {
    const Lines nine{"one two three four five", "six seven eight nine"};
    // With nine words, each report returns the refusal status and no page lines.
    for (const auto& result : {CheckKeywords(nine, {"one"}, {}), KeywordMap(nine, {"one"}, {})}) {
        EXPECT_EQ(result.status,
                  Status::Fail(StatusCode::kRefused, "Not enough content in the article to run this report"));
        EXPECT_TRUE(result.lines.empty());
    }
    EXPECT_FALSE(CheckKeywords(kTenWords, {}, {}).Refused());
    EXPECT_FALSE(KeywordMap(kTenWords, {}, {}).Refused());
}

TEST(CheckKeywords, ListsItemsAsTheyStandWithSubstringCounts) {
    const Lines article{"The category of Cats is a big one here now"};
    // Items are listed as given, with case and leading space kept, but counts ignore case and
    // match inside words. cat is found in both Cats and category, giving 2, and the space-led cat
    // also matches before both. Empty items are left out of both lists.
    const auto page = CheckKeywords(article, {"Apple", "apple", "cat", "", " cat"}, {"big one", "", "small"}).lines;
    const Lines expected{"<h1>Keyword Report</h1>",
                         "<h2>Theme Word Counts</h2>",
                         "Apple: 0",
                         "<br>",
                         "apple: 0",
                         "<br>",
                         "cat: 2",
                         "<br>",
                         " cat: 2",
                         "<br>",
                         "<h3>Theme Words not found</h3>",
                         "Apple<br>",
                         "apple<br>",
                         "<br><br>",
                         "<h2>Theme Phrase Counts</h2>",
                         "big one: 1",
                         "<br>",
                         "small: 0",
                         "<br>",
                         "<h3>Theme Phrases not found</h3>",
                         "small<br>",
                         "</body></html>"};
    // The page starts with ReportHead, so it has one line more than the expected list that follows
    // it.
    ASSERT_EQ(page.size(), expected.size() + 1);
    EXPECT_EQ(page.front(), ReportHead);
    EXPECT_EQ(Lines(page.begin() + 1, page.end()), expected);
}

TEST(KeywordMap, PhrasePassThenWordPassNestHighlights) {
    const Lines article{"I like Red Apple pie", "and two three four five six"};
    // Red Apple is lower-cased and wrapped in blue by the phrase pass. The word pass then wraps
    // its apple in yellow, which leaves the two closings side by side.
    const auto map = KeywordMap(article, {"apple"}, {"red apple"}).lines;
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], "i like " + kBlue + "red " + kYellow + "apple</b></b> pie");
    EXPECT_EQ(map[1], "and two three four five six");
}

// The article text and the theme words are text, not markup: escaped after the matching, so "amp"
// matches the word and never the reference that "&" becomes.
TEST(KeywordMap, LowerCasesEverythingAndEscapesAfterMarking) {
    const Lines article{"The CATegory <b>a & b</b> amp is one two three four five", "Plain \x93quoted\x94 line"};
    // The upper-case bold tag item matches the lower-cased tag in the article and is escaped only
    // after marking. The empty items match nothing.
    const auto map = KeywordMap(article, {"Cat", "amp", "<B>", ""}, {""}).lines;
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], "the " + kYellow + "cat</b>egory " + kYellow + "&lt;b&gt;</b>a &amp; b&lt;/b&gt; " + kYellow +
                          "amp</b> is one two three four five");
    EXPECT_EQ(map[1], "plain \x93quoted\x94 line");  // nothing to escape: the bytes as they were
}

TEST(KeywordMap, OneLetterThemeWordBreaksThePhraseMarkers) {
    // The word pass also replaces the x letters inside "[xxxxxx]"; those markers are no longer found by
    // the final pass and stay in the page as they are.
    const Lines article{"a box of red apples and one two three four five"};
    const auto map = KeywordMap(article, {"x"}, {"red apple"}).lines;
    // This is the opening marker after the word pass: each of its six x letters sits in its own
    // yellow highlight between the brackets.
    const std::string brokenOpen = "[" + [&] {
        std::string s;
        for (int i = 0; i < 6; ++i) s += kYellow + "x</b>";
        return s;
    }() + "]";
    ASSERT_EQ(map.size(), 1u);
    // The closing marker holds no x, so it still becomes a closing tag after red apple; the x of
    // box is highlighted too.
    EXPECT_EQ(map[0], "a bo" + kYellow + "x</b> of " + brokenOpen + "red apple</b>s and one two three four five");
}

}  // namespace
}  // namespace scribwell

namespace scribwell {
namespace {

// A theme word collected from a hostile page never becomes markup in any report that lists it.
TEST(ReportPages, ThemeItemsAreEscaped) {
    const std::string hostile = "<img src=x onerror=\"alert(1)\">";
    const std::string shown = "&lt;img src=x onerror=&quot;alert(1)&quot;&gt;";
    // Ten plain words come first, so no report is refused and the markup-like text is still
    // scanned.
    const Lines article{"one two three four five six seven eight nine ten " + hostile};
    const std::vector<std::pair<std::string, Lines>> reports = {
        {"check", CheckKeywords(article, {hostile, "one"}, {hostile}).lines},
        {"theme", ThemeReport(article, {hostile, "one"}, {hostile}, FirstStartSetupValues(), '.').lines},
        {"map", KeywordMap(article, {hostile}, {}).lines},
    };
    for (const auto& [name, page] : reports) {
        const std::string bytes = JoinLines(page);
        // No raw image tag may survive in any page, and the escaped form, with quote entities,
        // must appear.
        EXPECT_EQ(bytes.find("<img"), std::string::npos) << name;
        EXPECT_NE(bytes.find(shown), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace scribwell
