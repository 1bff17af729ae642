#pragma once
// Text files as the program keeps them: Windows-1252 bytes, CR LF line ends, lists one item per line.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

inline constexpr std::string_view kCrLf = "\r\n";

// Each item followed by CR LF ("a", "b" gives "a\r\nb\r\n"; no items give the empty text).
std::string JoinLines(const std::vector<std::string>& lines);
// Splits at CR LF, CR or LF; a final break adds no item; the empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The file's bytes as Windows-1252: a file that is valid UTF-8 and holds non-ASCII bytes is
// converted from UTF-8 (a leading byte-order mark dropped). A failure when the file cannot be read.
Result<std::string> ReadTextFile(const std::filesystem::path& path);
// The same rule applied to bytes already in memory: what ReadTextFile gives for a file holding them.
std::string TextFromFileBytes(std::string bytes);
Result<std::vector<std::string>> ReadLines(const std::filesystem::path& path);
// The largest file the program reads: far above any article, list, settings file or page it keeps
// (downloads stop at 32 MiB), far below what would exhaust memory. Devices, pipes and folders are
// never read: /dev/zero would never end.
inline constexpr std::uintmax_t kMaxInputFileBytes = std::uintmax_t{64} * 1024 * 1024;
inline constexpr std::string_view kMaxInputFileSize = "64 MB";
// Ok when the file can be read as input; otherwise why not, in the message the user sees.
Status CheckInputFile(const std::filesystem::path& path);
// The raw bytes of a file, or a failure when it cannot be read, is no regular file or is larger
// than kMaxInputFileBytes.
Result<std::string> ReadFileBytes(const std::filesystem::path& path);

// Replaces the file whole: written to a temporary file beside it, then renamed over it.
// A failure ("Cannot write file <path>") leaves what the file held.
Status WriteTextFile(const std::filesystem::path& path, std::string_view bytes);
Status WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace scribwell
