#include "base/text_file.h"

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

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    try {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;  // a read error (a folder opens, but cannot be read)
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

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return TextFromFileBytes(std::move(*bytes));
}

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
    auto text = ReadTextFile(path);
    if (!text) {
        return std::nullopt;
    }
    return SplitLines(*text);
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    if (!WriteAndSync(temp, bytes)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteTextFile(path, JoinLines(lines));
}

}  // namespace scribwell
