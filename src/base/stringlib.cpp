/*
 * Implements the byte-string helpers: searching, lowering, trimming and word splitting. Two
 * private engines do most of the work. ForEachMatch walks left-to-right, non-overlapping
 * occurrences for ReplaceAll and CountOccurrences. ForEachWord walks runs of non-delimiters for
 * the word functions and stops early when its callback returns false. Lowering goes through a
 * 256-entry table built at compile time, so LowerChar is a single lookup. Public positions are
 * 1-based and become 0-based offsets only inside each function.
 */
#include "base/stringlib.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace scribwell {
namespace {

// Capitals (as bytes) with their lower-case partners; letters of the Central European code page.
constexpr std::array<std::pair<unsigned char, unsigned char>, 22> kLowerPairs{{
    {0xDC, 0xFC}, {0xC9, 0xE9}, {0xCF, 0xEF}, {0xC4, 0xE4}, {0xC8, 0xE8}, {0xCC, 0xEC}, {0xC5, 0xE5}, {0xBC, 0xBE},
    {0x8E, 0x9E}, {0xD4, 0xF4}, {0xD6, 0xF6}, {0xD9, 0xF9}, {0xDD, 0xFD}, {0x8D, 0x9D}, {0xC1, 0xE1}, {0xCD, 0xED},
    {0xD3, 0xF3}, {0xDA, 0xFA}, {0xD2, 0xF2}, {0x8A, 0x9A}, {0xD8, 0xF8}, {0xC0, 0xE0},
}};

// Starts from the identity map with ASCII A to Z moved up by 32, then overlays each pair of
// kLowerPairs; bytes not listed map to themselves, so lowering never changes a string's length.
constexpr std::array<unsigned char, 256> MakeLowerTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
    }
    for (const auto& [upper, lower] : kLowerPairs) {
        table[upper] = lower;
    }
    return table;
}

// Built at compile time, so no lowering call pays for setting up the table.
constexpr std::array<unsigned char, 256> kLowerTable = MakeLowerTable();

// Treats the space and every control byte as blank; the unsigned cast keeps bytes of 128 and
// above, which a signed char holds as negative, from counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Calls onMatch(offset) for each left-to-right, non-overlapping match; returns the count.
template <typename OnMatch>
std::size_t ForEachMatch(std::string_view text, std::string_view pattern, OnMatch onMatch) {
    // An empty pattern would match at every offset without ever advancing past it, so it is
    // refused here and occurs nowhere.
    if (pattern.empty() || pattern.size() > text.size()) {
        return 0;
    }
    // glibc's memmem is a vectorised two-way search: linear, and several GB/s on short patterns.
    std::size_t count = 0;
    std::size_t offset = 0;
    // Resuming after the whole match keeps matches apart: "aa" in "aaaa" is found at offsets 0 and
    // 2, a count of 2 and not 3.
    while (offset + pattern.size() <= text.size()) {
        const void* found = memmem(text.data() + offset, text.size() - offset, pattern.data(), pattern.size());
        if (found == nullptr) {
            break;
        }
        // Turns memmem's pointer back into an offset into the whole text, not into the tail just
        // searched.
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        onMatch(at);
        ++count;
        offset = at + pattern.size();
    }
    return count;
}

// Calls onWord(word) for each maximal run of non-delimiters until it returns false.
template <typename OnWord>
void ForEachWord(std::string_view text, const DelimiterSet& delims, OnWord onWord) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // Skips delimiters before a word; text made only of delimiters ends here without any call.
        while (i < n && delims.Contains(text[i])) {
            ++i;
        }
        if (i >= n) {
            return;
        }
        const std::size_t start = i;
        while (i < n && !delims.Contains(text[i])) {
            ++i;
        }
        // The word is a view into the caller's text, valid only as long as that text is.
        if (!onWord(text.substr(start, i - start))) {
            return;
        }
    }
}

}  // namespace

// The guard keeps the pattern inside the text: with text "abcd" and pattern "cd", p = 3 fits (2
// bytes remain from offset 2) and gives 5, while p = 4 fails because only 1 byte remains.
std::optional<std::size_t> MatchAt(std::string_view text, std::string_view pattern, std::size_t p) {
    if (p < 1 || p > text.size() || pattern.size() > text.size() - (p - 1)) {
        return std::nullopt;
    }
    if (text.compare(p - 1, pattern.size(), pattern) != 0) {
        return std::nullopt;
    }
    return p + pattern.size();
}

std::string LeftPart(std::string_view text, std::size_t n) {
    // Does not clamp: n equal to the length gives the whole text, while 0 or anything longer gives
    // the empty string.
    if (n < 1 || n > text.size()) {
        return {};
    }
    return std::string(text.substr(0, n));
}

std::size_t NthLastPos(std::string_view text, std::string_view pattern, std::size_t n) {
    if (n < 1 || pattern.empty() || pattern.size() > text.size()) {
        return 0;
    }
    std::size_t count = 0;
    std::size_t end = text.size();  // matches must end at or before this offset
    // Each rfind looks only before the start of the previous match, so matches cannot overlap.
    // With "abab", pattern "ab" and n = 2, the first find is at 2, end becomes 2, and the second
    // is at 0, giving 1.
    while (end >= pattern.size()) {
        const std::size_t found = text.substr(0, end).rfind(pattern);
        if (found == std::string_view::npos) {
            return 0;
        }
        if (++count == n) {
            return found + 1;
        }
        end = found;
    }
    return 0;
}

std::string StripTrailing(std::string_view text, std::string_view pattern, std::size_t n) {
    // An empty pattern always ends the text, so without this check the loop would spin n times
    // removing nothing.
    if (pattern.empty()) {
        return std::string(text);
    }
    // Only whole copies are removed: "a---" with "-" and n = 2 gives "a-".
    while (n > 0 && text.ends_with(pattern)) {
        text.remove_suffix(pattern.size());
        --n;
    }
    return std::string(text);
}

std::string ReplaceAll(std::string_view text, std::string_view oldPattern, std::string_view newText) {
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    // copied is the first byte not yet written. Each match appends the gap before it and then the
    // replacement, and the tail after the last match is appended below. An empty oldPattern finds
    // no match, so the text comes back unchanged.
    ForEachMatch(text, oldPattern, [&](std::size_t offset) {
        result.append(text.substr(copied, offset - copied));
        result.append(newText);
        copied = offset + oldPattern.size();
    });
    result.append(text.substr(copied));
    return result;
}

std::size_t CountOccurrences(std::string_view text, std::string_view pattern) {
    // For a single byte, non-overlapping counting is the same as counting every byte, so
    // std::count gives the same result as ForEachMatch.
    if (pattern.size() == 1) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), pattern.front()));
    }
    return ForEachMatch(text, pattern, [](std::size_t) {});
}

// The unsigned cast makes bytes above 127 index the table instead of going negative.
char LowerChar(char c) { return static_cast<char>(kLowerTable[static_cast<unsigned char>(c)]); }

std::string LowerText(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerChar);
    return result;
}

// Unlike LowerText, bytes above 127 are left as they are.
std::string LowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return result;
}

std::string TrimLeft(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    return std::string(first, text.end());
}

std::string TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Trims the right end on the view first, so only one copy is made before TrimLeft copies the rest.
std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::size_t CountWords(std::string_view text, const DelimiterSet& delims) {
    std::size_t count = 0;
    ForEachWord(text, delims, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

std::string NthWord(std::size_t n, std::string_view text, const DelimiterSet& delims) {
    std::string result;
    std::size_t count = 0;
    if (n < 1) {
        return result;
    }
    // Returning false at the n-th word ends the scan there; text with fewer than n words leaves
    // the result empty.
    ForEachWord(text, delims, [&](std::string_view word) {
        if (++count == n) {
            result = word;
            return false;
        }
        return true;
    });
    return result;
}

std::string FirstWord(std::string_view text, const DelimiterSet& delims) { return NthWord(1, text, delims); }

std::string LastWord(std::string_view text, const DelimiterSet& delims) {
    std::string_view last;
    // Keeps only a view of each word and copies just the last; text without words gives the empty
    // string.
    ForEachWord(text, delims, [&](std::string_view word) {
        last = word;
        return true;
    });
    return std::string(last);
}

}  // namespace scribwell
