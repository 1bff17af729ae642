#pragma once
// The Theme Report: counts of every theme word and phrase, density warnings, the theme summary,
// the theme score and the quality theme score.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/report_page.h"

namespace scribwell {

inline constexpr std::string_view kNoThemeWords =
    "The Theme Report calculates theme score and quality theme score based on theme words, not phrases.  "
    "You do not have any theme words, so this report cannot run.";

// The distinct words of the theme word items (ignoring case, first seen wins), longest first;
// words of equal length in the reverse of their first-seen order.
std::vector<std::string> DistinctThemeWords(const std::vector<std::string>& themeWords);

// The report page over the article lines; missingWords and missingPhrases are what it did not find.
ReportResult ThemeReport(const std::vector<std::string>& lines, const std::vector<std::string>& themeWords,
                         const std::vector<std::string>& themePhrases, const SetupValues& setup, char decimalSeparator);

}  // namespace scribwell
