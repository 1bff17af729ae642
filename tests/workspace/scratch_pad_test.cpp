/*
 * Checks the scratch pad's pure line functions: splitting text into lines and joining them back,
 * the three answer-driven filters, digit removal, case-insensitive sorting, cleaning, and the rule
 * for whether clipboard text counts as new. Each test passes PadLines values straight in and
 * compares the returned vector, so no store or window is involved.
 */
#include "workspace/scratch_pad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace scribwell {
namespace {

TEST(ScratchPad, LinesSplitAndJoin) {
    // CR LF and a lone LF both end a line, and a final break adds no empty last line. Here four
    // breaks give four lines, one of them empty; "\n" alone gives one empty line and "" gives
    // none.
    EXPECT_EQ(SplitPadLines("a\r\nb\n\nc\n"), (PadLines{"a", "b", "", "c"}));
    EXPECT_EQ(SplitPadLines(""), PadLines{});
    EXPECT_EQ(SplitPadLines("\n"), PadLines{""});
    // Joining puts a single LF between lines and none after the last.
    EXPECT_EQ(JoinPadLines({"a", "", "c"}), "a\n\nc");
}

TEST(ScratchPad, LineFilters) {
    const PadLines pad{"Cat food", "Concatenate", "dog", "cat and cat", " cat ", "CAT", "cats", "Enter STRING here"};
    struct Case {
        const char* name;
        PadLines (*filter)(const PadLines&, std::string_view);
        const char* answer;
        PadLines kept;
    };
    // The expected results show three rules. Containing matches ignoring case, so "Cat food" and
    // "Concatenate" go. Exact compares the trimmed line to the trimmed answer, ignoring case.
    // OnlyLinesHaving keeps lines holding the answer exactly once, ignoring case, so "cat and cat"
    // is dropped. An empty answer leaves the pad whole for Containing and OnlyLinesHaving.
    const Case cases[] = {
        {"containing cat", RemoveLinesContaining, "cat", {"dog", "Enter STRING here"}},
        {"containing CAT in capitals", RemoveLinesContaining, "CAT", {"dog", "Enter STRING here"}},
        {"containing the cancelled answer",
         RemoveLinesContaining,
         "Enter String",
         {"Cat food", "Concatenate", "dog", "cat and cat", " cat ", "CAT", "cats"}},
        {"containing nothing", RemoveLinesContaining, "", pad},
        {"exact cat",
         RemoveLinesExact,
         "cat",
         {"Cat food", "Concatenate", "dog", "cat and cat", "cats", "Enter STRING here"}},
        {"exact with blanks around",
         RemoveLinesExact,
         "  Cat ",
         {"Cat food", "Concatenate", "dog", "cat and cat", "cats", "Enter STRING here"}},
        {"only once", OnlyLinesHaving, "cat", {"Cat food", "Concatenate", " cat ", "CAT", "cats"}},
        {"only the cancelled answer", OnlyLinesHaving, "Enter String", {"Enter STRING here"}},
        {"only nothing", OnlyLinesHaving, "", pad},
    };
    for (const Case& c : cases) EXPECT_EQ(c.filter(pad, c.answer), c.kept) << c.name;
}

TEST(ScratchPad, ExactWithEmptyAnswerRemovesBlankLines) {
    // For the exact filter, an empty answer matches lines that are empty or only blanks once
    // trimmed.
    EXPECT_EQ(RemoveLinesExact({"a", "", "   ", "b"}, ""), (PadLines{"a", "b"}));
}

TEST(ScratchPad, RemoveNumbersKeepsEveryLine) {
    // Digits alone are removed and the line is then trimmed. A line left empty stays in place, so
    // four lines in give four lines out.
    EXPECT_EQ(RemoveNumbers({"Room 101", "2024", " 1 2 ", "v2.0 notes"}), (PadLines{"Room", "", "", "v. notes"}));
}

TEST(ScratchPad, SortIgnoresCaseAndKeepsDuplicates) {
    // Lines that tie when case is ignored keep their input order, so "Banana" stays before
    // "banana".
    EXPECT_EQ(SortPadLines({"cherry", "Banana", "apple", "banana"}), (PadLines{"apple", "Banana", "banana", "cherry"}));
    EXPECT_EQ(SortPadLines({}), PadLines{});
}

// Long enough that the sort runs in parts on several threads: lines that differ only in case compare
// equal and must keep their order, also across the parts' borders.
TEST(ScratchPad, LongSortKeepsTheOrderOfLinesThatCompareEqual) {
    // Numbers are zero-padded to five digits, so text order and numeric order agree for the 30,000
    // lines built below.
    const char* spellings[] = {"item %05d", "ITEM %05d", "Item %05d"};
    PadLines pad;
    for (int n = 0; n < 10'000; ++n)
        for (const char* spelling : spellings) {
            char line[32];
            std::snprintf(line, sizeof line, spelling, n);
            pad.emplace_back(line);
        }
    // A fixed seed makes the shuffle, and so the expected order of ties, the same on every run.
    std::shuffle(pad.begin(), pad.end(), std::mt19937(11));
    // Expected: by number, and each number's three spellings in the order the shuffled pad has them.
    std::vector<PadLines> byNumber(10'000);
    // substr(5) skips the word and its space, leaving the padded number. Pushing in pad order
    // records each number's spellings in the order the stable sort must keep.
    for (const std::string& line : pad) byNumber[static_cast<std::size_t>(std::stoi(line.substr(5)))].push_back(line);
    PadLines expected;
    for (const PadLines& spellingsOfOne : byNumber)
        expected.insert(expected.end(), spellingsOfOne.begin(), spellingsOfOne.end());

    EXPECT_EQ(SortPadLines(pad), expected);
}

TEST(ScratchPad, CleanTrimsAndDropsEmptyLines) {
    // A tab counts as a blank, so the "\t" line is dropped like the empty one.
    EXPECT_EQ(CleanPadLines({"  old ", "", "Home", "\t", " About"}), (PadLines{"old", "Home", "About"}));
}

TEST(ScratchPad, ClipboardChangeRule) {
    struct Case {
        const char* fresh;
        const char* last;
        bool changed;
    };
    // Per these cases, a change is reported only when the fresh text's lines are not the leading
    // lines of the last text. The comparison is case-sensitive, and empty fresh text does not
    // count as a change.
    const Case cases[] = {
        {"A", "A", false},
        {"B", "A", true},
        {"B\r\n", "B", false},                // the plain text left behind after a grab
        {"first", "first\r\nsecond", false},  // its lines equal the first lines of the last text
        {"first\nsecond\nthird", "first\nsecond", true},
        {"", "A", false},  // nothing (an image) on the clipboard
        {"x", "", true},
        {"Case", "case", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardTextChanged(c.fresh, c.last), c.changed) << c.fresh << " after " << c.last;
}

}  // namespace
}  // namespace scribwell
