#pragma once
// Candidate theme words and phrases from page texts, and their counts over all pages.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "research/caseless_list.h"

namespace scribwell {

// How the analysis runs: the fast way (one multi-pattern pass per text for the counts, pages read
// only as far as needed), or the direct way (every step as written: one search per candidate).
// Both give the same results; the direct way is the yardstick for the fast one.
enum class AnalysisMethod { kFast, kDirect };

// The page texts by position in the link list, as lines; no value where the download failed.
using PageTexts = std::vector<std::optional<std::vector<std::string>>>;

// Adds the words among the first pageWords tokens of every page that are longer than two
// characters, not yet in the list and not ignored; the list ends sorted.
void FindThemeWords(const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore, CaselessList& uniqueWords,
                    AnalysisMethod method);

// Adds the phrases of n words (2, 3 or 4) among the first pageWords tokens of every page that occur
// at least twice on their page, whose first and last words are not ignored.
void FindPhrases(std::size_t n, const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore,
                 CaselessList& phrases, AnalysisMethod method);

// Counts every candidate over the full text (lower-cased already) and gives the entries
// "count, candidate" of those counted at least minCount times, sorted by count.
std::vector<std::string> CountCandidates(const std::string& lowerFullText, const std::vector<std::string>& candidates,
                                         std::size_t minCount, AnalysisMethod method);

// The counts of the patterns in the text, by the chosen method.
std::vector<std::size_t> CountPatterns(std::string_view text, const std::vector<std::string>& patterns,
                                       AnalysisMethod method);

}  // namespace scribwell
