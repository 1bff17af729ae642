#pragma once
// The desktop program runs the spider in a folder of its own under the temp folder and moves its
// files into the temp folder only once the run has finished. So a failed or cancelled run leaves
// the previous run's files where they were, and the page the spider keeps as temp.html never
// replaces the open article's transfer file of the same name.

#include <cstddef>
#include <filesystem>
#include <string>

namespace scribwell {

// temp/spider.
std::filesystem::path SpiderRunFolder(const std::filesystem::path& tempFolder);

// Empties the run folder (creating it when needed). The error text is empty on success.
std::string PrepareSpiderRunFolder(const std::filesystem::path& runFolder);

// After a finished run: the result files and the page text files 0.html to (topResults - 1).html
// are removed from the temp folder, then every file of the run folder but temp.html is copied
// there. The error text is empty on success.
std::string PublishSpiderFiles(const std::filesystem::path& runFolder, const std::filesystem::path& tempFolder,
                               std::size_t topResults);

}  // namespace scribwell
