/*
 * Checks conversion between single-byte text and UTF-8 in both directions: listed pairs must
 * convert exactly each way, all 256 byte values must yield valid UTF-8 and come back unchanged,
 * and UTF-8 with no single-byte form, or malformed UTF-8, becomes question marks.
 */
#include "base/codepage.h"

#include <gtest/gtest.h>

namespace scribwell {
namespace {

TEST(Codepage, ConvertsBothWays) {
    struct Case {
        std::string cp1252, utf8;
    };
    // Every pair is checked in both directions, so each must be an exact inverse; the embedded NUL
    // case shows conversion goes by length, not by a terminator.
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 \x99 \x9F", "\xE2\x82\xAC \xE2\x84\xA2 \xC5\xB8"},
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Codepage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Codepage, WritesQuestionMarksForWhatItLacks) {
    struct Case {
        std::string utf8, cp1252;
    };
    // The number of question marks follows the input: a truncated sequence gives one and a
    // well-formed character gives one, but an overlong or surrogate form gives one per byte.
    const Case cases[] = {
        {"\xE2\x98\x83", "?"},        // snowman
        {"\xF0\x9F\x98\x80x", "?x"},  // emoji
        {"\xC3", "?"},                // truncated sequence
        {"\xC0\xAF", "??"},           // overlong
        {"\xED\xA0\x80", "???"},      // surrogate
        {"a\xFF"
         "b",
         "a?b"},            // stray byte
        {"\xD0\x96", "?"},  // Cyrillic
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_TRUE(IsValidUtf8("\xE2\x98\x83"));
}

}  // namespace
}  // namespace scribwell
