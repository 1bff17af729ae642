// Strip HTML: the text of every element of one name, two line breaks after each.
#include <gtest/gtest.h>

#include "html/strip_html.h"

namespace scribwell {
namespace {

TEST(StripHtmlTest, LinkTextsOnePieceEach) {
    EXPECT_EQ(StripHtmlText("a", "<p><a href=/>Home</a> | <a href=/about>Ab<b>out</b></a></p>"),
              "Home\r\n\r\nAbout\r\n\r\n");
}

TEST(StripHtmlTest, HeadingsOfOneLevelNameWithoutCase) {
    const char* page = "<h1>One</h1><h2>Two</h2><H1>Three</H1>";
    EXPECT_EQ(StripHtmlText("H1", page), "One\r\n\r\nThree\r\n\r\n");
    EXPECT_EQ(StripHtmlText("h2", page), "Two\r\n\r\n");
    EXPECT_EQ(StripHtmlText("h3", page), "");
}

TEST(StripHtmlTest, BodyTextPiecesAsTheyStandWithoutScriptOrStyle) {
    EXPECT_EQ(StripHtmlText("body", "<title>t</title><p>a\n b</p><script>s()</script><style>x{}</style><p>c</p>"),
              "a\r\n bc\r\n\r\n");
}

// What the code page lacks becomes "?" and is counted; the undefined code-page bytes and the
// characters the page has outside the element are not.
TEST(StripHtmlTest, CountsTheCharactersItReplaces) {
    struct Case {
        const char* page;
        const char* text;
        std::size_t replaced;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF<h2>T\xC5\x8Dky\xC5\x8D \xE6\x9D\xB1</h2><p>\xE4\xBA\xAC</p>", "T?ky? ?\r\n\r\n", 3},
        {"\xEF\xBB\xBF<h2>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80</h2>", "caf\xE9 \x80 ?\r\n\r\n", 1},
        {"<h2>caf\xE9 \x81</h2>", "caf\xE9 \x81\r\n\r\n", 0},
    };
    for (const Case& c : cases) {
        std::size_t replaced = 0;
        EXPECT_EQ(StripHtmlText("h2", c.page, &replaced), c.text) << c.page;
        EXPECT_EQ(replaced, c.replaced) << c.page;
    }
}

}  // namespace
}  // namespace scribwell
