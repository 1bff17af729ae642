// Bold texts: one entry per B element, text as the page has it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "html/bold_text.h"

namespace scribwell {
namespace {

using testing::ElementsAre;

TEST(BoldTextTest, OneEntryPerBoldElementInOrder) {
    EXPECT_THAT(ExtractBoldText("<p>plain <b>Garden</b> text <B>Tools  and</B><strong>not</strong></p>"),
                ElementsAre("Garden", "Tools  and"));
}

TEST(BoldTextTest, NestedTagsIgnoredWhiteSpaceKept) {
    EXPECT_THAT(ExtractBoldText("<b> a <i>b</i> <a href=x>c</a></b>"), ElementsAre(" a b c"));
}

TEST(BoldTextTest, InnerBoldEndTagEndsTheText) {
    EXPECT_THAT(ExtractBoldText("<b>x<b>y</b>z</b>w"), ElementsAre("xy"));
}

TEST(BoldTextTest, LineBreaksInsideBecomeSpacesAndReferencesResolve) {
    EXPECT_THAT(ExtractBoldText("<b>green\napples &amp; pears</b><b></b>"), ElementsAre("green apples & pears", ""));
}

TEST(BoldTextTest, UnclosedBoldRunsToTheEnd) {
    EXPECT_THAT(ExtractBoldText("<b>open <script>skip()</script>end"), ElementsAre("open end"));
}

TEST(BoldTextTest, BoldOpenAcrossParagraphsIsOneText) {
    // The parser closes the B with the first paragraph and reopens it in the next; the page has
    // one B start tag and one B end tag.
    EXPECT_THAT(ExtractBoldText("<p><b>x</p><p>y</b></p><b>z</b>"), ElementsAre("xy", "z"));
    EXPECT_THAT(ExtractBoldText("<div><b>x</div>y"), ElementsAre("xy"));
}

TEST(BoldTextTest, BoldBetweenTableRowsInPageOrder) {
    EXPECT_THAT(ExtractBoldText("<table><tr><td><b>1</b></td></tr><b>2</b><tr><td>x</td></tr></table>"),
                ElementsAre("1", "2"));
}

TEST(BoldTextTest, BoldStartTagAtTheEndAddsNoLine) { EXPECT_THAT(ExtractBoldText("<b>a</b><b>"), ElementsAre("a")); }

}  // namespace
}  // namespace scribwell
