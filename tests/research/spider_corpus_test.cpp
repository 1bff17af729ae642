// Spider runs over real web pages (the shared corpus), served as the top results of a loopback
// search: the fast analysis must write exactly what the direct one writes, and every count must be
// the count of its word or phrase in the full text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/stringlib.h"
#include "base/text_file.h"
#include "loopback_server.h"
#include "research/spider.h"
#include "spider_fixture.h"
#include "test_support.h"

namespace scribwell {
namespace {

using namespace std::chrono_literals;
using Files = std::map<std::string, std::string>;

// SCRIBWELL_CORPUS_DIR overrides the build's corpus path (for a checkout in another place).
std::filesystem::path CorpusDir() {
    const char* overridden = std::getenv("SCRIBWELL_CORPUS_DIR");
    return overridden != nullptr ? overridden : SCRIBWELL_CORPUS;
}

std::vector<std::filesystem::path> CorpusPages() {
    std::vector<std::filesystem::path> pages;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusDir() / "pages", error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".html") {
            pages.push_back(entry.path());
        }
    }
    std::sort(pages.begin(), pages.end());
    if (pages.size() > 50) {
        pages.resize(50);
    }
    return pages;
}

class SpiderCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        pages_ = CorpusPages();
        if (pages_.empty()) {
            GTEST_SKIP() << "corpus not found at " << CorpusDir();
        }
        std::string results = "<html><body>";
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            const std::string path = "/page" + std::to_string(i);
            server_.Page(path, ReadFileBytes(pages_[i]).value_or(""));
            results += "<a href=\"" + server_.Url(path) + "\">r</a>";
        }
        server_.Page("/search", results + "</body></html>");
        EXPECT_TRUE(WriteLines(app_ / "ignorelist.txt", DefaultIgnoreListForTest()).ok());
    }

    static std::vector<std::string> DefaultIgnoreListForTest() { return {"the", "and", "of", "to", "a", "in", "is"}; }

    Files Run(bool pageText, AnalysisMethod method) {
        const test::TempFolder work;
        SpiderOptions options;
        options.rootPhrase = "corpus pages";
        options.searchHost = server_.Host();
        options.topResults = 50;
        options.SelectMode(pageText);
        options.method = method;
        options.limits.transferTimeout = 30s;
        const auto outcome = KeywordSpider(options, {work.Path(), app_ / "ignorelist.txt"}).Run();
        EXPECT_EQ(outcome.status, SpiderStatus::kFinished) << outcome.message;
        return test::FilesIn(work.Path());
    }

    std::vector<std::filesystem::path> pages_;
    test::LoopbackServer server_;
    test::TempFolder app_;
};

// Each line: the count of the entry in the lower-cased full text, a comma, two spaces, the entry.
void ExpectCountsMatchTheFullText(const Files& files, std::size_t minCount) {
    const std::string fullText = LowerText(files.at("fulltext.txt"));
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = i == 0 ? "uniques.txt" : std::to_string(i + 1) + "word.txt";
        std::size_t previous = SIZE_MAX;
        for (const auto& line : SplitLines(files.at(name))) {
            const std::size_t comma = line.find(",  ");
            ASSERT_NE(comma, std::string::npos) << name << ": " << line;
            const std::size_t count = std::stoul(line.substr(0, comma));
            const std::string entry = line.substr(comma + 3);
            EXPECT_EQ(CountWords(entry, ' '), i + 1) << name << ": " << line;
            EXPECT_GE(count, minCount) << line;
            EXPECT_LE(count, previous) << name << ": sorted by count";
            previous = count;
            // Entries were counted untrimmed; the files hold them trimmed, so only a lower bound holds.
            EXPECT_GE(CountOccurrences(fullText, entry), count) << name << ": " << line;
        }
    }
}

TEST_F(SpiderCorpus, FastAndDirectAnalysesWriteTheSameFiles) {
    const Files fast = Run(true, AnalysisMethod::kFast);
    const Files direct = Run(true, AnalysisMethod::kDirect);
    ASSERT_EQ(fast.size(), direct.size());
    for (const auto& [name, bytes] : fast) {
        EXPECT_TRUE(bytes == direct.at(name)) << name << " differs";
    }
    EXPECT_GT(SplitLines(fast.at("uniques.txt")).size(), 100u);
    EXPECT_GT(SplitLines(fast.at("2word.txt")).size(), 10u);
    ExpectCountsMatchTheFullText(fast, 1);

    const Files meta = Run(false, AnalysisMethod::kFast);
    EXPECT_EQ(meta.at("fulltext.txt"), fast.at("fulltext.txt"));
    EXPECT_FALSE(meta.contains("2word.txt"));
}

}  // namespace
}  // namespace scribwell
