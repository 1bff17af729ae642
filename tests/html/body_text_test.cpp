// The article plain text: the lines of the body's visible text, each break doubled.
#include <gtest/gtest.h>

#include <string>

#include "html/article_html.h"

namespace scribwell {
namespace {

struct LinesCase {
    const char* name;
    const char* html;
    const char* text;
};
// Test names show the case, not its bytes.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class BodyTextTest : public testing::TestWithParam<LinesCase> {};

TEST_P(BodyTextTest, Lines) { EXPECT_EQ(BodyText(GetParam().html), GetParam().text); }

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
