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

void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// An installation's three source files and an application folder without a Dictionaries folder yet.
class DictionariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("scribwell-dictionaries-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "share");
        sources = {root_ / "share" / "en-US.bdic", root_ / "share" / "th.idx", root_ / "share" / "th.dat"};
        WriteAll(sources.spelling, "engine dictionary");
        WriteAll(sources.thesaurusIndex, "thesaurus index");
        WriteAll(sources.thesaurusData, "thesaurus data");
        files.folder = root_ / "scribwell" / "Dictionaries";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    DictionarySources sources;
    DictionaryFiles files;
};

TEST_F(DictionariesTest, FirstStartPlacesEveryFileUnderItsName) {
    ASSERT_TRUE(PlaceDictionaries(sources, files).ok());

    EXPECT_EQ(files.MainDictionary().filename(), "American.adm");
    EXPECT_EQ(files.ThesaurusData().filename(), "Roget.adt");
    EXPECT_EQ(ReadAll(files.MainDictionary()), "engine dictionary");
    EXPECT_EQ(ReadAll(files.MainDictionaryForEngine()), "engine dictionary");
    EXPECT_EQ(ReadAll(files.ThesaurusIndex()), "thesaurus index");
    EXPECT_EQ(ReadAll(files.ThesaurusData()), "thesaurus data");
    EXPECT_EQ(SpellingLanguages(files.folder), std::vector<std::string>{"en-US"});
    // Nothing half-written stays behind.
    for (const auto& entry : fs::directory_iterator(files.folder))
        EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
}

TEST_F(DictionariesTest, FilesAlreadyThereAreLeftAsTheyAre) {
    fs::create_directories(files.folder);
    WriteAll(files.MainDictionary(), "the writer's dictionary");
    WriteAll(files.ThesaurusData(), "the writer's thesaurus");
    const auto stamp = fs::last_write_time(files.MainDictionary());

    ASSERT_TRUE(PlaceDictionaries(sources, files).ok());

    EXPECT_EQ(ReadAll(files.MainDictionary()), "the writer's dictionary");
    EXPECT_EQ(fs::last_write_time(files.MainDictionary()), stamp);
    EXPECT_EQ(ReadAll(files.ThesaurusData()), "the writer's thesaurus");
    // The engine reads the dictionary that is there, and the missing index is placed.
    EXPECT_EQ(ReadAll(files.MainDictionaryForEngine()), "the writer's dictionary");
    EXPECT_EQ(ReadAll(files.ThesaurusIndex()), "thesaurus index");

    // A second start changes nothing.
    WriteAll(sources.spelling, "a newer package");
    ASSERT_TRUE(PlaceDictionaries(sources, files).ok());
    EXPECT_EQ(ReadAll(files.MainDictionaryForEngine()), "the writer's dictionary");
}

TEST_F(DictionariesTest, AMissingSourceIsReportedAndTheRestPlaced) {
    fs::remove(sources.thesaurusData);

    const Status placed = PlaceDictionaries(sources, files);

    ASSERT_FALSE(placed.ok());
    EXPECT_NE(placed.Message().find("Roget.adt"), std::string::npos) << placed.Message();
    EXPECT_EQ(placed.Message().find("American.adm"), std::string::npos) << placed.Message();
    EXPECT_FALSE(fs::exists(files.ThesaurusData()));
    EXPECT_EQ(ReadAll(files.MainDictionary()), "engine dictionary");
    EXPECT_EQ(ReadAll(files.ThesaurusIndex()), "thesaurus index");
}

TEST_F(DictionariesTest, AFolderThatCannotBeMadeIsReported) {
    WriteAll(root_ / "scribwell", "a file where the folder should be");
    const Status placed = PlaceDictionaries(sources, files);
    ASSERT_FALSE(placed.ok());
    EXPECT_NE(placed.Message().find("Dictionaries"), std::string::npos) << placed.Message();
}

TEST_F(DictionariesTest, LanguagesAreTheEngineDictionariesPresent) {
    fs::create_directories(files.folder);
    for (const char* name : {"de-DE.bdic", "en-GB.bdic", "notes.txt", "Roget.adt"}) WriteAll(files.folder / name, "x");
    fs::create_directories(files.folder / "fr-FR.bdic");  // a folder is no dictionary
    EXPECT_EQ(SpellingLanguages(files.folder), (std::vector<std::string>{"de-DE", "en-GB"}));
    EXPECT_TRUE(SpellingLanguages(root_ / "nowhere").empty());
}

TEST_F(DictionariesTest, SpellOptionsRoundTripAndDefaults) {
    const fs::path cfg = root_ / "Spell.cfg";
    EXPECT_EQ(LoadSpellOptions(cfg), SpellOptions{});
    EXPECT_TRUE(SpellOptions{}.liveSpelling);
    EXPECT_EQ(SpellOptions{}.language, "en-US");

    ASSERT_TRUE(SaveSpellOptions(cfg, {false, "en-GB"}));
    EXPECT_EQ(LoadSpellOptions(cfg), (SpellOptions{false, "en-GB"}));
    EXPECT_EQ(ReadAll(cfg), "[Spelling]\r\nLiveSpelling=FALSE\r\nLanguage=en-GB\r\n\r\n");

    // A value not in its form, or an empty language, keeps the default.
    WriteAll(cfg, "[Spelling]\r\nLiveSpelling=maybe\r\nLanguage=\r\n");
    EXPECT_EQ(LoadSpellOptions(cfg), SpellOptions{});
}

}  // namespace
}  // namespace scribwell
