#include "workspace/scratch_pad.h"

#include "base/codepage.h"
#include "base/stringlib.h"

#include <algorithm>
#include <locale>
#include <numeric>
#include <stdexcept>

namespace scribwell {
namespace {

template <typename Keep>
PadLines KeepLines(const PadLines& lines, Keep keep) {
    PadLines kept;
    kept.reserve(lines.size());
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept), keep);
    return kept;
}

std::locale UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        // An environment naming a locale the system lacks: fall back to plain byte order.
        return std::locale::classic();
    }
}

}  // namespace

PadLines SplitPadLines(std::string_view text) {
    PadLines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string JoinPadLines(const PadLines& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

PadLines RemoveLinesContaining(const PadLines& lines, std::string_view answer) {
    if (answer.empty()) return lines;
    const std::string wanted = LowerAscii(answer);
    return KeepLines(lines, [&](const std::string& line) { return CountOccurrences(LowerAscii(line), wanted) == 0; });
}

PadLines RemoveLinesExact(const PadLines& lines, std::string_view answer) {
    const std::string wanted = Trim(LowerAscii(answer));
    return KeepLines(lines, [&](const std::string& line) { return Trim(LowerAscii(line)) != wanted; });
}

PadLines OnlyLinesHaving(const PadLines& lines, std::string_view answer) {
    if (answer.empty()) return lines;
    const std::string wanted = LowerAscii(answer);
    return KeepLines(lines, [&](const std::string& line) { return CountOccurrences(LowerAscii(line), wanted) == 1; });
}

PadLines RemoveNumbers(const PadLines& lines) {
    PadLines result;
    result.reserve(lines.size());
    for (const std::string& line : lines) {
        std::string digitless;
        std::copy_if(line.begin(), line.end(), std::back_inserter(digitless),
                     [](char c) { return c < '0' || c > '9'; });
        result.push_back(Trim(digitless));
    }
    return result;
}

PadLines SortPadLines(const PadLines& lines) {
    const std::locale locale = UserLocale();
    const auto& collate = std::use_facet<std::collate<char>>(locale);
    // One collation key per line: lower-casing first makes the order ignore case in any locale.
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const std::string& line : lines) {
        const std::string utf8 = Cp1252ToUtf8(LowerAscii(line));
        keys.push_back(collate.transform(utf8.data(), utf8.data() + utf8.size()));
    }
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    PadLines sorted;
    sorted.reserve(lines.size());
    for (std::size_t index : order) sorted.push_back(lines[index]);
    return sorted;
}

PadLines CleanPadLines(const PadLines& lines) {
    PadLines result;
    result.reserve(lines.size());
    for (const std::string& line : lines) {
        std::string trimmed = Trim(line);
        if (!trimmed.empty()) result.push_back(std::move(trimmed));
    }
    return result;
}

PadLines PlaceInPad(const PadLines& pad, const PadLines& note, PadPlace place) {
    switch (place) {
        case PadPlace::Replace:
            return note;
        case PadPlace::Start: {
            PadLines lines = note;
            lines.insert(lines.end(), pad.begin(), pad.end());
            return lines;
        }
        case PadPlace::End:
            break;
    }
    PadLines lines = pad;
    lines.insert(lines.end(), note.begin(), note.end());
    return lines;
}

bool ClipboardTextChanged(std::string_view newText, std::string_view lastSeen) {
    const PadLines fresh = SplitPadLines(newText);
    const PadLines last = SplitPadLines(lastSeen);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const std::string_view previous = i < last.size() ? std::string_view(last[i]) : std::string_view();
        if (fresh[i] != previous) return true;
    }
    return false;
}

}  // namespace scribwell
