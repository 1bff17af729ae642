#include "research/page_manifest.h"

#include <algorithm>
#include <system_error>

#include "base/text_file.h"

namespace scribwell {
namespace {

// The manifest only ever names files of its own folder; anything else is not ours to read.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find(':') == std::string_view::npos;
}

}  // namespace

void RemovePageManifest(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove(folder / kPageManifestFileName, ignored);
}

Status WritePageManifest(const std::filesystem::path& folder, const std::vector<std::string>& pageFiles) {
    return WriteLines(folder / kPageManifestFileName, pageFiles);
}

std::optional<std::vector<std::string>> ReadPageManifest(const std::filesystem::path& folder) {
    auto bytes = ReadFileBytes(folder / kPageManifestFileName);
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<std::string> names = SplitLines(*bytes);
    std::erase_if(names, [](const std::string& name) { return !IsPlainFileName(name); });
    return names;
}

}  // namespace scribwell
