/*
 * Tests the dictionary helpers in a temporary folder tree built fresh for each test and removed
 * afterwards. PlaceDictionaries copies the installation's spelling and thesaurus sources into an
 * application Dictionaries folder under fixed names and leaves files that are already there
 * untouched. SpellingLanguages lists the engine dictionaries found in a folder. Spell options are
 * stored in an INI-style file with defaults, and the personal word list is appended to, read back
 * and turned into .dic and .aff text.
 */
#include "store/dictionaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace scribwell {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes in binary mode so the "\r\n" in the expected texts stays exactly as written.
void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// An installation's three source files and an application folder without a Dictionaries folder yet.
class DictionariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins gtest's random seed and the test name, so each test gets its own
        // tree. remove_all first clears anything left by an earlier run.
        root_ = fs::temp_directory_path() /
                ("scribwell-dictionaries-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "share");
        sources = {root_ / "share" / "en-US.bdic", root_ / "share" / "th.idx", root_ / "share" / "th.dat"};
        WriteAll(sources.spelling, "engine dictionary");
        WriteAll(sources.thesaurusIndex, "thesaurus index");
        WriteAll(sources.thesaurusData, "thesaurus data");
        // Only the folder is set, and it does not exist yet; each target path is derived from it
        // by a member function of DictionaryFiles.
        files.folder = root_ / "scribwell" / "Dictionaries";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    DictionarySources sources;
    DictionaryFiles files;
};

TEST_F(DictionariesTest, FirstStartPlacesEveryFileUnderItsName) {
    ASSERT_TRUE(PlaceDictionaries(sources, files).ok());

    // The placed files get fixed names that differ from the source names.
    EXPECT_EQ(files.MainDictionary().filename(), "American.adm");
    EXPECT_EQ(files.ThesaurusData().filename(), "Roget.adt");
    EXPECT_EQ(ReadAll(files.MainDictionary()), "engine dictionary");
    // MainDictionaryForEngine holds the same text as MainDictionary.
    EXPECT_EQ(ReadAll(files.MainDictionaryForEngine()), "engine dictionary");
    EXPECT_EQ(ReadAll(files.ThesaurusIndex()), "thesaurus index");
    EXPECT_EQ(ReadAll(files.ThesaurusData()), "thesaurus data");
    // The language list comes from the engine dictionary that was placed.
    EXPECT_EQ(SpellingLanguages(files.folder), std::vector<std::string>{"en-US"});
    // Nothing half-written stays behind.
    for (const auto& entry : fs::directory_iterator(files.folder))
        EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
}

TEST_F(DictionariesTest, FilesAlreadyThereAreLeftAsTheyAre) {
    fs::create_directories(files.folder);
    WriteAll(files.MainDictionary(), "the writer's dictionary");
    WriteAll(files.ThesaurusData(), "the writer's thesaurus");
    // The write time is recorded so the test can show the file was not rewritten, not just left
    // with the same text.
    const auto stamp = fs::last_write_time(files.MainDictionary());

    ASSERT_TRUE(PlaceDictionaries(sources, files).ok());

    EXPECT_EQ(ReadAll(files.MainDictionary()), "the writer's dictionary");
    EXPECT_EQ(fs::last_write_time(files.MainDictionary()), stamp);
    EXPECT_EQ(ReadAll(files.ThesaurusData()), "the writer's thesaurus");
    // The engine reads the dictionary that is there, and the missing index is placed.
    EXPECT_EQ(ReadAll(files.MainDictionaryForEngine()), "the writer's dictionary");
    // Files that are missing are still placed, even when others already exist.
    EXPECT_EQ(ReadAll(files.ThesaurusIndex()), "thesaurus index");

    // A second start changes nothing.
    WriteAll(sources.spelling, "a newer package");
    ASSERT_TRUE(PlaceDictionaries(sources, files).ok());
    // The engine copy is not refreshed from a newer source.
    EXPECT_EQ(ReadAll(files.MainDictionaryForEngine()), "the writer's dictionary");
}

TEST_F(DictionariesTest, AMissingSourceIsReportedAndTheRestPlaced) {
    fs::remove(sources.thesaurusData);

    const Status placed = PlaceDictionaries(sources, files);

    ASSERT_FALSE(placed.ok());
    // The message names only the target whose source is missing, and the other files are still
    // placed.
    EXPECT_NE(placed.Message().find("Roget.adt"), std::string::npos) << placed.Message();
    EXPECT_EQ(placed.Message().find("American.adm"), std::string::npos) << placed.Message();
    EXPECT_FALSE(fs::exists(files.ThesaurusData()));
    EXPECT_EQ(ReadAll(files.MainDictionary()), "engine dictionary");
    EXPECT_EQ(ReadAll(files.ThesaurusIndex()), "thesaurus index");
}

TEST_F(DictionariesTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file where the folder's parent should be prevents the folder from being made, and
    // the message names it.
    WriteAll(root_ / "scribwell", "a file where the folder should be");
    const Status placed = PlaceDictionaries(sources, files);
    ASSERT_FALSE(placed.ok());
    EXPECT_NE(placed.Message().find("Dictionaries"), std::string::npos) << placed.Message();
}

TEST_F(DictionariesTest, LanguagesAreTheEngineDictionariesPresent) {
    fs::create_directories(files.folder);
    for (const char* name : {"de-DE.bdic", "en-GB.bdic", "notes.txt", "Roget.adt"}) WriteAll(files.folder / name, "x");
    WriteAll(files.PersonalDictionaryForEngine(), "the writer's own words are no language to choose");
    fs::create_directories(files.folder / "fr-FR.bdic");  // a folder is no dictionary
    // Only regular files ending in .bdic count. notes.txt, Roget.adt, the personal engine
    // dictionary and a folder named like a dictionary are skipped, and a missing folder gives an
    // empty list.
    EXPECT_EQ(SpellingLanguages(files.folder), (std::vector<std::string>{"de-DE", "en-GB"}));
    EXPECT_TRUE(SpellingLanguages(root_ / "nowhere").empty());
}

TEST_F(DictionariesTest, SpellOptionsRoundTripAndDefaults) {
    const fs::path cfg = root_ / "Spell.cfg";
    EXPECT_EQ(LoadSpellOptions(cfg), SpellOptions{});
    EXPECT_TRUE(SpellOptions{}.liveSpelling);
    EXPECT_EQ(SpellOptions{}.language, "en-US");

    // Saving writes CRLF line ends, a trailing blank line, and the boolean as TRUE or FALSE.
    ASSERT_TRUE(SaveSpellOptions(cfg, {false, "en-GB"}));
    EXPECT_EQ(LoadSpellOptions(cfg), (SpellOptions{false, "en-GB"}));
    EXPECT_EQ(ReadAll(cfg), "[Spelling]\r\nLiveSpelling=FALSE\r\nLanguage=en-GB\r\n\r\n");

    // A value not in its form, or an empty language, keeps the default.
    WriteAll(cfg, "[Spelling]\r\nLiveSpelling=maybe\r\nLanguage=\r\n");
    EXPECT_EQ(LoadSpellOptions(cfg), SpellOptions{});
}

TEST_F(DictionariesTest, AddedWordsAreKeptOnceInTheOrderAdded) {
    const fs::path list = root_ / "scribwell" / "PersonalWords.txt";
    fs::create_directories(list.parent_path());
    EXPECT_EQ(ReadPersonalWords(list), std::vector<std::string>{});
    // Includes a non-ASCII UTF-8 word and a second "Scribblix", which is not written again.
    for (const char* word : {"Scribblix",
                             "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA",
                             "Scribblix", "sourdoughy"})
        ASSERT_TRUE(AddPersonalWord(list, word).ok()) << word;
    // One word per line with LF endings, in the order each was first added.
    EXPECT_EQ(ReadAll(list),
              "Scribblix\n\xC5\x81\xC3\xB3"
              "d\xC5\xBA\nsourdoughy\n");
    // A list edited by hand, with CR LF and blank lines, reads the same way.
    WriteAll(list, "Scribblix\r\n\r\nsourdoughy\r\n");
    EXPECT_EQ(ReadPersonalWords(list), (std::vector<std::string>{"Scribblix", "sourdoughy"}));
}

TEST_F(DictionariesTest, OnlySingleWordsCanBeAdded) {
    const fs::path list = root_ / "PersonalWords.txt";
    // Apostrophes and hyphens are allowed. An empty word, spaces, tabs, slashes, newlines and more
    // than 100 bytes are refused with a "not one word" message.
    const struct {
        std::string word;
        bool taken;
    } cases[] = {{"don't", true},
                 {"e-mail", true},
                 {"", false},
                 {"two words", false},
                 {"tab\t", false},
                 {"a/b", false},
                 {"line\n", false},
                 {std::string(101, 'a'), false},
                 {std::string(100, 'a'), true}};
    for (const auto& c : cases) {
        const Status added = AddPersonalWord(list, c.word);
        EXPECT_EQ(added.ok(), c.taken) << "[" << c.word << "] " << added.Message();
        if (!c.taken) {
            EXPECT_NE(added.Message().find("not one word"), std::string::npos) << added.Message();
        }
    }
    // Only the accepted words reach the file, in the order they were given.
    EXPECT_EQ(ReadPersonalWords(list), (std::vector<std::string>{"don't", "e-mail", std::string(100, 'a')}));
}

TEST_F(DictionariesTest, AListThatCannotBeWrittenIsReported) {
    const fs::path list = root_ / "no folder" / "PersonalWords.txt";
    // The parent folder is missing and is not created, so the write fails and the message names
    // the list file.
    const Status added = AddPersonalWord(list, "Scribblix");
    ASSERT_FALSE(added.ok());
    EXPECT_NE(added.Message().find("PersonalWords.txt"), std::string::npos) << added.Message();
}

TEST_F(DictionariesTest, PersonalDictionaryHoldsTheWordsAndTheThemeWordsOnce) {
    const HunspellText text =
        PersonalDictionaryText({"Scribblix", "sourdoughy", "a/b"}, {"levain", "sourdoughy", "rye  levain bread", ""});
    // The .dic text is a word count followed by the personal words, the theme words split on
    // spaces, and Scribwell and Scribwell's, merged, deduplicated and sorted with capitals first.
    // "a/b" and the empty theme entry are dropped, which leaves 7 words.
    EXPECT_EQ(text.dic, "7\nScribblix\nScribwell\nScribwell's\nbread\nlevain\nrye\nsourdoughy\n");
    EXPECT_EQ(text.aff, "SET UTF-8\n");
    // With no words at all it still holds the two the converter needs.
    EXPECT_EQ(PersonalDictionaryText({}, {}).dic, "2\nScribwell\nScribwell's\n");
}

}  // namespace
}  // namespace scribwell
