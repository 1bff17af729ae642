#pragma once
// The working files of the page comparisons: a downloaded page's text in 1.html, 2.html, ... (plain
// text despite the name) and the address list in links.txt, all in the working folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "research/download.h"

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
std::optional<std::vector<std::string>> DownloadPageLines(const std::string& url, const DownloadLimits& limits);

}  // namespace scribwell
