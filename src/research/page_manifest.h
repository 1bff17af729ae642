#pragma once
// The page manifest: a run that downloads pages (the keyword spider, the top-ten check) names the
// page files it wrote in pages.lst beside them, one file name a line. The spider numbers its pages
// from 0, the top-ten check from 1, and both leave older page files of the other in the same
// folder; the manifest is how a later step takes the pages of the last run and only those.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

inline constexpr std::string_view kPageManifestFileName = "pages.lst";

// Removed before a run touches its page files, so a run that stops half way leaves no manifest
// naming a mix of old and new pages.
void RemovePageManifest(const std::filesystem::path& folder);
// False when the file cannot be written.
Status WritePageManifest(const std::filesystem::path& folder, const std::vector<std::string>& pageFiles);
// The page file names, or nothing when the folder has no manifest (no run has finished there).
// Names that would lead out of the folder are left out.
std::optional<std::vector<std::string>> ReadPageManifest(const std::filesystem::path& folder);

}  // namespace scribwell
