#pragma once
// The result links of the saved search result page.

#include <filesystem>
#include <string>
#include <vector>

namespace scribwell {

struct LinksResult {
    std::vector<std::string> links;  // document order, duplicates kept
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Reads the result page from test.txt in the working folder, keeps the links that pass the result
// filter, and writes them to links.txt there, one per line.
LinksResult ExtractResultLinks(const std::filesystem::path& workFolder);

}  // namespace scribwell
