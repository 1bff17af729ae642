// The article HTML: the serialisation options, the line layout, and the fixed point.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/text_file.h"
#include "html/article_html.h"

namespace scribwell {
namespace {

// Holds the input and expected output of one BodyHtml case; the body lines are joined by CRLF with
// no end after the last.
struct BodyCase {
    const char* name;
    const char* html;
    const char* body;  // the lines between "<body>" and "</body>", each indented two spaces
};
// Test names show the case, not its bytes.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class BodyHtmlTest : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyHtmlTest, Writes) {
    std::string expected = "<body>\r\n";
    expected += GetParam().body;
    // An empty body gives the start tag, CRLF and the end tag, with no blank line between them.
    expected += *GetParam().body != '\0' ? "\r\n</body>" : "</body>";
    EXPECT_EQ(BodyHtml(GetParam().html), expected);
}

// These rows fix the serialisation: lower-case names, " />" on empty elements, double-quoted
// values with quotes written as &quot;, boolean attributes given their own name as value, and
// style property names lower-cased with values kept. There is no base element, inline elements
// stay on their block's line, and block children sit two spaces deeper per level. White space is
// collapsed except in pre and white-space styles, and script text is unescaped. The lambda names
// each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Options, BodyHtmlTest,
    testing::Values(
        BodyCase{"LowerCaseNames", "<P CLASS=x>a</P>", "  <p class=\"x\">a</p>"},
        BodyCase{"EmptyElementsClosed", "<p>a<BR>b<img src=i.png></p><hr>",
                 "  <p>a<br />b<img src=\"i.png\" /></p>\r\n  <hr />"},
        BodyCase{"ValuesInDoubleQuotes", "<p title='say \"hi\"' id=n>a</p>",
                 "  <p title=\"say &quot;hi&quot;\" id=\"n\">a</p>"},
        BodyCase{"BooleanAttributesWrittenOut", "<input type=checkbox checked disabled><select multiple></select>",
                 "  <input type=\"checkbox\" checked=\"checked\" disabled=\"disabled\" /><select "
                 "multiple=\"multiple\"></select>"},
        BodyCase{"StylePropertyNamesLowerCase", "<p style=\"COLOR: Red; Background:URL('A;B.png')\">a</p>",
                 "  <p style=\"color: Red; background:URL('A;B.png')\">a</p>"},
        BodyCase{"EntityReferencesWhereNeeded", "<p>a &amp; b &lt; c &gt; d&nbsp;e \"q\"</p>",
                 "  <p>a &amp; b &lt; c &gt; d&nbsp;e \"q\"</p>"},
        BodyCase{"CodePageCharactersKeptAsBytes", "<p>caf\xE9 \x80 \x93</p>", "  <p>caf\xE9 \x80 \x93</p>"},
        BodyCase{"OtherCharactersAsNumericReferences", "<p>&#8594; &#128512;</p>", "  <p>&#8594; &#128512;</p>"},
        BodyCase{"NoBaseElement", "<p>a<base href=\"http://x/\"></p>", "  <p>a</p>"},
        BodyCase{"LinksKeptAsWritten", "<a href=\"..\\docs\\a.html\">a</a>", "  <a href=\"..\\docs\\a.html\">a</a>"},
        BodyCase{"InlineStaysOnTheBlockLine", "<p>word<b>bold</b> <i>it</i></p>", "  <p>word<b>bold</b> <i>it</i></p>"},
        BodyCase{"BlocksIndentedPerLevel", "<div><p>a</p><ul><li>b</li></ul></div>",
                 "  <div>\r\n    <p>a</p>\r\n    <ul>\r\n      <li>b</li>\r\n    </ul>\r\n  </div>"},
        BodyCase{"WhiteSpaceCollapsedAndTrimmedAtBlocks", "<p>\n  a \n\t b  </p>", "  <p>a b</p>"},
        BodyCase{"TextBesideBlocksOnItsOwnLine", "<div>x <p>y</p> z</div>",
                 "  <div>\r\n    x\r\n    <p>y</p>\r\n    z\r\n  </div>"},
        BodyCase{"PreKeptWithItsBreaks", "<pre>\n\n a  b\nc</pre>", "  <pre>\r\n\r\n a  b\r\nc</pre>"},
        BodyCase{
            "StyledToKeepWhiteSpace",
            "<p>a<span style=\"white-space:pre\">\t \t</span>b</p><div style=\"WHITE-SPACE: pre-wrap\">x  y\n</div>",
            "  <p>a<span style=\"white-space:pre\">\t \t</span>b</p>\r\n  <div style=\"white-space: pre-wrap\">x  "
            "y\r\n</div>"},
        BodyCase{"ScriptAsItStands", "<body><script>if (a < b && c) x();\n</script>",
                 "  <script>if (a < b && c) x();\r\n</script>"},
        BodyCase{"CommentsTerminated", "<p>a</p><!-- note", "  <p>a</p>\r\n  <!-- note-->"},
        BodyCase{"LineBreakInValueStaysOnTheLine", "<p title=\"a\nb\">x</p>", "  <p title=\"a&#10;b\">x</p>"},
        BodyCase{"EmptyBody", "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CodePageHtmlTest, KeepsWhatTheCodePageLacksAsNumericReferences) {
    const struct {
        const char* utf8;
        const char* stored;
    } cases[] = {
        {"<p>plain &amp; <b>kept</b></p>\r\n", "<p>plain &amp; <b>kept</b></p>\r\n"},
        {"<p>\u0141\u00f3d\u017a \u20ac</p>",
         "<p>&#321;\xf3"
         "d&#378; \x80</p>"},
        {"<p title=\"\u2192\">\U0001F35E</p>", "<p title=\"&#8594;\">&#127838;</p>"},
        {"<meta charset=\"windows-1252\"><p>\u00e9\u0141</p>", "<meta charset=\"windows-1252\"><p>\xe9&#321;</p>"},
        {"<meta charset=\"utf-8\"><p>\u00e9\u20ac</p>", "<meta charset=\"utf-8\"><p>&#233;&#8364;</p>"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CodePageHtml(c.utf8), c.stored) << c.utf8;
}

TEST(DocumentHtmlTest, HtmlStartAndEndTagsOnFirstAndLastLine) {
    // Each nested element goes two spaces deeper on its own line. The html tags sit unindented on
    // the first and last lines, and no CRLF follows the last one.
    EXPECT_EQ(
        DocumentHtml("<html><head><title>T</title></head><body><p>x</p></body></html>"),
        "<html>\r\n  <head>\r\n    <title>T</title>\r\n  </head>\r\n  <body>\r\n    <p>x</p>\r\n  </body>\r\n</html>");
}

TEST(DocumentHtmlTest, DefaultDocumentTypeDroppedOthersKept) {
    // The HTML 4.0 Transitional document type is dropped, so the output starts with "<html>";
    // other document types and a leading comment stay on their own line before it.
    EXPECT_TRUE(
        DocumentHtml("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\"><p>x").starts_with("<html>\r\n"));
    EXPECT_TRUE(DocumentHtml("<!DOCTYPE html><p>x").starts_with("<!DOCTYPE html>\r\n<html>\r\n"));
    EXPECT_TRUE(DocumentHtml("<!-- prolog --><html><p>x").starts_with("<!-- prolog -->\r\n<html>\r\n"));
}

TEST(DocumentHtmlTest, DeclaredForeignCharsetWritesEveryHighCharacterAsReference) {
    // With utf-8 declared, every non-ASCII character is written as a decimal reference; with
    // iso-8859-1 declared, the byte above 0x7F stays as it is.
    const std::string utf8 = DocumentHtml("<meta charset=\"utf-8\"><p>caf\xC3\xA9 \xE2\x82\xAC \xE2\x86\x92</p>");
    EXPECT_NE(utf8.find("<p>caf&#233; &#8364; &#8594;</p>"), std::string::npos) << utf8;
    const std::string latin = DocumentHtml("<meta charset=\"iso-8859-1\"><p>caf\xE9</p>");
    EXPECT_NE(latin.find("<p>caf\xE9</p>"), std::string::npos) << latin;
}

TEST(DocumentHtmlTest, ReadsBackToTheSameBytes) {
    // These inputs stress the fixed point: malformed markup, control characters, SVG elements with
    // HTML names, odd bytes in names, and trees that only error recovery builds.
    const char* documents[] = {
        "<!DOCTYPE html><html lang=en><head><meta charset=utf-8><title> A  title </title><style>p{COLOR:red}</style>"
        "</head><body><h1>Caf\xC3\xA9 &amp; <i>bar</i></h1><p>a<b>b</b> c<br>d &nbsp; &#8594;</p><!-- c -->"
        "<table><tr><td>1<td>2</table><pre>\n\nx  y\n</pre><textarea>\n t </textarea><div> t <p>p</p> u </div>"
        "<ul><li>one<li>two<ul><li>three</ul></ul><svg viewBox=\"0 0 1 1\"><path d=\"M0\"/></svg></body></html>",
        "plain text only",
        "<p>unclosed <b>bold <i>italic</p>after",
        "<frameset><frame src=a.html></frameset>",
        // Control characters survive only as references; names and the document type are not text.
        "<p title=\"&#8\">a&#1;b&#127;c&#129;d\x01</p>",
        "</><l>x</l>",
        // SVG elements named like HTML ones follow SVG's rules: no dropped break, no raw text, no empty form.
        "<svg><textarea>\n t </textarea><style>a &lt; b</style><source>kept</source></svg>",
        "<!DOCTYPE htmlaf\xE9 PUBLIC 'a\"b'><p x\xE9y=1 \x01=2>t</p><ta\xE9g>x</ta\xE9g><pre\x02>y</pre\x02>",
        // PLAINTEXT has no end tag: all that follows is its text.
        "<p>a</p><plaintext>\n x < y &amp; </plaintext></body>",
        // Trees that error recovery builds and no markup reproduces: a paragraph fostered out of a
        // table into the open paragraph, a heading opened inside a link inside a heading (which took
        // two more writings to settle).
        "<p><table><p>",
        "<p><a><h3> <h3><table><a>",
        "<p>a\x81"
        "b\x8D"
        "c\x8F"
        "d\x90"
        "e\x9D"
        "f</p>",
    };
    // One writing must already be stable, so writing its output again gives identical bytes.
    for (const std::string document : documents) {
        const std::string once = DocumentHtml(document);
        EXPECT_EQ(DocumentHtml(once), once) << document;
    }
    // The body alone carries no character set declaration, so this holds for code-page documents.
    for (const char* document : {documents[1], documents[2]}) {
        const std::string body = BodyHtml(document);
        EXPECT_EQ(BodyHtml(body), body) << document;
    }
}

// The fuzz seeds are the hardest inputs we keep: each must read back as itself after one writing.
TEST(DocumentHtmlTest, FuzzSeedsAreFixedPointsFromTheFirstWriting) {
    // SCRIBWELL_SOURCE_DIR comes from the build, and every file in the seed folder is read as a
    // document.
    const std::filesystem::path seeds = std::filesystem::path(SCRIBWELL_SOURCE_DIR) / "fuzz" / "seeds";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        const auto bytes = ReadFileBytes(entry.path());
        // The ASSERT stops the test at the first unreadable seed, before an empty result is
        // dereferenced.
        ASSERT_TRUE(bytes) << entry.path();
        const std::string once = DocumentHtml(*bytes);
        EXPECT_EQ(DocumentHtml(once), once) << entry.path();
        ++checked;
    }
    // At least 9 seeds must be checked, so a moved or emptied seed folder fails rather than
    // passing with nothing read.
    EXPECT_GE(checked, 9);
}

TEST(DocumentHtmlTest, PlaintextKeepsItsTextAndDoesNotGrow) {
    // PLAINTEXT turns everything after it into text, including its own end tag and the body end
    // tag.
    const std::string document = "<p>a</p><plaintext>\n x < y &amp; </plaintext></body>";
    const std::string once = DocumentHtml(document);
    EXPECT_EQ(BodyText(once), BodyText(document));
    // Sizes are compared after two more writings, which shows the text does not grow on each
    // writing.
    EXPECT_EQ(DocumentHtml(DocumentHtml(once)).size(), once.size());
}

TEST(DocumentHtmlTest, SerialisationKeepsTheText) {
    const char* document = "<p>one <b>two</b>three</p><ul><li>four</li></ul><p>f&#333;ve</p>";
    // Writing changes only the layout: the visible text, the &#333; reference included, reads the
    // same before and after.
    EXPECT_EQ(BodyText(DocumentHtml(document)), BodyText(document));
}

}  // namespace
}  // namespace scribwell
