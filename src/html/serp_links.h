#pragma once
// The organic results of a search service's result page: the links of the ranked results in page
// order, with the service's redirect wrappers taken off, and the words the service highlighted in
// their snippets. Ads, answer boxes, images, navigation and the service's own pages are left out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

enum class SerpEngine { kGoogle, kBing, kDuckDuckGo, kYahoo };

struct SerpResults {
    std::vector<std::string> links;       // http(s) addresses, rank order, no duplicates, ASCII
    std::vector<std::string> highlights;  // <b>, <strong>, <em> texts of the result blocks, code page
};

// The service whose result page this is, judged by the markers its pages have carried over the
// years; nothing when no known service wrote it.
std::optional<SerpEngine> DetectSerpEngine(std::string_view pageBytes);

SerpResults ParseSerpPage(std::string_view pageBytes, SerpEngine engine);

// The target of a result link: the link itself when it is a plain address, the wrapped address
// when it is one of the service's redirect links. Nothing when the target is not http(s), or is a
// page of the service itself.
std::optional<std::string> ResultTarget(std::string_view href, SerpEngine engine);

// Whether the address (http or https) is on the service's own domain.
bool IsServiceLink(std::string_view url, SerpEngine engine);

// The value of a query parameter of an address, percent-decoded ('+' as a space); nothing when absent.
std::optional<std::string> QueryParameter(std::string_view url, std::string_view name);

}  // namespace scribwell
