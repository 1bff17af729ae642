/*
 * Serves a search result page for one source kind on a loopback server, built from a given list of
 * links that are wrapped the way that service wraps them, and records each request's path,
 * parameters, headers and arrival time. The constructor registers the handler on the kind's query
 * path. Source() then gives the SearchSource that points at this server with no delay, so the code
 * under test asks the fake. AnswerWith replaces the built answer with a fixed status and body for
 * every later request. The handler and the test share the recorded requests and the override under
 * one mutex, and Seen() hands back a copy.
 */
#pragma once
// Loopback stand-ins for DuckDuckGo's HTML results, Bing and a SearXNG instance: each answers its
// query address with a result page (or JSON) listing the given links the way that service wraps them,
// and keeps what every request carried.

#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "research/search_source.h"

namespace scribwell::test {

// One recorded request; when is taken on arrival so pacing tests can measure the gap between
// searches.
struct SeenRequest {
    std::string path;
    // A multimap keeps repeated query parameters, which httplib's params also allow.
    std::multimap<std::string, std::string> params;
    std::string userAgent;
    std::string acceptLanguage;
    std::chrono::steady_clock::time_point when;
};

class ServiceFake {
public:
    ServiceFake(SearchSourceKind kind, std::vector<std::string> links) : kind_(kind), links_(std::move(links)) {
        // DuckDuckGo's HTML results answer on /html/; Bing and SearXNG both use /search.
        const char* path = kind == SearchSourceKind::kDuckDuckGo ? "/html/" : "/search";
        server_.Routes().Get(path, [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(mutex_);
            seen_.push_back({req.path,
                             {req.params.begin(), req.params.end()},
                             req.get_header_value("User-Agent"),
                             req.get_header_value("Accept-Language"),
                             std::chrono::steady_clock::now()});
            res.status = status_;
            // Only the built SearXNG answer is sent as JSON; a body set by AnswerWith goes out as
            // HTML for every kind.
            const bool json = kind_ == SearchSourceKind::kSearxng && body_.empty();
            res.set_content(body_.empty() ? Answer() : body_, json ? "application/json" : "text/html");
        });
    }

    // The source that asks this fake.
    SearchSource Source() const {
        SearchSource source;
        source.kind = kind_;
        if (kind_ == SearchSourceKind::kSearxng) {
            // SearXNG takes a full base address from the server; the other kinds take a plain http
            // address of the host.
            source.searxngAddress = server_.Url("/");
        } else {
            source.serviceAddress = "http://" + server_.Host();
        }
        // No delay, so repeated searches in one test do not wait for the host's turn.
        source.delay = std::chrono::milliseconds{0};
        return source;
    }
    std::string Host() const { return server_.Host(); }

    // Answers every request with this status and body from now on.
    void AnswerWith(int status, std::string body) {
        const std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }

    std::vector<SeenRequest> Seen() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    // Percent-encodes every byte except letters, digits, dot, hyphen and underscore, in uppercase
    // hex. So "/" becomes %2F, and the link's own "%C3%A9" becomes "%25C3%25A9", which means
    // decoding once must give the link back.
    static std::string Encoded(const std::string& text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if (std::isalnum(b) || c == '.' || c == '-' || c == '_') {
                out += c;
            } else {
                out += {'%', kHex[b >> 4], kHex[b & 15]};
            }
        }
        return out;
    }

    // Base64 with the URL-safe alphabet and no padding. For "ab" (0x61 0x62), the groups are
    // 011000 and 010110, then the four leftover bits padded to 001000, giving "YWI". Bits above
    // the low six fall outside the mask and are never read.
    static std::string Base64Url(const std::string& text) {
        static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::string out;
        unsigned buffer = 0;
        int bits = 0;
        for (const char c : text) {
            buffer = (buffer << 8) | static_cast<unsigned char>(c);
            bits += 8;
            while (bits >= 6) {
                bits -= 6;
                out += kAlphabet[(buffer >> bits) & 63];
            }
        }
        if (bits > 0) {
            out += kAlphabet[(buffer << (6 - bits)) & 63];
        }
        return out;
    }

    // Each page opens with an ad entry that carries its own link, so a reader that kept it would
    // return one link too many. DuckDuckGo links go through a redirect with the link in uddg and
    // &amp; entities. Bing links go through a redirect with the Base64 link after u=a1. SearXNG
    // lists its links in results along with one suggestion. The specified kind gets an empty body.
    std::string Answer() const {
        std::string page;
        switch (kind_) {
            case SearchSourceKind::kDuckDuckGo:
                page =
                    "<html><body><div class=\"result result--ad\"><h2><a class=\"result__a\" "
                    "href=\"https://duckduckgo.com/y.js?ad=1\">Ad</a></h2></div>\n";
                for (const auto& link : links_) {
                    page +=
                        "<div class=\"result results_links web-result\"><h2 class=\"result__title\"><a "
                        "class=\"result__a\" href=\"//duckduckgo.com/l/?uddg=" +
                        Encoded(link) + "&amp;rut=x\">Title</a></h2><a class=\"result__snippet\">a <b>garden</b> " +
                        "<b>rake</b></a></div>\n";
                }
                return page + "</body></html>";
            case SearchSourceKind::kBing:
                page =
                    "<html><body><ol id=\"b_results\"><li class=\"b_ad\"><h2><a href=\"https://ads.example/\">Ad</a>"
                    "</h2></li>\n";
                for (const auto& link : links_) {
                    page += "<li class=\"b_algo\"><h2><a href=\"https://www.bing.com/ck/a?!&amp;&amp;p=1&amp;u=a1" +
                            Base64Url(link) + "&amp;ntb=1\">T</a></h2><div class=\"b_caption\"><p>the " +
                            "<strong>garden</strong> <strong>hoe</strong></p></div></li>\n";
                }
                return page + "</ol></body></html>";
            case SearchSourceKind::kSearxng:
                page = "{\"query\":\"q\",\"number_of_results\":0,\"results\":[";
                for (std::size_t i = 0; i < links_.size(); ++i) {
                    page += (i == 0 ? "" : ",") + std::string("{\"url\":\"") + links_[i] +
                            "\",\"title\":\"t\",\"content\":\"c\",\"engine\":\"x\"}";
                }
                return page + "],\"answers\":[],\"suggestions\":[\"garden spade\"],\"unresponsive_engines\":[]}";
            case SearchSourceKind::kSpecified:
                break;
        }
        return page;
    }

    SearchSourceKind kind_;
    std::vector<std::string> links_;
    int status_ = 200;
    std::string body_;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    LoopbackServer server_;  // last: stops before the members its handler reads go away
};

}  // namespace scribwell::test
