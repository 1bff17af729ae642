#include "competitors/url_batches.h"

#include <algorithm>
#include <system_error>

#include "base/codepage.h"
#include "base/stringlib.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

// Each batch's two files, in the order they are saved and loaded.
std::string PositionsFileName(std::size_t batch) { return "mpos" + std::to_string(batch + 1) + ".txt"; }
std::string UrlsFileName(std::size_t batch) { return "mURLs" + std::to_string(batch + 1) + ".txt"; }

std::optional<std::string> ReadInto(const std::filesystem::path& file, std::vector<std::string>& lines) {
    auto read = ReadLines(file);
    if (!read) {
        return "Cannot open file " + file.string();
    }
    lines = std::move(*read);
    return std::nullopt;
}

std::optional<std::string> WriteFrom(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    if (!WriteLines(file, lines)) {
        return "Cannot write file " + file.string();
    }
    return std::nullopt;
}

// A name made of program text, in the file system's encoding.
std::filesystem::path NamePath(std::string_view text) { return std::filesystem::u8path(Cp1252ToUtf8(text)); }

// A path as program text: the file system's UTF-8 form in the code page.
std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return Utf8ToCp1252(std::string(utf8.begin(), utf8.end()));
}

bool IsForbiddenInName(char c) {
    return static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

void RemoveBlankLines(std::vector<std::string>& lines) {
    std::erase_if(lines, [](const std::string& line) { return Trim(line).empty(); });
}

void RemoveBlankLines(UrlBatches& batches) {
    for (auto& batch : batches.batches) {
        RemoveBlankLines(batch.positions);
        RemoveBlankLines(batch.urls);
    }
}

void ClearBatch(UrlBatches& batches, std::size_t batch) { batches.batches.at(batch) = UrlBatch{}; }

void ClearAll(UrlBatches& batches) {
    for (std::size_t batch = 0; batch < kBatchCount; ++batch) {
        ClearBatch(batches, batch);
    }
    batches.title.clear();
}

std::string ReportFileName(std::string_view title) { return std::string(title) + "-theme-report.html"; }

std::filesystem::path ReportFilePath(const std::filesystem::path& folder, std::string_view title) {
    return folder / NamePath(ReportFileName(title));
}

std::optional<std::string> CheckTitle(std::string_view title) {
    if (std::any_of(title.begin(), title.end(), IsForbiddenInName) || title == "." || title == "..") {
        return "The title names the report file and the save folder, so it cannot hold any of the characters "
               "\\ / : * ? \" < > |";
    }
    return std::nullopt;
}

std::filesystem::path BatchFolder(const std::filesystem::path& saveFolder, std::string_view title) {
    return saveFolder / NamePath(title);
}

std::optional<std::string> SaveBatches(const std::filesystem::path& saveFolder, const UrlBatches& batches) {
    if (saveFolder.empty()) {
        return "You must select a save folder";
    }
    if (auto bad = CheckTitle(batches.title)) {
        return bad;
    }
    const auto folder = BatchFolder(saveFolder, batches.title);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) && !std::filesystem::create_directory(folder, error)) {
        return "Cannot create folder " + folder.string();
    }
    for (std::size_t batch = 0; batch < kBatchCount; ++batch) {
        if (auto failed = WriteFrom(folder / PositionsFileName(batch), batches.batches[batch].positions)) {
            return failed;
        }
        if (auto failed = WriteFrom(folder / UrlsFileName(batch), batches.batches[batch].urls)) {
            return failed;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LoadBatches(const std::filesystem::path& folder, const std::filesystem::path& saveFolder,
                                       UrlBatches& batches) {
    for (std::size_t batch = 0; batch < kBatchCount; ++batch) {
        if (auto failed = ReadInto(folder / PositionsFileName(batch), batches.batches[batch].positions)) {
            return failed;
        }
        if (auto failed = ReadInto(folder / UrlsFileName(batch), batches.batches[batch].urls)) {
            return failed;
        }
    }
    std::string title = ReplaceAll(PathText(folder), PathText(saveFolder), "");
    std::erase_if(title, [](char c) { return c == '\\' || c == '/'; });
    batches.title = title;
    return std::nullopt;
}

}  // namespace scribwell
