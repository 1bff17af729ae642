/*
 * Checks the byte-string helpers: counting, replacing and locating substrings, stripping a
 * repeated suffix, bounded access, case lowering, trimming and word splitting. Searches run left
 * to right without overlap, match case exactly, treat embedded NUL bytes as ordinary characters
 * and treat an empty pattern as never matching. Positions are 1-based, with 0 meaning none.
 */
#include "base/stringlib.h"

#include <gtest/gtest.h>

#include <string>

namespace scribwell {
namespace {

using namespace std::string_literals;

TEST(CountOccurrences, CountsLeftToRightWithoutOverlap) {
    struct Case {
        std::string text, pattern;
        std::size_t expected;
    };
    // Scanning resumes after each hit, so "aaaa" holds two "aa" and "aaa" only one; word
    // boundaries are ignored, so "cat category" gives 2.
    const Case cases[] = {
        {"banana", "ana", 1},       {"a a a", "a", 3},     {"", "a", 0},        {"aaaa", "aa", 2},
        {"aaa", "aa", 1},           {"the The", "The", 1}, {"abc", "", 0},      {"ab", "abc", 0},
        {"xyzxyz", "xyz", 2},       {"a\0a"s, "a", 2},     {"a\0a"s, "\0"s, 1}, {"abab", "abab", 1},
        {"cat category", "cat", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountOccurrences(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
    }
}

TEST(ReplaceAll, ReplacesLeftToRightAndNeverRescansInsertedText) {
    struct Case {
        std::string text, oldPattern, newText, expected;
    };
    // Replaced text is never searched again, so "a" to "aa" ends after one pass, and "aaa" with
    // "aa" gives "ba" because matching starts from the left.
    const Case cases[] = {
        {"x--y", "-", "", "xy"},
        {"abc", "b", "bb", "abbc"},
        {"aaa", "aa", "b", "ba"},
        {"a", "a", "aa", "aa"},
        {"abc", "", "z", "abc"},
        {"", "a", "b", ""},
        {"say \"hi\"", "\"", "", "say hi"},
        {"abcabc", "abc", "x", "xx"},
        {"ab", "abc", "x", "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAll(c.text, c.oldPattern, c.newText), c.expected) << c.text;
    }
}

TEST(NthLastPos, CountsNonOverlappingOccurrencesFromTheEnd) {
    struct Case {
        std::string text, pattern;
        std::size_t n, expected;
    };
    // NthLastPos counts hits back from the end, each search stopping before the previous hit: in
    // "aaaa" the last "aa" starts at 3 and the second-last at 1; asking for more hits than exist,
    // or for n of 0, gives 0.
    const Case cases[] = {
        {"abcabc", "abc", 1, 4}, {"abcabc", "abc", 2, 1}, {"abcabc", "abc", 3, 0}, {"aaaa", "aa", 2, 1},
        {"aaaa", "aa", 1, 3},    {"aaa", "aa", 2, 0},     {"ab", "abc", 1, 0},     {"abc", "", 1, 0},
        {"abc", "c", 0, 0},      {"xaxbx", "x", 3, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NthLastPos(c.text, c.pattern, c.n), c.expected) << c.text << " n=" << c.n;
    }
}

TEST(StripTrailing, RemovesAtMostNCopiesFromTheEnd) {
    struct Case {
        std::string text, pattern;
        std::size_t n;
        std::string expected;
    };
    // The pattern is removed only while it still ends the text, at most n times: "a, b, , " with n
    // of 1 keeps the earlier ", ", and n of 0 changes nothing.
    const Case cases[] = {
        {"a, b, ", ", ", 1, "a, b"}, {"a, b, , ", ", ", 1, "a, b, "}, {", ", ", ", 1, ""},   {"a, b", ", ", 1, "a, b"},
        {"a, , ", ", ", 2, "a"},     {"a, ", ", ", 0, "a, "},         {"abc", "", 1, "abc"}, {"", ", ", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripTrailing(c.text, c.pattern, c.n), c.expected) << c.text;
    }
}

TEST(MatchAtAndLeftPart, StayInsideTheText) {
    // MatchAt takes a 1-based start and gives the 1-based position just past the match: "bc" at 2
    // gives 4; a start of 0, a start past the end or a match running off the end gives nullopt.
    // LeftPart gives "" rather than a short copy when asked for more than the text holds.
    EXPECT_EQ(MatchAt("abc", "bc", 2), std::optional<std::size_t>(4));
    EXPECT_EQ(MatchAt("abc", "bcd", 2), std::nullopt);
    EXPECT_EQ(MatchAt("abc", "a", 0), std::nullopt);
    EXPECT_EQ(MatchAt("abc", "c", 4), std::nullopt);
    EXPECT_EQ(LeftPart("abc", 3), "abc");
    EXPECT_EQ(LeftPart("abc", 4), "");
    EXPECT_EQ(LeftPart("abc", 0), "");
    EXPECT_EQ(LeftPart("abc", 1), "a");
}

TEST(LowerChar, MapsTheTwentyTwoCapitalsAndAsciiOnly) {
    // Capital and lower-case byte pairs the mapping must produce; every other byte outside A to Z
    // must map to itself, which the loop checks over all 256 values and then confirms all 22 pairs
    // were met.
    const unsigned char pairs[][2] = {
        {0xDC, 0xFC}, {0xC9, 0xE9}, {0xCF, 0xEF}, {0xC4, 0xE4}, {0xC8, 0xE8}, {0xCC, 0xEC}, {0xC5, 0xE5}, {0xBC, 0xBE},
        {0x8E, 0x9E}, {0xD4, 0xF4}, {0xD6, 0xF6}, {0xD9, 0xF9}, {0xDD, 0xFD}, {0x8D, 0x9D}, {0xC1, 0xE1}, {0xCD, 0xED},
        {0xD3, 0xF3}, {0xDA, 0xFA}, {0xD2, 0xF2}, {0x8A, 0x9A}, {0xD8, 0xF8}, {0xC0, 0xE0},
    };
    int mapped = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        unsigned char expected = byte;
        if (b >= 'A' && b <= 'Z') {
            expected = static_cast<unsigned char>(b + 32);
        }
        for (const auto& pair : pairs) {
            if (pair[0] == byte) {
                expected = pair[1];
                ++mapped;
            }
        }
        EXPECT_EQ(static_cast<unsigned char>(LowerChar(static_cast<char>(byte))), expected) << "byte " << b;
    }
    EXPECT_EQ(mapped, 22);
    // Capitals outside the table stay as they are.
    EXPECT_EQ(LowerChar('\xC2'), '\xC2');
    EXPECT_EQ(LowerChar('\xC7'), '\xC7');
    EXPECT_EQ(LowerChar('\xDE'), '\xDE');
}

TEST(LowerText, DiffersFromLowerAsciiOnlyOnTheTableCapitals) {
    // "ŠKODA Čeština ŔBC" in Windows-1250 bytes.
    const std::string text =
        "\x8AKODA \xC8"
        "e\x9Atina \xC0"
        "BC";
    EXPECT_EQ(LowerText(text),
              "\x9Akoda \xE8"
              "e\x9Atina \xE0"
              "bc");
    EXPECT_EQ(LowerAscii(text),
              "\x8Akoda \xC8"
              "e\x9Atina \xC0"
              "bc");
    EXPECT_EQ(LowerText(""), "");
    EXPECT_EQ(LowerAscii("ABC xyz 123 [@]"), "abc xyz 123 [@]");
}

TEST(Trim, RemovesControlsAndSpacesButNeverHighBytes) {
    struct Case {
        std::string text, left, right, both;
    };
    // Low control bytes and spaces are trimmed, but 127 and high bytes such as 0xA0 stay at either
    // end.
    const Case cases[] = {
        {" \t\r\n ", "", "", ""},
        {"\xA0 x \xA0", "\xA0 x \xA0", "\xA0 x \xA0", "\xA0 x \xA0"},
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"\x01x\x1F", "x\x1F", "\x01x", "x"},
        {"", "", "", ""},
        {"\x7Fx\x7F", "\x7Fx\x7F", "\x7Fx\x7F", "\x7Fx\x7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimLeft(c.text), c.left);
        EXPECT_EQ(TrimRight(c.text), c.right);
        EXPECT_EQ(Trim(c.text), c.both);
    }
}

TEST(Words, SplitOnMaximalRunsOfDelimiters) {
    struct Case {
        std::string text;
        char delimiter;
        std::size_t count;
        std::string first, second, third, fourth, last;
    };
    // A run of delimiters makes one break and leading or trailing runs make no empty word, so
    // ",,," has none; only the given delimiter splits, so a tab stays inside a word split on
    // spaces. NthWord at 0 or past the count gives "".
    const Case cases[] = {
        {"", ' ', 0, "", "", "", "", ""},
        {"one", ' ', 1, "one", "", "", "", "one"},
        {"  a  b ", ' ', 2, "a", "b", "", "", "b"},
        {"a,b,,c", ',', 3, "a", "b", "c", "", "c"},
        {"new york city", ' ', 3, "new", "york", "city", "", "city"},
        {"http://x.com", ':', 2, "http", "//x.com", "", "", "//x.com"},
        {",,,", ',', 0, "", "", "", "", ""},
        {"a\tb", ' ', 1, "a\tb", "", "", "", "a\tb"},
    };
    for (const auto& c : cases) {
        const DelimiterSet set(c.delimiter);
        EXPECT_EQ(CountWords(c.text, set), c.count) << c.text;
        EXPECT_EQ(NthWord(1, c.text, set), c.first) << c.text;
        EXPECT_EQ(NthWord(2, c.text, set), c.second) << c.text;
        EXPECT_EQ(NthWord(3, c.text, set), c.third) << c.text;
        EXPECT_EQ(NthWord(4, c.text, set), c.fourth) << c.text;
        EXPECT_EQ(NthWord(0, c.text, set), "") << c.text;
        EXPECT_EQ(FirstWord(c.text, set), c.first) << c.text;
        EXPECT_EQ(LastWord(c.text, set), c.last) << c.text;
    }
}

}  // namespace
}  // namespace scribwell
