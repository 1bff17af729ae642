/*
 * Checks the found-on lines, one "count: word" line per theme word ordered by count, and the
 * auto-delete that reads such lines back and drops theme words found on fewer pages than a given
 * value.
 */
#include "competitors/found_on.h"

#include <gtest/gtest.h>

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

TEST(FoundOn, LinesRunFromZeroUpKeepingTheLongestFirstOrderWithinACount) {
    // Longest first, equal lengths in reverse list order: Apples, crust, apple, oven, pie.
    const Lines words{"apple", "pie", "Crust", "Apples", "oven"};
    const std::vector<std::size_t> counters{4, 0, 4, 10, 0};
    // Equal counts keep the longest-first order, and the words come out lower-cased.
    EXPECT_EQ(FoundOnLines(words, counters), (Lines{"0: oven", "0: pie", "4: crust", "4: apple", "10: apples"}));
}

TEST(FoundOn, NoThemeWordsGiveNoLines) { EXPECT_TRUE(FoundOnLines({}, {}).empty()); }

TEST(AutoDelete, WordsOnFewerPagesThanTheValueGo) {
    Lines words{"garden", "rake", "hoe", "spade", "shed"};
    const Lines file{"0: hoe", "4: rake", "5: spade", "10: garden", "2: trowel"};
    ASSERT_TRUE(AutoDeleteThemeWords(file, 5, words).ok());
    // Counts below 5 go and 5 itself stays; shed has no line and stays, and trowel's line matches
    // no word.
    EXPECT_EQ(words, (Lines{"garden", "spade", "shed"}));
}

TEST(AutoDelete, TheValueZeroKeepsEverything) {
    Lines words{"garden", "rake"};
    ASSERT_TRUE(AutoDeleteThemeWords({"0: garden", "0: rake"}, 0, words).ok());
    EXPECT_EQ(words, (Lines{"garden", "rake"}));
}

TEST(AutoDelete, AWordWithCapitalsIsMatchedByItsLowerCasedLine) {
    Lines words{"Orlando", "villas", "orlando"};
    ASSERT_TRUE(AutoDeleteThemeWords({"1: orlando", "3: villas"}, 2, words).ok());
    // Both spellings of Orlando match the lower-cased line and go.
    EXPECT_EQ(words, (Lines{"villas"}));
}

TEST(AutoDelete, TheWordIsEverythingAfterTheFirstColon) {
    Lines words{"re:think", "re", "think"};
    ASSERT_TRUE(AutoDeleteThemeWords({"0:  re:think ", " 9 : think"}, 5, words).ok());
    EXPECT_EQ(words, (Lines{"re", "think"}));
}

TEST(AutoDelete, ABadCounterRemovesNothing) {
    Lines words{"garden", "rake"};
    EXPECT_EQ(AutoDeleteThemeWords({"0: garden", "", "x: rake"}, 5, words),
              Status::Fail(StatusCode::kRefused, "'x' is not a valid integer value"));
    EXPECT_EQ(words, (Lines{"garden", "rake"}));
}

}  // namespace
}  // namespace scribwell
