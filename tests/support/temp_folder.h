#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// Tests work only in such folders; nothing touches the real application folder.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace scribwell::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "scribwell-research-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace scribwell::test
