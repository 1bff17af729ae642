/*
 * Checks page measuring and the HTML section each page gets in a report. MeasurePage counts theme
 * words and phrases in a page's lines, taking items longest first. It either keeps matched text,
 * so shorter items are counted inside longer ones, or removes it from later items.
 * AppendPageSection writes the figures as report lines and returns no scores for an empty page or
 * one under ten words.
 */
#include "competitors/page_section.h"

#include <gtest/gtest.h>

#include "competitors/page_measure.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

// 12 + 7 + 181 = 200 words.
Lines OrchardPage() {
    std::string filler = "filler";
    for (int i = 1; i < 181; ++i) {
        filler += " filler";
    }
    return {"Apples grow in the orchard and apple pie is made from apples.", "The orchard sells pie by the slice.",
            filler};
}

const Lines kWords{"apple", "apples", "orchard", "cider"};
const Lines kPhrases{"apple pie", "the orchard", "cherry tart", "pie"};

TEST(PageMeasure, LongestFirstWithEqualLengthsInReverseListOrder) {
    // orchard (7) then apples (6), then the tie between apple and cider at 5 taken in reverse list
    // order: cider before apple.
    EXPECT_EQ(LongestFirstOrder(kWords), (std::vector<std::size_t>{2, 1, 3, 0}));
    EXPECT_EQ(LongestFirstOrder({"a", "b", "c"}), (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_TRUE(LongestFirstOrder({}).empty());
}

TEST(PageMeasure, CountedTextKeptCountsShorterWordsInsideLongerOnes) {
    const auto m = MeasurePage(OrchardPage(), kWords, kPhrases, CountedText::kKept);
    EXPECT_EQ(m.words, 200U);
    // With text kept, apple counts inside Apples and apples as well as on its own: 3.
    EXPECT_EQ(m.wordCounts, (std::vector<std::size_t>{3, 2, 2, 0}));
    EXPECT_EQ(m.themeWordTotal, 7U);
    // themeWordsFound counts items with a nonzero count, here 3 of 4.
    EXPECT_EQ(m.themeWordsFound, 3U);
    EXPECT_EQ(m.themePhraseTotal, 5U);  // apple pie 1, the orchard 2, cherry tart 0, pie 2
    EXPECT_EQ(m.themePhrasesFound, 3U);
}

TEST(PageMeasure, CountedTextRemovedHidesItFromLaterItems) {
    const auto m = MeasurePage(OrchardPage(), kWords, kPhrases, CountedText::kRemoved);
    // Removed, orchard and apples are counted first and their text hidden, leaving only the apple
    // in apple pie: 1, so the total drops from 7 to 5.
    EXPECT_EQ(m.wordCounts, (std::vector<std::size_t>{1, 2, 2, 0}));
    EXPECT_EQ(m.themeWordTotal, 5U);
    EXPECT_EQ(m.themeWordsFound, 3U);
    // Phrases count over the page afresh: "pie" no longer inside the counted "apple pie".
    EXPECT_EQ(m.themePhraseTotal, 4U);
    EXPECT_EQ(m.themePhrasesFound, 3U);
}

TEST(PageMeasure, ApplesTwiceLeavesNoAppleBehind) {
    const Lines page{"Apples are red, apples are sweet."};
    const Lines words{"apple", "apples"};
    const auto removed = MeasurePage(page, words, {}, CountedText::kRemoved);
    // apples, the longer item, takes both words first, so apple finds nothing left.
    EXPECT_EQ(removed.wordCounts, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(removed.themeWordsFound, 1U);
    const auto kept = MeasurePage(page, words, {}, CountedText::kKept);
    EXPECT_EQ(kept.wordCounts, (std::vector<std::size_t>{2, 2}));
}

TEST(PageMeasure, DuplicateItemsAreCountedOnceWhenRemoved) {
    // The two items are the same length, so reverse list order puts apple first; matching ignores
    // case, so it takes both words.
    const auto m = MeasurePage({"Apple apple"}, {"Apple", "apple"}, {}, CountedText::kRemoved);
    EXPECT_EQ(m.wordCounts, (std::vector<std::size_t>{0, 2}));  // the later item is counted first
    EXPECT_EQ(m.themeWordsFound, 1U);
}

TEST(PageSection, BatchOneSectionByHand) {
    const auto m = MeasurePage(OrchardPage(), kWords, kPhrases, CountedText::kKept);
    Lines report;
    // The two 4s are what the Used percentages divide by: 3 found of 4 gives 75; the last field is
    // the decimal separator.
    const SectionInput input{"5", "http://a.test/page?x=1&y=2", 4, 4, NoPhrasesLine::kEmptyListOnly, '.'};
    const auto scores = AppendPageSection(report, input, m, SetupValues{});
    const Lines expected{
        "<h3> Google Position #5</h3>",
        "<a href=\"http://a.test/page?x=1&y=2\" target=\"_blank\">http://a.test/page?x=1&y=2</a>",
        "<br>",
        "Article Words: <b>200</b>",
        "<br><br>",
        "<b>Theme Words</b><br>",
        "Total Theme Words: 7",
        "<br>",
        "Different Theme Words: 3",
        "<br>Percentage of Theme Words Used = 75<br>",
        "<b>Themed 3.5 %",
        " (1 theme word every 28.6 article words)</b>",
        "<br><br>",
        "<b>Theme Phrases</b><br>",
        "Total Theme Phrases: 5",
        "<br>",
        "Different Theme Phrases: 3",
        "<br>Percentage of Theme Phrases Used = 75<br>",
        "<b>Themed 2.5 %",
        " (1 theme phrase every 40 article words)</b>",
        "<br><br>",
        "<br>",
        "<p class=\"inverseyellow\">Theme Score (max 100%): 9.8%</p>",
        "<p class=\"inverseyellow\">Quality Theme Score (max 100%): 9.8%</p>",
        "<br>",
    };
    // 7 theme words in 200 give 3.5 % and 200 / 7 = 28.57, shown as 28.6; 5 phrases give 2.5 % and
    // one every 40 words.
    EXPECT_EQ(report, expected);
    ASSERT_TRUE(scores.has_value());
    // The printed score rounds 9.84375 to one decimal, 9.8.
    EXPECT_DOUBLE_EQ(scores->themeScore, 9.84375);
}

TEST(PageSection, RemovedCountsGiveLowerScoresAndTheLocaleSeparator) {
    const auto m = MeasurePage(OrchardPage(), kWords, kPhrases, CountedText::kRemoved);
    Lines report;
    const SectionInput input{"301", "http://b.test/", 4, 4, NoPhrasesLine::kEmptyListOnly, ','};
    const auto scores = AppendPageSection(report, input, m, SetupValues{});
    // A scored page fills 25 lines here, so the indexes below line up with the table above.
    ASSERT_EQ(report.size(), 25U);
    EXPECT_EQ(report[0], "<h3> Google Position #301</h3>");
    EXPECT_EQ(report[6], "Total Theme Words: 5");
    // 5 of 200 is 2.5 %, written with the comma separator.
    EXPECT_EQ(report[10], "<b>Themed 2,5 %");
    EXPECT_EQ(report[11], " (1 theme word every 40 article words)</b>");
    EXPECT_EQ(report[14], "Total Theme Phrases: 4");
    EXPECT_EQ(report[18], "<b>Themed 2 %");
    EXPECT_EQ(report[19], " (1 theme phrase every 50 article words)</b>");
    // 7.03125 prints as 7, with no trailing decimal.
    EXPECT_EQ(report[22], "<p class=\"inverseyellow\">Theme Score (max 100%): 7%</p>");
    ASSERT_TRUE(scores.has_value());
    EXPECT_DOUBLE_EQ(scores->qualityThemeScore, 7.03125);
}

TEST(PageSection, PenaltyAppliesAboveTheLevels) {
    // 20 words, 5 of them theme words: themed 25 % is not above se01 (25) but above se02 (22): P = 0.2.
    const Lines page{"apple x x x apple x x x apple x x x apple x x x apple x x x"};
    const auto m = MeasurePage(page, {"apple"}, {}, CountedText::kKept);
    Lines report;
    const auto scores = AppendPageSection(report, SectionInput{"1", "u", 1, 0}, m, SetupValues{});
    ASSERT_TRUE(scores.has_value());
    // X = 0.8, breadth 1.25, intensity 2.5, used 1: 312.5 capped at 100; with P = 0.2, 62.5.
    EXPECT_EQ(report[report.size() - 3], "<p class=\"inverseyellow\">Theme Score (max 100%): 100%</p>");
    EXPECT_EQ(report[report.size() - 2], "<p class=\"inverseyellow\">Quality Theme Score (max 100%): 62.5%</p>");
}

TEST(PageSection, EmptyPageWithoutPhrasesFound) {
    // No lines means zero words, so neither mode returns scores.
    const auto m = MeasurePage({}, {"apple"}, {"apple pie"}, CountedText::kRemoved);
    Lines batchReport;
    Lines topTenReport;
    EXPECT_FALSE(
        AppendPageSection(batchReport, SectionInput{"", "u", 1, 1, NoPhrasesLine::kEmptyListOnly}, m, SetupValues{}));
    EXPECT_FALSE(
        AppendPageSection(topTenReport, SectionInput{"", "u", 1, 1, NoPhrasesLine::kNoneFound}, m, SetupValues{}));
    const Lines tail{
        "Different Theme Words: 0",
        "<br>Percentage of Theme Words Used = <br>",
        "<b>Themed 0.0 %",
        " (1 theme word every 0 article words)</b>",
        "<br><br>",
        "<b>Theme Phrases</b><br>",
        "Total Theme Phrases: 0",
        "<br>",
        "Different Theme Phrases: 0",
        "PHRASES USED",
        "<b>Themed 0.0 %",
        " (1 theme phrase every 0 article words)</b>",
        "<br><br>",
        "No Theme Keywords or Error Retrieveing Web Page.",
        "<br>",
        "<p class = \"inverseyellow\">Quality Theme Score (0 - 100%): 0%</p>",
        "<br>",
    };
    // The two NoPhrasesLine modes differ only in the phrase-percentage line: blank for
    // kEmptyListOnly, 0.00 for kNoneFound.
    auto batchTail = tail;
    batchTail[9] = "<br>Percentage of Theme Phrases Used = <br>";
    auto topTenTail = tail;
    topTenTail[9] = "<br>Percentage of Theme Phrases Used = 0.00 <br>";
    // Comparison starts at index 8, Different Theme Words, skipping the lines above it.
    EXPECT_EQ(Lines(batchReport.begin() + 8, batchReport.end()), batchTail);
    EXPECT_EQ(Lines(topTenReport.begin() + 8, topTenReport.end()), topTenTail);
}

TEST(PageSection, FewerThanTenWordsGetNoScores) {
    const auto m = MeasurePage({"apple pie"}, {"apple"}, {}, CountedText::kKept);
    Lines report;
    EXPECT_FALSE(AppendPageSection(report, SectionInput{"1", "u", 1, 0}, m, SetupValues{}));
    // One theme word in two words is 50 %, still written though no scores come back.
    EXPECT_EQ(report[10], "<b>Themed 50 %");
    EXPECT_EQ(report[17], "<br>Percentage of Theme Phrases Used = 0.00 <br>");
    EXPECT_EQ(report[21], "<br>");  // no "No Theme Keywords" line: the page has theme words
    EXPECT_EQ(report[22], "<p class = \"inverseyellow\">Quality Theme Score (0 - 100%): 0%</p>");
}

}  // namespace
}  // namespace scribwell
