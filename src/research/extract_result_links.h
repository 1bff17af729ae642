#pragma once
// The result links of the saved search result page.

#include <filesystem>
#include <string>
#include <vector>

#include "base/status.h"

namespace scribwell {

// Reads the result page from test.txt in the working folder, keeps the links that pass the result
// filter, and writes them to links.txt there, one per line. The links in document order, duplicates kept.
Result<std::vector<std::string>> ExtractResultLinks(const std::filesystem::path& workFolder);

}  // namespace scribwell
