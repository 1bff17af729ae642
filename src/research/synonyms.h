#pragma once
// Get Synonyms: asks the search service once for the seed phrase with a tilde before every word,
// keeps the result page in results.txt, and lists the distinct words of its bold texts.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "research/download.h"
#include "research/run_control.h"
#include "research/search_source.h"
#include "research/thesaurus.h"

namespace scribwell {

inline constexpr std::string_view kNoSeedPhrase = "You have to enter a seed phrase to get synonyms.";
inline constexpr std::string_view kSynonymDownloadFailed = "Error in file download";

struct SynonymsRequest {
    std::string seedPhrase;
    std::string searchHost;
    std::filesystem::path resultsFile;  // results.txt in the application folder
    DownloadLimits limits;
    // A new source is asked for the seed phrase itself and its highlighted words are taken.
    SearchSource source{};
    // When given, the thesaurus synonyms of each word of the seed are listed too.
    const Thesaurus* thesaurus = nullptr;
};

struct ThesaurusSynonyms {
    std::string word;
    std::vector<std::string> synonyms;
};

struct SynonymsResult {
    Status status = Status::Ok();  // refused (no seed phrase) or results.txt could not be written
    bool downloadFailed = false;   // "Error in file download": the run went on without a page
    std::string downloadError;     // with downloadFailed: "Error in file download: " with the address and why
    bool cancelled = false;
    std::vector<std::string> found;            // the new found list: the seed phrase, then the words; or empty
    std::vector<ThesaurusSynonyms> thesaurus;  // per distinct seed word the thesaurus knows, seed order
    bool Ok() const { return status.ok() && !downloadFailed && !cancelled; }
};

// A cancelled run stops after the download, before the words are taken.
class SynonymsSearch : public RunControl {
public:
    using RunControl::RunControl;
    SynonymsResult Run(const SynonymsRequest& request);

private:
    SynonymsResult SearchAsSpecified(const SynonymsRequest& request);
    SynonymsResult SearchNewSource(const SynonymsRequest& request);
};

}  // namespace scribwell
