#pragma once
// Where the research tools search: the country hosts of the search service as the program always
// asked them ("As specified"), or a service that answers plain clients today: DuckDuckGo's HTML
// results, Bing, or a SearXNG instance at the user's address. The spider, the top-ten check and the
// synonyms tool all search through SearchTopResults.

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "research/download.h"
#include "research/run_control.h"

namespace scribwell {

enum class SearchSourceKind { kSpecified, kDuckDuckGo, kBing, kSearxng };

struct SearchSource {
    SearchSourceKind kind = SearchSourceKind::kSpecified;
    std::string searxngAddress;  // the instance's address, e.g. "http://localhost:8888"
    // The service's address for DuckDuckGo and Bing; empty for the real one. A mirror or a stand-in.
    std::string serviceAddress;
    // The pause between two requests to the same host.
    std::chrono::milliseconds delay{1000};
};

// The names the command line and the settings file use: specified, duckduckgo, bing, searxng.
std::string_view SearchSourceName(SearchSourceKind kind);
std::optional<SearchSourceKind> SearchSourceFromName(std::string_view name);
// What the Search Source window and the Keywords page show.
std::string_view SearchSourceCaption(SearchSourceKind kind);
// The search engine the research texts name: "Google" for the specified source (its country hosts),
// else the source's caption.
std::string_view SearchEngineName(SearchSourceKind kind);
// Refuses an address that cannot be a SearXNG instance's (it is no http:// or https:// address, or it holds
// a query, a fragment or blanks), saying why.
Status CheckSearxngAddress(std::string_view address);
// A research tool's message as the desktop program gives it: where the command line's wording names
// the --searxng option, it names the window's field.
std::string InWindowWords(std::string_view message);

// Where the window points the writer when the specified service could not be searched.
inline constexpr std::string_view kChooseAnotherSource =
    "To search with another service, choose it under Options > Search Source.";

// A failed search as the window words it: with the specified source, a second line says where another
// source is chosen.
std::string SearchFailureInWindow(std::string_view message, bool searchFailed, SearchSourceKind kind);
inline constexpr std::array<SearchSourceKind, 4> kSearchSourceKinds{
    SearchSourceKind::kSpecified, SearchSourceKind::kDuckDuckGo, SearchSourceKind::kBing, SearchSourceKind::kSearxng};

// A desktop browser's agent string, sent to the new sources.
inline constexpr std::string_view kBrowserUserAgent =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36";

// The request a new source is asked with: the address (query, country/language parameters, result
// count) and the header lines. The country comes from the country box's host (the United States when
// the host is no country's). A failure when the source cannot be asked (a SearXNG address that is no
// web address).
struct SearchCall {
    std::string url;
    std::vector<std::string> headers;
};
Result<SearchCall> BuildSearchCall(const SearchSource& source, std::string_view phrase, std::string_view countryHost);

// What a new source's answer holds: its organic links and highlighted words; a failure says why there
// are none.
struct SearchAnswer {
    std::vector<std::string> links;
    std::vector<std::string> highlights;
};
Result<SearchAnswer> ReadSearchAnswer(SearchSourceKind kind, long status, std::string_view body,
                                      std::string_view phrase);

// A SearXNG JSON answer: the result URLs (http and https only) in rank order and the suggestions; a
// failure when the body is no SearXNG JSON answer.
struct SearxngResults {
    std::vector<std::string> links;
    std::vector<std::string> suggestions;
};
Result<SearxngResults> ParseSearxngJson(std::string_view body);

// Waits until the host was last asked at least DELAY ago, then marks it asked now. A set cancel flag
// ends the wait early; false then.
bool WaitForHostTurn(const std::string& host, std::chrono::milliseconds delay, const std::atomic<bool>* cancel);

struct SearchRequest {
    SearchSource source;
    std::string phrase;
    std::string countryHost;  // the country box's host (the specified source's search host)
    DownloadLimits limits;
    const std::atomic<bool>* cancel = nullptr;
    Deadline deadline = kNoDeadline;
    // The answer and the result links are kept here, in these files (no links file when empty).
    std::filesystem::path workFolder;
    std::string pageFileName = "test.txt";
    std::string linksFileName = "links.txt";
    // The text test.txt keeps of the answer; by default its lines as they came (the specified source's page
    // with the charset it was read with).
    std::function<std::string(const DownloadResult&)> pageFileText;
};

struct SearchOutcome {
    std::vector<std::string> links;
    std::vector<std::string> highlights;  // new sources only
    std::string address;                  // where the answer was asked for
    std::string cut;                      // why the answer stopped before its end; empty when it came whole
    Status status = Status::Ok();         // why the search failed
    bool cancelled = false;
    bool Ok() const { return status.ok() && !cancelled; }
};

// A search for PHRASE that the run CONTROL's Cancel and time limit stop, keeping its files in WORK_FOLDER.
SearchRequest SearchFor(const SearchSource& source, std::string phrase, std::string countryHost,
                        const DownloadLimits& limits, const RunControl& control, std::filesystem::path workFolder);

// Asks the source for the phrase, keeps the answer in test.txt and the result links in links.txt.
SearchOutcome SearchTopResults(const SearchRequest& request);

}  // namespace scribwell
