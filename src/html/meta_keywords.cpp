#include "html/meta_keywords.h"

#include <algorithm>
#include <array>

#include "base/stringlib.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

constexpr std::array<std::string_view, 2> kMarkers{"keywords\"", "keywords \""};
constexpr std::array<std::string_view, 6> kDeleted{"/", "\\", "content", "=", "\"", "."};

// The marker starts in the text, in the order of their positions (the two markers never start
// at the same place).
std::vector<std::pair<std::size_t, std::string_view>> FindMarkers(std::string_view text) {
    std::vector<std::pair<std::size_t, std::string_view>> found;
    for (const auto marker : kMarkers) {
        for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) {
            found.emplace_back(at, marker);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string CleanEntry(std::string_view taken) {
    std::string entry(taken);
    for (const auto pattern : kDeleted) {
        entry = ReplaceAll(entry, pattern, "");
    }
    return Trim(entry);
}

// The file's lines joined by CR LF (no break after the last).
std::string JoinedLines(std::string_view fileText) {
    std::string text = JoinLines(SplitLines(fileText));
    if (!text.empty()) {
        text.resize(text.size() - kCrLf.size());
    }
    return text;
}

}  // namespace

std::vector<std::string> ExtractMetaKeywords(std::string_view fileText) {
    const std::string text = JoinedLines(fileText);
    std::vector<std::string> entries;
    for (const auto& [at, marker] : FindMarkers(text)) {
        const std::size_t close = text.find('>', at);
        const std::size_t start = at + marker.size();
        // The marker holds no ">", so a ">" found from its start lies after it.
        const std::string_view taken =
            close == std::string::npos ? std::string_view() : std::string_view(text).substr(start, close - start);
        const std::string entry = CleanEntry(taken);
        if (entry.empty()) {
            entries.emplace_back();
            continue;
        }
        for (auto& line : SplitLines(entry)) {
            entries.push_back(std::move(line));
        }
    }
    return entries;
}

}  // namespace scribwell
