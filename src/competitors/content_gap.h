#pragma once
// The content gap: which terms the pages of the last spider run or top-ten check share, how much a
// page that uses a term typically uses it, and how the article compares, term by term.
//
// Terms are single words and 2- and 3-word phrases, matched as whole words without regard to case.
// A word is a run of letters and digits (an apostrophe inside a word belongs to it); a phrase runs
// over words separated only by spaces or hyphens, so it never spans a line or a punctuation mark.
// Words of the ignore list, numbers and one-letter words are never terms of their own and never
// begin or end a phrase (they may stand inside one: "salt and pepper").

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

enum class GapSuggestion { kAdd, kUseMore, kFine, kUseLess };
// "add", "use more", "fine", "use less".
std::string_view SuggestionText(GapSuggestion suggestion);

inline constexpr std::size_t kDefaultGapTerms = 60;

struct GapTerm {
    std::string term;  // its words in small letters, one space between them
    std::size_t words = 1;
    std::size_t pages = 0;  // pages that use it
    // Count per 1,000 words over the pages that use it.
    double median = 0.0;
    double lowerQuartile = 0.0;
    double upperQuartile = 0.0;
    double article = 0.0;  // count per 1,000 article words
    double weight = 0.0;
    GapSuggestion suggestion = GapSuggestion::kFine;
};

struct GapPage {
    std::string name;  // the page file's name
    std::vector<std::string> lines;
    std::string address{};  // where the page came from; empty when the last run did not say
};

struct ContentGapInput {
    std::vector<GapPage> pages;
    std::vector<std::string> articleLines;
    std::vector<std::string> ignoreList;
    std::size_t top = kDefaultGapTerms;
};

struct ContentGap {
    Status status = Status::Ok();  // refused: why there is no report
    std::size_t pagesCompared = 0;
    // "https://example.org/ (no words)", "5.html (not in English)": by address where it is known.
    std::vector<std::string> pagesLeftOut;
    std::size_t articleWords = 0;
    std::vector<GapTerm> terms;  // the top terms, highest weight first
    bool Refused() const { return !status.ok(); }
};

inline constexpr std::string_view kGapEmptyArticle =
    "The article has no words yet, so there is nothing to compare with the pages.";
inline constexpr std::string_view kGapNoEnglishPages =
    "The pages of the last run hold no English text to compare the article with (they are empty or in "
    "another language). Run the spider again, perhaps for another phrase.";

ContentGap AnalyzeContentGap(const ContentGapInput& input);

// The lower quartile, median and upper quartile of the values (sorted in place), each by linear
// interpolation between the closest ranks: the value at rank (n - 1) * p counted from 0, as
// spreadsheets' QUARTILE.INC gives it. Zeros for no values.
struct Quartiles {
    double lower = 0.0;
    double median = 0.0;
    double upper = 0.0;
};
Quartiles ComputeQuartiles(std::vector<double>& values);

// Where each theme word and phrase stands in the article: the 0-based index of the article word
// at which each of its occurrences starts, matched as the terms are.
struct ThemeStrip {
    std::string item;
    std::vector<std::size_t> positions;
};
struct ThemeDistribution {
    std::size_t articleWords = 0;
    std::vector<ThemeStrip> strips;
};
ThemeDistribution ThemeWordPositions(const std::vector<std::string>& articleLines,
                                     const std::vector<std::string>& themeWords,
                                     const std::vector<std::string>& themePhrases);

inline constexpr std::string_view kGapNoRunYet =
    "No spider run or top-ten check has finished here yet, so there are no pages to compare the article "
    "with. Run the keyword spider first.";
inline constexpr std::string_view kGapNoPagesDownloaded =
    "The last run could not download any of its pages, so there is nothing to compare the article with. "
    "Run it again.";

// The pages the last run recorded in its manifest, read from the working folder; a failure when there
// is no last run, it downloaded nothing, or one of its pages cannot be read.
Result<std::vector<GapPage>> ReadLastRunPages(const std::filesystem::path& workFolder);

}  // namespace scribwell
