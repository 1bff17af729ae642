// The article plain text: the lines of the body's visible text, each break doubled.
#include <gtest/gtest.h>

#include <string>

#include "html/article_html.h"

namespace scribwell {
namespace {

// Describes one BodyText case; the expected text ends each line with CRLF and follows it with an
// empty CRLF line.
struct LinesCase {
    const char* name;
    const char* html;
    const char* text;
};
// Test names show the case, not its bytes.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class BodyTextTest : public testing::TestWithParam<LinesCase> {};

TEST_P(BodyTextTest, Lines) { EXPECT_EQ(BodyText(GetParam().html), GetParam().text); }

// These rows fix the text rules. Blocks, list items and each br end a line, but a br at a block
// end adds none, and the cells of one row share a line joined by a space. Head, script, style,
// comments and hidden elements are left out. &nbsp; becomes byte 0xA0, a character the code page
// lacks becomes "?", and there are no empty lines at the start or end.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BodyTextTest,
    testing::Values(
        LinesCase{"TwoParagraphs", "<body><p>one two</p><p>three</p></body>", "one two\r\n\r\nthree\r\n\r\n"},
        LinesCase{"HeadingAndListItems", "<h1>Title</h1><ul><li>a</li><li>b</li></ul>",
                  "Title\r\n\r\na\r\n\r\nb\r\n\r\n"},
        LinesCase{"LineBreakEndsLine", "<p>x<br>y</p>", "x\r\n\r\ny\r\n\r\n"},
        LinesCase{"TwoLineBreaksGiveEmptyLine", "<p>x<br><br>y</p>", "x\r\n\r\n\r\n\r\ny\r\n\r\n"},
        LinesCase{"BreakAtBlockEndAddsNoLine", "<p>x<br></p><p>y</p>", "x\r\n\r\ny\r\n\r\n"},
        LinesCase{"InlineStaysOnLine", "<p>a<b>b</b> <i>c</i></p>", "ab c\r\n\r\n"},
        LinesCase{"WhiteSpaceCollapsed", "<p>\n  a \t b\n</p>", "a b\r\n\r\n"},
        LinesCase{"CellsShareTheRowLine", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>",
                  "a b\r\n\r\nc\r\n\r\n"},
        LinesCase{"OtherBlocksEndLines", "<div>a</div><blockquote>b</blockquote>c", "a\r\n\r\nb\r\n\r\nc\r\n\r\n"},
        LinesCase{"PreKeepsItsLines", "<pre>a  b\nc</pre>", "a  b\r\n\r\nc\r\n\r\n"},
        LinesCase{"StyledToKeepWhiteSpace", "<p>a<span style=\"white-space:pre\">\t \t</span>b</p>", "a\t \tb\r\n\r\n"},
        LinesCase{"HiddenTextLeftOut",
                  "<head><title>T</title><style>p{}</style></head><body><script>x()</script><!--c-->"
                  "<p hidden>h</p><p>seen</p></body>",
                  "seen\r\n\r\n"},
        LinesCase{"ReferencesResolvedNoBreakKept", "<p>a&amp;b&nbsp;c &#8594;</p>",
                  "a&b\xA0"
                  "c ?\r\n\r\n"},
        LinesCase{"NoEmptyLinesAtStartOrEnd", "<br><p></p><p>x</p><div></div><br>", "x\r\n\r\n"},
        LinesCase{"EmptyBody", "<body></body>", ""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace scribwell

namespace scribwell {
namespace {

// The characters the code page lacks are counted as BodyText writes them: one "?" each, and only
// in the text the article shows.
TEST(BodyTextLostCharactersTest, CountsWhatBecomesAQuestionMark) {
    // lost is the number of characters that BodyText writes as "?".
    struct Case {
        const char* name;
        std::string html;
        std::size_t lost;
    };
    // Code-page bytes lose nothing. Characters from UTF-8 bytes or numeric references count only
    // when the code page lacks them, and hidden text and attribute values never count.
    const Case cases[] = {
        {"PlainText", "<p>plain words</p>", 0},
        {"CodePageLetters", "<p>caf\xE9 \x80 24\xB0</p>", 0},
        {"Utf8Letters",
         "\xEF\xBB\xBF<p>\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE2\x82\xAC</p>",
         2},
        {"NumericReferences", "<p>&#321;&#243;d&#378; &#8364; &#x1F35E;</p>", 3},
        {"HiddenTextNotCounted",
         "<head><title>&#321;</title></head><body><script>\"&#321;\"</script>"
         "<p hidden>&#321;</p><p>ok</p></body>",
         0},
        {"AttributesNotCounted", "<p><img alt=\"&#321;\" src=\"a.png\">x</p>", 0},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags every failure below with the case name.
        SCOPED_TRACE(c.name);
        // This count comes from BodyTextLostCharacters itself; the next lines check it against
        // BodyText's output.
        EXPECT_EQ(BodyTextLostCharacters(c.html), c.lost);
        std::size_t marks = 0;
        // No input holds a literal "?", so every mark in BodyText is a lost character and the two
        // counts must match.
        for (const char ch : BodyText(c.html)) marks += ch == '?' ? 1 : 0;
        EXPECT_EQ(marks, c.lost);
        // The desktop program counts over the document as the editor writes it.
        EXPECT_EQ(BodyTextLostCharacters(DocumentHtml(c.html)), c.lost);
    }
}

}  // namespace
}  // namespace scribwell
