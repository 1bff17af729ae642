#include "research/spider_mining.h"

#include <gtest/gtest.h>

#include "research/spider_analysis.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

TEST(SpiderMining, SplitAtSpacesKeepsEmptyTokensAndLineBreaks) {
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"", {}},
        {" ", {}},
        {"a", {"a"}},
        {"a b", {"a", "b"}},
        {"a  b", {"a", "", "b"}},
        {"a ", {"a"}},
        {"a  ", {"a"}},  // the rest of one space is dropped
        {"a   ", {"a", ""}},
        {" a", {"", "a"}},
        {"x\r\ny z", {"x\r\ny", "z"}},
    };
    for (const auto& [text, tokens] : cases) {
        EXPECT_EQ(SplitAtSpaces(text), tokens) << '"' << text << '"';
    }
}

TEST(SpiderMining, ClearBlanksSplitsAtLineBreaksAndDropsBlanks) {
    EXPECT_EQ(ClearBlanks({"a\r\nb", "", "\t", "c\td", "x\ry", "z\n", "\xA0"}),
              (Lines{"a", "b", "c\td", "x", "y", "z", "\xA0"}));
}

TEST(SpiderMining, ThemeWordTextBreaksAtPunctuationButNotApostrophes) {
    // ", (" makes three spaces and the one pass over double spaces leaves two.
    EXPECT_EQ(ThemeWordText("well-known, (cheap) \x93quoted\x94 it's a+b"), "well known  cheap  quoted\x94 it's a b");
    EXPECT_EQ(ThemeWordText("a...b"), "a  b");  // three spaces become two: one pass only
    EXPECT_EQ(PhraseText({"one", "two"}), "one \r\ntwo \r\n");
}

TEST(SpiderMining, MetaLineIsTheFirstLineOfTheFirstEntry) {
    EXPECT_EQ(FirstMetaLine({}), "");
    EXPECT_EQ(FirstMetaLine({"", "garden tools"}), "");
    EXPECT_EQ(FirstMetaLine({"garden, rakes\r\nhoes", "x"}), "garden, rakes");
    EXPECT_EQ(FirstMetaLine({std::string(5000, 'k')}), std::string(4096, 'k'));
}

TEST(SpiderMining, MetaKeywordsGivePhrasesByWordCountAndEveryWord) {
    CaselessList two;
    CaselessList three;
    CaselessList four;
    CaselessList words;
    const CaselessList ignore({"k", "ON"});
    const std::string line = "a, b c, d e f, g h i j, k l m n o, B C, on";
    AddMetaPhrases(line, two, three, four);
    AddMetaWords(line, words, ignore);
    EXPECT_EQ(two.Entries(), (Lines{"b c"}));  // "B C" is already there, letter case aside
    EXPECT_EQ(three.Entries(), (Lines{"d e f"}));
    EXPECT_EQ(four.Entries(), (Lines{"g h i j"}));
    EXPECT_EQ(words.Entries(), (Lines{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "l", "m", "n", "o"}));

    CaselessList oneItem;
    CaselessList none;
    AddMetaPhrases("red apples", oneItem, none, none);
    EXPECT_EQ(oneItem.Size(), 0u);  // a single item gives no phrase
    CaselessList appleWords;
    AddMetaWords("red apples", appleWords, CaselessList());
    EXPECT_EQ(appleWords.Entries(), (Lines{"red", "apples"}));
}

TEST(SpiderMining, SortByCountIsStableHighestFirstAndCutsAtCommas) {
    EXPECT_EQ(SortByCount({"3, b", "5, a", "3, c", "12, hello, world", "0, z"}),
              (Lines{"12,  hello", "5,  a", "3,  b", "3,  c", "0,  z"}));
    EXPECT_EQ(KeepLinesOfWords({"12,  hello", "4,  hello world", "2,  a b c"}, 3), (Lines{"4,  hello world"}));
}

PageTexts Pages(std::vector<Lines> pages) {
    PageTexts texts;
    for (auto& page : pages) {
        texts.emplace_back(std::move(page));
    }
    return texts;
}

TEST(SpiderMining, ThemeWordsAreLongEnoughFirstWordsOfEachPage) {
    for (const auto method : {AnalysisMethod::kFast, AnalysisMethod::kDirect}) {
        const CaselessList ignore({"the"});
        CaselessList words({"Zebra"});
        PageTexts pages = Pages({{"The ox and an Emu, Zebra-like; apple?", "emu again"}, {"Apple pie ok"}});
        pages.insert(pages.begin() + 1, std::nullopt);  // a page that failed
        FindThemeWords(pages, 7, ignore, words, method);
        // "apple" and "again" lie beyond the first seven tokens of page one; "ox", "an", "ok" are too short.
        EXPECT_EQ(words.Entries(), (Lines{"and", "Apple", "Emu", "like", "pie", "Zebra"}));
    }
}

TEST(SpiderMining, PhrasesMustOccurTwiceOnOnePage) {
    for (const auto method : {AnalysisMethod::kFast, AnalysisMethod::kDirect}) {
        const CaselessList ignore({"the"});
        CaselessList two;
        const PageTexts pages = Pages({
            {"red apples grow here", "red apples grow", "the garden"},  // twice on this page
            {"green pears"},
            {"green pears and the garden"},  // once on each of two pages
            {"world. peace world peace"},    // punctuation is part of the token
        });
        FindPhrases(2, pages, 1500, ignore, two, method);
        EXPECT_EQ(two.Entries(), (Lines{"red apples", "apples grow"}));

        CaselessList four;
        const PageTexts fourPages = Pages({
            {"one two three four", "one two three four"},        // only at line starts
            {"x one two three four y", "z one two three four"},  // after a space
        });
        FindPhrases(4, fourPages, 1500, ignore, four, method);
        EXPECT_EQ(four.Entries(), (Lines{"one two three four"}));
    }
}

TEST(SpiderMining, PageWordsLimitCandidatesButNotCounts) {
    Lines page;
    for (int i = 0; i < 150; ++i) {
        page.push_back("w" + std::to_string(i));
    }
    const std::string line = [&] {
        std::string joined;
        for (const auto& w : page) {
            joined += w + " ";
        }
        return joined;
    }();
    // Words 120 and 121 appear twice, but only the first 100 words are read.
    const PageTexts pages = Pages({{line + "w120 w121 w5 w6"}});
    for (const auto method : {AnalysisMethod::kFast, AnalysisMethod::kDirect}) {
        CaselessList two;
        FindPhrases(2, pages, 100, CaselessList(), two, method);
        EXPECT_EQ(two.Entries(), (Lines{"w5 w6"}));
    }
    // The counts search everything.
    EXPECT_EQ(CountCandidates(line + "w5 w6", {"w5 w6"}, 1, AnalysisMethod::kFast), (Lines{"2,  w5 w6"}));
}

TEST(SpiderMining, CountsAreSubstringCountsOverAllText) {
    const std::string text = "a car, two cars and a scar\r\nrace car\r\n";
    for (const auto method : {AnalysisMethod::kFast, AnalysisMethod::kDirect}) {
        EXPECT_EQ(CountCandidates(text, {"CAR", "race", "bike", "two"}, 0, method),
                  (Lines{"4,  car", "1,  race", "1,  two", "0,  bike"}));
        EXPECT_EQ(CountCandidates(text, {"CAR", "race"}, 4, method), (Lines{"4,  car"}));
    }
}

// Counted as whole words, a candidate no longer counts inside longer words; marks that are no letters
// or digits still count wherever they stand, and the code page's accented letters are letters.
TEST(SpiderMining, WholeWordCountsLeaveOutOccurrencesInsideWords) {
    struct Case {
        std::string text;
        std::vector<std::string> candidates;
        Lines whole;
        Lines inside;
    };
    const std::vector<Case> cases = {
        {"above the bove, stove\r\nbove.\r\n", {"bove"}, {"2,  bove"}, {"3,  bove"}},
        {"a car, two cars, a scar, car-park, 2car\r\n", {"car"}, {"2,  car"}, {"5,  car"}},
        {"caf\xE9 caf cafe\r\n", {"caf"}, {"1,  caf"}, {"3,  caf"}},
        {"garden tools, garden toolshed, the garden tool\r\n",
         {"garden tool"},
         {"1,  garden tool"},
         {"3,  garden tool"}},
        {"a ?? b ??? c\r\n", {"??"}, {"2,  ??"}, {"2,  ??"}},
        {"carcar car\r\n", {"car"}, {"1,  car"}, {"3,  car"}},
    };
    for (const auto& c : cases) {
        for (const auto method : {AnalysisMethod::kFast, AnalysisMethod::kDirect}) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(CountCandidates(c.text, c.candidates, 0, method, WordMatch::kWholeWords), c.whole);
            EXPECT_EQ(CountCandidates(c.text, c.candidates, 0, method, WordMatch::kInsideWords), c.inside);
        }
    }
}

// A phrase is a candidate only when it stands twice on a page as whole words.
TEST(SpiderMining, WholeWordPhrasesMustRepeatAsWholeWords) {
    const PageTexts pages = {std::vector<std::string>{"red rose and red roses"}};
    for (const auto method : {AnalysisMethod::kFast, AnalysisMethod::kDirect}) {
        CaselessList whole;
        FindPhrases(2, pages, 1500, CaselessList(), whole, method, WordMatch::kWholeWords);
        EXPECT_TRUE(whole.Entries().empty());
        CaselessList inside;
        FindPhrases(2, pages, 1500, CaselessList(), inside, method, WordMatch::kInsideWords);
        EXPECT_EQ(inside.Entries(), (Lines{"red rose"}));
    }
}

}  // namespace
}  // namespace scribwell
