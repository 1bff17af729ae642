#pragma once
// Candidate theme words and phrases from page texts, and their counts over all pages.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "research/caseless_list.h"
#include "research/pattern_counter.h"

namespace scribwell {

// How the analysis runs: the fast way (one multi-pattern pass per text for the counts, pages read
// only as far as needed), or the direct way (every step as written: one search per candidate).
// Both give the same results; the direct way is the yardstick for the fast one.
enum class AnalysisMethod { kFast, kDirect };

// The page texts by position in the link list, as lines; no value where the download failed.
using PageTexts = std::vector<std::optional<std::vector<std::string>>>;

// What the later steps need of one page, so the page itself can go once it is read: its first
// pageWords theme-word tokens, and for each phrase length n (2, 3, 4; index n - 2) the phrases of
// n of its first pageWords tokens that occur at least twice on the page, in page order.
struct PageDigest {
    std::vector<std::string> themeTokens;
    std::array<std::vector<std::string>, 3> repeatedPhrases;
};
using PageDigests = std::vector<std::optional<PageDigest>>;

// phraseLengths[n - 2] says whether the phrases of n words are wanted; match, how a phrase's
// occurrences on the page are counted.
PageDigest DigestPage(const std::vector<std::string>& lines, std::size_t pageWords, std::array<bool, 3> phraseLengths,
                      AnalysisMethod method, WordMatch match = WordMatch::kInsideWords);
// The digest forms of FindThemeWords and FindPhrases: the same lists from the same pages.
void AddThemeWords(const PageDigests& pages, const CaselessList& ignore, CaselessList& uniqueWords);
void AddPhrases(std::size_t n, const PageDigests& pages, const CaselessList& ignore, CaselessList& phrases);

// Adds the words among the first pageWords tokens of every page that are longer than two
// characters, not yet in the list and not ignored; the list ends sorted.
void FindThemeWords(const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore,
                    CaselessList& uniqueWords, AnalysisMethod method);

// Adds the phrases of n words (2, 3 or 4) among the first pageWords tokens of every page that occur
// at least twice on their page, whose first and last words are not ignored.
void FindPhrases(std::size_t n, const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore,
                 CaselessList& phrases, AnalysisMethod method, WordMatch match = WordMatch::kInsideWords);

// Counts every candidate over the full text (lower-cased already) and gives the entries
// "count, candidate" of those counted at least minCount times, sorted by count.
std::vector<std::string> CountCandidates(const std::string& lowerFullText, const std::vector<std::string>& candidates,
                                         std::size_t minCount, AnalysisMethod method,
                                         WordMatch match = WordMatch::kInsideWords);

// CountCandidates over a text given in parts, each of whole lines, so no candidate spans two parts.
class CandidateCounter {
public:
    CandidateCounter(const std::vector<std::string>& candidates, AnalysisMethod method,
                     WordMatch match = WordMatch::kInsideWords);
    void Add(std::string_view lowerText);
    std::vector<std::string> Entries(std::size_t minCount) const;

private:
    const std::vector<std::string>& candidates_;
    std::vector<std::string> patterns_;
    std::vector<std::size_t> counts_;
    AnalysisMethod method_;
    WordMatch match_;
};

// The counts of the patterns in the text, by the chosen method.
std::vector<std::size_t> CountPatterns(std::string_view text, const std::vector<std::string>& patterns,
                                       AnalysisMethod method, WordMatch match = WordMatch::kInsideWords);

}  // namespace scribwell
