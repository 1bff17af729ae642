#include "base/text_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace scribwell {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("scribwell-textfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void WriteRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::filesystem::path dir_;
};

TEST(SplitLines, BreaksAtCrLfCrOrLfWithoutAFinalEmptyItem) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r", {"a", ""}},
        {"a\r\n\r\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
    }
}

TEST(JoinLines, EndsEveryItemWithCrLf) {
    EXPECT_EQ(JoinLines({}), "");
    EXPECT_EQ(JoinLines({"alpha", "beta"}), "alpha\r\nbeta\r\n");
    EXPECT_EQ(JoinLines({""}), "\r\n");
}

TEST_F(TextFileTest, WritesAndReadsListsAsStored) {
    const std::vector<std::string> items{"caf\xE9", "", "two words"};
    ASSERT_TRUE(WriteLines(dir_ / "list.txt", items));
    EXPECT_EQ(ReadFileBytes(dir_ / "list.txt"), "caf\xE9\r\n\r\ntwo words\r\n");
    EXPECT_EQ(ReadLines(dir_ / "list.txt"), items);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "list.txt.tmp"));
}

TEST_F(TextFileTest, ReadsUtf8FilesWithNonAsciiAsUtf8) {
    WriteRaw("utf8.txt",
             "\xEF\xBB\xBF"
             "caf\xC3\xA9\nna\xC3\xAFve\n");
    WriteRaw("cp1252.txt", "caf\xE9\r\n");
    WriteRaw("ascii.txt", "plain\r\n");
    EXPECT_EQ(ReadLines(dir_ / "utf8.txt"), (std::vector<std::string>{"caf\xE9", "na\xEFve"}));
    EXPECT_EQ(ReadTextFile(dir_ / "cp1252.txt"), "caf\xE9\r\n");
    EXPECT_EQ(ReadTextFile(dir_ / "ascii.txt"), "plain\r\n");
}

TEST_F(TextFileTest, ReportsFilesThatCannotBeReadOrWritten) {
    const auto missing = dir_ / "missing.txt";
    EXPECT_EQ(ReadTextFile(missing).status(),
              Status::Fail(StatusCode::kNotFound, "Cannot open file " + missing.string()));
    EXPECT_EQ(ReadLines(missing).status().Code(), StatusCode::kNotFound);
    EXPECT_FALSE(ReadFileBytes(dir_).ok());  // a folder opens but cannot be read
    EXPECT_EQ(ReadTextFile(dir_).status().Code(), StatusCode::kIo);
    const auto nowhere = dir_ / "no-such-folder" / "x.txt";
    EXPECT_EQ(WriteTextFile(nowhere, "x"), Status::Fail(StatusCode::kIo, "Cannot write file " + nowhere.string()));
}

TEST_F(TextFileTest, RefusesDevicesAndFilesOverTheLimit) {
    // /dev/zero never ends: reading it whole would exhaust memory.
    EXPECT_EQ(ReadFileBytes("/dev/zero").status().Message(), "Cannot read /dev/zero: it is not a regular file");
    EXPECT_FALSE(ReadLines("/dev/zero").ok());
    EXPECT_EQ(CheckInputFile("/dev/zero").Message(), "Cannot read /dev/zero: it is not a regular file");
    const auto big = dir_ / "big.txt";
    WriteRaw("big.txt", "x");
    std::filesystem::resize_file(big, kMaxInputFileBytes + 1);  // sparse: costs no disk
    EXPECT_FALSE(ReadFileBytes(big).ok());
    EXPECT_EQ(CheckInputFile(big).Message(), "Cannot read " + big.string() + ": it is larger than 64 MB");
    std::filesystem::resize_file(big, 3);
    EXPECT_TRUE(CheckInputFile(big).ok());
    EXPECT_EQ(ReadFileBytes(big), std::string("x\0\0", 3));
}

TEST_F(TextFileTest, ReplacesAnExistingFileWhole) {
    ASSERT_TRUE(WriteTextFile(dir_ / "f.txt", "a much longer first version\r\n"));
    ASSERT_TRUE(WriteTextFile(dir_ / "f.txt", "short\r\n"));
    EXPECT_EQ(ReadFileBytes(dir_ / "f.txt"), "short\r\n");
}

}  // namespace
}  // namespace scribwell
