#pragma once
// What every report page shares: its first and last line, and the theme summary lines and score
// formulas that the Theme Report and the reports over other pages write alike.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/setup_values.h"

#include "base/status.h"

namespace scribwell {

// The first line of every report page.
inline constexpr std::string_view ReportHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
    "<title>Untitled Document</title><link rel=\"stylesheet\" type=\"text/css\" title=\"style\" "
    "media=\"all\" href=\"styles.css\" /></head><body>";
// The last line of every report page.
inline constexpr std::string_view ReportTail = "</body></html>";

inline constexpr std::string_view kNotEnoughContent = "Not enough content in the article to run this report";

// A report run: the page's lines (each written with CR LF), or a refusal whose message the program
// shows instead.
struct ReportResult {
    Status status = Status::Ok();
    std::vector<std::string> lines;
    // Theme Report only: what the Missing Keywords Helper lists.
    std::vector<std::string> missingWords;
    std::vector<std::string> missingPhrases;

    bool Refused() const { return !status.ok(); }
};
// The refusal every article report gives below 10 article words; Ok from 10 words on.
Status CheckArticleLength(const std::vector<std::string>& lines);

// The Setup values at first start, and the values the Setup
// window's Reset sets: the same but for the phrase density, 2.
SetupValues FirstStartSetupValues();
SetupValues ResetSetupValues();

// 0.1 when the percentage themed exceeds se01, 0.2 when it exceeds se02, ... 1.0 when it exceeds none.
double PenaltyFactor(double themed, const SetupValues& setup);

struct ThemeScores {
    double themeScore = 0.0;         // capped at 100
    double qualityThemeScore = 0.0;  // with the penalty factor, capped at 100
};
// words: article words W; themeWordTotal: Q; differentWords: D; used: D / C; penalty: P.
// Meaningful when W >= 10 and Q != 0 (the pages write a zero score line otherwise).
ThemeScores ComputeThemeScores(std::size_t words, std::size_t themeWordTotal, long differentWords, double used,
                               double penalty);
// Whether a page gets scores at all.
bool HasThemeScores(std::size_t words, std::size_t themeWordTotal);

// "##.#" with the given decimal separator: 16.875 -> "16.9", 6 -> "6", 0.25 -> ".3", 0 -> "".
std::string FormatOneDecimal(double value, char decimalSeparator);

// The two "Themed" lines: "<b>Themed 6 %" and " (1 theme word every 16.7 article words)</b>";
// noun is "theme word" or "theme phrase". With a zero count or zero words the fixed zero lines.
std::array<std::string, 2> ThemedLines(std::string_view noun, std::size_t count, std::size_t words,
                                       char decimalSeparator);

// The score paragraphs and the "<br>" after them (no explanation lines).
std::vector<std::string> ScoreLines(const ThemeScores& scores, char decimalSeparator);
// The line written in place of the scores, and the "<br>" after it.
std::vector<std::string> NoScoreLines();

}  // namespace scribwell
