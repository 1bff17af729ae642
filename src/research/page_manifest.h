#pragma once
// The page manifest: a run that downloads pages (the keyword spider, the top-ten check) names the
// page files it wrote in pages.lst beside them, one file a line, each with the address it came from. The spider numbers
// its pages from 0, the top-ten check from 1, and both leave older page files of the other in the same folder; the
// manifest is how a later step takes the pages of the last run and only those.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

inline constexpr std::string_view kPageManifestFileName = "pages.lst";

// A page file of the last run and the address it was downloaded from (empty when not known).
struct ManifestPage {
    std::string file;
    std::string address;
};

// Removed before a run touches its page files, so a run that stops half way leaves no manifest
// naming a mix of old and new pages.
void RemovePageManifest(const std::filesystem::path& folder);
// False when the file cannot be written.
Status WritePageManifest(const std::filesystem::path& folder, const std::vector<std::string>& pageFiles);
// Each page a line: its file name, a tab and its address (the file name alone without an address).
Status WritePageManifestPages(const std::filesystem::path& folder, const std::vector<ManifestPage>& pages);
// The pages with their addresses where the manifest gives them; nothing as below.
std::optional<std::vector<ManifestPage>> ReadPageManifestPages(const std::filesystem::path& folder);
// The page file names, or nothing when the folder has no manifest (no run has finished there).
// Names that would lead out of the folder are left out.
std::optional<std::vector<std::string>> ReadPageManifest(const std::filesystem::path& folder);

}  // namespace scribwell
