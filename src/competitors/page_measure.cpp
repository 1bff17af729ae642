/*
 * Counts how often each theme word and phrase occurs on one page. Matching is done on lower-cased
 * copies of the page lines. Words are counted longest first, so in CountedText::kRemoved mode a
 * longer item cuts its text out before a shorter item contained in it is counted. Phrases start
 * again from fresh lower-cased lines, so nothing the words cut out is missing for the phrases. The
 * page's word count is taken from the original lines.
 */
#include "competitors/page_measure.h"

#include <algorithm>
#include <numeric>

#include "analysis/theme_stats.h"
#include "base/stringlib.h"

namespace scribwell {
namespace {

std::vector<std::string> LowerLines(const std::vector<std::string>& lines) {
    std::vector<std::string> lowered;
    lowered.reserve(lines.size());
    for (const auto& line : lines) {
        lowered.push_back(LowerAscii(line));
    }
    return lowered;
}

// The occurrences of one item over all lines (already lower-cased); cuts them out when asked.
std::size_t CountOverLines(std::vector<std::string>& lowerLines, const std::string& item, CountedText counted) {
    // The item is lowered with the same LowerAscii as the lines, so both sides match regardless of
    // case.
    const std::string pattern = LowerAscii(item);
    std::size_t total = 0;
    for (auto& line : lowerLines) {
        const std::size_t found = CountOccurrences(line, pattern);
        total += found;
        if (found > 0 && counted == CountedText::kRemoved) {
            // Every occurrence of this item is cut from the line. For example, with "apples"
            // counted first and removed, a later "apple" no longer matches inside it.
            line = ReplaceAll(line, pattern, "");
        }
    }
    return total;
}

}  // namespace

std::vector<std::size_t> LongestFirstOrder(const std::vector<std::string>& items) {
    std::vector<std::size_t> order(items.size());
    // Filling through reverse iterators gives n-1, ..., 0, so the stable sort keeps equal lengths
    // in reverse list order. For {"ab","cd","e"} the start is {2,1,0} and the result is {1,0,2}.
    std::iota(order.rbegin(), order.rend(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&items](std::size_t a, std::size_t b) { return items[a].size() > items[b].size(); });
    return order;
}

PageMeasure MeasurePage(const std::vector<std::string>& pageLines, const std::vector<std::string>& themeWords,
                        const std::vector<std::string>& themePhrases, CountedText counted) {
    PageMeasure measure;
    measure.wordCounts.assign(themeWords.size(), 0);
    auto lines = LowerLines(pageLines);
    for (const std::size_t index : LongestFirstOrder(themeWords)) {
        const std::size_t found = CountOverLines(lines, themeWords[index], counted);
        // The count is stored at the item's own index, so wordCounts stays in list order even
        // though the loop runs longest first.
        measure.wordCounts[index] = found;
        measure.themeWordTotal += found;
        measure.themeWordsFound += found > 0 ? 1 : 0;
    }
    // Fresh lines undo the cuts made for the words before the phrases are counted.
    lines = LowerLines(pageLines);
    for (const auto& phrase : themePhrases) {
        const std::size_t found = CountOverLines(lines, phrase, counted);
        measure.themePhraseTotal += found;
        measure.themePhrasesFound += found > 0 ? 1 : 0;
    }
    // The word count comes from the unaltered page lines, not from the cut copies.
    measure.words = CountPlainTextWords(pageLines);
    return measure;
}

}  // namespace scribwell
