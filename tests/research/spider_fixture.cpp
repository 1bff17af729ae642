/*
 * Builds the loopback site the spider tests run against: a /search route that serves one result
 * page listing five links and counts how often it is asked, plus four pages that each write their
 * META keywords differently. The link at position 2 points at a port from ClosedPort(), and
 * ExpectedPageFiles gives no 2.html for it. FilesIn reads back everything a run left in a folder,
 * so tests can compare it with ExpectedPageFiles.
 */
#include "spider_fixture.h"

#include "base/text_file.h"

namespace scribwell::test {
namespace {

// META keywords in the usual form; two paragraphs.
const char* const kPage0 =
    "<html><head><title>Garden Tools</title>"
    "<meta name=\"keywords\" content=\"garden tools, rakes, spade and fork, the best garden tools\">"
    "</head><body><p>Garden tools for every garden. Rakes and spades.</p><p>Green hose and green hose.</p>"
    "</body></html>";
// "Keywords" with a capital K is not found. Served with status 404: the body is the page.
const char* const kPage1 =
    "<html><head><meta name=\"Keywords\" content=\"lawn, mower\"></head>"
    "<body><div>Best rakes and garden tools</div><div>Spade, fork</div></body></html>";
// The content attribute first: the first marker yields nothing, and the later tag is not read.
const char* const kPage3 =
    "<html><head><meta content=\"shovel, hoe\" name=\"keywords\"><meta name=\"keywords\" content=\"later, words\">"
    "</head><body><p>garden garden garden rakes tools</p></body></html>";
// http-equiv="keywords" holds the marker too.
const char* const kPage4 =
    "<html><head><meta http-equiv=\"keywords\" content=\"hose, sprinkler\"></head>"
    "<body><p>every hose leaks, best rakes</p></body></html>";

}  // namespace

SpiderSite::SpiderSite() {
    deadLink_ = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/p2";
    const auto links = ResultLinks();
    // Besides the five h3 result links, the page holds a settings link before them and a relative
    // More link after them, neither of which is a result.
    resultPage_ = "<html><body>\n<a href=\"https://www.google.com/preferences\">Settings</a>\n";
    for (const auto& link : links) {
        resultPage_ += "<h3><a href=\"" + link + "\">result</a></h3>\n";
    }
    resultPage_ += "<a href=\"/search?q=more\">More</a></body></html>\n";
    server_.Routes().Get("/search", [this](const httplib::Request& req, httplib::Response& res) {
        // Counts every search and keeps its full target, so a test can check whether it was asked
        // and with what.
        ++searchRequests_;
        lastSearch_ = req.target;
        res.set_content(resultPage_, "text/html");
    });
    server_.Page("/p0", kPage0);
    // Served with status 404, yet its body still yields 1.html.
    server_.Page("/p1", kPage1, 404);
    server_.Page("/p3", kPage3);
    server_.Page("/p4", kPage4);
}

std::vector<std::string> SpiderSite::ResultLinks() const {
    // The order fixes the page numbers: 0, 1, the dead link as 2, then 3 and 4.
    return {Url("/p0"), Url("/p1"), deadLink_, Url("/p3"), Url("/p4")};
}

std::map<std::string, std::string> ExpectedPageFiles() {
    // Each page's text is its blocks joined by CRLF with a blank line between blocks. fulltext.txt
    // is the four texts in page order, and temp.html holds the raw HTML of page 4, the last one
    // read, with a CRLF added.
    return {
        {"0.html", "Garden tools for every garden. Rakes and spades.\r\n\r\nGreen hose and green hose.\r\n"},
        {"1.html", "Best rakes and garden tools\r\n\r\nSpade, fork\r\n"},
        {"3.html", "garden garden garden rakes tools\r\n"},
        {"4.html", "every hose leaks, best rakes\r\n"},
        {"fulltext.txt",
         "Garden tools for every garden. Rakes and spades.\r\n\r\nGreen hose and green hose.\r\n"
         "Best rakes and garden tools\r\n\r\nSpade, fork\r\n"
         "garden garden garden rakes tools\r\n"
         "every hose leaks, best rakes\r\n"},
        {"temp.html", std::string(kPage4) + "\r\n"},
    };
}

std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A file that cannot be read is kept as "<unreadable>", so the comparison fails under that
        // file's name instead of stopping.
        files[entry.path().filename().string()] = ReadFileBytes(entry.path()).value_or("<unreadable>");
    }
    return files;
}

}  // namespace scribwell::test
