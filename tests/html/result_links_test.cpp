// Result links: which tags are reported and which links the filter keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "html/result_links.h"

namespace scribwell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Page order and repeated links are both kept; only the filter drops entries.
TEST(ResultLinksTest, FilterKeepsAbsoluteHttpLinksInOrderWithDuplicates) {
    const char* page =
        "<a href=\"http://example.com/x\">X</a><a href=\"https://secure.example.com/\">s</a>"
        "<a href=\"/relative/path\">r</a><a href=\"http://www.google.com/search\">g</a>"
        "<a href=\"http://example.org/cache/page\">c</a><a href=\"http://example.com/x\">X again</a>";
    // Of six anchors only the two plain http links to example.com pass; the https, relative,
    // google and cache links are dropped.
    EXPECT_THAT(ParseResultLinks(page), ElementsAre("http://example.com/x", "http://example.com/x"));
}

// One link and whether KeepResultLink is expected to accept it.
struct FilterCase {
    const char* link;
    bool kept;
};
// Test names show the link, not its bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.link; }

class LinkFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(LinkFilterTest, Keeps) { EXPECT_EQ(KeepResultLink(GetParam().link), GetParam().kept) << GetParam().link; }

INSTANTIATE_TEST_SUITE_P(Links, LinkFilterTest,
                         testing::Values(FilterCase{"http://example.com/", true},
                                         FilterCase{"HTTP://example.com/", false}, FilterCase{"http:", true},
                                         FilterCase{"http", false}, FilterCase{"::http:x", true},
                                         FilterCase{"https://a/", false}, FilterCase{"http://Google.com/", true},
                                         FilterCase{"http://a/?q=google", false},
                                         FilterCase{"http://webcache.example/", false}, FilterCase{"ftp://a/", false},
                                         FilterCase{"page.html", false}));

// An IMAGE tag in either case is reported by its src, while IMG and BASE are not; the relative A
// link is dropped by the filter.
TEST(ResultLinksTest, ImageSourcesButNotImgOrBase) {
    const char* page =
        "<base href=\"http://base.example/\"><img src=\"http://img.example/1.png\">"
        "<IMAGE src=\"http://image.example/2.png\"><a href=\"rel.html\">r</a></><image src=\"http://image.example/3\">";
    EXPECT_THAT(ParseResultLinks(page), ElementsAre("http://image.example/2.png", "http://image.example/3"));
}

TEST(ResultLinksTest, ValuesAsWrittenWithReferencesResolved) {
    const char* page =
        "<a href=\"http://a.example/?x=1&amp;y=2\">1</a><a href=\"http://b.example/caf&#233;\">2</a>"
        "<a href=\"http://c.example/&#x2192;\">3</a><a href=\"http://d.example/a\nb\">4</a><a>none</a>";
    // References are resolved: code point 233 comes out as the single byte 0xE9, code point 0x2192
    // as percent-escaped UTF-8, the line break in the value is removed, and an A without href adds
    // nothing.
    EXPECT_THAT(ParseResultLinks(page), ElementsAre("http://a.example/?x=1&y=2", "http://b.example/caf\xE9",
                                                    "http://c.example/%E2%86%92", "http://d.example/ab"));
}

TEST(ResultLinksTest, MisnestedLinkReportedOnce) {
    // The parser copies an A left open into the next paragraph or around a block; the page wrote
    // one A tag.
    EXPECT_THAT(ParseResultLinks("<p><a href=\"http://r.example/\">one</p><p>two</a></p>"),
                ElementsAre("http://r.example/"));
    // An A left open around a DIV is likewise reported once, and the A after it still appears.
    EXPECT_THAT(ParseResultLinks("<a href=\"http://a.example/\">x<div>y</a></div><a href=\"http://b.example/\">z</a>"),
                ElementsAre("http://a.example/", "http://b.example/"));
}

TEST(ResultLinksTest, LinkBetweenTableRowsInPageOrder) {
    // The A written between rows is expected second, where the page wrote it, although the parser
    // moves such content out in front of the table.
    EXPECT_THAT(ParseResultLinks("<table><tr><td><a href=\"http://1.example/\">1</a></td></tr>"
                                 "<a href=\"http://2.example/\">2</a><tr><td>x</td></tr></table>"),
                ElementsAre("http://1.example/", "http://2.example/"));
}

TEST(ResultLinksTest, SvgImageSourceButNotXlinkHref) {
    // Inside SVG the xlink:href of an A is not read, while an image src and a plain href are.
    EXPECT_THAT(ParseResultLinks("<svg><a xlink:href=\"http://x.example/\">x</a><image src=\"http://i.example/\"/>"
                                 "<a href=\"http://a.example/\">a</a></svg>"),
                ElementsAre("http://i.example/", "http://a.example/"));
}

TEST(ResultLinksTest, NoPassingLinkGivesEmptyList) {
    // With nothing passing the filter, or with an empty page, the list is empty.
    EXPECT_THAT(ParseResultLinks("<a href=\"https://x/\">x</a>"), IsEmpty());
    EXPECT_THAT(ParseResultLinks(""), IsEmpty());
}

}  // namespace
}  // namespace scribwell
