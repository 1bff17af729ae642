/*
 * Checks the synonym research code: the search text built from a seed phrase, the words picked out
 * of a result page's bold texts, the selectable lists of the synonyms tab, the cleaning of
 * thesaurus synonyms and the split of saved entries into single words and phrases.
 * FindSynonymWords returns the trimmed seed followed by distinct lower-cased words, or nothing at
 * all when no line gives a word. The tab moves entries from its found list or its thesaurus into
 * its compiled list, and afterwards each list's selected flags match its items in number.
 */
#include "research/synonyms_list.h"

#include <gtest/gtest.h>

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

// The first seven bold texts of a result page are never words of the list.
Lines AfterSevenSkipped(const Lines& tail) {
    Lines lines{"skip1", "skip2", "skip3", "skip4", "skip5", "skip6", "skip7"};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

TEST(SynonymQuery, ATildeBeforeEveryWord) {
    // Runs of spaces and outer spaces are dropped, and each word gets its own encoded tilde in
    // front.
    EXPECT_EQ(SynonymQueryText("red apples"), "%7Ered%7Eapples");
    EXPECT_EQ(SynonymQueryText("  garden   tools "), "%7Egarden%7Etools");
    EXPECT_EQ(SynonymQueryText(""), "");
}

TEST(SynonymWords, DistinctLowerCasedWordsAfterTheSeed) {
    const auto found =
        FindSynonymWords(AfterSevenSkipped({"Garden", "Gardens and", "Tools", "garden"}), "garden tools");
    // "Gardens and" splits into two words, and the second "garden" is dropped as a repeat of the
    // first.
    EXPECT_EQ(found, (Lines{"garden tools", "garden", "gardens", "and", "tools"}));
}

TEST(SynonymWords, TheSeedIsTrimmedButKeepsItsCapitals) {
    EXPECT_EQ(FindSynonymWords(AfterSevenSkipped({"Rake"}), "  Garden Tools "), (Lines{"Garden Tools", "rake"}));
}

TEST(SynonymWords, LineTests) {
    struct Case {
        const char* line;
        bool kept;
    };
    // Each case is a single line after the seven skipped ones; "kept" means a non-empty result,
    // because a line that gives no word also leaves out the seed.
    const Case cases[] = {
        {"[PDF]", false},
        {"[a] [b]", true},
        {"10.5", false},
        {"wait...", false},
        {"a .. b", false},
        {"~garden~tools", false},
        {"x ~garden~tools", false},
        {"~garden~tools~garden~tools", true},
        {"   ", false},
        {"", false},
        {"tools, rakes", true},
        {"~garden", true},
        {"1.0", true},
        {"5.", true},
        {"0.5", false},
    };
    for (const auto& c : cases) {
        const auto found = FindSynonymWords(AfterSevenSkipped({c.line}), "garden tools");
        EXPECT_EQ(!found.empty(), c.kept) << c.line;
    }
}

TEST(SynonymWords, PunctuationStaysOnTheWords) {
    EXPECT_EQ(FindSynonymWords(AfterSevenSkipped({"Tools, rakes!"}), "x"), (Lines{"x", "tools,", "rakes!"}));
}

TEST(SynonymWords, SevenLinesOrFewerFindNothing) {
    EXPECT_TRUE(FindSynonymWords({"a", "b", "c", "d", "e", "f", "g"}, "garden").empty());
    EXPECT_TRUE(FindSynonymWords({}, "garden").empty());
    // Eight lines are the fewest that can give a word: the eighth is the first one read.
    EXPECT_EQ(FindSynonymWords(AfterSevenSkipped({"h"}), "garden"), (Lines{"garden", "h"}));
}

TEST(SynonymWords, AWordWithATabInFrontIsNotListedTwice) {
    // The tabs are trimmed, so "\tgarden\t" repeats "garden", and a lone tab gives nothing.
    EXPECT_EQ(FindSynonymWords(AfterSevenSkipped({"garden", "\tgarden\t", "\t"}), "x"), (Lines{"x", "garden"}));
}

TEST(SynonymsTab, SelectAllTogglesItsCaption) {
    SynonymsTab tab;
    tab.found.Assign({"seed", "a", "b"});
    // The first click selects every item, seed included, and changes the caption; the second click
    // clears them all.
    tab.SelectAllClick();
    EXPECT_EQ(tab.found.selected, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(tab.selectAllCaption, "De-select All");
    tab.SelectAllClick();
    EXPECT_EQ(tab.found.selected, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(tab.selectAllCaption, "Select All");
}

TEST(SynonymsTab, InvertTwiceRestoresTheSelection) {
    SelectableList list;
    list.Assign({"a", "b", "c"});
    list.Select(1);
    // Only item 1 was selected, so the invert selects 0 and 2.
    list.InvertSelection();
    EXPECT_EQ(list.selected, (std::vector<bool>{true, false, true}));
    list.InvertSelection();
    EXPECT_EQ(list.selected, (std::vector<bool>{false, true, false}));
}

TEST(SynonymsTab, AddToCompiledLowerCasesOnceAndEmptiesTheSelection) {
    SynonymsTab tab;
    tab.compiled.Assign({"pear"});
    tab.found.Assign({"Seed", "Apple", "kiwi", "apple", "PEAR"});
    tab.found.Select(1);
    tab.found.Select(3);
    tab.found.Select(4);
    // Apple, apple and PEAR become apple, apple and pear; pear is already compiled and apple is
    // added only once, all three leave the found list, and the flags are cleared.
    tab.AddSelectedToCompiled();
    EXPECT_EQ(tab.compiled.items, (Lines{"pear", "apple"}));
    EXPECT_EQ(tab.compiled.selected.size(), 2U);
    EXPECT_EQ(tab.found.items, (Lines{"Seed", "kiwi"}));
    EXPECT_EQ(tab.found.selected, (std::vector<bool>{false, false}));
}

TEST(SynonymsTab, ThesaurusSynonymsLoseTheirNotesAndAreListedOncePerSeedWord) {
    SynonymsTab tab;
    // Notes in parentheses are cut off, a repeat is dropped whatever its case (the first spelling
    // stays), and so are antonyms and the seed word itself; "zqx" keeps nothing.
    tab.SetThesaurus({{"happy",
                       {"blessed (similar term)", "felicitous (related term)", "felicitous", "Glad",
                        "glad (similar term)", "Happy (generic term)", "unhappy (antonym)", "well-chosen"}},
                      {"walk", {"walking", "base on balls"}},
                      {"zqx", {"(antonym)", " "}}});
    ASSERT_EQ(tab.thesaurus.size(), 2U);  // nothing left of the third seed word
    EXPECT_EQ(tab.thesaurus[0].word, "happy");
    EXPECT_EQ(tab.thesaurus[0].synonyms, (Lines{"blessed", "felicitous", "Glad", "well-chosen"}));
    EXPECT_EQ(tab.thesaurus[1].synonyms, (Lines{"walking", "base on balls"}));
}

TEST(SynonymsTab, TakenThesaurusSynonymsMoveToTheCompiledListFromEverySeedWord) {
    SynonymsTab tab;
    tab.compiled.Assign({"glad"});
    tab.thesaurus = {
        {"happy", {"glad", "Felicitous", "joyful", "content"}}, {"fast", {"quick"}}, {"merry", {"content"}}};
    // The taken words are lower-cased; glad is already compiled, and the rest are added in order.
    // "content" leaves both happy and merry, and a seed word left with no synonyms is removed.
    tab.TakeThesaurusSynonyms({"Felicitous", "content", "quick", "glad"});
    EXPECT_EQ(tab.compiled.items, (Lines{"glad", "felicitous", "content", "quick"}));
    EXPECT_EQ(tab.compiled.selected.size(), 4U);
    // Only "happy" keeps a synonym: the others had none left.
    ASSERT_EQ(tab.thesaurus.size(), 1U);
    EXPECT_EQ(tab.thesaurus[0].word, "happy");
    EXPECT_EQ(tab.thesaurus[0].synonyms, Lines{"joyful"});
}

TEST(SynonymsTab, DeleteSelected) {
    SelectableList list;
    list.Assign({"a", "b", "c", "d"});
    list.Select(0);
    list.Select(2);
    list.Select(3);
    // Rows 0, 2 and 3 go, and the flag list shrinks with the items.
    list.DeleteSelected();
    EXPECT_EQ(list.items, (Lines{"b"}));
    EXPECT_EQ(list.selected, (std::vector<bool>{false}));
}

TEST(SynonymsTab, SaveToKeywordListsSplitsWordsAndPhrases) {
    Lines words{"Pear"};
    Lines phrases{"green apple"};
    // Entries are trimmed and blanks skipped; a repeat of an entry already in either list,
    // whatever its case, is not added. " green pear " goes to the phrases and "GREEN PEAR" then
    // repeats it.
    SaveToKeywordLists({"pear", " green pear ", "  ", "kiwi", "Green Apple", "GREEN PEAR"}, words, phrases);
    EXPECT_EQ(words, (Lines{"Pear", "kiwi"}));
    EXPECT_EQ(phrases, (Lines{"green apple", "green pear"}));
}

}  // namespace
}  // namespace scribwell
