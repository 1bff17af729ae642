#pragma once
// Five small result pages served by a loopback search service, and the files a run over them writes.
// Every expected file was worked out by hand from the pages (see spider_test.cpp).

#include <map>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "test_support.h"

namespace scribwell::test {

class SpiderSite {
public:
    SpiderSite();
    std::string Host() const { return server_.Host(); }
    std::string Url(const std::string& path) const { return server_.Url(path); }
    std::vector<std::string> ResultLinks() const;
    const std::string& ResultPage() const { return resultPage_; }
    int SearchRequests() const { return searchRequests_; }
    const std::string& LastSearch() const { return lastSearch_; }

private:
    LoopbackServer server_;
    std::string deadLink_;
    std::string resultPage_;
    int searchRequests_ = 0;
    std::string lastSearch_;
};

// The page texts and the full text of the five pages (position 2 fails to download).
std::map<std::string, std::string> ExpectedPageFiles();

// The files in a folder, by name, with their bytes.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder);

inline const std::string kFixtureIgnoreList = "the\r\nand\r\nFOR\r\n";

}  // namespace scribwell::test
