#pragma once
// The working files of the page comparisons: a downloaded page's text in 1.html, 2.html, ... and the
// address list in links.txt, all in the working folder. A page file holds plain text despite its name:
// its first line is kPageFileWrapper, after which a browser shows everything as text, so markup that
// the page showed as text (&lt;script&gt;) never runs when the file is opened in a browser.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "research/download.h"
#include "research/run_control.h"

namespace scribwell {

inline constexpr std::string_view kPageFileWrapper = "<!DOCTYPE html><meta charset=\"windows-1252\"><plaintext>";

// A page file's bytes for the page's text lines: the wrapper line, then the lines.
std::string PageFileContent(const std::vector<std::string>& pageLines);
// The page's text lines back from a page file's bytes: the wrapper line, where there is one, left out.
std::vector<std::string> PageFileLines(std::string_view fileBytes);

class PageFiles {
public:
    explicit PageFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path PageFile(std::size_t number) const;
    // Deletes the page files 1 to count where they exist.
    void Remove(std::size_t count) const;
    // Writes the page text as page file number, then the address list as links.txt. A failure
    // names the file that cannot be written.
    Status Save(std::size_t number, const std::vector<std::string>& pageLines,
                const std::vector<std::string>& links) const;

private:
    std::filesystem::path folder_;
};

// Downloaded pages by position (index 0 is page 1); a page that could not be fetched is empty.
using NumberedPages = std::vector<std::optional<std::vector<std::string>>>;

// What a page comparison downloads: the pages of its first links, each saved as its numbered page
// file, with the link list saved after it.
class PageComparison : public RunControl {
public:
    using RunControl::RunControl;

protected:
    struct Download {
        NumberedPages pages;
        Status status = Status::Ok();  // a page file that cannot be written ends the download
        bool cancelled = false;
        std::vector<std::string> errorPages;  // the notices of pages that answered an error status
        bool Ok() const { return status.ok() && !cancelled; }
    };
    // Fetches links 1 to count in order, showing the progress text followed by the number. With
    // completeLinks, a link without "http" gets "http://" in front in the list first. Once the run's
    // deadline has passed, the remaining pages are skipped (and noticed).
    // With an error label, a page that answers an error status (400 and up) is also noticed, as
    // the label followed by "page #3 answered the error status 404: URL"; it is measured all the same.
    Download DownloadPages(std::vector<std::string>& links, std::size_t count, std::string_view progressText,
                           bool completeLinks, const PageFiles& files, const DownloadLimits& limits,
                           std::optional<std::string_view> errorLabel = std::nullopt);

private:
    // The text lines of the page, or nothing when it cannot be fetched; a page cut short or left
    // out is noticed under its number. httpStatus receives the answer's status.
    std::optional<std::vector<std::string>> DownloadPageLines(const DownloadRequest& request, std::size_t number,
                                                              long& httpStatus);
};

// A result link that does not hold "http" anywhere (letter case counts) gets "http://" in front.
std::string CompleteLink(std::string_view link);

}  // namespace scribwell
