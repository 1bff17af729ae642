#pragma once
// Check Theme Words Against Top 10: searches for the main theme phrase, downloads the first ten
// result pages, measures each against the article's theme lists, and counts on how many of them each
// theme word was found (combi.html, the report; sortedtheme.html, the counts Auto-Delete reads).

#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report_page.h"
#include "analysis/stringlib/number_format.h"
#include "research/download.h"

namespace scribwell {

inline constexpr std::size_t kTopPages = 10;
inline constexpr std::string_view kMainPhrasePreset = "Theme Phrase Here";
inline constexpr std::string_view kNoThemeWordsToCheck = "You do not have any theme words to check";
inline constexpr std::string_view kReportFileName = "combi.html";
inline constexpr std::string_view kFoundOnFileName = "sortedtheme.html";

// Whether the answer to "Enter Main Phrase" starts a check: not empty and not the preset text.
bool IsMainPhraseGiven(std::string_view answer);
// A result link that does not hold "http" anywhere (letter case counts) gets "http://" in front.
std::string CompleteLink(std::string_view link);

struct TopTenRequest {
    std::string mainPhrase;
    std::vector<std::string> themeWords;
    std::vector<std::string> themePhrases;
    SetupValues setup;
    std::string searchHost;
    // The working folder (the application folder's temp): test.txt, links.txt, 1.html to 10.html,
    // combi.html and sortedtheme.html.
    std::filesystem::path workFolder;
    DownloadLimits limits;
    char decimalSeparator = LocaleDecimalSeparator();
};

struct TopTenResult {
    std::string error;  // the check was refused, the search failed, or a file could not be written
    bool cancelled = false;
    std::vector<std::string> links;       // the result links, completed with "http://" where fetched so
    std::vector<std::string> themeWords;  // as run: without empty items
    std::filesystem::path reportFile;
    std::filesystem::path foundOnFile;
    bool Ok() const { return error.empty() && !cancelled; }
};

// The downloaded pages by position (index 0 is position 1); a page that could not be fetched is empty.
using TopPages = std::array<std::optional<std::vector<std::string>>, kTopPages>;

struct TopTenReport {
    std::vector<std::string> report;   // combi.html
    std::vector<std::string> foundOn;  // sortedtheme.html
};

// One check at a time per object. Progress texts arrive on the thread that runs it; Cancel may be
// called from any thread and stops the check before its next download or page.
class TopTenCheck {
public:
    using Progress = std::function<void(std::string_view)>;

    explicit TopTenCheck(Progress progress = {});
    // The caller has made sure the main phrase is given (IsMainPhraseGiven).
    TopTenResult Run(const TopTenRequest& request);
    void Cancel() { cancelled_ = true; }

    // Measures the pages (theme words without empty items) and builds both files' lines; nothing when
    // cancelled.
    std::optional<TopTenReport> CheckTopTenPages(const TopPages& pages, const std::vector<std::string>& links,
                                                 const std::vector<std::string>& themeWords,
                                                 const std::vector<std::string>& themePhrases,
                                                 const SetupValues& setup, char decimalSeparator);

private:
    bool DownloadPages(const TopTenRequest& request, TopTenResult& result, TopPages& pages);
    void Show(std::string_view text) const;

    Progress progress_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace scribwell
