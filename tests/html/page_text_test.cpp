// Page to text: which text is written and which separators come between the pieces.
#include <gtest/gtest.h>

#include <string>

#include "html/page_text.h"

namespace scribwell {
namespace {

struct TextCase {
    const char* name;
    const char* html;
    const char* text;
};
// Test names show the case, not its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class HtmlToTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(HtmlToTextTest, Converts) { EXPECT_EQ(HtmlToText(GetParam().html), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Separators, HtmlToTextTest,
    testing::Values(
        TextCase{"ParagraphsWithEntity", "<p>A&amp;B</p><p>C</p>", "A&B\r\n\r\nC"},
        TextCase{"BoldNeighboursJoin", "<p><b>one</b><b>two</b></p>", "onetwo"},
        TextCase{"WhiteSpaceBetweenInlineIsOneSpace", "<p><b>one</b> \n <b>two</b></p>", "one two"},
        TextCase{"LineBreak", "x<br>y", "x\r\ny"}, TextCase{"TwoLineBreaksStillOne", "x<br><br>y", "x\r\ny"},
        TextCase{"BreakBeforeAnyTextIgnored", "<br><p><div>x</div>", "x"},
        TextCase{"RuleIsParagraphBreak", "x<hr>y", "x\r\n\r\ny"},
        TextCase{"DivInsideTextIsParagraphBreak", "x<div>y</div>z", "x\r\n\r\ny\r\n\r\nz"},
        TextCase{"RunsCollapsedAndTrimmed", "<p>  many \t\n  spaces  </p><p>next</p>", "many spaces\r\n\r\nnext"},
        TextCase{"TrailingSpaceGivesSpaceBeforeNextRun", "<span>a </span><span>b</span>", "a b"},
        TextCase{"LeadingSpaceGivesSpace", "<span>a</span><span> b</span>", "a b"},
        TextCase{"WhiteRunAfterTextWrittenOnce", "<span>a</span> <span> </span><span>b</span>", "a  b"},
        TextCase{"PreKeptAsItStands", "<p>x</p><pre>  a  b\n c</pre>after", "x\r\n\r\n  a  b\r\n c\r\n\r\nafter"},
        TextCase{"PreLeadingSpaceNoSeparator", "<pre>a</pre><pre> b</pre>", "a\r\n\r\n b"},
        TextCase{"NoBreakSpaceIsOrdinary", "<p>a&nbsp;</p>", "a\xA0"},
        TextCase{"ScriptStyleTitleCommentsNotText",
                 "<title>T</title><style>s{}</style><script>var x;</script><!-- c --><p>body</p>", "body"},
        TextCase{"ReferencesResolved", "<p>&lt;tag&gt; &quot;q&quot; &#233; &eacute;</p>", "<tag> \"q\" \xE9 \xE9"},
        TextCase{"EmptyPage", "", ""},
        // Only tags the page writes move the state: an end of P that the parser supplies (before a
        // heading or a list) is no tag of the page, and "</br>" is no BR start tag.
        TextCase{"HeadingAfterOpenParagraphJoins", "<p>a<h1>b</h1>", "ab"},
        TextCase{"ListAfterOpenParagraphJoins", "<p>Intro<ul><li>one</li><li>two</li></ul>", "Introonetwo"},
        TextCase{"BareEndOfParagraphIsABreak", "x</p>y", "x\r\n\r\ny"}, TextCase{"BrEndTagIsNoBreak", "x</br>y", "xy"},
        TextCase{"ReopenedBoldAddsNothing", "<p><b>one</p><p>two</b>three</p>", "one\r\n\r\ntwothree"},
        TextCase{"LineBreakAfterPreTagKept", "<p>x</p><pre>\ncode\n  more</pre>", "x\r\n\r\n\r\ncode\r\n  more"},
        TextCase{"PreOfOneLineBreakIsBlank", "x<pre>\n</pre>y", "x\r\n\r\ny"},
        // A DIV or PRE end tag that closes nothing is still a tag of the page.
        TextCase{"StrayDivEndInsideText", "a</div> b", "a\r\n\r\nb"},
        TextCase{"StrayDivEndBetweenElements", "<span>a</span></DIV >b", "a\r\n\r\nb"},
        TextCase{"StrayPreEnd", "a</pre>b", "a\r\n\r\nb"},
        // Every end tag the page writes ends the text run before it, also where the parser would go
        // on with the same text (a FORM end, the BODY and HTML ends, an end that closes nothing).
        TextCase{"WhiteRunsAroundFormEndEachWritten", "x<form> </form> <div>b</div>", "x  \r\n\r\nb"},
        TextCase{"FormEndBetweenSpaceAndWord", "x<form> </form> y", "x  y"},
        TextCase{"LineBreakAfterHtmlEndIsARun", "<html><body>hello world</body></html>\n", "hello world "},
        TextCase{"EachBreakAroundBodyAndHtmlEnds", "<body><b>x</b>\n</body>\n</html>\n", "x   "},
        TextCase{"StrayInlineEndSeparatesWhiteRuns", "a<b></b> </span> <i>c</i>", "a  c"},
        TextCase{"RawTextEndsUnmarked", "a<textarea>t</textarea><title>x</title>b", "atb"},
        // Text the parser moves out of a table is read where the page has it.
        TextCase{"TextBetweenTableRowsInPlace", "<table><tr><td>a</td></tr>b<tr><td>c</td></tr></table>", "abc"},
        TextCase{"TextBeforeFirstRowInPlace", "<p>p</p><table><tr><td>a</td></tr>b</table>", "p\r\n\r\nab"},
        // Tags written inside an IFRAME's fallback (or a TEXTAREA) are markup, not text.
        TextCase{"FrameFallbackTagsAreMarkup", "a<iframe src=x><p>No frames &amp; more</p></iframe>b",
                 "a\r\n\r\nNo frames & more\r\n\r\nb"},
        TextCase{"TextAreaTagsAreMarkup", "a<textarea>x <b>y</b> &lt;z</textarea>", "ax y <z"},
        TextCase{"EndTagsInCommentsAndScriptsAreText",
                 "a<!-- </div> --><script>x</div>y</script>b<title></div></title>c", "abc"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace scribwell
