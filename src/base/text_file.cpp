#include "base/text_file.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/codepage.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace scribwell {
namespace {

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
bool WriteAndSync(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
#if defined(__unix__) || defined(__APPLE__)
    ok = ok && fsync(fileno(file)) == 0;
#endif
    return std::fclose(file) == 0 && ok;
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
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

Status CheckInputFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return Status::Fail(StatusCode::kNotFound, "Cannot open file " + path.string());
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Status::Fail(StatusCode::kIo, "Cannot read " + path.string() + ": it is not a regular file");
    }
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxInputFileBytes) {
        return Status::Fail(StatusCode::kIo,
                            "Cannot read " + path.string() + ": it is larger than " + std::string(kMaxInputFileSize));
    }
    return Status::Ok();
}

Result<std::string> ReadFileBytes(const std::filesystem::path& path) {
    SCRIBWELL_TRY(CheckInputFile(path));
    const Status unreadable = Status::Fail(StatusCode::kIo, "Cannot read " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return unreadable;
    }
    try {
        // The limit holds while reading too, for a file that grew since the check.
        std::string bytes;
        std::array<char, 64 * 1024> block{};
        while (in.read(block.data(), block.size()) || in.gcount() > 0) {
            bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
            if (bytes.size() > kMaxInputFileBytes) {
                return Status::Fail(StatusCode::kIo, "Cannot read " + path.string() + ": it is larger than " +
                                                         std::string(kMaxInputFileSize));
            }
        }
        if (in.bad()) {
            return unreadable;
        }
        return bytes;
    } catch (const std::ios_base::failure&) {
        return unreadable;  // a read error
    }
}

std::string TextFromFileBytes(std::string bytes) {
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

Status WriteTextFile(const std::filesystem::path& path, std::string_view bytes) {
    const Status failed = Status::Fail(StatusCode::kIo, "Cannot write file " + path.string());
    std::filesystem::path temp = path;
    temp += ".tmp";
    if (!WriteAndSync(temp, bytes)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return failed;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return failed;
    }
    return Status::Ok();
}

Status WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteTextFile(path, JoinLines(lines));
}

}  // namespace scribwell
