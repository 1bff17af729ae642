/*
 * Checks where the app's data folder is found from XDG_DATA_HOME and HOME, and that
 * CanWriteInFolder tells folders that can be written from those that cannot. EnvGuard saves a
 * variable when it is built and puts it back when it goes out of scope, so each test's setenv
 * calls do not leak into later tests.
 */
#include "store/app_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace scribwell {
namespace {

class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // An empty saved_ stands for a variable that was not set, which the destructor restores by
        // unsetting it.
        if (const char* v = std::getenv(name)) {
            saved_ = v;
        }
    }
    ~EnvGuard() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(AppFolder, FollowsXdgDataHome) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    setenv("HOME", "/home/writer", 1);

    setenv("XDG_DATA_HOME", "/tmp/data/", 1);
    // The trailing slash is removed, and AppFolder appends "scribwell".
    EXPECT_EQ(GetAppDataFolder(), "/tmp/data");
    EXPECT_EQ(AppFolder(), "/tmp/data/scribwell");

    unsetenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset, the folder falls back to HOME followed by .local/share.
    EXPECT_EQ(GetAppDataFolder(), "/home/writer/.local/share");

    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored as the XDG rules say
    EXPECT_EQ(AppFolder(), "/home/writer/.local/share/scribwell");
}

// A folder that cannot be written: a read-only file system for root (whom permissions do not stop),
// a folder without write permission for anyone else.
TEST(CanWriteInFolderTest, TellsWritableFoldersFromTheOthers) {
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() / ("scribwell-write-" + std::to_string(getpid()));
    std::filesystem::create_directories(temp / "open");
    std::filesystem::create_directories(temp / "closed");
    std::filesystem::permissions(temp / "closed",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root ignores permission bits, so root gets a read-only system folder in place of "closed".
    const std::filesystem::path readOnly = geteuid() == 0 ? std::filesystem::path("/proc/sys") : temp / "closed";
    std::ofstream(temp / "file") << "x";

    EXPECT_TRUE(CanWriteInFolder(temp / "open"));
    // The check writes a probe file and removes it again.
    EXPECT_TRUE(std::filesystem::is_empty(temp / "open"));  // the probe is gone
    EXPECT_FALSE(CanWriteInFolder(readOnly));
    EXPECT_FALSE(CanWriteInFolder(temp / "missing"));
    EXPECT_FALSE(CanWriteInFolder(temp / "file"));

    // Write permission is given back first so that remove_all can delete the folder's contents.
    std::filesystem::permissions(temp / "closed", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(temp);
}

}  // namespace
}  // namespace scribwell
