// scribwell-cli's -o FILE against what may be at FILE: the output reaches what the writer named, and a
// device, a pipe or a link stays what it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "../support/run_program.h"
#include "../support/temp_folder.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

namespace fs = std::filesystem;

// Describes one kind of thing found at the -o path. make builds it inside the case's own fresh
// folder and returns the path handed to -o; typeAfter is compared with symlink_status after the
// run, so a link or pipe that was replaced by a regular file fails the case.
struct OutputCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // makes what is at the output path; gives the path
    fs::file_type typeAfter;                            // of the path itself, not followed
};

// /dev/null, except for root: a mistaken rename would replace the system's own, so root gets a copy.
fs::path NullDevice(const fs::path& dir) {
    // Making a character device with mknod needs root, so other users are tested against the
    // system's own null device.
    if (geteuid() != 0) return "/dev/null";
    EXPECT_EQ(mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    return dir / "null";
}

fs::path OrdinaryFile(const fs::path& dir) {
    // Old content is already at the path, so the whole-content comparison after the run sees any
    // of it that was left behind.
    std::ofstream(dir / "out.txt", std::ios::binary) << "an older and longer output\r\n";
    return dir / "out.txt";
}

std::vector<OutputCase> Cases() {
    return {
        {"missing", [](const fs::path& dir) { return dir / "out.txt"; }, fs::file_type::regular},
        {"ordinary file", OrdinaryFile, fs::file_type::regular},
        {"link to a file",
         [](const fs::path& dir) {
             fs::create_directory(dir / "real");
             OrdinaryFile(dir / "real");
             // The link's target is relative and resolves against the link's own folder, so the
             // bytes must land in real/out.txt; reading the link afterwards follows it there.
             fs::create_symlink("real/out.txt", dir / "link.txt");
             return dir / "link.txt";
         },
         fs::file_type::symlink},
        {"dangling link",
         [](const fs::path& dir) {
             // Nothing exists at made.txt, so the run must create it through the link and leave
             // the link itself in place.
             fs::create_symlink("made.txt", dir / "link.txt");
             return dir / "link.txt";
         },
         fs::file_type::symlink},
        {"pipe with a reader",
         [](const fs::path& dir) {
             EXPECT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
             return dir / "pipe";
         },
         fs::file_type::fifo},
        {"device", NullDevice, fs::file_type::character},
    };
}

// Everything waiting in a pipe whose reader was opened before the writer.
std::string Drain(int fd) {
    // The test reads nothing while the program runs, so the whole output must fit in the pipe's
    // buffer. Once the program has exited no writer holds the pipe, so read gives 0 at the end of
    // the data and the loop stops.
    std::string received;
    char block[256];
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;) received.append(block, static_cast<std::size_t>(n));
    return received;
}

TEST(CliOutput, WritesToWhatTheNamedPathIsOrLeadsTo) {
    test::TempFolder io;
    std::ofstream(io / "page.html", std::ios::binary) << "<html><body><p>Hello there</p></body></html>";
    // The same command without -o: its standard output is the bytes every -o target must receive.
    const test::ProgramResult expected =
        test::RunProgram(SCRIBWELL_CLI, {"page-text", (io / "page.html").string()}, io.Path());
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_FALSE(expected.out.empty());
    for (const OutputCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const fs::path path = c.make(dir.Path());
        std::optional<int> reader;
        // Opening a FIFO for reading blocks until a writer appears unless O_NONBLOCK is set; with
        // this reader open beforehand, the program's open for writing finds a reader.
        if (c.typeAfter == fs::file_type::fifo) reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        const test::ProgramResult run =
            test::RunProgram(SCRIBWELL_CLI, {"page-text", (io / "page.html").string(), "-o", path.string()}, io.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "");
        if (reader) {
            EXPECT_EQ(Drain(*reader), expected.out);
            close(*reader);
        } else if (c.typeAfter != fs::file_type::character) {
            EXPECT_EQ(ReadFileBytes(path).value_or("unreadable"), expected.out);
        }
        EXPECT_EQ(fs::symlink_status(path).type(), c.typeAfter);
    }
}

TEST(CliOutput, AFolderIsNoOutputFile) {
    test::TempFolder dir;
    std::ofstream(dir / "page.html", std::ios::binary) << "<p>x</p>";
    fs::create_directory(dir / "folder");
    const test::ProgramResult run = test::RunProgram(
        SCRIBWELL_CLI, {"page-text", (dir / "page.html").string(), "-o", (dir / "folder").string()}, dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Cannot write file " + (dir / "folder").string() + "\n");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

}  // namespace
}  // namespace scribwell
