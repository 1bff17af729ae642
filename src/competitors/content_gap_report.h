#pragma once
// The content-gap report: the top terms of the last run's pages against the article, as an HTML
// page (with a strip per theme word and phrase showing where the article uses it) or as
// tab-separated values, and the command that adds chosen terms to the theme lists.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/theme_lists.h"
#include "competitors/content_gap.h"

#include "base/status.h"

namespace scribwell {

inline constexpr std::string_view kContentGapFileName = "contentgap.html";
inline constexpr std::string_view kGapTsvHeader =
    "term\tpages\tmedian\tlower quartile\tupper quartile\tarticle\tweight\tsuggestion";

struct ContentGapRequest {
    std::filesystem::path workFolder;  // the last run's page files and pages.lst
    std::vector<std::string> articleLines;
    ThemeLists themeLists;
    std::vector<std::string> ignoreList;
    std::size_t top = kDefaultGapTerms;
    char decimalSeparator = '.';
};

struct ContentGapOutcome {
    Status status = Status::Ok();  // what the user is told instead of a report
    ContentGap gap;
    ThemeDistribution distribution;
    bool Ok() const { return status.ok(); }
};

// Reads the last run's pages and compares them with the article.
ContentGapOutcome RunContentGap(const ContentGapRequest& request);

// The content gap's ignore list: the file's entries. A file that was never saved counts as an empty
// list, and the note says so; a file that exists but cannot be read is an error.
struct GapIgnoreList {
    Status status = Status::Ok();
    std::vector<std::string> entries;
    std::string note;  // empty unless the file is missing
};
GapIgnoreList ReadGapIgnoreList(const std::filesystem::path& file);

// Compares and, when there is a report, writes it as contentgap.html in the working folder (the
// desktop program's temp folder); reportFile names it. A file that cannot be written is an error.
struct ContentGapPage {
    ContentGapOutcome outcome;
    std::filesystem::path reportFile;
};
ContentGapPage WriteContentGapPage(const ContentGapRequest& request);

// The report page's lines; every text from the pages and the lists is escaped.
std::vector<std::string> ContentGapReportLines(const ContentGapOutcome& outcome, char decimalSeparator);
// The table as tab-separated values, the header row first, rates with a decimal point.
std::vector<std::string> ContentGapTsvLines(const ContentGap& gap);
// The strip of one theme item: an inline SVG picture, the article's first word at the left edge.
std::string StripSvg(const ThemeStrip& strip, std::size_t articleWords);

// "Add the checked terms to the theme lists": one-word terms to the theme words, longer ones to the
// theme phrases, each added trimmed and only when the list does not hold it (ignoring case).
void AddGapTermsToLists(const std::vector<std::string>& terms, ThemeLists& lists);

}  // namespace scribwell
