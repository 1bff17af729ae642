#pragma once
// Expected pages kept as text files next to the tests: LF line ends in the repository, CR LF in the
// bytes compared, and @HOST@ standing for the loopback server's host and port.

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "../research/loopback_server.h"
#include "../research/test_support.h"
#include "base/stringlib.h"

namespace scribwell::test {

inline std::string ExpectedPage(const std::string& name, const std::string& host) {
    std::ifstream in(std::string(SCRIBWELL_TEST_DATA) + "/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ReplaceAll(ReplaceAll(text.str(), "@HOST@", host), "\n", "\r\n");
}

// The search service on a loopback server: answers /search with the page the test sets and keeps
// the request targets it was asked for. Declared after its server, so it goes first.
class SearchService {
public:
    explicit SearchService(LoopbackServer& server) {
        server.Routes().Get("/search", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            targets_.push_back(request.target);
            response.set_content(page_, type_);
        });
    }
    void SetPage(std::string page, std::string type = "text/html") {
        const std::lock_guard lock(mutex_);
        page_ = std::move(page);
        type_ = std::move(type);
    }
    std::vector<std::string> Targets() const {
        const std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    mutable std::mutex mutex_;
    std::string page_;
    std::string type_;
    std::vector<std::string> targets_;
};

// A page whose text is the paragraphs given, one per line of the page text.
inline std::string HtmlPage(const std::string& paragraphs) { return "<html><body>" + paragraphs + "</body></html>"; }

// The pages of theme_checker_report.html: /a has 100 words, /b 9.
inline void ServeFruitPages(LoopbackServer& server) {
    std::string filler = "filler";
    for (int i = 1; i < 89; ++i) {
        filler += " filler";
    }
    server.Page("/a",
                HtmlPage("<p>Baked apples and apple pie make every apple lover happy today</p><p>" + filler + "</p>"));
    server.Page("/b", HtmlPage("<p>Nothing about fruit here at all but one apple</p>"));
}

// An address on the loopback interface that nothing answers.
inline std::string FailingUrl() { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/c"; }

// The pages of top_ten_combi.html and the result page that links them: four links pass the result
// filter, the third of which cannot be fetched.
inline void ServeTopTenPages(LoopbackServer& server) {
    server.Page("/p1", HtmlPage("<p>Apple pie with apples and cider</p>"));
    server.Page("/p2", HtmlPage("<p>Fresh apples and more apples from the orchard for you today</p>"));
    server.Page("/p4", HtmlPage("<p>Nothing here but apples</p>"));
}

inline std::string TopTenResultPage(const LoopbackServer& server) {
    return HtmlPage("<a href=\"" + server.Url("/p1") +
                    "\">one</a>"
                    "<a href=\"https://secure.test/\">skipped: https</a>"
                    "<a href=\"" +
                    server.Url("/p2") +
                    "?a=1&amp;b=%22x%22\">two</a>"
                    "<a href=\"" +
                    FailingUrl() +
                    "\">three, not served</a>"
                    "<a href=\"" +
                    server.Url("/p4") + "\">four</a>");
}

}  // namespace scribwell::test
