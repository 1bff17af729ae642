#pragma once
// Text files as the program keeps them: Windows-1252 bytes, CR LF line ends, lists one item per line.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

inline constexpr std::string_view kCrLf = "\r\n";

// Each item followed by CR LF ("a", "b" gives "a\r\nb\r\n"; no items give the empty text).
std::string JoinLines(const std::vector<std::string>& lines);
// Splits at CR LF, CR or LF; a final break adds no item; the empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The file's bytes as Windows-1252: a file that is valid UTF-8 and holds non-ASCII bytes is
// converted from UTF-8 (a leading byte-order mark dropped). Nothing when the file cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
// The same rule applied to bytes already in memory: what ReadTextFile gives for a file holding them.
std::string TextFromFileBytes(std::string bytes);
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);
// The raw bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Replaces the file whole: written to a temporary file beside it, then renamed over it.
bool WriteTextFile(const std::filesystem::path& path, std::string_view bytes);
bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace scribwell
