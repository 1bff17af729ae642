/*
 * Reads test.txt from the working folder, hands its bytes to ParseResultLinks and writes the links
 * to links.txt before returning them. An unreadable page gives kNotFound; a failed write returns
 * that failure.
 */
#include "research/extract_result_links.h"

#include "base/text_file.h"
#include "html/result_links.h"

namespace scribwell {

Result<std::vector<std::string>> ExtractResultLinks(const std::filesystem::path& workFolder) {
    const auto page = ReadFileBytes(workFolder / "test.txt");
    if (!page) {
        return Status::Fail(StatusCode::kNotFound, "Cannot open file " + (workFolder / "test.txt").string());
    }
    std::vector<std::string> links = ParseResultLinks(*page);
    SCRIBWELL_TRY(WriteLines(workFolder / "links.txt", links));
    return links;
}

}  // namespace scribwell
