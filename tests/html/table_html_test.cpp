// The table HTML that Insert Table writes, colours, and the dialog's number fields.
#include <gtest/gtest.h>

#include <string>

#include "html/article_html.h"
#include "html/table_html.h"

namespace scribwell {
namespace {

// The dialog's values at start.
TableAttrs StartTable() {
    // These start values feed several tests, and the expected markup strings are written from
    // them, so changing one field here changes those strings too.
    TableAttrs t;
    t.Width = 75;
    t.WidthInPercent = true;
    t.BorderSize = 1;
    t.CellSpacing = 1;
    t.CellPadding = 1;
    return t;
}

// Rows come first in TableHtml's arguments: (2, 5) gives two TR of five TD each. Numbers are
// written unquoted in the order border, cellSpacing, cellPadding, width, and width gets a % sign
// when WidthInPercent is set.
TEST(TableHtmlTest, UntouchedDialogGivesFiveByTwoAtSeventyFivePercent) {
    std::string expected = "<TABLE border=1 cellSpacing=1 cellPadding=1 width=75%><TBODY>";
    for (int r = 0; r < 2; ++r) expected += "<TR><TD></TD><TD></TD><TD></TD><TD></TD><TD></TD></TR>";
    expected += "</TBODY></TABLE>";
    EXPECT_EQ(TableHtml(2, 5, "", StartTable(), TableCellAttrs{}), expected);
}

TEST(TableHtmlTest, EveryAttributeInItsPlace) {
    TableAttrs t = StartTable();
    t.Width = 0;
    t.WidthInPercent = false;
    // Align 3 is written as "center", and cell Align 1 and VAlign 4 become "left" and "baseline".
    // Width 0 is still written as width=0.
    t.Align = 3;
    t.BgColor = 0xFF0000;
    t.BorderColor = 0x00A0FF;
    t.Background = "C:\\pics\\a \"b\".jpg";
    TableCellAttrs c;
    c.Align = 1;
    c.VAlign = 4;
    // Black (0x000000) is written as bgcolor="#000000", so a zero colour is not taken as unset.
    c.BgColor = 0x000000;
    c.BorderColor = 0xFFFFFF;
    c.NoWrap = true;
    c.Background = "p.png";
    c.Width = 20;
    c.WidthInPercent = true;
    c.Height = 30;
    // Colours are quoted #RRGGBB values, the " in the background path becomes &quot;, and CAPTION
    // comes before TBODY. Cell attributes appear in the order bgcolor, bordercolor, nowrap, Align,
    // VAlign, BACKGROUND, width, height.
    EXPECT_EQ(TableHtml(1, 1, "Prices", t, c),
              "<TABLE border=1 cellSpacing=1 cellPadding=1 width=0 bgcolor=\"#FF0000\" bordercolor=\"#00A0FF\""
              " Align=\"center\" BACKGROUND=\"C:\\pics\\a &quot;b&quot;.jpg\"><CAPTION>Prices</CAPTION><TBODY><TR>"
              "<TD bgcolor=\"#000000\" bordercolor=\"#FFFFFF\" nowrap Align=\"left\" VAlign=\"baseline\""
              " BACKGROUND=\"p.png\" width=20% height=30></TD></TR></TBODY></TABLE>");
}

// What the article keeps once the engine holds the table: lower-case names, quoted values.
TEST(TableHtmlTest, ArticleHtmlWritesTheTableInLowerCaseWithQuotedValues) {
    TableCellAttrs c;
    c.NoWrap = true;
    const std::string page = "<html><body>" + TableHtml(1, 2, "Prices", StartTable(), c) + "</body></html>";
    // BodyHtml rewrites the table it parsed: names in lower case, every value quoted, nowrap
    // written as nowrap="nowrap", and each cell on its own CRLF-indented line.
    const std::string body = BodyHtml(page);
    EXPECT_NE(body.find("<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\" width=\"75%\">"), std::string::npos)
        << body;
    EXPECT_NE(body.find("<caption>Prices</caption>"), std::string::npos) << body;
    EXPECT_NE(body.find("<td nowrap=\"nowrap\"></td>\r\n        <td nowrap=\"nowrap\"></td>"), std::string::npos)
        << body;
}

// Zero rows still gives the full table shell with an empty TBODY, and the column count then has no
// effect.
TEST(TableHtmlTest, EmptyTable) {
    EXPECT_EQ(TableHtml(0, 3, "", StartTable(), TableCellAttrs{}),
              "<TABLE border=1 cellSpacing=1 cellPadding=1 width=75%><TBODY></TBODY></TABLE>");
}

// At most 1,000 rows and 100 columns are built; a table already larger may keep (or lose) its size.
TEST(TableHtmlTest, SizeLimits) {
    struct Case {
        int rows, columns, currentRows, currentColumns;
        bool allowed;
    };
    // Each case is rows, columns, current rows, current columns and whether the size is allowed; a
    // current size of 0x0 means a new table. 1500x5 from 1500x5 and 1200x150 from 1500x150 pass
    // because neither count grows past the current one. 1500x5 from 1200x5 and 2x101 from 2x100
    // fail because the size grows beyond the limits, and -1 rows always fails.
    const Case cases[] = {
        {1000, 100, 0, 0, true},     {1001, 100, 0, 0, false},     {1000, 101, 0, 0, false},
        {65535, 65535, 0, 0, false}, {-1, 5, 0, 0, false},         {1500, 5, 1500, 5, true},
        {1500, 5, 1200, 5, false},   {1200, 150, 1500, 150, true}, {2, 101, 2, 100, false},
    };
    for (const Case& c : cases) {
        const std::string problem = TableSizeProblem(c.rows, c.columns, c.currentRows, c.currentColumns);
        EXPECT_EQ(problem.empty(), c.allowed)
            << c.rows << "x" << c.columns << " from " << c.currentRows << "x" << c.currentColumns << ": " << problem;
    }
    // Called without a current size, the refusal message names the limits and the size that was
    // asked for.
    EXPECT_EQ(TableSizeProblem(65535, 65535),
              "A table can have at most 1000 rows and 100 columns; 65535 rows and 65535 columns were asked for.");
    // The HTML is never built beyond the limits, however large the fields allow.
    EXPECT_EQ(TableHtml(65535, 65535, "", StartTable(), TableCellAttrs{}), "");
    EXPECT_EQ(TableHtml(1001, 1, "", StartTable(), TableCellAttrs{}), "");
    const std::string largest = TableHtml(1000, 100, "", StartTable(), TableCellAttrs{});
    // Each row adds "<TR></TR>" (9 characters) and each empty cell adds "<TD></TD>" (9
    // characters), so the largest table is the shell plus 1000 × (9 + 900) = 909,000 characters.
    EXPECT_EQ(largest.size(), std::string("<TABLE border=1 cellSpacing=1 cellPadding=1 width=75%><TBODY>").size() +
                                  1000 * (9 + 100 * 9) + std::string("</TBODY></TABLE>").size());
}

TEST(TableHtmlTest, Colours) {
    // ColourHtml writes six upper-case hex digits with leading zeros kept.
    EXPECT_EQ(ColourHtml(0xFF0000), "#FF0000");
    EXPECT_EQ(ColourHtml(0x0a0b0c), "#0A0B0C");
    EXPECT_EQ(ParseColourHtml("#ff0000"), 0xFF0000u);
    EXPECT_EQ(ParseColourHtml("#0A0B0C"), 0x0A0B0Cu);
    EXPECT_EQ(ParseColourHtml("#abc"), 0xAABBCCu);
    // Only "#" followed by six hex digits, or three digits that are each doubled (#abc gives
    // 0xAABBCC), is parsed, in either case. Colour names, a missing #, four or seven digits and
    // non-hex characters all give nullopt.
    for (const char* text : {"", "red", "FF0000", "#FF00", "#GG0000", "#FF00000"})
        EXPECT_EQ(ParseColourHtml(text), std::nullopt) << text;
}

TEST(TableHtmlTest, AlignmentWords) {
    // Index 0 and any index out of range give an empty word.
    EXPECT_EQ(AlignWord(0), "");
    EXPECT_EQ(AlignWord(2), "right");
    EXPECT_EQ(VAlignWord(2), "middle");
    EXPECT_EQ(AlignWord(7), "");
    // The index lookup ignores case, and unknown words such as "justify", or empty text, fall back
    // to index 0.
    EXPECT_EQ(AlignIndex("CENTER"), 3);
    EXPECT_EQ(AlignIndex("justify"), 0);
    EXPECT_EQ(VAlignIndex("baseline"), 4);
    EXPECT_EQ(VAlignIndex(""), 0);
}

TEST(TableHtmlTest, FieldNumbers) {
    struct Case {
        const char* text;
        int value;
    };
    // Only plain decimal digits are read, and leading zeros are allowed. Empty text, letters,
    // trailing junk, a sign or a leading space give 0. So does any value above the default maximum
    // of 65535: "65536" and a 20-digit number give 0 rather than being clamped.
    for (const Case& c : {Case{"12", 12}, Case{"007", 7}, Case{"", 0}, Case{"abc", 0}, Case{"1a", 0}, Case{"-5", 0},
                          Case{" 5", 0}, Case{"65535", 65535}, Case{"65536", 0}, Case{"99999999999999999999", 0}})
        EXPECT_EQ(FieldNumber(c.text), c.value) << c.text;
    // A second argument raises the maximum, so 70000 is accepted under a limit of 1,000,000.
    EXPECT_EQ(FieldNumber("70000", 1'000'000), 70000);
}

}  // namespace
}  // namespace scribwell
