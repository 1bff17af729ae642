#pragma once
// The Theme Checker: downloads up to six batches of pages with their search positions, measures each
// page against the article's theme lists and writes one report with a section per page and the
// averages of every batch.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report_page.h"
#include "base/number_format.h"
#include "competitors/page_files.h"
#include "competitors/url_batches.h"
#include "research/download.h"

#include "base/status.h"

namespace scribwell {

struct ThemeCheckerRequest {
    UrlBatches batches;
    std::vector<std::string> themeWords;
    std::vector<std::string> themePhrases;
    SetupValues setup;
    // The working folder (the application folder's temp): page files 1.html, 2.html, ..., links.txt
    // and the report.
    std::filesystem::path workFolder;
    DownloadLimits limits;
    char decimalSeparator = LocaleDecimalSeparator();
};

struct ThemeCheckerResult {
    Status status = Status::Ok();  // the run was refused or ended by a file error; nothing is shown then
    bool cancelled = false;
    std::filesystem::path reportFile;
    UrlBatches batches;                   // as run: without blank lines
    std::vector<std::string> themeWords;  // as run: without empty items
    // "Batch 2, page #1 answered the error status 404: URL" for each such page, in run order.
    std::vector<std::string> errorPages;
    bool Ok() const { return status.ok() && !cancelled; }
    // The progress text a finished run ends with: empty, or the pages that answered an error status.
    std::string ClosingText() const;
};

// A cancelled run stops before its next download or page and writes no report.
class ThemeChecker : public PageComparison {
public:
    using PageComparison::PageComparison;
    ThemeCheckerResult Run(const ThemeCheckerRequest& request);

private:
    class BatchRun;
};

}  // namespace scribwell
