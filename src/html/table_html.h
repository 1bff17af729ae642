#pragma once
// Tables as the writer builds them: the attribute records the table commands keep between uses and
// the HTML that Insert Table puts into the article.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scribwell {

// A 24-bit RGB value (0xRRGGBB), or nothing for no colour.
using TableColour = std::optional<std::uint32_t>;

// "#" and two upper-case hexadecimal digits each for red, green and blue.
std::string ColourHtml(std::uint32_t rgb);
// Reads "#RRGGBB" or "#RGB" (either case); nothing for any other text.
TableColour ParseColourHtml(std::string_view text);

struct TableAttrs {
    std::uint16_t Width = 0;  // 0: none
    bool WidthInPercent = false;
    int Align = 0;  // 0 default, 1 left, 2 right, 3 center
    int BorderSize = 0;
    TableColour BorderColor;
    TableColour BgColor;
    std::string Background;  // picture path, empty for none
    int CellSpacing = 0;
    int CellPadding = 0;
    bool operator==(const TableAttrs&) const = default;
};

struct TableCellAttrs {
    int Align = 0;   // as for the table
    int VAlign = 0;  // 0 default, 1 top, 2 middle, 3 bottom, 4 baseline
    TableColour BorderColor;
    TableColour BgColor;
    std::string Background;
    bool NoWrap = false;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    bool WidthInPercent = false;
    bool HeightInPercent = false;
    std::string ObjectClass;  // class for new cells; left empty
    bool operator==(const TableCellAttrs&) const = default;
};

// The attribute words of the alignment values; index 0 (default) is the empty word.
std::string_view AlignWord(int align);
std::string_view VAlignWord(int valign);
// The index of an attribute word, 0 for an unknown or empty one (either case).
int AlignIndex(std::string_view word);
int VAlignIndex(std::string_view word);

// The largest table the table commands build or grow: the article is one string, and a table of
// the dialog's field maximum (65,535 by 65,535 cells) would take tens of gigabytes.
inline constexpr int kMaxTableRows = 1000;
inline constexpr int kMaxTableColumns = 100;

// Why a table of that size is not built, for the writer; empty when it is within the limits. A
// table that is already larger (one loaded from a file) may keep its size: a count no larger than
// the current one is allowed.
std::string TableSizeProblem(int rows, int columns, int currentRows = 0, int currentColumns = 0);

// The table HTML Insert Table puts at the selection: "<TABLE " and the table attributes, the
// caption when it is not empty (as typed), then a body of rows by columns empty cells carrying the
// cell attributes. Empty when the size is beyond the limits above.
std::string TableHtml(int rows, int columns, std::string_view caption, const TableAttrs& table,
                      const TableCellAttrs& cell);

// A number field's value: its text as a decimal integer from 0 to maximum, 0 when it does not hold
// one (empty, letters, a sign, or too large).
int FieldNumber(std::string_view text, int maximum = 65535);

}  // namespace scribwell
