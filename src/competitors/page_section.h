#pragma once
// The report lines of one measured page, shared by the batch report and the top-ten report.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/report_page.h"
#include "competitors/page_measure.h"

namespace scribwell {

// When the phrase percentage line is the fixed "0.00" line: the batch report writes it only for an
// empty phrase list; the top-ten report also when no phrase was found.
enum class NoPhrasesLine { kEmptyListOnly, kNoneFound };

struct SectionInput {
    std::string position;  // the search position shown in the heading
    std::string link;      // the page's address, written as it is given
    std::size_t themeWordItems = 0;
    std::size_t themePhraseItems = 0;
    NoPhrasesLine noPhrasesLine = NoPhrasesLine::kEmptyListOnly;
    char decimalSeparator = '.';
    std::string engine = "Google";  // named in the heading: "Google Position #3"
};

// Appends the page's section; gives its two scores when they were computed (10 words or more and
// some theme word found).
std::optional<ThemeScores> AppendPageSection(std::vector<std::string>& report, const SectionInput& input,
                                             const PageMeasure& measure, const SetupValues& setup);

}  // namespace scribwell
