#include "research/extract_result_links.h"

#include "base/text_file.h"
#include "html/result_links.h"

namespace scribwell {

LinksResult ExtractResultLinks(const std::filesystem::path& workFolder) {
    LinksResult result;
    const auto page = ReadFileBytes(workFolder / "test.txt");
    if (!page) {
        result.error = "Cannot open file " + (workFolder / "test.txt").string();
        return result;
    }
    result.links = ParseResultLinks(*page);
    if (!WriteLines(workFolder / "links.txt", result.links)) {
        result.error = "Cannot write file " + (workFolder / "links.txt").string();
    }
    return result;
}

}  // namespace scribwell
