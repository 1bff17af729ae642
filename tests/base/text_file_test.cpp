/*
 * Checks line splitting and joining and the file functions built on them. Reading turns a UTF-8
 * file with a byte-order mark into single-byte text without the mark, passes the other tested
 * files through byte for byte, and refuses what is not a regular file or exceeds
 * kMaxInputFileBytes. Writing hands its callback a path other than the target, so a failed write
 * leaves the old file whole; the tests check that links, pipes, devices and permissions at the
 * target survive and that no ".tmp" file remains. Each test gets its own folder, created in SetUp
 * and removed in TearDown.
 */
#include "base/text_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace scribwell {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name in the folder name keep tests in a run from sharing a
        // folder.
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
    // A line ends at CRLF, a lone CR or a lone LF, so "\n\r" is two breaks; a final break adds no
    // empty item, so "" gives nothing and "\r\n" gives one empty line.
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
    // Every item, the last included, gets a CRLF, so an empty list joins to "" while one empty
    // item gives a lone CRLF.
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
    // The BOM file comes back as single-byte text split on bare LF; the two files without a mark
    // come back byte for byte.
    EXPECT_EQ(ReadLines(dir_ / "utf8.txt"), (std::vector<std::string>{"caf\xE9", "na\xEFve"}));
    EXPECT_EQ(ReadTextFile(dir_ / "cp1252.txt"), "caf\xE9\r\n");
    EXPECT_EQ(ReadTextFile(dir_ / "ascii.txt"), "plain\r\n");
}

TEST_F(TextFileTest, ReportsFilesThatCannotBeReadOrWritten) {
    const auto missing = dir_ / "missing.txt";
    // A missing file is kNotFound with the path in the message; a folder opens but cannot be read,
    // which ReadTextFile reports as kIo; a missing parent folder makes writing fail with kIo
    // rather than being created.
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
    // The file is only one byte over the limit; shrinking it to 3 bytes shows the zero-filled tail
    // is read back.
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
    // The shorter second write must leave no tail of the first.
    ASSERT_TRUE(WriteTextFile(dir_ / "f.txt", "a much longer first version\r\n"));
    ASSERT_TRUE(WriteTextFile(dir_ / "f.txt", "short\r\n"));
    EXPECT_EQ(ReadFileBytes(dir_ / "f.txt"), "short\r\n");
}

// What is at an output path before it is written, and what must be there after.
struct OutputCase {
    const char* name;
    // Makes what is at the path in the folder; gives the path.
    std::function<std::filesystem::path(const std::filesystem::path& dir)> make;
    std::filesystem::file_type typeAfter;  // of the path itself (not followed)
};

// A null device: /dev/null itself unless the test runs as root, where a mistaken rename would replace the
// system's own, so root gets a copy of it in the test folder.
std::filesystem::path NullDevice(const std::filesystem::path& dir) {
    if (geteuid() != 0) return "/dev/null";
    const auto node = dir / "null";
    EXPECT_EQ(mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    return node;
}

std::vector<OutputCase> OutputCases() {
    using std::filesystem::file_type;
    // The old text is longer than the new bytes, so a write that kept a tail would show it.
    const auto ordinary = [](const std::filesystem::path& dir) {
        std::ofstream(dir / "out.txt", std::ios::binary) << "old text that is longer\r\n";
        return dir / "out.txt";
    };
    return {
        {"missing", [](const std::filesystem::path& dir) { return dir / "out.txt"; }, file_type::regular},
        {"ordinary file", ordinary, file_type::regular},
        {"link to a file",
         [ordinary](const std::filesystem::path& dir) {
             std::filesystem::create_directory(dir / "sub");
             ordinary(dir / "sub");
             std::filesystem::create_symlink("sub/out.txt", dir / "link.txt");
             return dir / "link.txt";
         },
         file_type::symlink},
        {"dangling link",
         [](const std::filesystem::path& dir) {
             // The link's target does not exist yet; the write must create it and keep the link.
             std::filesystem::create_symlink(dir / "target.txt", dir / "link.txt");
             return dir / "link.txt";
         },
         file_type::symlink},
        {"pipe with a reader",
         [](const std::filesystem::path& dir) {
             EXPECT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
             return dir / "pipe";
         },
         file_type::fifo},
        {"device", NullDevice, file_type::character},
    };
}

// A reader at a named pipe, open before the output is written: what was written waits in the pipe.
class PipeReader {
public:
    // O_NONBLOCK lets the read end open with no writer and lets Received stop once the pipe is
    // empty instead of waiting.
    explicit PipeReader(const std::filesystem::path& fifo) : fd_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {}
    ~PipeReader() { close(fd_); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    std::string Received() const {
        std::string received;
        char block[256];
        for (ssize_t n; (n = read(fd_, block, sizeof block)) > 0;) received.append(block, static_cast<std::size_t>(n));
        return received;
    }

private:
    int fd_;
};

TEST_F(TextFileTest, OutputKeepsWhatIsAtThePathAndReachesWhatItLeadsTo) {
    using std::filesystem::file_type;
    const std::string bytes = "new\r\n";
    for (const OutputCase& c : OutputCases()) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const std::filesystem::path path = c.make(dir_);
        std::optional<PipeReader> reader;
        // The read end is opened before the write so the pipe has a reader and the written bytes
        // wait in it to be collected.
        if (c.typeAfter == file_type::fifo) reader.emplace(path);
        const Status written = WriteTextFile(path, bytes);
        EXPECT_TRUE(written.ok()) << written.Message();
        if (reader) {
            EXPECT_EQ(reader->Received(), bytes);
        } else if (c.typeAfter != file_type::character) {
            EXPECT_EQ(ReadFileBytes(path).value_or("unreadable"), bytes);  // through the link where there is one
        }
        // symlink_status does not follow links, so this checks the path kept its own kind instead
        // of becoming a regular file.
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), c.typeAfter);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
        }
    }
}

TEST_F(TextFileTest, OutputRefusesWhatIsNoFileAndKeepsTheOldFileOnFailure) {
    // A folder or a self-referring link at the path must make the write fail, and the folder must
    // survive.
    std::filesystem::create_directory(dir_ / "folder");
    EXPECT_FALSE(WriteTextFile(dir_ / "folder", "x").ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder"));
    std::filesystem::create_symlink("loop", dir_ / "loop");
    EXPECT_FALSE(WriteTextFile(dir_ / "loop", "x").ok());

    std::ofstream(dir_ / "kept.txt", std::ios::binary) << "kept";
    // The callback writes partial output and then fails; its failure is returned, the old file
    // must still read "kept", and no ".tmp" may remain.
    const Status failed = WriteOutputFile(dir_ / "kept.txt", [](const std::filesystem::path& writePath) {
        std::ofstream(writePath, std::ios::binary) << "half";
        return Status::Fail("stopped");
    });
    EXPECT_EQ(failed.Message(), "stopped");
    EXPECT_EQ(ReadFileBytes(dir_ / "kept.txt").value_or(""), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "kept.txt.tmp"));
}

TEST_F(TextFileTest, AReplacedFileKeepsItsPermissions) {
    std::ofstream(dir_ / "private.txt", std::ios::binary) << "old";
    // Owner-only permissions must survive the replacement instead of being reset to defaults.
    std::filesystem::permissions(dir_ / "private.txt",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(WriteTextFile(dir_ / "private.txt", "new").ok());
    EXPECT_EQ(std::filesystem::status(dir_ / "private.txt").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace scribwell
