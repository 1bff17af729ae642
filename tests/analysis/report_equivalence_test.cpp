// The fast counting and marking paths against the passes written out plainly, over random texts
// from a small alphabet (many partial matches, markers hit by keywords, case differences).
#include <gtest/gtest.h>

#include <random>

#include "analysis/keyword_reports.h"
#include "analysis/theme_stats.h"
#include "base/stringlib.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

std::string RandomText(std::mt19937& random, std::size_t maxLength) {
    // Mixed-case letters give case differences, and the bracket, x, y and w characters let
    // keywords collide with the marker texts.
    static const std::string alphabet = "aAbB xyw[]";
    // The length runs from 0 to maxLength.
    std::string text(random() % (maxLength + 1), ' ');
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

std::size_t PlainCount(const Lines& lines, const std::string& keyword) {
    std::size_t total = 0;
    for (const auto& line : lines) {
        // Counting is done line by line on lower-cased text, so no match spans two lines.
        total += CountOccurrences(LowerAscii(line), LowerAscii(keyword));
    }
    return total;
}

Lines PlainMap(Lines m, const Lines& words, const Lines& phrases) {
    const auto pass = [&m](const Lines& items, const std::string& open) {
        for (const auto& item : items) {
            if (item.empty()) continue;
            // Each non-empty item is wrapped in its opening marker and the closing marker. The
            // line is lower-cased again before every replacement, so the item's own case does not
            // survive the later passes.
            for (auto& line : m) line = ReplaceAll(LowerAscii(line), LowerAscii(item), open + item + "[yyyyyy]");
        }
    };
    // Phrases go first, then words, so word markers can land inside phrase markers.
    pass(phrases, "[xxxxxx]");
    pass(words, "[wwwwww]");
    for (auto& line : m) {
        // Markers turn into tags in this order: phrase openings, then closings, then word
        // openings.
        line = ReplaceAll(LowerAscii(line), "[xxxxxx]", "<b style=\"color:black;background-color:blue\">");
        line = ReplaceAll(LowerAscii(line), "[yyyyyy]", "</b>");
        line = ReplaceAll(LowerAscii(line), "[wwwwww]", "<b style=\"color:black;background-color:yellow\">");
    }
    return m;
}

TEST(ReportEquivalence, CounterAndMapAgreeWithThePlainPasses) {
    // A fixed seed makes the 300 rounds the same on every run.
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        Lines lines;
        for (std::size_t i = random() % 6; i > 0; --i) lines.push_back(RandomText(random, 40));
        // The ten-word line keeps every article above the refusal limit.
        lines.push_back("one two three four five six seven eight nine ten");
        Lines words;
        Lines phrases;
        for (std::size_t i = random() % 5; i > 0; --i) words.push_back(RandomText(random, 3));
        for (std::size_t i = random() % 4; i > 0; --i) phrases.push_back(RandomText(random, 6));
        const KeywordCounter counter(lines);
        for (const auto& item : words) EXPECT_EQ(counter.Count(item), PlainCount(lines, item)) << item;
        for (const auto& item : phrases) EXPECT_EQ(counter.Count(item), PlainCount(lines, item)) << item;
        // ASSERT stops at the first round whose map differs and prints that round.
        ASSERT_EQ(KeywordMap(lines, words, phrases).lines, PlainMap(lines, words, phrases)) << round;
    }
}

TEST(ReportEquivalence, LineFeedsInsideLinesStillCountPerLine) {
    const Lines lines{"ab\nab", "b", "a"};
    const KeywordCounter counter(lines);
    // The first line holds both sides of its line feed, so b-newline-a is found there once, and ab
    // is found twice in that same line.
    EXPECT_EQ(counter.Count("b\na"), 1u);
    EXPECT_EQ(counter.Count("ab"), 2u);
    // Across two separate lines, a-newline-b is never found.
    EXPECT_EQ(KeywordCounter({"a", "b"}).Count("a\nb"), 0u);
}

}  // namespace
}  // namespace scribwell
