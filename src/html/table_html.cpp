/*
 * Builds the HTML of a new table from attribute sets and converts the values its dialog works
 * with. Colours go between 0xRRGGBB and "#RRGGBB", alignment words between their names and small
 * indexes where 0 means none. TableSizeProblem gives an empty string or a message, and TableHtml
 * emits nothing unless it is empty.
 */
#include "html/table_html.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace scribwell {
namespace {

// Index 0 is the empty word, meaning no attribute is written.
constexpr std::array<std::string_view, 4> kAlignWords{"", "left", "right", "center"};
constexpr std::array<std::string_view, 5> kVAlignWords{"", "top", "middle", "bottom", "baseline"};

// An index out of range gives the empty word.
template <std::size_t N>
std::string_view WordAt(const std::array<std::string_view, N>& words, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
    return words[static_cast<std::size_t>(index)];
}

// The word is lowered (ASCII), and the search starts at 1, so an unknown or empty word gives 0.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& words, std::string_view word) {
    std::string lower(word);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (std::size_t i = 1; i < N; ++i) {
        if (words[i] == lower) return static_cast<int>(i);
    }
    return 0;
}

// A quoted value stays one attribute whatever the path holds.
std::string Quoted(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out + "\"";
}

std::string Size(unsigned value, bool percent) { return std::to_string(value) + (percent ? "%" : ""); }

// border, cellSpacing, cellPadding and width are always written; a width of 80 in percent gives
// "width=80%". The others appear only when set.
std::string TableStartAttributes(const TableAttrs& t) {
    std::string out = "border=" + std::to_string(t.BorderSize);
    out += " cellSpacing=" + std::to_string(t.CellSpacing);
    out += " cellPadding=" + std::to_string(t.CellPadding);
    out += " width=" + Size(t.Width, t.WidthInPercent);
    if (t.BgColor) out += " bgcolor=" + Quoted(ColourHtml(*t.BgColor));
    if (t.BorderColor) out += " bordercolor=" + Quoted(ColourHtml(*t.BorderColor));
    if (t.Align != 0) out += " Align=" + Quoted(AlignWord(t.Align));
    if (!t.Background.empty()) out += " BACKGROUND=" + Quoted(t.Background);
    return out;
}

std::string CellAttributes(const TableCellAttrs& c) {
    std::string out;
    if (c.BgColor) out += " bgcolor=" + Quoted(ColourHtml(*c.BgColor));
    if (c.BorderColor) out += " bordercolor=" + Quoted(ColourHtml(*c.BorderColor));
    if (c.NoWrap) out += " nowrap";
    if (c.Align != 0) out += " Align=" + Quoted(AlignWord(c.Align));
    if (c.VAlign != 0) out += " VAlign=" + Quoted(VAlignWord(c.VAlign));
    if (!c.Background.empty()) out += " BACKGROUND=" + Quoted(c.Background);
    if (c.Width != 0) out += " width=" + Size(c.Width, c.WidthInPercent);
    if (c.Height != 0) out += " height=" + Size(c.Height, c.HeightInPercent);
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Uses only the low 24 bits: 0x1A2B3C gives "#1A2B3C", and a top byte is ignored.
std::string ColourHtml(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", (rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu, rgb & 0xFFu);
    return text;
}

// Takes "#RGB" or "#RRGGBB" only. In the short form each digit is doubled: "#abc" gives 0xAABBCC,
// since 'a' adds 10 and then 10 again (0xAA).
TableColour ParseColourHtml(std::string_view text) {
    if (text.size() != 4 && text.size() != 7) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text.substr(1)) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
        if (text.size() == 4) rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    return rgb;
}

std::string_view AlignWord(int align) { return WordAt(kAlignWords, align); }
std::string_view VAlignWord(int valign) { return WordAt(kVAlignWords, valign); }
int AlignIndex(std::string_view word) { return IndexOf(kAlignWords, word); }
int VAlignIndex(std::string_view word) { return IndexOf(kVAlignWords, word); }

// A limit counts only when the request also grows past the current size, so a table already over
// it may keep its size; a negative count is always a problem.
std::string TableSizeProblem(int rows, int columns, int currentRows, int currentColumns) {
    const bool tooManyRows = rows > kMaxTableRows && rows > currentRows;
    const bool tooManyColumns = columns > kMaxTableColumns && columns > currentColumns;
    if (!tooManyRows && !tooManyColumns && rows >= 0 && columns >= 0) return {};
    return "A table can have at most " + std::to_string(kMaxTableRows) + " rows and " +
           std::to_string(kMaxTableColumns) + " columns; " + std::to_string(rows) + " rows and " +
           std::to_string(columns) + " columns were asked for.";
}

// Every cell gets the same markup, built once; the caption is inserted as given.
std::string TableHtml(int rows, int columns, std::string_view caption, const TableAttrs& table,
                      const TableCellAttrs& cell) {
    if (!TableSizeProblem(rows, columns).empty()) return {};
    std::string html = "<TABLE " + TableStartAttributes(table) + ">";
    if (!caption.empty()) html += "<CAPTION>" + std::string(caption) + "</CAPTION>";
    html += "<TBODY>";
    const std::string cellHtml = "<TD" + CellAttributes(cell) + "></TD>";
    for (int r = 0; r < rows; ++r) {
        html += "<TR>";
        for (int c = 0; c < columns; ++c) html += cellHtml;
        html += "</TR>";
    }
    return html + "</TBODY></TABLE>";
}

// The whole text must be plain decimal digits; a sign, space, trailing character, overflow or a
// value over maximum gives 0. "07" gives 7; "12" with maximum 10 gives 0.
int FieldNumber(std::string_view text, int maximum) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || value > maximum) return 0;
    return value;
}

}  // namespace scribwell
