/*
 * Converts text between Windows-1252 and UTF-8, checks UTF-8 and folds letter case. Cp1252ToUtf8
 * copies ASCII runs and sends each other byte through Cp1252ToCodePoint and AppendUtf8.
 * Utf8ToCp1252 copies ASCII runs, decodes the rest with DecodeUtf8 and maps back with
 * CodePointToCp1252, writing '?' when either step fails. FoldChar and FoldCase read one
 * compile-time table built by MakeFoldTable.
 */
#include "base/codepage.h"

#include <array>

namespace scribwell {
namespace {

// 0x80..0x9F; the undefined bytes map to the C1 control of the same value.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte outside the capital ranges maps to itself, small letters included, so folding twice
// gives the same text as folding once.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const bool capital = (i >= 'A' && i <= 'Z') || (i >= 0xC0 && i <= 0xDE && i != 0xD7);
        table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(capital ? i + 0x20 : i);
    }
    table[0x8A] = 0x9A;  // Š
    table[0x8C] = 0x9C;  // Œ
    table[0x8E] = 0x9E;  // Ž
    table[0x9F] = 0xFF;  // Ÿ
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

// Decodes one UTF-8 sequence at text[i]; returns the code point and advances i, or nothing
// (advancing by one byte) when the sequence is malformed.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t cp = 0;
    // Leads 0xC0 and 0xC1 fall to the error branch because they could only start overlong two-byte
    // forms, and leads above 0xF4 would exceed 0x10FFFF.
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07u;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return std::nullopt;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0u) != 0x80u) {
            ++i;
            return std::nullopt;
        }
        // E.g. bytes C3 A9 give 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Two-byte overlongs are already excluded by the lead range; surrogates and values past
    // 0x10FFFF are not code points.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    if (overlong || invalid) {
        ++i;
        return std::nullopt;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

// Copies the run of ASCII bytes starting at text[i], which both encodings share, and moves i past it.
void AppendAsciiRun(std::string& out, std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    out.append(text, start, i - start);
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80u];
    }
    return byte;
}

std::optional<unsigned char> CodePointToCp1252(char32_t codePoint) {
    // These two ranges are the same number as byte and code point; any other code point is
    // searched in kHighControls, the first equal entry giving its byte.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (std::size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == codePoint) {
            return static_cast<unsigned char>(0x80 + k);
        }
    }
    return std::nullopt;
}

// Writes the shortest form for the value's range and assumes it is at most 0x10FFFF; values 0xD800
// to 0xDFFF are written as three bytes like any other below 0x10000.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i < text.size()) {
        AppendAsciiRun(out, text, i);
        if (i < text.size()) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(text[i++])));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        AppendAsciiRun(out, text, i);
        // Checked here because DecodeUtf8 reads text[i] without a bounds test.
        if (i == text.size()) break;
        const auto cp = DecodeUtf8(text, i);
        const auto byte = cp ? CodePointToCp1252(*cp) : std::nullopt;
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

// The cast to unsigned char makes bytes above 127 index the table's upper half instead of going
// negative.
char FoldChar(char c) { return static_cast<char>(kFold[static_cast<unsigned char>(c)]); }

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = FoldChar(c);
    }
    return folded;
}

// An empty text is valid; the first malformed sequence ends the scan.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!DecodeUtf8(text, i)) {
            return false;
        }
    }
    return true;
}

}  // namespace scribwell
