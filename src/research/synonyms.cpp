#include "research/synonyms.h"

#include <optional>

#include "base/html_escape.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/bold_text.h"
#include "html/html_document.h"
#include "research/search_query.h"
#include "research/synonyms_list.h"

namespace scribwell {
namespace {

// The results file names the character set the server gave, so that it reads back as it came.
// Nothing when the file cannot be written.
std::optional<std::string> KeepCharset(const std::filesystem::path& file, const std::string& httpCharset) {
    const std::string bytes = ReadFileBytes(file).value_or(std::string());
    std::string kept = PageFileBytes(WebPage{bytes, httpCharset});
    if (kept.size() != bytes.size() && !WriteTextFile(file, kept)) {
        return std::nullopt;
    }
    return kept;
}

}  // namespace

SynonymsResult SynonymsSearch::Run(const SynonymsRequest& request) {
    Start();
    SynonymsResult result;
    // An empty seed would search for nothing and make every bold text count as a synonym.
    if (Trim(request.seedPhrase).empty()) {
        result.error = kNoSeedPhrase;
        return result;
    }
    Show("Getting Google results");
    const std::string url = BuildSynonymUrl(SynonymQueryText(request.seedPhrase), request.searchHost);
    const auto download =
        DownloadUrlToFile(DownloadRequest{url, request.limits, CancelFlag(), Deadline()}, request.resultsFile);
    if (!download.fileError.empty()) {
        result.error = download.fileError;
        return result;
    }
    std::string page;
    if (download.written) {
        auto kept = KeepCharset(request.resultsFile, download.charset);
        if (!kept) {
            result.error = "Cannot write file " + request.resultsFile.string();
            return result;
        }
        page = std::move(*kept);
    } else if (!download.cancelled) {
        result.downloadFailed = true;
        result.downloadError = std::string(kSynonymDownloadFailed) + ": " + EscapeControls(url) + " (" +
                               EscapeControls(download.detail) + ")";
    }
    if (Cancelled()) {
        result.cancelled = true;
        return result;
    }
    Show("Extracting Search Results Data");
    Show("Getting bolded phrases");
    const auto boldTexts = ExtractBoldText(page);
    Show("Extracting individual words");
    result.found = FindSynonymWords(boldTexts, request.seedPhrase);
    Show("Ready");
    return result;
}

}  // namespace scribwell
