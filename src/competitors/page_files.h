#pragma once
// The working files of the page comparisons: a downloaded page's text in 1.html, 2.html, ... (plain
// text despite the name) and the address list in links.txt, all in the working folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "research/download.h"
#include "research/run_control.h"

namespace scribwell {

class PageFiles {
public:
    explicit PageFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path PageFile(std::size_t number) const;
    // Deletes the page files 1 to count where they exist.
    void Remove(std::size_t count) const;
    // Writes the page text as page file number, then the address list as links.txt. The message
    // of a file that cannot be written.
    std::optional<std::string> Save(std::size_t number, const std::vector<std::string>& pageLines,
                                    const std::vector<std::string>& links) const;

private:
    std::filesystem::path folder_;
};

// The text lines of the page at the address, or nothing when it cannot be fetched.
// A set cancel flag stops the transfer (see DownloadRequest).
std::optional<std::vector<std::string>> DownloadPageLines(const std::string& url, const DownloadLimits& limits,
                                                          const std::atomic<bool>* cancel = nullptr);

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
        std::string error;  // a page file that cannot be written ends the download
        bool cancelled = false;
        bool Ok() const { return error.empty() && !cancelled; }
    };
    // Fetches links 1 to count in order, showing the progress text followed by the number. With
    // completeLinks, a link without "http" gets "http://" in front in the list first.
    Download DownloadPages(std::vector<std::string>& links, std::size_t count, std::string_view progressText,
                           bool completeLinks, const PageFiles& files, const DownloadLimits& limits);
};

// A result link that does not hold "http" anywhere (letter case counts) gets "http://" in front.
std::string CompleteLink(std::string_view link);

}  // namespace scribwell
