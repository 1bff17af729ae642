/*
 * Pulls the organic result links and highlighted words out of a saved search page. ParseSerpPage
 * parses the page once and walks it with a SerpWalk, whose Enter and Leave keep the Around
 * counters for the ad, result, heading and list blocks enclosing the current element. Each anchor
 * that passes IsTitleLink (or IsListedLink in the list pass) goes through ResultTarget: made
 * absolute, unwrapped from the service's redirect by WrappedTarget, checked to be http(s) and not
 * the service's own, then escaped by AsciiLink. A Yahoo page with no title links is walked a
 * second time in list mode. DetectSerpEngine picks the service from text markers.
 */
#include "html/serp_links.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/stringlib.h"
#include "html/html_document.h"
#include "html/html_walk.h"

namespace scribwell {
namespace {

// ASCII-only lowering: bytes of 0x80 and above pass unchanged, so UTF-8 and code-page text keep
// their length and bytes.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    return out;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Splits the class attribute on HTML whitespace and compares each token exactly, with case. For "a
// b" the tokens are "a" (0..1) and "b" (2..3); runs of spaces give empty tokens in between.
bool HasClass(const GumboNode* element, std::string_view token) {
    const char* value = html::AttributeValue(element, "class");
    if (value == nullptr) {
        return false;
    }
    const std::string_view classes(value);
    std::size_t start = 0;
    while (start < classes.size()) {
        const std::size_t end = std::min(classes.find_first_of(" \t\r\n\f", start), classes.size());
        if (classes.substr(start, end - start) == token) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Exact, case-sensitive comparison of the whole id.
bool HasId(const GumboNode* element, std::string_view id) {
    const char* value = html::AttributeValue(element, "id");
    return value != nullptr && id == value;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' followed by two hex digits becomes that byte; any other '%' is copied as it is. With
// plusIsSpace, "a%2Fb+c" becomes "a/b c".
std::string PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (plusIsSpace && text[i] == '+') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Unpadded base64url (the alphabet with '-' and '_'); nothing when a character is outside it.
std::optional<std::string> Base64UrlDecode(std::string_view text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '-' || c == '+')
            value = 62;
        else if (c == '_' || c == '/')
            value = 63;
        else if (c == '=')
            break;
        if (value < 0) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// Bytes a link may not carry as they are (spaces, controls, anything past ASCII) become %XX.
std::string AsciiLink(std::string_view link) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            out += {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
        } else {
            out += c;
        }
    }
    return out;
}

// Everything before the first colon; empty when there is no colon.
std::string_view SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    return colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
}

bool IsWebAddress(std::string_view url) {
    const std::string scheme = Lower(SchemeOf(url));
    return (scheme == "http" || scheme == "https") && url.substr(scheme.size()).starts_with("://");
}

std::string HostOf(std::string_view url) {
    const std::size_t start = url.find("://");
    if (start == std::string_view::npos) {
        return {};
    }
    std::string_view rest = url.substr(start + 3);
    rest = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest.remove_prefix(at + 1);
    }
    if (!rest.starts_with('[')) {
        rest = rest.substr(0, std::min(rest.find(':'), rest.size()));
    }
    return Lower(rest);
}

std::string PathOf(std::string_view url) {
    const std::size_t start = url.find("://");
    std::string_view rest = start == std::string_view::npos ? url : url.substr(start + 3);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return "/";
    }
    rest.remove_prefix(slash);
    return std::string(rest.substr(0, std::min(rest.find_first_of("?#"), rest.size())));
}

bool OnDomain(std::string_view host, std::string_view domain) {
    return host == domain ||
           (host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.');
}

// The service's address for links the page writes without one.
std::string_view ServiceOrigin(SerpEngine engine) {
    switch (engine) {
        case SerpEngine::kGoogle:
            return "https://www.google.com";
        case SerpEngine::kBing:
            return "https://www.bing.com";
        case SerpEngine::kDuckDuckGo:
            return "https://duckduckgo.com";
        case SerpEngine::kYahoo:
            return "https://search.yahoo.com";
    }
    return {};
}

// "//x" gets "https:", "/x" gets the service origin; any other relative form is returned unchanged
// and then fails IsWebAddress in ResultTarget.
std::string Absolute(std::string_view href, SerpEngine engine) {
    if (href.starts_with("//")) {
        return "https:" + std::string(href);
    }
    if (href.starts_with('/')) {
        return std::string(ServiceOrigin(engine)) + std::string(href);
    }
    return std::string(href);
}

// Unwraps the redirect form each service uses; any other address is returned as it is. The result
// may be anything, so ResultTarget checks it again.
std::optional<std::string> WrappedTarget(const std::string& url, SerpEngine engine) {
    const std::string host = HostOf(url);
    const std::string path = PathOf(url);
    if (engine == SerpEngine::kGoogle && IsServiceLink(url, engine) && (path == "/url" || path == "/interstitial")) {
        // A non-empty q wins; an absent or empty q falls back to the url parameter.
        if (auto q = QueryParameter(url, "q"); q && !q->empty()) return q;
        return QueryParameter(url, "url");
    }
    if (engine == SerpEngine::kDuckDuckGo && OnDomain(host, "duckduckgo.com") && path == "/l/") {
        return QueryParameter(url, "uddg");
    }
    if (engine == SerpEngine::kBing && OnDomain(host, "bing.com") && path == "/ck/a") {
        const auto u = QueryParameter(url, "u");
        if (!u || !u->starts_with("a1")) {
            return std::nullopt;
        }
        // The "a1" prefix is stripped and the rest is base64-decoded; a character outside the
        // alphabet gives nothing.
        return Base64UrlDecode(std::string_view(*u).substr(2));
    }
    if (engine == SerpEngine::kYahoo && (host == "rd.yahoo.com" || host == "srd.yahoo.com")) {
        // Pages up to the mid-2000s: the target follows "/*"; "/partner/" links are sponsor matches.
        const std::size_t star = url.find("/*");
        if (star == std::string::npos || url.find("/partner/") != std::string::npos) {
            return std::nullopt;
        }
        return url.substr(star + 2);
    }
    if (engine == SerpEngine::kYahoo && host == "r.search.yahoo.com") {
        const std::size_t ru = url.find("/RU=");
        if (ru == std::string::npos) {
            return std::nullopt;
        }
        // When no '/' follows RU=, the length overflows and substr takes the rest of the address.
        const std::size_t end = url.find('/', ru + 4);
        return PercentDecode(std::string_view(url).substr(ru + 4, end - (ru + 4)), false);
    }
    return url;
}

// Joins the text nodes below the element, not descending into hidden content, converts to the code
// page, then folds every run of space, tab, CR, LF and 0xA0 into one space with none at the start;
// "  foo \n bar" becomes "foo bar".
std::string TextOf(const GumboNode* element) {
    std::string utf8;
    html::WalkTree(
        element,
        [&](const GumboNode* node) {
            if (html::IsTextual(node)) {
                utf8 += html::NodeText(node);
            }
            return html::IsElement(node) && !html::IsHiddenContent(html::TagOf(node));
        },
        [](const GumboNode*) {});
    std::string text;
    html::AppendCp1252(text, utf8);
    std::string collapsed;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
        if (!space) {
            collapsed += c;
        } else if (!collapsed.empty() && collapsed.back() != ' ') {
            collapsed += ' ';
        }
    }
    return Trim(collapsed);
}

// Checks the element itself as well as its descendants, and stops descending once a heading is
// found.
bool ContainsHeading(const GumboNode* element) {
    bool found = false;
    html::WalkTree(
        element,
        [&](const GumboNode* node) {
            if (html::TagOf(node) == GUMBO_TAG_H3 || html::TagOf(node) == GUMBO_TAG_H2) {
                found = true;
            }
            return !found && html::IsElement(node);
        },
        [](const GumboNode*) {});
    return found;
}

// What the walk knows about the elements around the current one.
struct Around {
    int ads = 0;      // inside an ad block
    int blocks = 0;   // inside an organic result block
    int heading = 0;  // inside an h2 or h3
    int skipped = 0;  // inside a block that is not an organic result (shortcuts, images, sidebars)
    int listItems = 0;
};

bool IsAdBlock(const GumboNode* e, SerpEngine engine) {
    switch (engine) {
        case SerpEngine::kGoogle:
            return HasId(e, "tads") || HasId(e, "tadsb") || HasId(e, "bottomads") || HasClass(e, "ads-ad") ||
                   HasClass(e, "commercial-unit-desktop-top");
        case SerpEngine::kBing:
            return HasClass(e, "b_ad");
        case SerpEngine::kDuckDuckGo:
            return HasClass(e, "result--ad");
        case SerpEngine::kYahoo:
            return HasId(e, "east") || HasClass(e, "ads") || HasId(e, "main-ads");
    }
    return false;
}

bool IsResultBlock(const GumboNode* e, SerpEngine engine) {
    switch (engine) {
        case SerpEngine::kGoogle:
            // Whole result containers (ires, rso, main) count as result blocks too, so a heading
            // link anywhere inside them qualifies.
            return HasClass(e, "g") || HasId(e, "ires") || HasId(e, "rso") || HasId(e, "main");
        case SerpEngine::kBing:
            return HasClass(e, "b_algo") || HasClass(e, "sb_results");
        case SerpEngine::kDuckDuckGo:
            return HasClass(e, "result");
        case SerpEngine::kYahoo:
            return HasClass(e, "algo") || HasClass(e, "res");
    }
    return false;
}

// Only Yahoo has such blocks here; for the other services skipped stays 0.
bool IsOtherBlock(const GumboNode* e, SerpEngine engine) { return engine == SerpEngine::kYahoo && HasClass(e, "sc"); }

// Result pages of the late 1990s list their results as plain list items.
bool IsListedLink(const Around& around) { return around.ads == 0 && around.listItems > 0; }

// DuckDuckGo title links are known by their own class alone; the others need an enclosing result
// block and an enclosing heading, or for Google a heading inside the anchor. Ads and skipped
// blocks rule a link out for every service.
bool IsTitleLink(const GumboNode* a, const Around& around, SerpEngine engine) {
    if (around.ads > 0 || around.skipped > 0) {
        return false;
    }
    if (engine == SerpEngine::kDuckDuckGo) {
        return HasClass(a, "result__a");
    }
    if (around.blocks == 0) {
        return false;
    }
    return around.heading > 0 || (engine == SerpEngine::kGoogle && ContainsHeading(a));
}

bool IsHighlight(GumboTag tag) { return tag == GUMBO_TAG_B || tag == GUMBO_TAG_STRONG || tag == GUMBO_TAG_EM; }

class SerpWalk {
public:
    SerpWalk(SerpEngine engine, bool listed) : engine_(engine), listed_(listed) {}

    // Non-element nodes: only the document node is descended. The counters are raised before
    // TakeLink, so an anchor that is itself a result block or inside a heading sees its own
    // classes.
    bool Enter(const GumboNode* node) {
        if (!html::IsElement(node)) {
            return node->type == GUMBO_NODE_DOCUMENT;
        }
        const GumboTag tag = html::TagOf(node);
        if (html::IsHiddenContent(tag)) {
            return false;
        }
        Count(node, +1);
        if (tag == GUMBO_TAG_A) {
            TakeLink(node);
        }
        // Highlights count only inside organic blocks outside ads and skipped blocks, and are
        // deduplicated without ASCII case, keeping the first spelling.
        if (IsHighlight(tag) && around_.blocks > 0 && around_.ads == 0 && around_.skipped == 0) {
            if (std::string text = TextOf(node); !text.empty() && seenHighlights_.insert(Lower(text)).second) {
                results_.highlights.push_back(std::move(text));
            }
            // The +1 above is taken back here because this node's children are not walked.
            Count(node, -1);
            return false;  // a highlight inside a highlight is the same text
        }
        return true;
    }

    void Leave(const GumboNode* node) {
        if (html::IsElement(node)) {
            Count(node, -1);
        }
    }

    // Moves the results out, so each walk object serves one walk.
    SerpResults Take() { return std::move(results_); }

private:
    void Count(const GumboNode* node, int step) {
        if (IsAdBlock(node, engine_)) around_.ads += step;
        if (IsResultBlock(node, engine_)) around_.blocks += step;
        if (IsOtherBlock(node, engine_)) around_.skipped += step;
        const GumboTag tag = html::TagOf(node);
        if (tag == GUMBO_TAG_H2 || tag == GUMBO_TAG_H3) around_.heading += step;
        if (tag == GUMBO_TAG_LI) around_.listItems += step;
    }

    // Links are deduplicated by the final escaped target, so a result linked twice keeps the rank
    // of its first anchor.
    void TakeLink(const GumboNode* a) {
        const char* href = html::AttributeValue(a, "href");
        if (href == nullptr || !(listed_ ? IsListedLink(around_) : IsTitleLink(a, around_, engine_))) {
            return;
        }
        auto target = ResultTarget(Trim(href), engine_);
        if (target && seenLinks_.insert(*target).second) {
            results_.links.push_back(std::move(*target));
        }
    }

    SerpEngine engine_;
    bool listed_;
    Around around_;
    SerpResults results_;
    std::set<std::string> seenLinks_;
    std::set<std::string> seenHighlights_;
};

}  // namespace

// Looks only between the first '?' and '#', splits on '&' and returns the first pair whose raw,
// undecoded name matches. A pair with no '=' gives an empty string. For "?a=1&b=x+y%21", name "b"
// gives "x y!".
std::optional<std::string> QueryParameter(std::string_view url, std::string_view name) {
    const std::size_t question = url.find('?');
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view query = url.substr(question + 1);
    query = query.substr(0, std::min(query.find('#'), query.size()));
    std::size_t start = 0;
    // The <= lets an empty query, or the piece after a trailing '&', be checked as an empty pair.
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (pair.substr(0, equals) == name) {
            return equals == std::string_view::npos ? std::string() : PercentDecode(pair.substr(equals + 1), true);
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool IsServiceLink(std::string_view url, SerpEngine engine) {
    const std::string host = HostOf(url);
    switch (engine) {
        case SerpEngine::kGoogle: {
            // google.com, www.google.co.uk, webcache.googleusercontent.com and the like
            std::size_t start = 0;
            while (start < host.size()) {
                if (host.compare(start, 6, "google") == 0) return true;
                const std::size_t dot = host.find('.', start);
                if (dot == std::string::npos) break;
                start = dot + 1;
            }
            return false;
        }
        case SerpEngine::kBing:
            return OnDomain(host, "bing.com") || OnDomain(host, "bingj.com");
        case SerpEngine::kDuckDuckGo:
            return OnDomain(host, "duckduckgo.com");
        case SerpEngine::kYahoo:
            // The ".yahoo." test also takes country hosts such as "uk.search.yahoo.co.uk".
            return OnDomain(host, "yahoo.com") || Contains(host, ".yahoo.");
    }
    return false;
}

// The web-address check runs twice: on the absolute link, and again on the unwrapped target, which
// can carry any scheme.
std::optional<std::string> ResultTarget(std::string_view href, SerpEngine engine) {
    const std::string url = Absolute(href, engine);
    if (!IsWebAddress(url)) {
        return std::nullopt;
    }
    auto target = WrappedTarget(url, engine);
    if (!target || !IsWebAddress(*target) || IsServiceLink(*target, engine)) {
        return std::nullopt;
    }
    return AsciiLink(*target);
}

// Only the first 4 MiB (4 << 20 bytes) is lowered and searched. The checks run in this order and
// the first that matches wins, so a page carrying markers of several services is taken as the
// earliest.
std::optional<SerpEngine> DetectSerpEngine(std::string_view pageBytes) {
    const std::string page = Lower(pageBytes.substr(0, std::min<std::size_t>(pageBytes.size(), 4u << 20)));
    if (Contains(page, "duckduckgo") && (Contains(page, "result__a") || Contains(page, "results_links"))) {
        return SerpEngine::kDuckDuckGo;
    }
    if (Contains(page, "b_algo") || Contains(page, "sb_results") || Contains(page, "b_results")) {
        return SerpEngine::kBing;
    }
    if (Contains(page, "search.yahoo.com") || Contains(page, "yahoo! search")) {
        return SerpEngine::kYahoo;
    }
    if (Contains(page, "google.")) {
        return SerpEngine::kGoogle;
    }
    return std::nullopt;
}

// A Yahoo retry replaces both lists with those of the list-mode walk.
SerpResults ParseSerpPage(std::string_view pageBytes, SerpEngine engine) {
    const HtmlDocument document(WebPage{pageBytes, {}});
    const auto walkWith = [&](bool listed) {
        SerpWalk walk(engine, listed);
        html::WalkTree(
            document.Document(), [&](const GumboNode* node) { return walk.Enter(node); },
            [&](const GumboNode* node) { walk.Leave(node); });
        return walk.Take();
    };
    auto results = walkWith(false);
    if (results.links.empty() && engine == SerpEngine::kYahoo) {
        results = walkWith(true);
    }
    return results;
}

}  // namespace scribwell
