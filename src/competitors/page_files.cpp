/*
 * Keeps each downloaded page's text on disk as a numbered file and drives the download loop of a
 * page comparison. DownloadPages walks links 1 to count, checking cancellation and the deadline
 * before each page. DownloadPageLines fetches each page, turns its HTML into text lines within a
 * parse budget, and notices cut or failed pages. Every fetched page is saved together with the
 * current link list, then stored by position. A save failure ends the loop with its status, and
 * pages not fetched stay empty.
 */
#include "competitors/page_files.h"

#include <system_error>

#include "base/html_escape.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/page_text.h"
#include "html/parse_budget.h"

namespace scribwell {
namespace {

// Answers with a status of 400 and up (4xx and 5xx) count as error pages.
constexpr long kFirstErrorStatus = 400;

}  // namespace

std::filesystem::path PageFiles::PageFile(std::size_t number) const {
    return folder_ / (std::to_string(number) + ".html");
}

// The error_code overload keeps a missing or locked file from throwing or stopping the loop.
void PageFiles::Remove(std::size_t count) const {
    for (std::size_t number = 1; number <= count; ++number) {
        std::error_code ignored;
        std::filesystem::remove(PageFile(number), ignored);
    }
}

std::string PageFileContent(const std::vector<std::string>& pageLines) {
    return std::string(kPageFileWrapper) + std::string(kCrLf) + JoinLines(pageLines);
}

std::vector<std::string> PageFileLines(std::string_view fileBytes) {
    std::vector<std::string> lines = SplitLines(fileBytes);
    // Only a first line equal to the wrapper is dropped, so PageFileLines(PageFileContent(lines))
    // returns the lines, and a file without the wrapper reads whole.
    if (!lines.empty() && lines.front() == kPageFileWrapper) {
        lines.erase(lines.begin());
    }
    return lines;
}

Status PageFiles::Save(std::size_t number, const std::vector<std::string>& pageLines,
                       const std::vector<std::string>& links) const {
    // The page file comes first; when it fails, links.txt is not written. links.txt is rewritten
    // on every save.
    SCRIBWELL_TRY(WriteTextFile(PageFile(number), PageFileContent(pageLines)));
    return WriteLines(folder_ / "links.txt", links);
}

std::string CompleteLink(std::string_view link) {
    // "http" anywhere counts, even inside the path, so such a link keeps no scheme prefix.
    return CountOccurrences(link, "http") == 0 ? "http://" + std::string(link) : std::string(link);
}

PageComparison::Download PageComparison::DownloadPages(std::vector<std::string>& links, std::size_t count,
                                                       std::string_view progressText, bool completeLinks,
                                                       const PageFiles& files, const DownloadLimits& limits,
                                                       std::optional<std::string_view> errorLabel) {
    Download download;
    // Sized up front so index i - 1 is page i, however many pages are skipped.
    download.pages.resize(count);
    for (std::size_t i = 1; i <= count; ++i) {
        if (Cancelled()) {
            download.cancelled = true;
            return download;
        }
        // The completed link is written back into the caller's list, so links.txt and later steps
        // see it.
        if (completeLinks) {
            links[i - 1] = CompleteLink(links[i - 1]);
        }
        // continue rather than break: each remaining page gets its own notice, and its slot stays
        // empty.
        if (PastDeadline()) {
            Notice(PageNotice(i, links[i - 1], "the command's time limit was reached", true));
            continue;
        }
        Show(std::string(progressText) + std::to_string(i));
        long httpStatus = 0;
        auto page = DownloadPageLines(DownloadRequest{links[i - 1], limits, CancelFlag(), Deadline()}, i, httpStatus);
        if (!page) {
            continue;  // a page that cannot be fetched is left out
        }
        // An error-status page is only noticed; it is still saved and kept for measuring.
        if (errorLabel && httpStatus >= kFirstErrorStatus) {
            download.errorPages.push_back(std::string(*errorLabel) + "page #" + std::to_string(i) +
                                          " answered the error status " + std::to_string(httpStatus) + ": " +
                                          EscapeControls(links[i - 1]));
            Notice(download.errorPages.back());
        }
        if (auto saved = files.Save(i, *page, links); !saved) {
            download.status = std::move(saved);
            return download;
        }
        download.pages[i - 1] = std::move(page);
    }
    return download;
}

std::optional<std::vector<std::string>> PageComparison::DownloadPageLines(const DownloadRequest& request,
                                                                          std::size_t number, long& httpStatus) {
    const auto download = DownloadUrlToText(request);
    // httpStatus is set before any early return, even for a cancelled download.
    httpStatus = download.httpStatus;
    if (download.cancelled) {
        return std::nullopt;
    }
    if (!download.cut.empty()) {
        Notice(PageNotice(number, request.url, download.cut, !download.Ok()));
    }
    if (!download.Ok()) {
        return std::nullopt;
    }
    // The watch covers only the HTML-to-text conversion; a page over the budget is noticed and
    // dropped.
    const ParseBudgetWatch watch;
    auto lines = SplitLines(HtmlToText(download.body, download.charset));
    if (watch.Exceeded()) {
        Notice(PageNotice(number, request.url, kOverParseBudget, true));
        return std::nullopt;
    }
    return lines;
}

}  // namespace scribwell
