/*
 * Keeps the six batches of positions and URLs. It removes blank lines, clears batches, and checks
 * the title that names both the report file and the batch folder. It saves each batch's two files
 * into a folder named by the title and loads them back, taking the title from the folder path.
 * Program text is in code page 1252 and is converted to and from UTF-8 wherever it becomes a path.
 */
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
// Batch index 0 gives mpos1.txt and mURLs1.txt.
std::string UrlsFileName(std::size_t batch) { return "mURLs" + std::to_string(batch + 1) + ".txt"; }

// The lines are replaced only when the file was read. A failed read leaves them as they were and
// gives kNotFound.
Status ReadInto(const std::filesystem::path& file, std::vector<std::string>& lines) {
    auto read = ReadLines(file);
    if (!read) {
        return Status::Fail(StatusCode::kNotFound, "Cannot open file " + file.string());
    }
    lines = std::move(*read);
    return Status::Ok();
}

// A name made of program text, in the file system's encoding.
std::filesystem::path NamePath(std::string_view text) { return std::filesystem::u8path(Cp1252ToUtf8(text)); }

// A path as program text: the file system's UTF-8 form in the code page.
std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return Utf8ToCp1252(std::string(utf8.begin(), utf8.end()));
}

// Refuses control characters below 32 and the characters the refusal message lists.
bool IsForbiddenInName(char c) {
    return static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

void RemoveBlankLines(std::vector<std::string>& lines) {
    // A line holding only whitespace counts as blank. Kept lines are not trimmed.
    std::erase_if(lines, [](const std::string& line) { return Trim(line).empty(); });
}

void RemoveBlankLines(UrlBatches& batches) {
    for (auto& batch : batches.batches) {
        RemoveBlankLines(batch.positions);
        RemoveBlankLines(batch.urls);
    }
}

// at() throws std::out_of_range for a batch index past the end.
void ClearBatch(UrlBatches& batches, std::size_t batch) { batches.batches.at(batch) = UrlBatch{}; }

void ClearAll(UrlBatches& batches) {
    for (std::size_t batch = 0; batch < kBatchCount; ++batch) {
        ClearBatch(batches, batch);
    }
    batches.title.clear();
}

constexpr std::size_t kMaxFileNameBytes = 255;

std::string ReportFileName(std::string_view title) { return std::string(title) + "-theme-report.html"; }

std::filesystem::path ReportFilePath(const std::filesystem::path& folder, std::string_view title) {
    return folder / NamePath(ReportFileName(title));
}

Status CheckTitle(std::string_view title) {
    // "." and ".." are refused because as folder names they mean the folder itself or its parent.
    if (std::any_of(title.begin(), title.end(), IsForbiddenInName) || title == "." || title == "..") {
        return Status::Fail(StatusCode::kRefused,
                            "The title names the report file and the save folder, so it cannot hold any of the "
                            "characters \\ / : * ? \" < > |");
    }
    // File names hold at most 255 bytes; the report's name adds its ending to the title.
    const std::size_t nameBytes = NamePath(ReportFileName(title)).u8string().size();
    if (nameBytes > kMaxFileNameBytes) {
        return Status::Fail(StatusCode::kRefused, "The title is too long to name the report file: shorten it by " +
                                                      std::to_string(nameBytes - kMaxFileNameBytes) + " characters");
    }
    return Status::Ok();
}

std::filesystem::path BatchFolder(const std::filesystem::path& saveFolder, std::string_view title) {
    return saveFolder / NamePath(title);
}

Status SaveBatches(const std::filesystem::path& saveFolder, const UrlBatches& batches) {
    if (saveFolder.empty()) {
        return Status::Fail(StatusCode::kRefused, "You must select a save folder");
    }
    SCRIBWELL_TRY(CheckTitle(batches.title));
    const auto folder = BatchFolder(saveFolder, batches.title);
    std::error_code error;
    // An existing folder is reused. create_directory makes only the last level, so the save folder
    // itself must exist.
    if (!std::filesystem::is_directory(folder, error) && !std::filesystem::create_directory(folder, error)) {
        return Status::Fail(StatusCode::kIo, "Cannot create folder " + folder.string());
    }
    // Files are written in batch order. The first failure stops, and files already written stay.
    for (std::size_t batch = 0; batch < kBatchCount; ++batch) {
        SCRIBWELL_TRY(WriteLines(folder / PositionsFileName(batch), batches.batches[batch].positions));
        SCRIBWELL_TRY(WriteLines(folder / UrlsFileName(batch), batches.batches[batch].urls));
    }
    return Status::Ok();
}

Status LoadBatches(const std::filesystem::path& folder, const std::filesystem::path& saveFolder, UrlBatches& batches) {
    for (std::size_t batch = 0; batch < kBatchCount; ++batch) {
        // All twelve files must be read. A failure partway leaves the earlier batches already
        // replaced.
        SCRIBWELL_TRY(ReadInto(folder / PositionsFileName(batch), batches.batches[batch].positions));
        SCRIBWELL_TRY(ReadInto(folder / UrlsFileName(batch), batches.batches[batch].urls));
    }
    // The title is the folder text with the save folder text removed and slashes erased. For
    // example, "C:\Save\Shoes" under "C:\Save" gives "Shoes".
    std::string title = ReplaceAll(PathText(folder), PathText(saveFolder), "");
    std::erase_if(title, [](char c) { return c == '\\' || c == '/'; });
    batches.title = title;
    return Status::Ok();
}

}  // namespace scribwell
