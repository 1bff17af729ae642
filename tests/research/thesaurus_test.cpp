/*
 * Checks the Thesaurus reader on MyThes-layout files built in a temporary folder, on missing
 * files, and on the system English thesaurus when one is installed. Lookup gives one meaning per
 * data line, each with a definition and its synonyms, and Synonyms merges the synonyms of every
 * meaning into one list.
 */
#include "research/thesaurus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace scribwell {
namespace {

namespace fs = std::filesystem;

// Writes a small thesaurus in MyThes's layout: the data file holds "word|meanings" followed by one line per
// meaning; the index file holds the encoding, the number of words and "word|offset" lines in sorted order.
class SmallThesaurus {
public:
    SmallThesaurus(const std::string& encoding, const std::vector<std::pair<std::string, std::string>>& entries) {
        // The random seed and the test's name keep each test's files apart from those of other
        // tests and runs.
        folder_ = fs::temp_directory_path() /
                  ("scribwell-thesaurus-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        std::string data = encoding + "\n";
        std::string index = encoding + "\n" + std::to_string(entries.size()) + "\n";
        for (const auto& [word, meanings] : entries) {
            // The offset is the byte position of the entry in the data file, counted after the
            // encoding line, so with "UTF-8\n" the first entry is at 6.
            index += word + "|" + std::to_string(data.size()) + "\n";
            data += meanings;
        }
        std::ofstream(IndexPath(), std::ios::binary) << index;
        std::ofstream(DataPath(), std::ios::binary) << data;
    }
    ~SmallThesaurus() { fs::remove_all(folder_); }
    std::string IndexPath() const { return (folder_ / "th.idx").string(); }
    std::string DataPath() const { return (folder_ / "th.dat").string(); }

private:
    fs::path folder_;
};

TEST(ThesaurusTest, MeaningsAndSynonymsOfAKnownWord) {
    SmallThesaurus files("UTF-8", {{"fast", "fast|2\n(adj)|quick|speedy|fast\n(verb)|abstain|quick\n"},
                                   {"slow", "slow|1\n(adj)|sluggish\n"}});
    Thesaurus thesaurus(files.IndexPath(), files.DataPath());
    ASSERT_TRUE(thesaurus.IsOpen());

    std::vector<ThesaurusMeaning> meanings = thesaurus.Lookup("fast");
    ASSERT_EQ(meanings.size(), 2u);
    // The definition is the part-of-speech tag followed by the first synonym of that line.
    EXPECT_EQ(meanings[0].definition, "(adj) quick");
    EXPECT_EQ(meanings[0].synonyms, (std::vector<std::string>{"quick", "speedy", "fast"}));
    EXPECT_EQ(meanings[1].definition, "(verb) abstain");
    // The lookup ignores case; "fast" itself and the repeated "quick" are dropped, so the two
    // meanings give three words.
    EXPECT_EQ(thesaurus.Synonyms("Fast"), (std::vector<std::string>{"quick", "speedy", "abstain"}));
    EXPECT_TRUE(thesaurus.Lookup("unknownword").empty());
}

TEST(ThesaurusTest, Utf8ThesaurusSpeaksTheCodePage) {
    SmallThesaurus files("UTF-8", {{"caf\xc3\xa9", "caf\xc3\xa9|1\n(noun)|bistro|coffee\xc3\xa9shop\n"}});
    Thesaurus thesaurus(files.IndexPath(), files.DataPath());
    // The files hold UTF-8, while the caller passes and gets back single-byte text, so the
    // two-byte sequence comes back as one byte.
    EXPECT_EQ(thesaurus.Synonyms("caf\xe9"), (std::vector<std::string>{"bistro", "coffee\xe9shop"}));
}

TEST(ThesaurusTest, MissingFilesLeaveItClosed) {
    Thesaurus thesaurus("/nonexistent/th.idx", "/nonexistent/th.dat");
    EXPECT_FALSE(thesaurus.IsOpen());
    EXPECT_TRUE(thesaurus.Lookup("fast").empty());
}

TEST(ThesaurusTest, DebiansEnglishThesaurusKnowsCommonWords) {
    Thesaurus thesaurus(DefaultThesaurusIndexPath(), DefaultThesaurusDataPath());
    // A machine without the package skips the test instead of failing it.
    if (!thesaurus.IsOpen()) GTEST_SKIP() << "mythes-en-us is not installed";
    std::vector<std::string> synonyms = thesaurus.Synonyms("happy");
    EXPECT_NE(std::find(synonyms.begin(), synonyms.end(), "felicitous"), synonyms.end());
}

}  // namespace
}  // namespace scribwell
