#include "research/synonyms.h"

#include "base/html_escape.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/bold_text.h"
#include "research/search_query.h"
#include "research/synonyms_list.h"

namespace scribwell {

SynonymsResult SynonymsSearch::Run(const SynonymsRequest& request) {
    Start();
    SynonymsResult result;
    // An empty seed would search for nothing and make every bold text count as a synonym.
    if (Trim(request.seedPhrase).empty()) {
        result.status = Status::Fail(StatusCode::kRefused, std::string(kNoSeedPhrase));
        return result;
    }
    Show("Getting Google results");
    const std::string url = BuildSynonymUrl(SynonymQueryText(request.seedPhrase), request.searchHost);
    const auto download =
        DownloadUrlToFile(DownloadRequest{url, request.limits, CancelFlag(), Deadline()}, request.resultsFile);
    if (!download.fileError.empty()) {
        result.status = Status::Fail(StatusCode::kIo, download.fileError);
        return result;
    }
    std::string page;
    if (download.written) {
        page = ReadFileBytes(request.resultsFile).value_or(std::string());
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
