/*
 * Tests the URL-batch helpers. They remove blank lines from a list or from every batch, clear one
 * batch or all, and name and check the report file from the title. They also save the batches into
 * a folder named after the title and load them back. SampleBatches fills every one of the
 * kBatchCount batches with values keyed by the batch index, so a file's contents show which batch
 * it came from. The save and load tests run in a fresh temporary folder. They check the files on
 * disk, the title recovered from the folder path, and what is kept when a file is missing.
 */
#include "competitors/url_batches.h"

#include <gtest/gtest.h>

#include "../research/test_support.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

UrlBatches SampleBatches() {
    UrlBatches batches;
    batches.title = "diabetes";
    for (std::size_t k = 0; k < kBatchCount; ++k) {
        // Batch k gets positions k*100+1 and k*100+2 and URLs ending in k; batch 2, for instance,
        // holds 201 and 202.
        batches.batches[k].positions = {std::to_string(k * 100 + 1), std::to_string(k * 100 + 2)};
        batches.batches[k].urls = {"http://a.test/" + std::to_string(k), "http://b.test/" + std::to_string(k)};
    }
    return batches;
}

TEST(UrlBatches, BlankLinesGoAndOtherLinesStayAsTyped) {
    Lines lines{"1", "", "   ", "\t", " 5 ", "\r", "7"};
    // Lines of only spaces, a tab or a lone CR are removed; ' 5 ' stays untrimmed.
    RemoveBlankLines(lines);
    EXPECT_EQ(lines, (Lines{"1", " 5 ", "7"}));

    UrlBatches batches;
    batches.batches[2] = {{"", "301", " "}, {"http://x.test", "", "http://y.test"}};
    // Positions and URLs are filtered separately, so they need not stay paired: here one position
    // is left with two URLs.
    RemoveBlankLines(batches);
    EXPECT_EQ(batches.batches[2].positions, (Lines{"301"}));
    EXPECT_EQ(batches.batches[2].urls, (Lines{"http://x.test", "http://y.test"}));
}

TEST(UrlBatches, ClearOneBatchOrAll) {
    auto batches = SampleBatches();
    ClearBatch(batches, 3);
    EXPECT_TRUE(batches.batches[3].positions.empty());
    EXPECT_TRUE(batches.batches[3].urls.empty());
    EXPECT_EQ(batches.batches[4].urls.size(), 2U);
    EXPECT_EQ(batches.title, "diabetes");
    // ClearAll also empties the title, which ClearBatch left alone.
    ClearAll(batches);
    for (const auto& batch : batches.batches) {
        EXPECT_TRUE(batch.positions.empty() && batch.urls.empty());
    }
    EXPECT_EQ(batches.title, "");
}

TEST(UrlBatches, ReportFileIsNamedByTheTitle) {
    EXPECT_EQ(ReportFileName("diabetes"), "diabetes-theme-report.html");
    EXPECT_EQ(ReportFileName(""), "-theme-report.html");
}

TEST(UrlBatches, TitlesThatCannotNameAFileAreRefused) {
    // Separators, the characters ? : " < > | *, a tab, and the names '.' and '..' are refused.
    for (const std::string bad : {"a/b", "a\\b", "what?", "x:y", "\"q\"", "<a>", "a|b", "a*", ".", "..", "a\tb"}) {
        EXPECT_EQ(CheckTitle(bad).Code(), StatusCode::kRefused) << bad;
    }
    // An empty title, spaces, a byte outside ASCII and an inner dot all pass.
    for (const std::string good : {"", "diabetes", "type 2 diabetes", "caf\xE9", "a.b"}) {
        EXPECT_TRUE(CheckTitle(good).ok()) << good;
    }
}

// A title longer than a file name can be is refused before any download, saying by how much.
TEST(UrlBatches, ATitleTooLongForTheFileNameIsRefused) {
    // The suffix is 18 characters, so the longest title is 237; adding 'bc' makes 239, two over.
    const std::string longest(255 - std::string("-theme-report.html").size(), 'a');
    EXPECT_TRUE(CheckTitle(longest).ok());
    EXPECT_EQ(CheckTitle(longest + "bc"),
              Status::Fail(StatusCode::kRefused,
                           "The title is too long to name the report file: shorten it by 2 characters"));
    // Outside ASCII a character takes two bytes on disk.
    EXPECT_FALSE(CheckTitle(std::string(longest.size() / 2 + 1, '\xE9')).ok());
}

TEST(UrlBatches, SaveWritesTwelveFilesThatLoadReadsBack) {
    test::TempFolder temp;
    const auto batches = SampleBatches();
    ASSERT_TRUE(SaveBatches(temp.Path(), batches).ok());

    const auto folder = temp.Path() / "diabetes";
    // File names count batches from 1: batch index 2 is saved as mpos3.txt and index 5 as
    // mURLs6.txt, with lines ended by CRLF.
    EXPECT_EQ(ReadFileBytes(folder / "mpos3.txt"), "201\r\n202\r\n");
    EXPECT_EQ(ReadFileBytes(folder / "mURLs6.txt"), "http://a.test/5\r\nhttp://b.test/5\r\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
    }
    // Nothing but the batch files is written into the folder.
    EXPECT_EQ(files, 12U);

    UrlBatches loaded;
    // The title is taken from the folder's path relative to the save folder passed second.
    ASSERT_TRUE(LoadBatches(folder, temp.Path(), loaded).ok());
    EXPECT_EQ(loaded.title, "diabetes");
    for (std::size_t k = 0; k < kBatchCount; ++k) {
        EXPECT_EQ(loaded.batches[k].positions, batches.batches[k].positions);
        EXPECT_EQ(loaded.batches[k].urls, batches.batches[k].urls);
    }
}

TEST(UrlBatches, LoadedTitleDropsTheSaveFolderAndEverySeparator) {
    test::TempFolder temp;
    const auto deeper = temp.Path() / "reports" / "diabetes";
    std::filesystem::create_directory(temp.Path() / "reports");
    // Only the title folder is created here, so the reports folder must exist beforehand.
    ASSERT_TRUE(SaveBatches(temp.Path() / "reports", UrlBatches{"diabetes", {}}).ok());

    UrlBatches loaded;
    ASSERT_TRUE(LoadBatches(deeper, temp.Path() / "reports", loaded).ok());
    EXPECT_EQ(loaded.title, "diabetes");
    // A folder outside the save folder keeps its whole text, less the separators.
    ASSERT_TRUE(LoadBatches(deeper, "/elsewhere", loaded).ok());
    std::string expected = deeper.string();
    std::erase(expected, '/');
    EXPECT_EQ(loaded.title, expected);
}

TEST(UrlBatches, ATitleOutsideAsciiNamesTheFolderAsTyped) {
    test::TempFolder temp;
    ASSERT_TRUE(SaveBatches(temp.Path(), UrlBatches{"caf\xE9 cr\xE8me", {}}).ok());
    // The folder on disk carries the two-byte form of the title's characters.
    const auto folder = temp.Path() / std::filesystem::u8path("caf\xC3\xA9 cr\xC3\xA8me");
    EXPECT_TRUE(std::filesystem::exists(folder / "mpos1.txt"));

    UrlBatches loaded;
    ASSERT_TRUE(LoadBatches(folder, temp.Path(), loaded).ok());
    // Loading turns the folder name back into the title as typed.
    EXPECT_EQ(loaded.title, "caf\xE9 cr\xE8me");
    EXPECT_EQ(ReportFilePath("/t", "caf\xE9"),
              std::filesystem::path("/t") / std::filesystem::u8path("caf\xC3\xA9-theme-report.html"));
}

TEST(UrlBatches, SaveIntoAnExistingFolderReplacesTheFiles) {
    test::TempFolder temp;
    auto batches = SampleBatches();
    ASSERT_TRUE(SaveBatches(temp.Path(), batches).ok());
    batches.batches[0].urls = {"http://c.test/"};
    ASSERT_TRUE(SaveBatches(temp.Path(), batches).ok());
    // The second save overwrites the first batch's URL file with its one line.
    EXPECT_EQ(ReadFileBytes(temp.Path() / "diabetes" / "mURLs1.txt"), "http://c.test/\r\n");
}

TEST(UrlBatches, SaveCreatesOnlyOneFolderLevel) {
    test::TempFolder temp;
    EXPECT_EQ(SaveBatches(temp.Path() / "missing", SampleBatches()),
              Status::Fail(StatusCode::kIo, "Cannot create folder " + (temp.Path() / "missing" / "diabetes").string()));
    // A failed save creates no folder level at all.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "missing"));
}

TEST(UrlBatches, SaveRefusesNoSaveFolderOrABadTitle) {
    // An empty save folder is refused before anything else.
    EXPECT_EQ(SaveBatches("", SampleBatches()), Status::Fail(StatusCode::kRefused, "You must select a save folder"));
    test::TempFolder temp;
    auto batches = SampleBatches();
    batches.title = "../escape";
    EXPECT_EQ(SaveBatches(temp.Path(), batches).Code(), StatusCode::kRefused);
    // The refused title leaves nothing beside the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "escape"));
}

TEST(UrlBatches, LoadStopsAtTheFirstMissingFileKeepingWhatItRead) {
    test::TempFolder temp;
    ASSERT_TRUE(SaveBatches(temp.Path(), SampleBatches()).ok());
    const auto folder = temp.Path() / "diabetes";
    // Removes the URL file of batch index 1.
    std::filesystem::remove(folder / "mURLs2.txt");

    UrlBatches loaded;
    loaded.title = "before";
    loaded.batches[1].positions = {"old"};
    loaded.batches[1].urls = {"old"};
    loaded.batches[2].urls = {"old"};
    EXPECT_EQ(LoadBatches(folder, temp.Path(), loaded),
              Status::Fail(StatusCode::kNotFound, "Cannot open file " + (folder / "mURLs2.txt").string()));
    EXPECT_EQ(loaded.batches[0].urls, (Lines{"http://a.test/0", "http://b.test/0"}));
    EXPECT_EQ(loaded.batches[1].positions, (Lines{"101", "102"}));
    EXPECT_EQ(loaded.batches[1].urls, (Lines{"old"}));
    // Batches from the missing file onward keep their earlier contents, and the title is left as
    // it was.
    EXPECT_EQ(loaded.batches[2].urls, (Lines{"old"}));
    EXPECT_EQ(loaded.title, "before");
}

}  // namespace
}  // namespace scribwell
