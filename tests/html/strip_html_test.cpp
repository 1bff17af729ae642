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

}  // namespace
}  // namespace scribwell
