/*
 * Keeps a spider run in a folder of its own and moves its files into the temp folder only after
 * the run finishes. PrepareSpiderRunFolder empties that folder before a run. PublishSpiderFiles
 * then clears the previous run's result and page files from the temp folder and copies the run's
 * files over them. Both stop at the first file error and return it as a message built by
 * FileError, or an empty string on success.
 */
#include "research/spider_workspace.h"

#include "research/spider_results.h"

#include <system_error>

namespace scribwell {
namespace {

std::string FileError(const std::filesystem::path& file, const std::error_code& error) {
    return "Cannot write file \"" + file.string() + "\": " + error.message();
}

}  // namespace

std::filesystem::path SpiderRunFolder(const std::filesystem::path& tempFolder) { return tempFolder / "spider"; }

// remove_all on a folder that does not exist removes nothing and reports no error, so a first run
// passes here too; create_directories then makes the whole path.
std::string PrepareSpiderRunFolder(const std::filesystem::path& runFolder) {
    std::error_code error;
    std::filesystem::remove_all(runFolder, error);
    if (error) return FileError(runFolder, error);
    std::filesystem::create_directories(runFolder, error);
    if (error) return FileError(runFolder, error);
    return {};
}

std::string PublishSpiderFiles(const std::filesystem::path& runFolder, const std::filesystem::path& tempFolder,
                               std::size_t topResults) {
    std::error_code error;
    std::filesystem::create_directories(tempFolder, error);
    if (error) return FileError(tempFolder, error);
    // A result file the run did not write (its phrase option was off) must not survive from before.
    const auto remove = [](const std::filesystem::path& file) -> std::string {
        std::error_code removeError;
        std::filesystem::remove(file, removeError);
        return removeError ? FileError(file, removeError) : std::string();
    };
    for (const auto name : kSpiderResultFiles)
        if (auto failed = remove(tempFolder / name); !failed.empty()) return failed;
    // Page files are numbered from 0, so a topResults of 3 removes 0.html, 1.html and 2.html, and
    // zero removes none; a file that is not there is not an error for remove.
    for (std::size_t i = 0; i < topResults; ++i)
        if (auto failed = remove(tempFolder / (std::to_string(i) + ".html")); !failed.empty()) return failed;
    // Only the top level of the run folder is copied; subfolders and other entries that are not
    // regular files are skipped.
    std::filesystem::directory_iterator files(runFolder, error);
    if (error) return FileError(runFolder, error);
    for (const auto& entry : files) {
        if (!entry.is_regular_file() || entry.path().filename() == "temp.html") continue;
        const auto target = tempFolder / entry.path().filename();
        std::filesystem::copy_file(entry.path(), target, std::filesystem::copy_options::overwrite_existing, error);
        if (error) return FileError(target, error);
    }
    return {};
}

}  // namespace scribwell
