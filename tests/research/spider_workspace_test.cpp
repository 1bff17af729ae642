#include "research/spider_workspace.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "spider_fixture.h"
#include "test_support.h"

namespace scribwell {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The temp folder after a run of five results whose 3- and 4-word options were off: the old 3- and
// 4-word files and the old page files go, the article's temp.html stays.
TEST(PublishSpiderFiles, ReplacesThePreviousRunsFilesButNotTheTransferFile) {
    TempFolder folder;
    const fs::path temp = folder / "temp";
    const fs::path run = SpiderRunFolder(temp);
    ASSERT_EQ(PrepareSpiderRunFolder(run), "");
    for (const char* name : {"uniques.txt", "2word.txt", "3word.txt", "4word.txt", "0.html", "4.html", "temp.html"})
        ASSERT_TRUE(WriteTextFile(temp / name, std::string("old ") + name));
    for (const char* name : {"uniques.txt", "2word.txt", "0.html", "test.txt", "links.txt", "temp.html"})
        ASSERT_TRUE(WriteTextFile(run / name, std::string("new ") + name));

    ASSERT_EQ(PublishSpiderFiles(run, temp, 5), "");
    auto files = test::FilesIn(temp);
    files.erase("spider");
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"uniques.txt", "new uniques.txt"},
                                                         {"2word.txt", "new 2word.txt"},
                                                         {"0.html", "new 0.html"},
                                                         {"test.txt", "new test.txt"},
                                                         {"links.txt", "new links.txt"},
                                                         {"temp.html", "old temp.html"}}));
    // The next run starts from an empty folder of its own.
    ASSERT_EQ(PrepareSpiderRunFolder(run), "");
    EXPECT_TRUE(fs::is_empty(run));
}

TEST(PublishSpiderFiles, ReportsATempFolderThatCannotBeWritten) {
    TempFolder folder;
    const fs::path run = SpiderRunFolder(folder / "temp");
    ASSERT_EQ(PrepareSpiderRunFolder(run), "");
    ASSERT_TRUE(WriteTextFile(run / "uniques.txt", "1,  a\r\n"));
    ASSERT_TRUE(WriteTextFile(folder / "blocked", "a file where the folder should be"));
    EXPECT_NE(PublishSpiderFiles(run, folder / "blocked", 1), "");
}

}  // namespace
}  // namespace scribwell
