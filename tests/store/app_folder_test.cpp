#include "store/app_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace scribwell {
namespace {

class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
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
    EXPECT_EQ(GetAppDataFolder(), "/tmp/data");
    EXPECT_EQ(AppFolder(), "/tmp/data/scribwell");

    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(GetAppDataFolder(), "/home/writer/.local/share");

    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored as the XDG rules say
    EXPECT_EQ(AppFolder(), "/home/writer/.local/share/scribwell");
}

}  // namespace
}  // namespace scribwell
