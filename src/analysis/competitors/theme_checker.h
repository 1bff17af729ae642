#pragma once
// The Theme Checker: downloads up to six batches of pages with their search positions, measures each
// page against the article's theme lists and writes one report with a section per page and the
// averages of every batch.

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/competitors/url_batches.h"
#include "analysis/report_page.h"
#include "analysis/stringlib/number_format.h"
#include "research/download.h"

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
    std::string error;  // the run was refused or ended by a file error; nothing is shown then
    bool cancelled = false;
    std::filesystem::path reportFile;
    UrlBatches batches;                   // as run: without blank lines
    std::vector<std::string> themeWords;  // as run: without empty items
    bool Ok() const { return error.empty() && !cancelled; }
};

// One run at a time per object. Progress texts arrive on the thread that runs it; Cancel may be
// called from any thread and stops the run before its next download or page.
class ThemeChecker {
public:
    using Progress = std::function<void(std::string_view)>;

    explicit ThemeChecker(Progress progress = {});
    ThemeCheckerResult Run(const ThemeCheckerRequest& request);
    void Cancel() { cancelled_ = true; }

private:
    class BatchRun;

    void Show(std::string_view text) const;
    bool Cancelled() const { return cancelled_; }

    Progress progress_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace scribwell
