// Theme-list rules: adding, the list editor's pages and Update routing, Generate theme words.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "analysis/theme_lists.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

TEST(AddThemeItem, TrimsAndSkipsItemsPresentInAnyLetterCase) {
    Lines list{"Apple"};
    EXPECT_FALSE(AddThemeItem(list, "  apple\t"));
    EXPECT_TRUE(AddThemeItem(list, " Red Apple "));
    EXPECT_FALSE(AddThemeItem(list, "RED APPLE"));
    // Windows-1252 capitals fold too: É (0xC9) and é (0xE9), Š (0x8A) and š (0x9A).
    EXPECT_TRUE(AddThemeItem(list, "caf\xE9"));
    EXPECT_FALSE(AddThemeItem(list, "CAF\xC9"));
    EXPECT_TRUE(AddThemeItem(list, "\x9Akoda"));
    EXPECT_FALSE(AddThemeItem(list, "\x8Akoda"));
    EXPECT_EQ(list, (Lines{"Apple", "Red Apple", "caf\xE9", "\x9Akoda"}));
    // × (0xD7) and ÷ (0xF7) are not a letter pair.
    EXPECT_FALSE(SameTextIgnoringCase("\xD7", "\xF7"));
}

TEST(ListEditor, CaptionsByMode) {
    EXPECT_EQ(CaptionsFor(ListEditMode::Words).window, "Add/Edit Keywords");
    EXPECT_EQ(CaptionsFor(ListEditMode::Words).linesPage, "Keywords One Per Line");
    EXPECT_EQ(CaptionsFor(ListEditMode::Words).commaPage, "Comma Separated Keywords");
    EXPECT_EQ(CaptionsFor(ListEditMode::Phrases).window, "Add/Edit Phrases");
    EXPECT_EQ(CaptionsFor(ListEditMode::Phrases).linesPage, "Phrases One Per Line");
    EXPECT_EQ(CaptionsFor(ListEditMode::Phrases).commaPage, "Comma Separated Phrases");
}

TEST(ListEditor, PageConversions) {
    struct Case {
        Lines lines;
        const char* comma;
        Lines back;
    };
    for (const auto& c : {Case{{"apple", "", "pie"}, "apple, pie", {"apple", "pie"}},
                          Case{{"", "apple", " pie "}, ", apple,  pie ", {"apple", "pie"}},
                          Case{{"red apple", "  "}, "red apple", {"red apple"}}, Case{{}, "", {}}}) {
        EXPECT_EQ(LinesToCommaText(c.lines), c.comma);
        EXPECT_EQ(CommaTextToLines(c.comma), c.back);
    }
    EXPECT_EQ(CommaTextToLines(" apple ,, pie,  "), (Lines{"apple", "pie"}));
    // Two words on separate lines with no comma between stay one line each.
    EXPECT_EQ(CommaTextToLines("apple\r\npie, tart"), (Lines{"apple", "pie", "tart"}));
    // Opening the editor joins every item, blank ones included.
    EXPECT_EQ(OpeningCommaText({"apple", "", "pie"}), "apple, , pie");
    EXPECT_EQ(OpeningCommaText({}), "");
}

TEST(ListEditor, SortIgnoresLetterCaseAndKeepsTies) {
    EXPECT_EQ(SortAlphabetically({"pie", "Banana", "apple", "banana", "Cherry"}),
              (Lines{"apple", "Banana", "banana", "Cherry", "pie"}));
}

TEST(UpdateKeywordList, WordsModeRoutesPhrasesAndDropsDuplicates) {
    ThemeLists lists{{"old"}, {"red apple", "keep me"}};
    UpdateKeywordList(ListEditMode::Words, {"apple", "Apple", "red apple", "", "  ", "pie"}, lists);
    EXPECT_EQ(lists.words, (Lines{"apple", "pie"}));
    EXPECT_EQ(lists.phrases, (Lines{"red apple", "keep me"}));
    UpdateKeywordList(ListEditMode::Words, {" green  tea "}, lists);
    EXPECT_EQ(lists.words, Lines{});
    EXPECT_EQ(lists.phrases, (Lines{"red apple", "keep me", "green  tea"}));
}

TEST(UpdateKeywordList, PhrasesModeSendsOneWordLinesToTheThemeWords) {
    ThemeLists lists{{"pie"}, {"old phrase"}};
    UpdateKeywordList(ListEditMode::Phrases, {"tomato", "green tea", "PIE", " Green Tea"}, lists);
    EXPECT_EQ(lists.words, (Lines{"pie", "tomato"}));
    EXPECT_EQ(lists.phrases, (Lines{"green tea"}));
}

TEST(GenerateThemeWords, AddsNewWordsOfThePhrasesNotIgnored) {
    ThemeLists lists{{}, {"red apple", "apple pie"}};
    GenerateThemeWords(lists, {"PIE"});
    EXPECT_EQ(lists.words, (Lines{"red", "apple"}));
    ThemeLists more{{"Red"}, {"red  wine", "white wine"}};
    GenerateThemeWords(more, {});
    EXPECT_EQ(more.words, (Lines{"Red", "wine", "white"}));
    // A "word" of control characters trims to nothing and is not added.
    ThemeLists tabs{{}, {"a \t b"}};
    GenerateThemeWords(tabs, {});
    EXPECT_EQ(tabs.words, (Lines{"a", "b"}));
}

TEST(GenerateThemeWords, ReadsTheIgnoreListFileFirst) {
    const auto folder = std::filesystem::temp_directory_path() / ("scribwell-ignore-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "ignorelist.txt";
    ThemeLists lists{{"tart"}, {"red apple pie"}};
    // Missing: an error, and nothing added.
    const Status missing = GenerateThemeWordsFromIgnoreFile(lists, file);
    ASSERT_EQ(missing.Code(), StatusCode::kIo);
    EXPECT_NE(missing.Message().find("ignorelist.txt"), std::string::npos);
    EXPECT_EQ(lists.words, Lines{"tart"});
    // Present (written by an editor in UTF-8, CR LF): its entries are skipped.
    ASSERT_TRUE(WriteTextFile(file, "Red\r\npie\r\n"));
    EXPECT_TRUE(GenerateThemeWordsFromIgnoreFile(lists, file).ok());
    EXPECT_EQ(lists.words, (Lines{"tart", "apple"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace scribwell
