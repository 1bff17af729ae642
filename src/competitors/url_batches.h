#pragma once
// The Theme Checker's six batches of addresses with their search positions, and their folder form.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

inline constexpr std::size_t kBatchCount = 6;

// Line i of the positions belongs to line i of the addresses.
struct UrlBatch {
    std::vector<std::string> positions;
    std::vector<std::string> urls;
};

struct UrlBatches {
    std::string title;
    std::array<UrlBatch, kBatchCount> batches;
};

// Deletes every line that is empty after trimming.
void RemoveBlankLines(std::vector<std::string>& lines);
// The same for the twelve lists of the batches.
void RemoveBlankLines(UrlBatches& batches);

// The "-" button of one batch (0-based) and Clear All (all batches and the title).
void ClearBatch(UrlBatches& batches, std::size_t batch);
void ClearAll(UrlBatches& batches);

// The file the report is written to: the title followed by "-theme-report.html".
std::string ReportFileName(std::string_view title);
// That file in a folder, named in the file system's encoding (a title reads there as it was typed).
std::filesystem::path ReportFilePath(const std::filesystem::path& folder, std::string_view title);
// A failure when the title cannot name a file or folder (a path separator, a character Windows
// refuses, a control character, or "." / ".."); Ok when it can.
Status CheckTitle(std::string_view title);

// The folder the batches are saved to: the save folder, a slash and the title.
std::filesystem::path BatchFolder(const std::filesystem::path& saveFolder, std::string_view title);
// Writes the twelve files (mpos1.txt, mURLs1.txt, ... mURLs6.txt), creating the batch folder (one
// level) when it does not exist. The first failure, after which nothing more is written.
Status SaveBatches(const std::filesystem::path& saveFolder, const UrlBatches& batches);
// Reads the twelve files from a folder into the batches, in the order they are saved. On the first
// missing file a failure, with what was read before it kept; on success the title becomes the
// folder's text with the save folder's text and every path separator removed.
Status LoadBatches(const std::filesystem::path& folder, const std::filesystem::path& saveFolder, UrlBatches& batches);

}  // namespace scribwell
