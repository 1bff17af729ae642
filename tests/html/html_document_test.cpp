// Decoding and robustness of the HTML layer, seen through the page text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "html/article_html.h"
#include "html/bold_text.h"
#include "html/html_document.h"
#include "html/page_text.h"
#include "html/parse_budget.h"
#include "html/result_links.h"
#include "html/strip_html.h"

namespace scribwell {
namespace {

using namespace std::string_literals;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
};
// Test names show the case, not its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, PageTextInTheCodePage) { EXPECT_EQ(HtmlToText(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Charsets, DecodeTest,
    testing::Values(
        DecodeCase{"NoDeclarationIsWindows1252", "<p>caf\xE9 \x80</p>", "caf\xE9 \x80"},
        DecodeCase{"MetaCharsetUtf8", "<meta charset=\"utf-8\"><p>caf\xC3\xA9 \xE2\x82\xAC</p>", "caf\xE9 \x80"},
        DecodeCase{"HttpEquivContentType",
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><p>caf\xC3\xA9</p>",
                   "caf\xE9"},
        DecodeCase{"ContentWithoutHttpEquivIsNoDeclaration",
                   "<meta content=\"text/html; charset=iso-8859-7\"><p>caf\xE9</p>", "caf\xE9"},
        // Undeclared bytes that are valid UTF-8 with non-ASCII bytes are UTF-8; any invalid sequence
        // makes the whole page the code page.
        DecodeCase{"UndeclaredValidUtf8IsUtf8", "<p>board\xE2\x80\x99s caf\xC3\xA9</p>", "board\x92s caf\xE9"},
        DecodeCase{"UndeclaredInvalidUtf8IsTheCodePage", "<p>board\xE2\x80\x99s caf\xE9</p>",
                   "board\xE2\x80\x99s caf\xE9"},
        DecodeCase{"DeclarationBeatsUtf8Bytes", "<meta charset=windows-1252><p>caf\xC3\xA9</p>", "caf\xC3\xA9"},
        DecodeCase{"OtherCharsetThroughIconv", "<meta charset=iso-8859-15><p>\xA4</p>", "\x80"},
        DecodeCase{"CharacterTheCodePageLacksIsQuestionMark", "<meta charset=utf-8><p>\xE2\x86\x92</p>", "?"},
        // The parser would replace these C1 controls; the code page round trip keeps them as bytes.
        DecodeCase{"UndefinedBytesOfTheCodePageKept",
                   "<p>a\x81"
                   "b\x8D"
                   "c\x8F"
                   "d\x90"
                   "e\x9D"
                   "f</p>",
                   "a\x81"
                   "b\x8D"
                   "c\x8F"
                   "d\x90"
                   "e\x9D"
                   "f"},
        DecodeCase{"UnknownNameIsWindows1252", "<meta charset=\"no-such-set\"><p>caf\xE9</p>", "caf\xE9"},
        DecodeCase{"MalformedUtf8IsReplaced",
                   "<meta charset=utf-8><p>a\xFF"
                   "b</p>",
                   "a?b"},
        DecodeCase{"ByteOrderMarkBeatsMeta", "\xEF\xBB\xBF<meta charset=windows-1252><p>caf\xC3\xA9</p>", "caf\xE9"},
        DecodeCase{"Utf16LittleEndianMark", "\xFF\xFE<\0p\0>\0\xE9\0"s, "\xE9"},
        DecodeCase{"Utf16BigEndianMark", "\xFE\xFF\0<\0p\0>\0\xE9"s, "\xE9"},
        DecodeCase{"MetaInsideCommentIgnored", "<!-- <meta charset=utf-8> --><p>caf\xE9</p>", "caf\xE9"},
        DecodeCase{"MetaInsideScriptIgnored", "<script>document.write('<meta charset=utf-8>')</script><p>caf\xE9</p>",
                   "caf\xE9"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DecodePageTest, HeaderCharsetWhenThePageDeclaresNone) {
    EXPECT_EQ(HtmlToText("<p>caf\xC3\xA9</p>", "iso-8859-1"), "caf\xC3\xA9");
    EXPECT_EQ(HtmlToText("<p>caf\xE9</p>", "utf-8"), "caf?");
    EXPECT_EQ(HtmlToText("<meta charset=utf-8><p>caf\xC3\xA9</p>", "iso-8859-1"), "caf\xE9");
    EXPECT_EQ(ContentTypeCharset("text/html; Charset=\"UTF-8\""), "utf-8");
    EXPECT_EQ(ContentTypeCharset("text/html"), "");
}

// A page kept in a file reads back as it was read at download time, and names its character set
// only where the file alone would be read otherwise.
TEST(PageFileTest, AFileReadsBackAsThePageWasRead) {
    struct Case {
        const char* bytes;
        const char* httpCharset;
        const char* file;  // empty: the page's bytes unchanged
    };
    const Case cases[] = {
        {"<p>caf\xC3\xA9</p>", "utf-8", "<meta charset=\"utf-8\">\r\n<p>caf\xC3\xA9</p>"},
        {"<p>caf\xC3\xA9</p>", "", "<meta charset=\"utf-8\">\r\n<p>caf\xC3\xA9</p>"},
        {"<p>c\xBDur</p>", "iso-8859-15", "<meta charset=\"iso-8859-15\">\r\n<p>c\xBDur</p>"},
        {"<p>a\xFF"
         "b</p>",
         "utf-8",
         "<meta charset=\"utf-8\">\r\n<p>a\xFF"
         "b</p>"},
        {" <!DOCTYPE html>\r\n<p>caf\xC3\xA9</p>", "utf-8",
         " <!DOCTYPE html>\r\n<meta charset=\"utf-8\">\r\n<p>caf\xC3\xA9</p>"},
        // Read as the code page either way, or declared by the page itself: nothing to add.
        {"<p>caf\xE9</p>", "", ""},
        {"<p>caf\xC3\xA9</p>", "windows-1252", ""},
        {"<meta charset=utf-8><p>caf\xC3\xA9</p>", "iso-8859-1", ""},
        {"\xEF\xBB\xBF<p>caf\xC3\xA9</p>", "iso-8859-15", ""},
        // A label a server sent that could not stand in the line as it is.
        {"<p>caf\xC3\xA9</p>", "utf-8\"><script>", ""},
    };
    for (const Case& c : cases) {
        const WebPage page{c.bytes, c.httpCharset};
        const std::string file = PageFileBytes(page);
        EXPECT_EQ(file, *c.file != 0 ? std::string(c.file) : std::string(c.bytes)) << c.bytes << " " << c.httpCharset;
        std::string decoded = DecodeHtmlBytes(file);
        if (file != c.bytes) {  // the added line aside, the file reads as the page did
            const std::size_t line = decoded.find("<meta charset=\"");
            decoded.erase(line, decoded.find('\n', line) + 1 - line);
        }
        EXPECT_EQ(decoded, DecodePageBytes(page)) << c.bytes << " " << c.httpCharset;
    }
}

TEST(PageFileTest, TextSearchesReadTheFileByItsCharsetLine) {
    EXPECT_EQ(PageFileText(PageFileBytes(WebPage{"<p>c\xBDur</p>", "iso-8859-15"})),
              "<meta charset=\"iso-8859-15\">\r\n<p>c\x9Cur</p>");
    // Without the line, as every text file is read: UTF-8 when valid, else the code page's bytes.
    EXPECT_EQ(PageFileText("<p>caf\xC3\xA9</p>"), "<p>caf\xE9</p>");
    EXPECT_EQ(PageFileText("<p>c\xBDur</p>"), "<p>c\xBDur</p>");
}

TEST(DeclaredCharsetTest, FirstDeclarationLowerCased) {
    EXPECT_EQ(DeclaredCharset("<META CHARSET=' UTF-8 '><meta charset=latin1>"), "utf-8");
    EXPECT_EQ(DeclaredCharset("<meta http-equiv=content-type content='text/html;charset=\"Shift_JIS\"'>"), "shift_jis");
    EXPECT_EQ(DeclaredCharset("<p>none</p>"), "");
    EXPECT_TRUE(IsCodePageCharset("iso-8859-1"));
    EXPECT_TRUE(IsCodePageCharset("us-ascii"));
    EXPECT_FALSE(IsCodePageCharset("utf-8"));
}

TEST(HtmlRobustnessTest, BinaryAndNulBytesGiveText) {
    std::string binary;
    for (int k = 0; k < 4096; ++k) {
        binary += static_cast<char>((k * 7919) % 256);
    }
    EXPECT_NO_THROW(HtmlToText(binary));
    EXPECT_EQ(HtmlToText("<p>a\0b</p>"s), "ab");
    EXPECT_EQ(HtmlToText("<p>trunc<b"), "trunc");
    EXPECT_EQ(HtmlToText(""), "");
}

TEST(HtmlRobustnessTest, HundredThousandNestedElementsKeepTheirText) {
    for (const std::string tag : {"div", "span", "b", "table"}) {
        std::string page;
        for (int k = 0; k < 100000; ++k) {
            page += "<" + tag + ">";
        }
        page += "deep";
        EXPECT_EQ(HtmlToText(page), "deep") << tag;
    }
}

TEST(HtmlRobustnessTest, DeepNestingWrittenWithBoundedIndentation) {
    std::string page;
    for (int k = 0; k < 100000; ++k) {
        page += "<div>";
    }
    page += "deep";
    const std::string html = DocumentHtml(page);
    EXPECT_LT(html.size(), 2u << 20);
    EXPECT_NE(html.find(std::string(80, ' ') + "<div>deep</div>"), std::string::npos);
    EXPECT_EQ(DocumentHtml(html), html);
    EXPECT_EQ(BodyText(page), "deep\r\n\r\n");
}

TEST(HtmlRobustnessTest, ThirtyMegabytePage) {
    const std::string paragraph = "<p>" + std::string(1000, 'w') + " <a href=\"http://example.com/\">link</a></p>\n";
    std::string page;
    page.reserve(31u << 20);
    while (page.size() < (30u << 20)) {
        page += paragraph;
    }
    page += "<p>last</p>";
    const std::string text = HtmlToText(page);
    EXPECT_GT(text.size(), 28u << 20);
    EXPECT_TRUE(text.ends_with("link\r\n\r\nlast"));
}

TEST(HtmlRobustnessTest, ElementWithManyAttributesKeepsItsFirstHundred) {
    std::string page = "<p><span";
    for (int i = 0; i < 100000; ++i) {
        page += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    page += ">kept text</span> after</p>";
    EXPECT_EQ(HtmlToText(page), "kept text after");
    const std::string html = BodyHtml(page);
    EXPECT_NE(html.find(" a99=\"99\">kept text</span>"), std::string::npos) << html.substr(0, 200);
    EXPECT_EQ(html.find(" a100="), std::string::npos);
    // A tag with exactly the limit, or self-closed, keeps its form.
    std::string hundred = "<p><img";
    for (int i = 0; i < 101; ++i) {
        hundred += " b" + std::to_string(i) + "=x";
    }
    hundred += " />after</p>";
    const std::string written = BodyHtml(hundred);
    EXPECT_NE(written.find(" b99=\"x\" />after"), std::string::npos) << written;
    EXPECT_EQ(written.find(" b100="), std::string::npos);
}

TEST(HtmlRobustnessTest, NestingGuardLeavesOrdinaryNestingAlone) {
    std::string page;
    for (int k = 0; k < 500; ++k) {
        page += "<div>" + std::to_string(k);
    }
    for (int k = 0; k < 500; ++k) {
        page += "</div>";
    }
    page += "<p>after</p>";
    const std::string text = HtmlToText(page);
    EXPECT_TRUE(text.starts_with("0\r\n\r\n1\r\n\r\n2")) << text.substr(0, 20);
    EXPECT_TRUE(text.ends_with("499\r\n\r\nafter"));
}

// The same unit again and again, numbered so that no two formatting elements are alike (alike
// ones the parser keeps three of).
std::string Repeated(const std::function<std::string(int)>& unit, int count) {
    std::string page = "<!DOCTYPE html><html><body>";
    for (int k = 0; k < count; ++k) {
        page += unit(k);
    }
    return page + "x</body></html>";
}

struct BudgetCase {
    const char* name;
    std::function<std::string(int)> unit;
};
void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

// A block that ends with a formatting element left open: the parser re-opens every one of them
// at the next formatting start tag, so the tree grows with the square of the count.
const BudgetCase kReopenedFormatting[] = {
    {"BoldInDivisions", [](int k) { return "<div><b id=" + std::to_string(k) + "></div>"; }},
    {"FontInParagraphs", [](int k) { return "<p><font color=\"#" + std::to_string(k) + "\">word</p>"; }},
    {"EmphasisInListItems", [](int k) { return "<li><em class=c" + std::to_string(k) + ">"; }},
    {"LinksLeftOpenInCells", [](int k) { return "<div><u title=" + std::to_string(k) + "><a href=/x></div>"; }},
};

// Every entry point of the layer reads such a page as an empty one, and the watch hears of it.
class OverBudgetTest : public testing::TestWithParam<BudgetCase> {};

TEST_P(OverBudgetTest, EveryEntryPointSkipsThePageAndTellsTheWatch) {
    const std::string page = Repeated(GetParam().unit, 4000);
    const std::vector<std::pair<const char*, std::function<bool()>>> readers = {
        {"page text", [&] { return HtmlToText(page).empty(); }},
        {"article html", [&] { return DocumentHtml(page).find("id=") == std::string::npos; }},
        {"body text", [&] { return BodyText(page).empty(); }},
        {"bold texts", [&] { return ExtractBoldText(page).empty(); }},
        {"result links", [&] { return ParseResultLinks(page).empty(); }},
        {"strip html", [&] { return StripHtmlText("body", page).find('x') == std::string::npos; }},
    };
    for (const auto& [name, readsEmpty] : readers) {
        const ParseBudgetWatch watch;
        EXPECT_TRUE(readsEmpty()) << name;
        EXPECT_TRUE(watch.Exceeded()) << name;
    }
    const HtmlDocument document(page);
    EXPECT_TRUE(document.OverBudget());
    EXPECT_NE(document.Body(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ReopenedFormatting, OverBudgetTest, testing::ValuesIn(kReopenedFormatting),
                         [](const auto& param) { return std::string(param.param.name); });

// The densest ordinary markup stays well inside the budget: a page of nothing but tags, a deep one
// and a large one.
TEST(ParseBudgetTest, DenseDeepAndLargePagesAreWithinBudget) {
    const std::vector<std::pair<const char*, std::string>> pages = {
        {"paragraphs", Repeated([](int) { return "<p>"; }, 200000)},
        {"attributes", Repeated([](int k) { return "<i a b c d e=" + std::to_string(k) + ">t</i>"; }, 50000)},
        {"cells", Repeated([](int) { return "<td a=1 b=2>"; }, 50000)},
        {"closed bold in divisions",
         Repeated([](int k) { return "<div><b id=" + std::to_string(k) + ">t</b></div>"; }, 20000)},
        {"nested", Repeated([](int) { return "<div><b>"; }, 100000)},
        {"large",
         Repeated([](int) { return "<p>" + std::string(1000, 'w') + " <a href=\"http://e/\">l</a></p>"; }, 5000)},
    };
    for (const auto& [name, page] : pages) {
        const ParseBudgetWatch watch;
        const HtmlDocument document(page);
        EXPECT_FALSE(document.OverBudget()) << name;
        EXPECT_FALSE(watch.Exceeded()) << name;
        EXPECT_TRUE(HtmlToText(page).ends_with("x")) << name;
    }
}

// Watches nest and end: an outer watch hears of a page under an inner one, and a page parsed when
// no watch is open leaves the next watch clean.
TEST(ParseBudgetTest, WatchesNestAndStartClean) {
    const std::string hostile = Repeated(kReopenedFormatting[0].unit, 4000);
    EXPECT_TRUE(HtmlToText(hostile).empty());
    const ParseBudgetWatch outer;
    {
        const ParseBudgetWatch inner;
        EXPECT_EQ(HtmlToText("<p>fine</p>"), "fine");
        EXPECT_FALSE(inner.Exceeded());
        HtmlToText(hostile);
        EXPECT_TRUE(inner.Exceeded());
    }
    EXPECT_TRUE(outer.Exceeded());
    const ParseBudgetWatch later;
    EXPECT_FALSE(later.Exceeded());
}

}  // namespace
}  // namespace scribwell
