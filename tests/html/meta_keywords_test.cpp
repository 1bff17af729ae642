// META keywords: a case-sensitive marker search and a fixed clean-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "html/meta_keywords.h"

namespace scribwell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The content value comes back exactly as written, commas and inner spaces kept; it is not split
// into single keywords.
TEST(MetaKeywordsTest, UsualTagGivesTheBareList) {
    EXPECT_THAT(ExtractMetaKeywords("<meta name=\"keywords\" content=\"Garden tools, rakes\">"),
                ElementsAre("Garden tools, rakes"));
    EXPECT_THAT(ExtractMetaKeywords("<meta name=\"keywords\" content=\"a, b c, d e f, g h i j, k l m n o\" />"),
                ElementsAre("a, b c, d e f, g h i j, k l m n o"));
}

TEST(MetaKeywordsTest, CapitalKAndHttpEquivAreNotFound) {
    // The marker search is case-sensitive, so "Keywords" matches neither in a name nor in an
    // http-equiv attribute.
    EXPECT_THAT(ExtractMetaKeywords("<meta name=\"Keywords\" content=\"x\">"), IsEmpty());
    EXPECT_THAT(ExtractMetaKeywords("<meta http-equiv=\"Keywords\" content=\"x\">"), IsEmpty());
}

TEST(MetaKeywordsTest, ContentBeforeNameGivesEmptyFirstEntry) {
    // The second tag shows that an empty first entry does not stop the search; each marker gives
    // its own entry.
    EXPECT_THAT(ExtractMetaKeywords("<meta content=\"x, y\" name=\"keywords\">\r\n"
                                    "<meta name=\"keywords\" content=\"later\">"),
                ElementsAre("", "later"));
}

TEST(MetaKeywordsTest, CleanupDeletesPatternsInOrderAndTrims) {
    // "/" goes before "content", so "con/tent" becomes "content" and is deleted too.
    EXPECT_THAT(ExtractMetaKeywords("keywords\" con/tent=\"v1.0\\x \" >"), ElementsAre("v10x"));
    // With no closing ">" the entry still appears, but empty.
    EXPECT_THAT(ExtractMetaKeywords("keywords \"no closing bracket"), ElementsAre(""));
}

TEST(MetaKeywordsTest, EntryWithLineBreaksGivesSeveralLines) {
    // A line break inside the value splits it into two list entries.
    EXPECT_THAT(ExtractMetaKeywords("<meta name=\"keywords\" content=\"one,\ntwo\">"), ElementsAre("one,", "two"));
}

TEST(MetaKeywordsTest, MarkersInTextOrder) {
    // Entries follow the order of the markers in the text, not any tag structure.
    EXPECT_THAT(ExtractMetaKeywords("keywords \"b> keywords\"a>"), ElementsAre("b", "a"));
}

}  // namespace
}  // namespace scribwell
