// Every real page of the shared corpus goes through every HTML operation without a fault; the
// article HTML reads back to the same bytes and keeps the page's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "html/article_html.h"
#include "html/bold_text.h"
#include "html/meta_keywords.h"
#include "html/page_text.h"
#include "html/result_links.h"
#include "html/strip_html.h"

namespace scribwell {
namespace {

// SCRIBWELL_CORPUS_DIR overrides the build's corpus path (for a checkout in another place).
std::filesystem::path CorpusRoot() {
    const char* overridden = std::getenv("SCRIBWELL_CORPUS_DIR");
    return overridden != nullptr ? overridden : SCRIBWELL_CORPUS;
}

std::vector<std::filesystem::path> CorpusPages() {
    std::vector<std::filesystem::path> pages;
    const std::filesystem::path root = CorpusRoot();
    if (!std::filesystem::is_directory(root)) {
        return pages;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".html" || extension == ".htm")) {
            pages.push_back(entry.path());
        }
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

class HtmlCorpusTest : public testing::Test {
protected:
    void SetUp() override {
        pages_ = CorpusPages();
        if (pages_.empty()) {
            GTEST_SKIP() << "No corpus pages at " << CorpusRoot();
        }
    }
    std::vector<std::filesystem::path> pages_;
};

TEST_F(HtmlCorpusTest, ArticleHtmlIsAFixedPointAndKeepsTheText) {
    for (const auto& page : pages_) {
        const std::string bytes = *ReadFileBytes(page);
        const std::string once = DocumentHtml(bytes);
        EXPECT_TRUE(once.starts_with("<html") || once.starts_with("<!")) << page;
        EXPECT_EQ(DocumentHtml(once), once) << page;
        EXPECT_EQ(BodyText(once), BodyText(bytes)) << page;
    }
}

TEST_F(HtmlCorpusTest, TextsProducedForEveryPage) {
    for (const auto& page : pages_) {
        const std::string bytes = *ReadFileBytes(page);
        EXPECT_FALSE(BodyText(bytes).empty()) << page;
        EXPECT_FALSE(HtmlToText(bytes).empty()) << page;
        EXPECT_TRUE(BodyHtml(bytes).starts_with("<body")) << page;
    }
}

TEST_F(HtmlCorpusTest, ResearchOperationsRunOnEveryPage) {
    std::size_t links = 0;
    std::size_t bold = 0;
    std::size_t keywords = 0;
    for (const auto& page : pages_) {
        const std::string bytes = *ReadFileBytes(page);
        for (const auto& link : ParseResultLinks(bytes)) {
            EXPECT_TRUE(KeepResultLink(link)) << page;
            EXPECT_EQ(link.find_first_of("\r\n"), std::string::npos) << page;
            ++links;
        }
        bold += ExtractBoldText(bytes).size();
        keywords += ExtractMetaKeywords(*ReadTextFile(page)).size();
        StripHtmlText("a", bytes);
        StripHtmlText("h1", bytes);
    }
    // The corpus holds result pages with hundreds of http links and pages with bold text and keywords.
    EXPECT_GT(links, 100u);
    EXPECT_GT(bold, 100u);
    EXPECT_GT(keywords, 5u);
}

}  // namespace
}  // namespace scribwell
