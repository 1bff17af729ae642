/*
 * Reads and writes the program's text files. Reading runs CheckInputFile, then ReadFileBytes in 64
 * KiB blocks under the size cap, then TextFromFileBytes to turn UTF-8 into Windows-1252, and for
 * ReadLines, SplitLines. Writing goes through OutputFile: its constructor follows links and picks
 * either a temporary path beside the target or the device or pipe itself. The caller writes there,
 * Commit renames, and the destructor deletes an uncommitted temporary. WriteOutputFile chains
 * these steps in order, and WriteTextFile supplies a writer that flushes the bytes to disk first.
 */
#include "base/text_file.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "base/codepage.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace scribwell {
namespace {

// Pure ASCII means the same in UTF-8 and Windows-1252, so such text needs no conversion.
bool HasNonAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

// Writes the bytes and forces them to disk, so the rename that follows never exposes an empty file
// after a power cut.
// (A device or a pipe has nothing to force.)
bool WriteAndSync(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // fflush hands the stdio buffer to the system before the sync below; a short fwrite already
    // marks failure.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
#if defined(__unix__) || defined(__APPLE__)
    struct stat info {};
    // Only a regular file is synced; a failing fstat or any other kind of file counts as success
    // here, so writing through to a device or pipe is not failed by the sync.
    ok = ok && (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || fsync(fileno(file)) == 0);
#endif
    // Closes in every case so the handle is not leaked; a failing close also fails the write.
    return std::fclose(file) == 0 && ok;
}

namespace fs = std::filesystem;

// Where a chain of symbolic links leads; nothing for a loop or an unreadable link.
std::optional<fs::path> FollowLinks(fs::path path) {
    // Following at most 40 links makes a loop of links end with nothing instead of running
    // forever. A path that is no link, or whose status cannot be read, ends the chain and is
    // returned as it is.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)) || error) {
            return path;
        }
        const fs::path next = fs::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        // A relative link is resolved against the folder holding the link, not the working
        // directory.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

Status CannotWrite(const fs::path& path, std::string_view why) {
    return Status::Fail(StatusCode::kIo, "Cannot write file " + path.string() + ": " + std::string(why));
}

}  // namespace

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += kCrLf;
    }
    return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // CR followed by LF is one break, and a lone CR or LF is one break each, so "a\r\n\nb"
        // gives "a", "", "b".
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // Text ending in a break leaves start at its end, so no empty last item is added.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

Status CheckInputFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Any error reading the status is reported as a missing file.
    if (error || !std::filesystem::exists(status)) {
        return Status::Fail(StatusCode::kNotFound, "Cannot open file " + path.string());
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Status::Fail(StatusCode::kIo, "Cannot read " + path.string() + ": it is not a regular file");
    }
    const auto size = std::filesystem::file_size(path, error);
    // A size that cannot be read does not fail the check; the limit is enforced again while
    // reading.
    if (!error && size > kMaxInputFileBytes) {
        return Status::Fail(StatusCode::kIo,
                            "Cannot read " + path.string() + ": it is larger than " + std::string(kMaxInputFileSize));
    }
    return Status::Ok();
}

Result<std::string> ReadFileBytes(const std::filesystem::path& path) {
    SCRIBWELL_TRY(CheckInputFile(path));
    // Built once, so every read failure below returns the same message.
    const Status unreadable = Status::Fail(StatusCode::kIo, "Cannot read " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return unreadable;
    }
    try {
        // The limit holds while reading too, for a file that grew since the check.
        std::string bytes;
        std::array<char, 64 * 1024> block{};
        // Continues while a full block was read or a final partial read still gave bytes; gcount
        // tells how many the last read gave.
        while (in.read(block.data(), block.size()) || in.gcount() > 0) {
            bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
            if (bytes.size() > kMaxInputFileBytes) {
                return Status::Fail(StatusCode::kIo, "Cannot read " + path.string() + ": it is larger than " +
                                                         std::string(kMaxInputFileSize));
            }
        }
        // bad() marks a real read error, unlike the end-of-file and fail bits a normal end sets.
        if (in.bad()) {
            return unreadable;
        }
        return bytes;
    } catch (const std::ios_base::failure&) {
        return unreadable;  // a read error
    }
}

std::string TextFromFileBytes(std::string bytes) {
    // Bytes that are pure ASCII or not valid UTF-8 are returned unchanged as Windows-1252; the
    // byte-order mark is dropped only on the UTF-8 path.
    if (HasNonAscii(bytes) && IsValidUtf8(bytes)) {
        std::string_view body(bytes);
        if (body.starts_with("\xEF\xBB\xBF")) {
            body.remove_prefix(3);
        }
        return Utf8ToCp1252(body);
    }
    return bytes;
}

Result<std::string> ReadTextFile(const std::filesystem::path& path) {
    SCRIBWELL_ASSIGN_OR_RETURN(std::string bytes, ReadFileBytes(path));
    return TextFromFileBytes(std::move(bytes));
}

Result<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
    SCRIBWELL_ASSIGN_OR_RETURN(const std::string text, ReadTextFile(path));
    return SplitLines(text);
}

OutputFile::OutputFile(const fs::path& path, std::string_view tempSuffix) : named_(path) {
    const std::optional<fs::path> target = FollowLinks(path);
    if (!target) {
        ready_ = CannotWrite(path, "its symbolic links lead nowhere readable");
        return;
    }
    target_ = *target;
    std::error_code error;
    const fs::file_type type = fs::status(target_, error).type();
    // A missing or regular target is written to the target name plus the suffix: "out.txt" with
    // ".tmp" writes "out.txt.tmp".
    if (type == fs::file_type::not_found || type == fs::file_type::regular) {
        replaces_ = true;
        writePath_ = target_;
        writePath_ += tempSuffix;
        fs::remove(writePath_, error);  // a leftover of a killed run, never followed if it is a link
        pending_ = true;
    } else if (type == fs::file_type::character || type == fs::file_type::block || type == fs::file_type::fifo) {
        writePath_ = target_;
    } else {
        // For anything else ready_ holds the failure and the write path stays empty.
        ready_ = CannotWrite(path, "it is not a file");
    }
}

OutputFile::~OutputFile() { Abandon(); }

void OutputFile::Abandon() {
    // Clearing pending_ makes a second call, or the destructor after Commit, do nothing.
    if (pending_) {
        std::error_code ignored;
        fs::remove(writePath_, ignored);
        pending_ = false;
    }
}

Status OutputFile::Commit() {
    SCRIBWELL_TRY(ready_);
    if (!replaces_) {
        return Status::Ok();
    }
    std::error_code error;
    const fs::file_status old = fs::status(target_, error);
    // The old permissions are read before the rename, which removes the old file; a new target
    // keeps the temporary's own permissions.
    if (!error && fs::is_regular_file(old)) {
        fs::permissions(writePath_, old.permissions(), error);  // best effort: the content matters most
    }
    // The rename replaces the target in one step, so readers see either the old content or the
    // whole new one.
    fs::rename(writePath_, target_, error);
    if (error) {
        // The failure names the path as the caller gave it, not the link's target.
        Abandon();
        return CannotWrite(named_, error.message());
    }
    // Clearing pending_ keeps the destructor from removing whatever later stands at the temporary
    // name.
    pending_ = false;
    return Status::Ok();
}

Status WriteOutputFile(const fs::path& path, const std::function<Status(const fs::path& writePath)>& write,
                       std::string_view tempSuffix) {
    // Ready is checked before write and write before Commit; an early return leaves the destructor
    // to remove the temporary.
    OutputFile output(path, tempSuffix);
    SCRIBWELL_TRY(output.Ready());
    SCRIBWELL_TRY(write(output.WritePath()));
    return output.Commit();
}

Status WriteTextFile(const std::filesystem::path& path, std::string_view bytes) {
    const Status written = WriteOutputFile(path, [bytes, &path](const fs::path& writePath) {
        return WriteAndSync(writePath, bytes) ? Status::Ok()
                                              : Status::Fail(StatusCode::kIo, "Cannot write file " + path.string());
    });
    // Any failure, a failed rename with its system message included, is reported with the same
    // plain message.
    if (!written) {
        return Status::Fail(StatusCode::kIo, "Cannot write file " + path.string());
    }
    return written;
}

Status WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteTextFile(path, JoinLines(lines));
}

}  // namespace scribwell
