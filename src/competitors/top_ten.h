#pragma once
// Check Theme Words Against Top 10: searches for the main theme phrase, downloads the first ten
// result pages, measures each against the article's theme lists, and counts on how many of them each
// theme word was found (combi.html, the report; sortedtheme.html, the counts Auto-Delete reads).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report_page.h"
#include "base/number_format.h"
#include "competitors/page_files.h"
#include "research/download.h"
#include "research/search_source.h"

#include "base/status.h"

namespace scribwell {

inline constexpr std::size_t kTopPages = 10;
inline constexpr std::string_view kMainPhrasePreset = "Theme Phrase Here";
inline constexpr std::string_view kNoThemeWordsToCheck = "You do not have any theme words to check";
inline constexpr std::string_view kReportFileName = "combi.html";
inline constexpr std::string_view kFoundOnFileName = "sortedtheme.html";

// Whether the answer to "Enter Main Phrase" starts a check: not empty and not the preset text.
bool IsMainPhraseGiven(std::string_view answer);

struct TopTenRequest {
    std::string mainPhrase;
    std::vector<std::string> themeWords;
    std::vector<std::string> themePhrases;
    SetupValues setup;
    std::string searchHost;
    SearchSource source{};
    // The working folder (the application folder's temp): test.txt, links.txt, 1.html to 10.html,
    // combi.html and sortedtheme.html.
    std::filesystem::path workFolder;
    DownloadLimits limits;
    char decimalSeparator = LocaleDecimalSeparator();
};

struct TopTenResult {
    Status status = Status::Ok();  // the check was refused, the search failed, or a file could not be written
    bool cancelled = false;
    bool searchFailed = false;            // the search itself could not be made or read
    std::vector<std::string> links;       // the result links, completed with "http://" where fetched so
    std::vector<std::string> themeWords;  // as run: without empty items
    std::filesystem::path reportFile;
    std::filesystem::path foundOnFile;
    bool Ok() const { return status.ok() && !cancelled; }
};

struct TopTenReport {
    std::vector<std::string> report;   // combi.html
    std::vector<std::string> foundOn;  // sortedtheme.html
};

// A cancelled check stops before its next download or page and writes no report.
class TopTenCheck : public PageComparison {
public:
    using PageComparison::PageComparison;
    // The caller has made sure the main phrase is given (IsMainPhraseGiven).
    TopTenResult Run(const TopTenRequest& request);

    // Measures pages 1 to 10 (those given; theme words without empty items) and builds both files'
    // lines, naming the search engine the pages came from; nothing when cancelled.
    std::optional<TopTenReport> CheckTopTenPages(const NumberedPages& pages, const std::vector<std::string>& links,
                                                 const std::vector<std::string>& themeWords,
                                                 const std::vector<std::string>& themePhrases, const SetupValues& setup,
                                                 char decimalSeparator, std::string_view engine = "Google");

private:
    bool SearchAndDownload(const TopTenRequest& request, TopTenResult& result, NumberedPages& pages);
};

}  // namespace scribwell
