/*
 * Finds the per-user application data folder for each platform and checks whether a folder can be
 * written. AppFolder appends scribwell to GetAppDataFolder, and CanWriteInFolder shows write
 * access by creating and then removing a probe file.
 */
#include "store/app_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace scribwell {
namespace {

std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives an empty path, so on Linux an unset HOME gives the relative path
    // .local/share.
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// Trailing slashes and backslashes are cut, but a lone "/" is kept: "/data//" gives "/data".
std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path) {
    std::string text = path.string();
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::filesystem::path GetAppDataFolder() {
#if defined(_WIN32)
    return WithoutTrailingSeparator(FromEnv("APPDATA"));
#elif defined(__APPLE__)
    return FromEnv("HOME") / "Library" / "Application Support";
#else
    const auto xdg = FromEnv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the default under HOME is used.
    if (!xdg.empty() && xdg.is_absolute()) {
        return WithoutTrailingSeparator(xdg);
    }
    return FromEnv("HOME") / ".local" / "share";
#endif
}

std::filesystem::path AppFolder() { return GetAppDataFolder() / "scribwell"; }

bool CanWriteInFolder(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / (".scribwell-write-check-" + std::to_string(getpid()));
    // O_EXCL makes the open fail if the probe name already exists, and the process id in the name
    // keeps two running copies apart; any failure counts as not writable.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    close(fd);
    std::error_code ignored;
    // A probe that cannot be removed does not change the answer.
    std::filesystem::remove(probe, ignored);
    return true;
}

}  // namespace scribwell
