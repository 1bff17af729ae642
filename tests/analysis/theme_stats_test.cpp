// Theme statistics: word counts, density, prominence and the keyword bar's displays.
#include <gtest/gtest.h>

#include <cctype>

#include "analysis/theme_stats.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

struct WordCase {
    const char* name;
    Lines lines;
    const char* item;
    const char* density;
    const char* first;
    const char* average;
};
// Test names show the case, not its bytes.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class ThemeWordStatisticsTest : public testing::TestWithParam<WordCase> {};

TEST_P(ThemeWordStatisticsTest, ShowsWhatTheKeywordBarShows) {
    const auto& c = GetParam();
    const auto shown = ThemeWordStatistics(c.item, c.lines, '.');
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->density, c.density);
    EXPECT_EQ(shown->firstOccurrence, c.first);
    EXPECT_EQ(shown->average, c.average);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ThemeWordStatisticsTest,
    testing::Values(
        // Tokens The cat sat The cat ran and two empty ones: N = 8, v(q) = 100 (1 - q/6).
        WordCase{"punctuated", {"The cat sat. The cat ran."}, "cat", "33.33%", "83.33%", "58.33%"},
        WordCase{"unpunctuated", {"The cat sat and the cat ran"}, "cat", "28.57%", "83.33%", "50%"},
        // The two-word item matches across the line end, but no line holds "apple pie".
        WordCase{"across a line end", {"red apple", "pie is good"}, "apple pie", "0.00%", "75%", "75%"},
        // Only inside a longer word: density above 0, no token matches.
        WordCase{"inside a longer word", {"the category of things here"}, "cat", "20.00%", "1%", "1%"},
        WordCase{"absent", {"the dog ran far"}, "cat", "0.00%", "0%", "0%"},
        WordCase{"upper-case article", {"THE CAT SAT"}, " Cat ", "33.33%", "50%", "50%"},
        // Blank lines (paragraph mode) give empty tokens between the words.
        WordCase{"blank lines", {"one two", "", "three cat four"}, "cat", "20.00%", "20%", "20%"},
        // The last word token scores 0, which a non-zero density shows as 1%.
        WordCase{"last word", {"one two", "", "three cat"}, "cat", "25.00%", "1%", "1%"},
        // Apostrophes and hyphens stay part of the word: density counts, no token matches.
        WordCase{"apostrophe", {"the cat's toy and a cat-flap"}, "cat", "33.33%", "1%", "1%"}),
    [](const testing::TestParamInfo<WordCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(ThemeWordStatistics, Windows1250CapitalFoldsForDensityOnly) {
    // Š (0x8A) in the article, š (0x9A) in the keyword: LowerText folds it, LowerAscii does not.
    const Lines lines{
        "\x8A"
        "ar is here"};
    const auto shown = ThemeWordStatistics(
        "\x9A"
        "ar",
        lines, '.');
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->density, "33.33%");
    EXPECT_EQ(shown->firstOccurrence, "1%");
    EXPECT_EQ(shown->average, "1%");
}

TEST(ThemeWordStatistics, RefusesOneWordArticlesAndBlankItems) {
    EXPECT_FALSE(ThemeWordStatistics("cat", {"cat"}, '.'));
    EXPECT_FALSE(ThemeWordStatistics("cat", {}, '.'));
    EXPECT_FALSE(ThemeWordStatistics(" \t ", {"the cat sat"}, '.'));
    EXPECT_FALSE(ThemePhraseDensity("the cat", {"cat"}, '.'));
    EXPECT_FALSE(ThemePhraseDensity("  ", {"the cat sat"}, '.'));
    // Two words are enough.
    EXPECT_TRUE(ThemeWordStatistics("cat", {"cat", "sat"}, '.'));
}

TEST(ThemePhraseDensity, CountsOnlySingleSpacedPhrasesInsideOneLine) {
    EXPECT_EQ(ThemePhraseDensity("Apple Pie", {"I like apple pie a lot"}, '.'), "16.67%");
    EXPECT_EQ(ThemePhraseDensity("apple pie", {"I like apple  pie a lot"}, '.'), "0.00%");
    EXPECT_EQ(ThemePhraseDensity("apple pie", {"I like apple", "pie a lot"}, '.'), "0.00%");
    EXPECT_EQ(ThemePhraseDensity("apple pie", {"apple pie apple", "pie x"}, ','), "20,00%");
}

TEST(CalcProminence, KeepsTheWordTotalAndMeasuresAgainstTheLastWordToken) {
    const auto p = CalcProminence("cat", {"The cat sat. The cat ran."});
    EXPECT_EQ(p.wordTotal, 7u);
    EXPECT_DOUBLE_EQ(p.firstOccurrence, 100.0 * (1.0 - 1.0 / 6.0));
    EXPECT_DOUBLE_EQ(p.average, (100.0 * (1.0 - 1.0 / 6.0) + 100.0 * (1.0 - 4.0 / 6.0)) / 2.0);
    // The last word scores 0; the first scores 100.
    EXPECT_DOUBLE_EQ(CalcProminence("ran", {"The cat ran"}).firstOccurrence, 0.0);
    EXPECT_DOUBLE_EQ(CalcProminence("the", {"The cat ran"}).firstOccurrence, 100.0);
}

TEST(CalcProminence, MatchesWordSequencesAndStaysInsideTheTokens) {
    EXPECT_DOUBLE_EQ(CalcProminence("cat ran", {"the cat ran"}).firstOccurrence, 50.0);
    // Running past the end compares with the last (empty) token: no match, no overrun.
    EXPECT_DOUBLE_EQ(CalcProminence("ran away fast", {"the cat ran"}).average, 0.0);
    // Two spaces in the item give an empty word, which matches the empty token of a blank line.
    EXPECT_NEAR(CalcProminence("cat  sat", {"the cat", "", "sat"}).firstOccurrence, 66.667, 0.001);
    EXPECT_DOUBLE_EQ(CalcProminence("cat  sat", {"the cat sat"}).firstOccurrence, 0.0);
    // Fewer than three tokens leave nothing to measure against.
    EXPECT_DOUBLE_EQ(CalcProminence("cat", {"cat"}).firstOccurrence, 0.0);
}

TEST(ArticleTokens, BreaksPunctuationAndLineEndsAsDefined) {
    EXPECT_EQ(ArticleTokens({"The cat sat. The cat ran."}), (Lines{"The", "cat", "sat", "The", "cat", "ran", "", ""}));
    EXPECT_EQ(ArticleTokens({"red apple", "pie is good"}), (Lines{"red", "apple", "pie", "is", "good", ""}));
    // Only the 14 characters are punctuation; tabs, brackets and asterisks stay in words.
    EXPECT_EQ(ArticleTokens({"a.b,c;d:e_f=g\"h(i)j!k?l/m\\n+o [p]*\tq"}),
              (Lines{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "[p]*\tq", ""}));
    EXPECT_EQ(ArticleTokens({"one", "", "two "}), (Lines{"one", "", "two", "", ""}));
}

TEST(WordCounts, TrimOnlyForTheArticleWordCount) {
    const Lines lines{"  two words  ", "\t", "", "tab\tjoined one"};
    EXPECT_EQ(ArticleWordCount(lines), 4u);
    EXPECT_EQ(CountPlainTextWords(lines), 5u);  // the lone tab is a word when untrimmed
    EXPECT_EQ(ArticleLines("a b\r\n\r\nc\r\n"), (Lines{"a b", "", "c"}));
}

TEST(KeywordDensity, IsZeroWithoutHitsOrWords) {
    EXPECT_EQ(KeywordDensity("cat", {}), 0.0);
    EXPECT_EQ(KeywordDensity("", {"cat cat"}), 0.0);
    EXPECT_DOUBLE_EQ(KeywordDensity("cat", {"cat cat cat"}), 100.0);
}

TEST(FormatProminence, PatternAndTheOnePercentRule) {
    struct Case {
        double value;
        double density;
        const char* shown;
    };
    for (const auto& c : {Case{87.5, 1, "87.5%"}, Case{100, 1, "100%"}, Case{0.5, 1, ".5%"}, Case{66.666, 1, "66.67%"},
                          Case{0, 2.5, "1%"}, Case{0, 0, "0%"}}) {
        EXPECT_EQ(FormatProminence(c.value, c.density, '.'), c.shown) << c.value;
    }
    EXPECT_EQ(FormatProminence(87.5, 1, ','), "87,5%");
    EXPECT_EQ(FormatDensity(0, '.'), "0.00%");
    EXPECT_EQ(FormatDensity(2.5, '.'), "2.50%");
    EXPECT_EQ(FormatDensity(1.005, '.'), "1.01%");
}

TEST(ThemeLists, DropEmptyThemeWordsKeepsBlankButNonEmptyItems) {
    EXPECT_EQ(DropEmptyThemeWords({"a", "", " ", "", "b"}), (Lines{"a", " ", "b"}));
    EXPECT_EQ(ThemeListCountsText(3, 0), "TW:3 | TP:0");
    EXPECT_EQ(ThemeListCountsText(12, 4), "TW:12 | TP:4");
}

TEST(KeywordCounter, CountsPerLineFoldingAToZOnly) {
    const KeywordCounter counter({"Cat CATegory", "ca", "t",
                                  "\x8A"
                                  "ar \x9A"
                                  "ar"});
    EXPECT_EQ(counter.Count("cat"), 2u);  // not across the line break
    EXPECT_EQ(counter.Count("\x9A"
                            "ar"),
              1u);  // Š is not folded here
    EXPECT_EQ(counter.Count(""), 0u);
    EXPECT_EQ(counter.Count("aa"), 0u);
    EXPECT_EQ(KeywordCounter({"aaaa aaa"}).Count("AA"), 3u);  // non-overlapping
}

}  // namespace
}  // namespace scribwell
