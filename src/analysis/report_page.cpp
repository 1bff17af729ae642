/*
 * Implements the pieces every report page shares: the ten-word gate, the Setup defaults, the
 * penalty factor, the score formulas and the formatted "Themed" and score lines. The theme reports
 * call CheckArticleLength first, then feed their counts to PenaltyFactor and ComputeThemeScores,
 * and format the results through FormatOneDecimal, ThemedLines and ScoreLines or NoScoreLines.
 */
#include "analysis/report_page.h"

#include "analysis/theme_stats.h"
#include "base/number_format.h"

namespace scribwell {

Status CheckArticleLength(const std::vector<std::string>& lines) {
    if (ArticleWordCount(lines) < 10) {
        return Status::Fail(StatusCode::kRefused, std::string(kNotEnoughContent));
    }
    return Status::Ok();
}

SetupValues FirstStartSetupValues() { return SetupValues{}; }

SetupValues ResetSetupValues() {
    SetupValues values;
    values.phraseDensity = 2;
    return values;
}

double PenaltyFactor(double themed, const SetupValues& setup) {
    // Levels are tried in array order and the first one exceeded decides. With the default levels
    // a themed figure of 19 passes 25, 22 and 20, exceeds 18 at index 3 and gives 0.4; exactly 12
    // exceeds none and gives 1.0.
    for (std::size_t i = 0; i < setup.levels.size(); ++i) {
        if (themed > setup.levels[i]) {
            return static_cast<double>(i + 1) / 10.0;
        }
    }
    return 1.0;
}

ThemeScores ComputeThemeScores(std::size_t words, std::size_t themeWordTotal, long differentWords, double used,
                               double penalty) {
    const auto w = static_cast<double>(words);
    const auto q = static_cast<double>(themeWordTotal);
    const auto d = static_cast<double>(differentWords);
    // Expected distinct theme words: 4 per 100 words, at most 25.
    double expected = w / 100.0 * 4.0;
    if (expected > 25.0) {
        expected = 25.0;
    }
    // Worked case: 500 words, 30 theme occurrences, 15 different, used 0.75, penalty 1: expected
    // 20, breadth 0.75, intensity 10 / (500 / 30) = 0.6, score 0.6 × 0.75 × 0.75 × 100 = 33.75.
    const double breadth = (differentWords == 0 || expected == 0.0) ? 0.0 : d / expected;
    const double intensity = (words == 0 || themeWordTotal == 0) ? 0.0 : 10.0 / (w / q);
    ThemeScores scores;
    scores.themeScore = std::min(intensity * breadth * used * 100.0, 100.0);
    scores.qualityThemeScore = std::min(intensity * breadth * used * penalty * 100.0, 100.0);
    return scores;
}

bool HasThemeScores(std::size_t words, std::size_t themeWordTotal) { return words >= 10 && themeWordTotal != 0; }

std::string FormatOneDecimal(double value, char decimalSeparator) {
    return FormatNumber("##.#", value, decimalSeparator);
}

std::array<std::string, 2> ThemedLines(std::string_view noun, std::size_t count, std::size_t words,
                                       char decimalSeparator) {
    const std::string every = " (1 " + std::string(noun) + " every ";
    // The early return keeps w / c from dividing by zero.
    if (count == 0 || words == 0) {
        return {"<b>Themed 0.0 %", every + "0 article words)</b>"};
    }
    const auto c = static_cast<double>(count);
    const auto w = static_cast<double>(words);
    // With 3 occurrences in 250 words: 1.2 % and one every 83.3 article words.
    return {"<b>Themed " + FormatOneDecimal(c / w * 100.0, decimalSeparator) + " %",
            every + FormatOneDecimal(w / c, decimalSeparator) + " article words)</b>"};
}

std::vector<std::string> ScoreLines(const ThemeScores& scores, char decimalSeparator) {
    return {"<p class=\"inverseyellow\">Theme Score (max 100%): " +
                FormatOneDecimal(scores.themeScore, decimalSeparator) + "%</p>",
            "<p class=\"inverseyellow\">Quality Theme Score (max 100%): " +
                FormatOneDecimal(scores.qualityThemeScore, decimalSeparator) + "%</p>",
            "<br>"};
}

std::vector<std::string> NoScoreLines() {
    return {"<p class = \"inverseyellow\">Quality Theme Score (0 - 100%): 0%</p>", "<br>"};
}

}  // namespace scribwell
