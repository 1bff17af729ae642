#pragma once
// Measuring someone else's page against the article's theme lists: the counts behind one page
// section of the batch report and of the top-ten report.

#include <cstddef>
#include <string>
#include <vector>

namespace scribwell {

// Whether text already counted for a longer theme word (or a phrase) is cut out of the line, so that
// a shorter theme word is not counted again inside it (apples hides apple).
enum class CountedText { kKept, kRemoved };

struct PageMeasure {
    std::size_t words = 0;                // W: the page's word count
    std::size_t themeWordTotal = 0;       // E: all theme word occurrences
    std::size_t themeWordsFound = 0;      // C: theme word items that occur at least once
    std::size_t themePhraseTotal = 0;     // F: all theme phrase occurrences
    std::size_t themePhrasesFound = 0;    // Dp: theme phrase items that occur at least once
    std::vector<std::size_t> wordCounts;  // the count of each theme word item, in list order
};

// The theme word items longest first; items of equal length in the reverse of their list order.
// Gives the item indices in that order.
std::vector<std::size_t> LongestFirstOrder(const std::vector<std::string>& items);

// Counts the theme words (no empty items) and phrases over the page lines, words longest first.
PageMeasure MeasurePage(const std::vector<std::string>& pageLines, const std::vector<std::string>& themeWords,
                        const std::vector<std::string>& themePhrases, CountedText counted);

}  // namespace scribwell
