/*
 * Writes and reads pages.lst, one line per page: a file name, and optionally a tab and the address
 * it came from. Reading splits each line at its first tab and drops names that could reach outside
 * the folder. The name-only reader is built on the page reader.
 */
#include "research/page_manifest.h"

#include <algorithm>
#include <system_error>

#include "base/text_file.h"

namespace scribwell {
namespace {

// The manifest only ever names files of its own folder; anything else is not ours to read.
bool IsPlainFileName(std::string_view name) {
    // Rejects an empty name, "." and "..", any slash or backslash, and any colon, which also
    // excludes drive-qualified names.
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

Status WritePageManifestPages(const std::filesystem::path& folder, const std::vector<ManifestPage>& pages) {
    std::vector<std::string> lines;
    for (const ManifestPage& page : pages) {
        // An address that would break the line is left out; the page is then named by its file.
        const bool plain = !page.address.empty() && std::none_of(page.address.begin(), page.address.end(), [](char c) {
            return c == '\t' || c == '\r' || c == '\n';
        });
        lines.push_back(plain ? page.file + '\t' + page.address : page.file);
    }
    return WriteLines(folder / kPageManifestFileName, lines);
}

std::optional<std::vector<ManifestPage>> ReadPageManifestPages(const std::filesystem::path& folder) {
    auto bytes = ReadFileBytes(folder / kPageManifestFileName);
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<ManifestPage> pages;
    for (const std::string& line : SplitLines(*bytes)) {
        const auto tab = line.find('\t');
        // Without a tab the whole line is the file name and the address is empty; with one,
        // everything after the first tab is the address.
        ManifestPage page{line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1)};
        // Lines that fail the check, blank ones included, are skipped instead of failing the read.
        if (IsPlainFileName(page.file)) {
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

// Nothing only when the manifest cannot be read; a manifest that is empty or wholly filtered out
// gives an empty list.
std::optional<std::vector<std::string>> ReadPageManifest(const std::filesystem::path& folder) {
    auto pages = ReadPageManifestPages(folder);
    if (!pages) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (ManifestPage& page : *pages) {
        names.push_back(std::move(page.file));
    }
    return names;
}

}  // namespace scribwell
