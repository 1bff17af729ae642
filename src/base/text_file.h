#pragma once
// Text files as the program keeps them: Windows-1252 bytes, CR LF line ends, lists one item per line.

#include <cstdint>
#include <filesystem>
#include <functional>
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

// An output file as the writer named it. A missing path or an ordinary file is replaced whole: the
// content goes to a temporary file beside it (the name plus the suffix), renamed over it on Commit, so
// a failure or a kill leaves what the file held. A symbolic link is followed to what it leads to (a
// link that leads nowhere makes its target), which is then written by the same rules. A device or a
// named pipe is written through: nothing is renamed, so /dev/null stays a device and a pipe's reader
// gets the bytes. Anything else (a folder, a socket, a loop of links) cannot be written.
class OutputFile final {
public:
    explicit OutputFile(const std::filesystem::path& path, std::string_view tempSuffix = ".tmp");
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Ok, or why the path cannot take output.
    const Status& Ready() const { return ready_; }
    // Where the content goes: the temporary file, or the device or pipe itself.
    const std::filesystem::path& WritePath() const { return writePath_; }
    // Whether Commit renames a temporary file over the target (false when written through).
    bool Replaces() const { return replaces_; }
    // The file that receives the content once committed (the link's target for a link).
    const std::filesystem::path& Target() const { return target_; }
    // Renames the temporary file over the target, with the permissions the old file had.
    Status Commit();
    // Drops what was written to the temporary file.
    void Abandon();

private:
    std::filesystem::path named_;
    std::filesystem::path target_;
    std::filesystem::path writePath_;
    Status ready_ = Status::Ok();
    bool replaces_ = false;
    bool pending_ = false;
};

// Writes an output file by the rules of OutputFile: write puts the whole content at the path it is
// given. Its failure, or a failed rename, is returned and leaves what the file held.
Status WriteOutputFile(const std::filesystem::path& path,
                       const std::function<Status(const std::filesystem::path& writePath)>& write,
                       std::string_view tempSuffix = ".tmp");

// Writes the bytes as an output file (see OutputFile). A failure ("Cannot write file <path>") leaves
// what the file held.
Status WriteTextFile(const std::filesystem::path& path, std::string_view bytes);
Status WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace scribwell
