#pragma once
// The ignore list: words that are never theme words and never begin or end a phrase found in page
// text. One entry per line; entries compare whole, without regard to letter case.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

inline constexpr std::string_view kIgnoreListFileName = "ignorelist.txt";
inline constexpr std::string_view kNoIgnoreListMessage = "No Ingore List was Found.";

// Common English function words, the list a new installation starts with.
const std::vector<std::string>& DefaultIgnoreList();
// Writes the default list as ignorelist.txt in the application folder when there is none yet.
// A failure when the file was missing and could not be written.
Status InstallDefaultIgnoreList(const std::filesystem::path& appFolder);

// The entries, or why the file cannot be read.
Result<std::vector<std::string>> ReadIgnoreList(const std::filesystem::path& file);
// Adds the entries at the end of the file, in the file's own encoding (a UTF-8 file stays UTF-8);
// what the file held stays byte for byte. Writing nothing succeeds without touching the file (which must
// be readable all the same).
Status AppendToIgnoreList(const std::filesystem::path& file, const std::vector<std::string>& entries);

}  // namespace scribwell
