// The Theme Report: the worked examples, the score formulas and hand-worked pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/theme_report.h"
#include "base/text_file.h"
#include "report_fixture.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

// An article of `total` words on one line: the given words, then "filler" up to the total.
Lines Article(const std::vector<std::pair<std::string, int>>& words, int total) {
    std::string line;
    int count = 0;
    for (const auto& [word, times] : words) {
        // An item's word count is its spaces plus one, so red tart counts two words each time it
        // is added.
        const auto wordsInItem = 1 + static_cast<int>(std::count(word.begin(), word.end(), ' '));
        for (int i = 0; i < times; ++i, count += wordsInItem) {
            line += word + " ";
        }
    }
    // Filler pads the article up to total, and none is added if the items already reach it.
    for (; count < total; ++count) {
        line += "filler ";
    }
    // The article is that line followed by an empty line.
    return {line, ""};
}

bool Contains(const Lines& page, const std::string& line) {
    return std::find(page.begin(), page.end(), line) != page.end();
}

TEST(ThemeReport, TwoHundredWordExample) {
    // There are 12 theme words in 200: themed 6%, one every 200 / 12 = 16.7 words, and 3 of the 4
    // items used gives 75.
    const Lines article = Article({{"apple", 5}, {"pie", 4}, {"crust", 3}}, 200);
    const auto result = ThemeReport(article, {"apple", "pie", "crust", "oven"}, {}, FirstStartSetupValues(), '.');
    const Lines expected{std::string(ReportHead),
                         "<h1>Theme Report</h1>",
                         "<h2>Theme Word Counts</h2>",
                         "crust: 3",
                         "<br>",
                         "apple: 5",
                         "<br>",
                         "oven: 0",
                         "<br>",
                         "pie: 4",
                         "<br>",
                         "<h3>Theme words not found:</h3>",
                         "oven<br>",
                         "<br><br>",
                         "<h2>Theme Phrase Counts</h2>",
                         "<br>",
                         "<br><br><br>",
                         "<h4>Article Theme Summary:</h4>",
                         "Article Words: <b>200</b>",
                         "<br><br>",
                         "<b>Theme Words</b><br>",
                         "Total Theme Words: 12",
                         "<br>",
                         "Different Theme Words: 3",
                         "<br>Percentage of Theme Words Used = 75<br>",
                         "<b>Themed 6 %",
                         " (1 theme word every 16.7 article words)</b>",
                         "<br><br>",
                         "<b>Theme Phrases</b><br>",
                         "Total Theme Phrases: 0",
                         "<br>",
                         "Different Theme Phrases: 0",
                         "<br>Percentage of Theme Phrases Used = 0.00 <br>",
                         "<b>Themed 0.0 %",
                         " (1 theme phrase every 0 article words)</b>",
                         "<br><br>",
                         "<br>",
                         "<p class=\"inverseyellow\">Theme Score (max 100%): 16.9%</p>",
                         "<p class=\"inverseyellow\">Quality Theme Score (max 100%): 16.9%</p>",
                         "<br>",
                         "</body></html>"};
    // The raw score 16.875 is shown rounded to 16.9.
    EXPECT_EQ(result.lines, expected);
    EXPECT_EQ(result.missingWords, Lines{"oven"});
    EXPECT_TRUE(result.missingPhrases.empty());
}

TEST(ThemeReport, UsesTheLocaleDecimalSeparator) {
    const Lines article = Article({{"apple", 5}, {"pie", 4}, {"crust", 3}}, 200);
    // Only the computed figures take the given separator.
    const auto page = ThemeReport(article, {"apple", "pie", "crust", "oven"}, {}, FirstStartSetupValues(), ',').lines;
    EXPECT_TRUE(Contains(page, " (1 theme word every 16,7 article words)</b>"));
    EXPECT_TRUE(Contains(page, "<p class=\"inverseyellow\">Theme Score (max 100%): 16,9%</p>"));
    // The fixed zero texts keep their point.
    EXPECT_TRUE(Contains(page, "<br>Percentage of Theme Phrases Used = 0.00 <br>"));
}

TEST(ThemeReport, HundredWordExampleCapsBothScoresAndExplains) {
    // There are 15 theme words in 100, so 15% themed and one every 6.7 words. 15 is above the 14
    // level, so the quality factor is 0.8, and both raw scores go over 100.
    const Lines article = Article({{"apple", 3}, {"pie", 3}, {"crust", 3}, {"oven", 3}, {"sugar", 3}}, 100);
    const auto page =
        ThemeReport(article, {"apple", "pie", "crust", "oven", "sugar"}, {}, FirstStartSetupValues(), '.').lines;
    const Lines tail{"<b>Themed 15 %", " (1 theme word every 6.7 article words)</b>"};
    EXPECT_NE(std::search(page.begin(), page.end(), tail.begin(), tail.end()), page.end());
    const Lines scores{
        "<p class=\"inverseyellow\">Theme Score (max 100%): 100%</p>",
        "<p class=\"inverseyellow\">Quality Theme Score (max 100%): 100%</p>",
        "<br>",
        "Any difference in Theme Score & Quality Theme Score is down to the percentage themed figure.  The higher "
        "this percentage, the more likely your article could look spammy.",
        "This is only a guideline, and you may prefer to ignore the Quality Theme Score.  See Manual for more "
        "details.",
        "</body></html>"};
    // The comparison runs from the end backwards, so the capped scores and both explanation lines
    // must be the page's last lines.
    EXPECT_TRUE(std::equal(scores.rbegin(), scores.rend(), page.rbegin()));
    // Longest first, equal lengths in the reverse of their first-seen order.
    const Lines order{"sugar: 3", "<br>", "crust: 3", "<br>", "apple: 3", "<br>", "oven: 3", "<br>", "pie: 3"};
    // begin() + 3 skips the head, the title and the word-counts heading. sugar, crust and apple
    // all have five letters and come before oven and pie.
    EXPECT_TRUE(std::equal(order.begin(), order.end(), page.begin() + 3));
}

TEST(ThemeReport, WarnsAboveTheChosenDensities) {
    // red tart counts two words each time, so the article holds 13 + 10 item words plus filler up
    // to 250.
    const Lines article = Article({{"apple", 13}, {"red tart", 5}}, 250);
    const auto page = ThemeReport(article, {"apple"}, {"red tart"}, FirstStartSetupValues(), '.').lines;
    // 13 apples is above the limit of 12 shown for 5% of 250 words, so the warning follows the
    // count line.
    const Lines words{"apple: 13",
                      "<span style=\"background-color: yellow\">** THIS KEYWORD EXCEEDS YOUR CHOSEN MAXIMUM DENSITY "
                      "OF 5% (12 occurences in an article this size)**</span>",
                      "<br>"};
    EXPECT_TRUE(std::equal(words.begin(), words.end(), page.begin() + 3));
    // 5 phrases: below the first-start phrase limit 250 x 3 / 100 = 7, above 250 x 1 / 100 = 2.
    SetupValues strict = ResetSetupValues();
    strict.phraseDensity = 1;
    // These are the reset values with only the phrase density changed to 1.
    const auto strictPage = ThemeReport(article, {"apple"}, {"red tart"}, strict, '.').lines;
    EXPECT_TRUE(Contains(strictPage,
                         "<span style=\"background-color: yellow\">** THIS PHRASE EXCEEDS YOUR CHOSEN MAXIMUM DENSITY "
                         "OF 1% (2 occurences in an article this size)**</span>"));
    // At the first-start 3%, the 5 phrases stay under the limit, so no phrase warning appears.
    EXPECT_FALSE(Contains(page,
                          "<span style=\"background-color: yellow\">** THIS PHRASE EXCEEDS YOUR CHOSEN MAXIMUM "
                          "DENSITY OF 3% (7 occurences in an article this size)**</span>"));
}

TEST(ThemeReport, PreconditionsAndTheirMessages) {
    const Lines nine{"one two three four five six seven eight nine"};
    const Lines ten{"one two three four five six seven eight nine ten"};
    // Nine words is one short of the ten needed.
    EXPECT_EQ(ThemeReport(nine, {"one"}, {}, FirstStartSetupValues(), '.').status,
              Status::Fail(StatusCode::kRefused, "Not enough content in the article to run this report"));
    // Phrases alone are not enough: the report needs theme words, and the refusal leaves no page.
    const auto noWords = ThemeReport(ten, {}, {"one two"}, FirstStartSetupValues(), '.');
    EXPECT_EQ(noWords.status.Code(), StatusCode::kRefused);
    EXPECT_EQ(noWords.status.Message(),
              "The Theme Report calculates theme score and quality theme score based on theme words, not phrases.  "
              "You do not have any theme words, so this report cannot run.");
    EXPECT_TRUE(noWords.lines.empty());
    // With ten words and one theme word, the report runs.
    EXPECT_FALSE(ThemeReport(ten, {"one"}, {}, FirstStartSetupValues(), '.').Refused());
}

TEST(ThemeReport, CaseDuplicatesAndSubstrings) {
    const Lines article{"My category of things is a pretty long one indeed"};
    // 66.7 is 2 of the 3 items used.
    const auto page = ThemeReport(article, {"Apple", "apple", "cat"}, {}, FirstStartSetupValues(), '.').lines;
    // One word Apple; D starts from the three items: 3 - 1 = 2; cat counted inside category.
    EXPECT_TRUE(Contains(page, "Apple: 0"));
    EXPECT_FALSE(Contains(page, "apple: 0"));
    EXPECT_TRUE(Contains(page, "cat: 1"));
    EXPECT_TRUE(Contains(page, "Different Theme Words: 2"));
    EXPECT_TRUE(Contains(page, "<br>Percentage of Theme Words Used = 66.7<br>"));
}

TEST(ThemeReport, OrchardPageMatchesTheHandWorkedPage) {
    using testing_support::FixtureLines;
    const auto result = ThemeReport(FixtureLines("orchard-article.txt"), FixtureLines("orchard-words.txt"),
                                    FixtureLines("orchard-phrases.txt"), FirstStartSetupValues(), '.');
    EXPECT_EQ(JoinLines(result.lines), testing_support::FixtureBytes("orchard-theme.html"));
    EXPECT_EQ(result.missingWords, Lines{"cinnamon"});
    // The empty string among the missing phrases is listed before cherry tart.
    EXPECT_EQ(result.missingPhrases, (Lines{"", "cherry tart"}));
}

TEST(DistinctThemeWords, SplitsItemsKeepsFirstSeenAndOrdersByLength) {
    // crust and apple tie at five letters and come in the reverse of their first-seen order.
    EXPECT_EQ(DistinctThemeWords({"apple", "pie", "crust", "oven"}), (Lines{"crust", "apple", "oven", "pie"}));
    // Items are split at spaces. RED and the second red repeat Red in another case and are
    // dropped, and the blank item gives nothing.
    EXPECT_EQ(DistinctThemeWords({"Red apple", " ", "RED", "tart  red"}), (Lines{"apple", "tart", "Red"}));
}

TEST(PenaltyFactor, FirstLevelExceededWins) {
    const SetupValues setup = FirstStartSetupValues();
    struct Case {
        double themed;
        double factor;
    };
    // A share strictly above the k-th level, checked in list order from 25 down, gives 0.1 × k,
    // counting k from 1. So 25 itself only passes 22 and gives 0.2, and 12 passes no level and
    // gives 1.0.
    for (const auto& c :
         {Case{25.01, 0.1}, Case{25, 0.2}, Case{22, 0.3}, Case{20.5, 0.3}, Case{18.5, 0.4}, Case{17.5, 0.5},
          Case{16.5, 0.6}, Case{15.5, 0.7}, Case{15, 0.8}, Case{12.5, 0.9}, Case{12, 1.0}, Case{0, 1.0}}) {
        EXPECT_DOUBLE_EQ(PenaltyFactor(c.themed, setup), c.factor) << c.themed;
    }
}

TEST(ThemeScores, FormulasAndCaps) {
    // 200 words, Q 12, D 3, Used 0.75: X 8, Breadth 0.375, Intensity 0.6.
    const auto example = ComputeThemeScores(200, 12, 3, 0.75, 1.0);
    // For these numbers 0.375 × 0.6 × 0.75 × 100 is 16.875, and a P of 1.0 makes both scores
    // equal.
    EXPECT_NEAR(example.themeScore, 16.875, 1e-9);
    EXPECT_NEAR(example.qualityThemeScore, 16.875, 1e-9);
    // 100 words, Q 15, D 5, Used 1, P 0.8: raw 187.5 and 150, both capped.
    const auto capped = ComputeThemeScores(100, 15, 5, 1.0, 0.8);
    EXPECT_EQ(capped.themeScore, 100.0);
    EXPECT_EQ(capped.qualityThemeScore, 100.0);
    // X is capped at 25 expected words: 1000 words, Q 40, D 10 -> Intensity 0.4, Breadth 0.4.
    EXPECT_NEAR(ComputeThemeScores(1000, 40, 10, 1.0, 0.5).qualityThemeScore, 8.0, 1e-9);
    // With no different theme words the score is zero.
    EXPECT_EQ(ComputeThemeScores(200, 12, 0, 0.0, 1.0).themeScore, 0.0);
}

TEST(SetupValues, FirstStartAndReset) {
    const SetupValues first = FirstStartSetupValues();
    EXPECT_EQ(first.wordDensity, 5);
    EXPECT_EQ(first.phraseDensity, 3);
    // These are the nine penalty levels, from the highest share down.
    EXPECT_EQ(first.levels, (std::array<int, 9>{25, 22, 20, 18, 17, 16, 15, 14, 12}));
    SetupValues reset = first;
    reset.phraseDensity = 2;
    // Reset differs from first start only in its phrase density of 2.
    EXPECT_EQ(ResetSetupValues(), reset);
}

}  // namespace
}  // namespace scribwell
