#include "workspace/scratch_pad.h"

#include "base/codepage.h"
#include "base/stringlib.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <future>
#include <stdexcept>
#include <thread>

namespace scribwell {
namespace {

template <typename Keep>
PadLines KeepLines(const PadLines& lines, Keep keep) {
    PadLines kept;
    kept.reserve(lines.size());
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept), keep);
    return kept;
}

// The environment's collation (LC_ALL, LC_COLLATE, LANG), or plain byte order when the environment
// names a locale the system lacks.
class UserCollation {
public:
    UserCollation() : locale_(newlocale(LC_COLLATE_MASK, "", nullptr)) {
        if (locale_ == nullptr) locale_ = newlocale(LC_COLLATE_MASK, "C", nullptr);
        if (locale_ == nullptr) throw std::runtime_error("no collation to sort by");
    }
    ~UserCollation() { freelocale(locale_); }
    UserCollation(const UserCollation&) = delete;
    UserCollation& operator=(const UserCollation&) = delete;

    // A text's collation key into `key`; the pieces between NUL bytes are keyed one by one, joined by
    // NUL bytes. `buffer` belongs to the calling thread and is kept between calls.
    void Key(const std::string& text, std::string& key, std::vector<char>& buffer) const {
        key.clear();
        const char* piece = text.c_str();
        const char* const end = piece + text.size();
        for (;;) {
            AppendPieceKey(piece, key, buffer);
            piece += std::strlen(piece);
            if (piece == end) return;
            key.push_back('\0');
            ++piece;
        }
    }

private:
    // A locale's keys run to several bytes a character, so the buffer is made big enough for one call.
    void AppendPieceKey(const char* piece, std::string& key, std::vector<char>& buffer) const {
        const std::size_t wanted = 8 * std::strlen(piece) + 16;
        if (buffer.size() < wanted) buffer.resize(wanted);
        std::size_t length = strxfrm_l(buffer.data(), piece, buffer.size(), locale_);
        if (length >= buffer.size()) {
            buffer.resize(length + 1);
            length = strxfrm_l(buffer.data(), piece, buffer.size(), locale_);
        }
        key.append(buffer.data(), length);
    }

    locale_t locale_;
};

// Each thread of a sort gets at least this many lines: for fewer, starting it costs more than it saves.
constexpr std::size_t kLinesPerSortThread = 10'000;

std::size_t SortThreads(std::size_t lines) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(lines / kLinesPerSortThread, 1, cores);
}

// A line's place in the sort: the first eight bytes of its key, high byte first, settle most
// comparisons without leaving the entry.
struct SortEntry {
    std::uint64_t prefix = 0;
    std::size_t line = 0;
};

// One collation key per line, lower-cased first so that the order ignores case in any locale.
// Lines with equal keys keep their order, so a sort always gives the same pad.
class SortKeys {
public:
    SortKeys(const PadLines& lines, const UserCollation& collation)
        : lines_(lines), collation_(collation), keys_(lines.size()) {}

    auto Before() const {
        return [this](const SortEntry& a, const SortEntry& b) {
            if (a.prefix != b.prefix) return a.prefix < b.prefix;
            const int order = keys_[a.line].compare(keys_[b.line]);
            return order != 0 ? order < 0 : a.line < b.line;
        };
    }

    // Makes the keys of lines [first, last) and sorts their entries, which it fills in.
    void SortRange(std::vector<SortEntry>& entries, std::size_t first, std::size_t last) {
        std::vector<char> buffer;
        for (std::size_t i = first; i < last; ++i) {
            collation_.Key(Cp1252ToUtf8(LowerAscii(lines_[i])), keys_[i], buffer);
            entries[i] = {Prefix(keys_[i]), i};
        }
        const auto begin = entries.begin();
        std::sort(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(last), Before());
    }

private:
    static std::uint64_t Prefix(const std::string& key) {
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i < 8; ++i)
            prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
        return prefix;
    }

    const PadLines& lines_;
    const UserCollation& collation_;
    // Each part fills the keys of its own lines, so no two threads write the same element.
    std::vector<std::string> keys_;
};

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
    const UserCollation collation;
    SortKeys keys(lines, collation);
    std::vector<SortEntry> entries(lines.size());
    // A long pad's parts get their keys and their order side by side, one thread each, then are merged.
    const std::size_t parts = SortThreads(lines.size());
    std::vector<std::size_t> bounds(parts + 1);
    for (std::size_t part = 0; part <= parts; ++part) bounds[part] = lines.size() * part / parts;
    std::vector<std::future<void>> others;
    for (std::size_t part = 1; part < parts; ++part)
        others.push_back(
            std::async(std::launch::async, [&, part] { keys.SortRange(entries, bounds[part], bounds[part + 1]); }));
    keys.SortRange(entries, bounds[0], bounds[1]);
    for (std::future<void>& other : others) other.get();
    const auto at = [&](std::size_t bound) { return entries.begin() + static_cast<std::ptrdiff_t>(bound); };
    for (std::size_t part = 1; part < parts; ++part)
        std::inplace_merge(entries.begin(), at(bounds[part]), at(bounds[part + 1]), keys.Before());
    PadLines sorted;
    sorted.reserve(lines.size());
    for (const SortEntry& entry : entries) sorted.push_back(lines[entry.line]);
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
