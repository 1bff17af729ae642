#pragma once
// The external reports over the checked rows of the spider results: a text file, an HTML page or
// clipboard text. Sections run 4-, 3-, 2-word phrases, then theme words.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "research/spider_results.h"

namespace scribwell {

enum class ReportKind { kTextFile, kHtml, kClipboard };
enum class ReportSeparator { kComma, kNewLine };

struct ReportOptions {
    ResultSections sections;
    ReportSeparator separator = ReportSeparator::kComma;
    bool includeCounts = false;
};

inline constexpr std::string_view kNoOutputFolderMessage = "You must select an output folder for your reports";
inline constexpr std::string_view kReportCreatedMessage = "Report Created Successfully";

// The one line of the text report (its separators: ", " or a lone CR; one final ", " dropped).
std::string BuildTextReport(const SpiderResults& results, const ReportOptions& options);
// The text report as the clipboard receives it: lines joined by CR LF, double spaces deleted.
std::string ClipboardReportText(std::string_view textReport);
// The HTML report's lines. Text from the pages is escaped; the root phrase stands as typed.
std::vector<std::string> BuildHtmlReport(const SpiderResults& results, const ReportOptions& options,
                                         std::string_view rootPhrase);

// The root phrase without double quotes and tabs, the name the report files are given.
std::string ReportBaseName(std::string_view rootPhrase);

struct ReportOutcome {
    std::string message;  // shown to the user: success, refusal or the file error
    bool ok = false;
    std::filesystem::path file;  // the file written, if any
    std::string clipboardText;   // for kClipboard
};

// "Create Report": writes B-kws.txt or B.html into the output folder, falling back to
// keyword-report.txt or keyword-report.html when the root phrase cannot name a file there.
ReportOutcome CreateReport(const SpiderResults& results, const ReportOptions& options, ReportKind kind,
                           const std::filesystem::path& outputFolder, std::string_view rootPhrase);

}  // namespace scribwell
