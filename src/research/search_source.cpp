/*
 * Turns a search phrase into result links from the chosen search source. SearchTopResults picks
 * one of two paths. The as-specified path downloads BuildSearchUrl's page, writes it to the work
 * folder and lets ExtractResultLinks read the links from there. The other sources go through
 * BuildSearchCall, then WaitForHostTurn's spacing per host, the download, the same page file, and
 * ReadSearchAnswer. ReadSearchAnswer parses SearXNG JSON or a Bing or DuckDuckGo page, and it
 * turns refusals, challenge pages and empty pages into messages. kRegions is indexed in step with
 * kCountries, so a country host picks each service's language and regional codes.
 */
#include "research/search_source.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "base/codepage.h"
#include "base/html_escape.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/html_document.h"
#include "html/serp_links.h"
#include "research/extract_result_links.h"
#include "research/search_query.h"

namespace scribwell {
namespace {

// Row i of kRegions belongs to kCountries[i]; the array's size is tied to kCountries so the two
// cannot differ in length.
struct Region {
    std::string_view language;  // BCP 47, as SearXNG and Accept-Language take it
    std::string_view duckDuckGo;
    std::string_view bingCountry;
};

// In the order of the country box.
constexpr std::array<Region, kCountries.size()> kRegions{{
    {"en-US", "us-en", "US"},
    {"en-GB", "uk-en", "GB"},
    {"en-CA", "ca-en", "CA"},
    {"en-AU", "au-en", "AU"},
    {"es-ES", "es-es", "ES"},
    {"fr-FR", "fr-fr", "FR"},
    {"de-DE", "de-de", "DE"},
    {"en-NZ", "nz-en", "NZ"},
    {"nl-NL", "nl-nl", "NL"},
    {"en-IE", "ie-en", "IE"},
}};

// A host that names no country falls back to row 0 (en-US, us-en, US), so an edited country file
// still yields a request.
const Region& RegionOf(std::string_view countryHost) { return kRegions[CountryIndex(countryHost).value_or(0)]; }

// Example: en-GB gives "Accept-Language: en-GB,en;q=0.9", the second tag being the first two
// characters.
std::string AcceptLanguage(const Region& region) {
    return "Accept-Language: " + std::string(region.language) + "," + std::string(region.language.substr(0, 2)) +
           ";q=0.9";
}

std::string WithoutTrailingSlashes(std::string address) {
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

// A service address set in the source replaces the built-in one; trailing slashes are dropped from
// either.
std::string Base(const SearchSource& source, std::string_view realAddress) {
    return WithoutTrailingSlashes(source.serviceAddress.empty() ? std::string(realAddress) : source.serviceAddress);
}

// The host is the text after "://" (or from the start) up to the first '/', '?' or '#'. A port
// stays attached, so each host and port pair is spaced on its own by WaitForHostTurn.
std::string HostOfAddress(std::string_view url) {
    const std::size_t start = url.find("://");
    std::string_view rest = start == std::string_view::npos ? url : url.substr(start + 3);
    return std::string(rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size())));
}

bool IsRefusalStatus(long status) { return status == 403 || status == 429 || status == 503; }

std::string ServiceName(SearchSourceKind kind) { return std::string(SearchSourceCaption(kind)); }

std::string Refused(SearchSourceKind kind, long status) {
    std::string message = ServiceName(kind) + " refused the search (HTTP " + std::to_string(status) + ")";
    // Only a SearXNG 403 gets the explanation about JSON output; every other refusal, including a
    // SearXNG 429 or 503, gets the rate-limit advice.
    if (kind == SearchSourceKind::kSearxng && status == 403) {
        return message +
               ": the instance does not offer JSON output (search: formats in its settings.yml) or "
               "does not let this computer search.";
    }
    return message + ": it is limiting automated searches. Wait a while or choose another search source.";
}

// Pages that stand in for results when the service takes the client for a robot or wants consent.
bool IsChallengePage(std::string_view body) {
    // Lowercases only ASCII letters in a copy, so the markers match whatever case the page uses;
    // bytes above 127 stay untouched.
    std::string lower(body);
    for (auto& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    for (const std::string_view marker : {"anomaly-modal", "captcha", "unusual traffic", "/sorry/index",
                                          "consent.google", "consent.yahoo", "before you continue", "enablejs"}) {
        if (lower.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A plain substring check, consulted only after parsing found no links; every kind other than
// DuckDuckGo is checked for the "b_no" marker.
bool IsNoResultsPage(SearchSourceKind kind, std::string_view body) {
    if (kind == SearchSourceKind::kDuckDuckGo) {
        return body.find("no-results") != std::string_view::npos;
    }
    return body.find("b_no") != std::string_view::npos;
}

std::string NoResults(SearchSourceKind kind, std::string_view phrase) {
    return ServiceName(kind) + " found no results for \"" + EscapeControls(phrase) + "\".";
}

SearchOutcome SearchAsSpecified(const SearchRequest& request) {
    SearchOutcome outcome;
    // The address is set before the download, so every outcome, failed or cancelled, names what
    // was fetched.
    outcome.address = BuildSearchUrl(request.phrase, request.countryHost);
    const auto page =
        DownloadUrlToText(DownloadRequest{outcome.address, request.limits, request.cancel, request.deadline});
    // The cut flag is copied before the cancel check, so even a cancelled outcome reports a
    // truncated page.
    outcome.cut = page.cut;
    if (page.cancelled) {
        outcome.cancelled = true;
        return outcome;
    }
    if (!page.Ok()) {
        outcome.status = page.status;
        return outcome;
    }
    // The kept result page names the charset it was read with, so the link extraction reads it the same way.
    const std::string text = request.pageFileText
                                 ? request.pageFileText(page)
                                 : JoinLines(SplitLines(PageFileBytes(WebPage{page.body, page.charset})));
    if (auto written = WriteTextFile(request.workFolder / request.pageFileName, text); !written) {
        outcome.status = std::move(written);
        return outcome;
    }
    // Links are read back from the work folder, not from the page in memory, which is why a failed
    // write ends the search first.
    auto links = ExtractResultLinks(request.workFolder);
    if (!links) {
        outcome.status = links.status();
        return outcome;
    }
    outcome.links = std::move(links).value();
    return outcome;
}

SearchOutcome SearchNewSource(const SearchRequest& request) {
    SearchOutcome outcome;
    const auto call = BuildSearchCall(request.source, request.phrase, request.countryHost);
    if (!call) {
        outcome.status = call.status();
        return outcome;
    }
    // Waits for this host's turn before downloading. A cancel during the wait returns a cancelled
    // outcome whose address is still empty.
    if (!WaitForHostTurn(HostOfAddress(call->url), request.source.delay, request.cancel)) {
        outcome.cancelled = true;
        return outcome;
    }
    DownloadRequest download{call->url, request.limits, request.cancel, request.deadline};
    download.userAgent = kBrowserUserAgent;
    download.headers = call->headers;
    const auto page = DownloadUrlToText(download);
    outcome.address = call->url;
    outcome.cut = page.cut;
    if (page.cancelled) {
        outcome.cancelled = true;
        return outcome;
    }
    if (!page.Ok()) {
        outcome.status = page.status;
        return outcome;
    }
    // Unlike the as-specified path, the body is written without PageFileBytes and its charset.
    const std::string text = request.pageFileText ? request.pageFileText(page) : JoinLines(SplitLines(page.body));
    if (auto written = WriteTextFile(request.workFolder / request.pageFileName, text); !written) {
        outcome.status = std::move(written);
        return outcome;
    }
    // The answer is parsed from the body in memory, with the HTTP status, so the file written
    // above is not read back here.
    auto answer = ReadSearchAnswer(request.source.kind, page.httpStatus, page.body, request.phrase);
    if (!answer) {
        outcome.status = answer.status();
        return outcome;
    }
    // The links file is written only when a name is given, one link per line in result order.
    if (!request.linksFileName.empty()) {
        if (auto written = WriteLines(request.workFolder / request.linksFileName, answer->links); !written) {
            outcome.status = std::move(written);
            return outcome;
        }
    }
    outcome.links = std::move(answer->links);
    outcome.highlights = std::move(answer->highlights);
    return outcome;
}

}  // namespace

// Values outside the listed cases fall back to "specified".
std::string_view SearchSourceName(SearchSourceKind kind) {
    switch (kind) {
        case SearchSourceKind::kSpecified:
            return "specified";
        case SearchSourceKind::kDuckDuckGo:
            return "duckduckgo";
        case SearchSourceKind::kBing:
            return "bing";
        case SearchSourceKind::kSearxng:
            return "searxng";
    }
    return "specified";
}

// The reverse of SearchSourceName over kSearchSourceKinds, case-sensitive; an unknown name gives
// nothing.
std::optional<SearchSourceKind> SearchSourceFromName(std::string_view name) {
    for (const auto kind : kSearchSourceKinds) {
        if (SearchSourceName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view SearchEngineName(SearchSourceKind kind) {
    return kind == SearchSourceKind::kSpecified ? "Google" : SearchSourceCaption(kind);
}

std::string_view SearchSourceCaption(SearchSourceKind kind) {
    switch (kind) {
        case SearchSourceKind::kSpecified:
            return "As specified";
        case SearchSourceKind::kDuckDuckGo:
            return "DuckDuckGo";
        case SearchSourceKind::kBing:
            return "Bing";
        case SearchSourceKind::kSearxng:
            return "SearXNG";
    }
    return "As specified";
}

namespace {

// CheckSearxngAddress puts kSearxngAddressPlaces in its message, and InWindowWords swaps it for
// kSearxngAddressField when the message is shown in the window.
constexpr std::string_view kSearxngAddressPlaces = "(Options > Search Source, or --searxng URL)";
constexpr std::string_view kSearxngAddressField = "(the SearXNG address field of Options > Search Source)";

}  // namespace

Status CheckSearxngAddress(std::string_view address) {
    const std::string base = WithoutTrailingSlashes(Trim(address));
    if (!IsWebAddress(base) || base.find_first_of("?# \t\r\n") != std::string::npos) {
        return Status::Fail(StatusCode::kRefused,
                            "The SearXNG address must be a web address starting with http:// or https:// " +
                                std::string(kSearxngAddressPlaces) + ".");
    }
    return Status::Ok();
}

std::string SearchFailureInWindow(std::string_view message, bool searchFailed, SearchSourceKind kind) {
    std::string text = InWindowWords(message);
    // Only a failed search with the as-specified source gets the extra line advising another
    // source.
    if (searchFailed && kind == SearchSourceKind::kSpecified) text += "\n" + std::string(kChooseAnotherSource);
    return text;
}

std::string InWindowWords(std::string_view message) {
    return ReplaceAll(message, kSearxngAddressPlaces, kSearxngAddressField);
}

// The cancel flag pointer and Deadline() are read from control now. A request built before the
// control's Start therefore carries the time point that Start has not yet replaced.
SearchRequest SearchFor(const SearchSource& source, std::string phrase, std::string countryHost,
                        const DownloadLimits& limits, const RunControl& control, std::filesystem::path workFolder) {
    SearchRequest request;
    request.source = source;
    request.phrase = std::move(phrase);
    request.countryHost = std::move(countryHost);
    request.limits = limits;
    request.cancel = control.CancelFlag();
    request.deadline = control.Deadline();
    request.workFolder = std::move(workFolder);
    return request;
}

Result<SearchCall> BuildSearchCall(const SearchSource& source, std::string_view phrase, std::string_view countryHost) {
    // Accept-Language is set for every kind first; the as-specified case clears it again.
    const Region& region = RegionOf(countryHost);
    SearchCall call;
    call.headers = {AcceptLanguage(region)};
    const std::string query = EncodeQueryPhrase(phrase);
    switch (source.kind) {
        case SearchSourceKind::kSpecified:
            call.url = BuildSearchUrl(phrase, countryHost);
            // Gives the same address as SearchAsSpecified and sends no extra headers.
            call.headers.clear();
            break;
        case SearchSourceKind::kDuckDuckGo:
            call.url = Base(source, "https://html.duckduckgo.com") + "/html/?q=" + query +
                       "&kl=" + std::string(region.duckDuckGo);
            call.headers.emplace_back("Accept: text/html,application/xhtml+xml");
            break;
        case SearchSourceKind::kBing:
            call.url = Base(source, "https://www.bing.com") + "/search?q=" + query +
                       "&count=50&cc=" + std::string(region.bingCountry) +
                       "&setlang=" + std::string(region.language.substr(0, 2));
            call.headers.emplace_back("Accept: text/html,application/xhtml+xml");
            break;
        case SearchSourceKind::kSearxng: {
            // SearXNG uses searxngAddress rather than serviceAddress, and an invalid address
            // returns the check's failure before any URL is built.
            SCRIBWELL_TRY(CheckSearxngAddress(source.searxngAddress));
            const std::string base = WithoutTrailingSlashes(Trim(source.searxngAddress));
            call.url =
                base + "/search?q=" + query + "&format=json&language=" + std::string(region.language) + "&pageno=1";
            call.headers.emplace_back("Accept: application/json");
            break;
        }
    }
    return call;
}

Result<SearxngResults> ParseSearxngJson(std::string_view body) {
    SearxngResults out;
    // Parsing with exceptions off yields a discarded value on malformed JSON instead of throwing,
    // so bad input becomes the failure below.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("results") || !json["results"].is_array()) {
        return Status::Fail(StatusCode::kNetwork,
                            "The SearXNG address did not answer with SearXNG's JSON results: is it a SearXNG "
                            "instance with the json format enabled?");
    }
    std::set<std::string> seen;
    // Entries without a string url, with an address that is not http(s), or with whitespace are
    // skipped. Duplicates are dropped and first-seen order is kept.
    for (const auto& result : json["results"]) {
        if (!result.is_object() || !result.contains("url") || !result["url"].is_string()) {
            continue;
        }
        const std::string url = result["url"].get<std::string>();
        if (!IsWebAddress(url) || url.find_first_of(" \t\r\n") != std::string::npos) {
            continue;
        }
        if (seen.insert(url).second) {
            out.links.push_back(url);
        }
    }
    // Suggestions are optional; entries that are not strings are skipped.
    if (json.contains("suggestions") && json["suggestions"].is_array()) {
        for (const auto& suggestion : json["suggestions"]) {
            if (suggestion.is_string()) {
                out.suggestions.push_back(suggestion.get<std::string>());
            }
        }
    }
    return out;
}

Result<SearchAnswer> ReadSearchAnswer(SearchSourceKind kind, long status, std::string_view body,
                                      std::string_view phrase) {
    // Refusal statuses are checked before the body, so a refusal page is never parsed as results.
    if (IsRefusalStatus(status)) {
        return Status::Fail(StatusCode::kNetwork, Refused(kind, status));
    }
    SearchAnswer answer;
    if (kind == SearchSourceKind::kSearxng) {
        SCRIBWELL_ASSIGN_OR_RETURN(auto results, ParseSearxngJson(body));
        // Valid JSON with no usable link counts as no results, not as a network failure.
        if (results.links.empty()) {
            return Status::Fail(StatusCode::kNotFound, NoResults(kind, phrase));
        }
        answer.links = std::move(results.links);
        for (const auto& suggestion : results.suggestions) {
            // Suggestions arrive as UTF-8 and are converted to the code page for highlights.
            answer.highlights.push_back(Utf8ToCp1252(suggestion));
        }
        return answer;
    }
    // Every kind other than Bing is parsed with the DuckDuckGo rules.
    const SerpEngine engine = kind == SearchSourceKind::kBing ? SerpEngine::kBing : SerpEngine::kDuckDuckGo;
    auto results = ParseSerpPage(body, engine);
    // With no links, the checks run in order: a challenge page, then a no-results marker, then a
    // generic failure that names the HTTP status.
    if (results.links.empty()) {
        if (IsChallengePage(body)) {
            return Status::Fail(StatusCode::kNetwork,
                                ServiceName(kind) +
                                    " answered with a captcha or consent page instead of results: it takes this "
                                    "program for a robot. Wait a while or choose another search source.");
        }
        if (IsNoResultsPage(kind, body)) {
            return Status::Fail(StatusCode::kNotFound, NoResults(kind, phrase));
        }
        return Status::Fail(StatusCode::kNetwork, ServiceName(kind) +
                                                      "'s answer held no results this program can read (HTTP " +
                                                      std::to_string(status) + ").");
    }
    answer.links = std::move(results.links);
    answer.highlights = std::move(results.highlights);
    return answer;
}

// One process-wide map records when each host last got a turn. A caller gets its turn once delay
// has passed since then, and the time is recorded under the mutex, so two threads cannot take the
// same slot. Otherwise it polls every 20 ms. Example: with a delay of 1000 ms and a turn granted
// at 0, a caller arriving at 300 waits until 1000 has passed. A host's first call never waits.
bool WaitForHostTurn(const std::string& host, std::chrono::milliseconds delay, const std::atomic<bool>* cancel) {
    static std::mutex mutex;
    static std::map<std::string, std::chrono::steady_clock::time_point> lastAsked;
    using Clock = std::chrono::steady_clock;
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            const auto now = Clock::now();
            const auto last = lastAsked.find(host);
            if (last == lastAsked.end() || now - last->second >= delay) {
                lastAsked[host] = now;
                return true;
            }
        }
        // Cancel is checked outside the lock; with a null flag the loop can only end by getting a
        // turn.
        if (cancel != nullptr && cancel->load()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
}

SearchOutcome SearchTopResults(const SearchRequest& request) {
    // The as-specified source takes the page-file path; every other kind takes the path through
    // BuildSearchCall.
    return request.source.kind == SearchSourceKind::kSpecified ? SearchAsSpecified(request) : SearchNewSource(request);
}

}  // namespace scribwell
