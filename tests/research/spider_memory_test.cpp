// The spider's memory over many large pages: what it keeps of a page once the page is read is a
// digest bounded by the page words, so what a run holds does not grow with the pages' size.
// The heap is observed by counting every operator new and delete of this test program.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "base/text_file.h"
#include "loopback_server.h"
#include "research/spider.h"
#include "test_support.h"

namespace {

std::atomic<std::size_t> gLiveBytes{0};

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    gLiveBytes += malloc_usable_size(block);
    return block;
}

// GCC takes the free() below for a mismatch with operator new, not seeing that this operator new is the
// replacement above that took the block from malloc().
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* block) noexcept {
    if (block != nullptr) {
        gLiveBytes -= malloc_usable_size(block);
        std::free(block);
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }

// The nothrow form too (std::stable_sort's buffer comes from it), so that every block this operator delete
// frees came from malloc() here.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) {
        gLiveBytes += malloc_usable_size(block);
    }
    return block;
}

void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept { operator delete(block); }

namespace scribwell {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kPages = 8;
constexpr std::size_t kPageBytes = 1024 * 1024;

// A page of about kPageBytes: paragraphs of words that differ from page to page.
std::string LargePage(std::size_t number) {
    std::string page = "<html><head><meta name=\"keywords\" content=\"large pages\"></head><body>";
    for (std::size_t word = 0; page.size() < kPageBytes; ++word) {
        page += word % 12 == 0 ? "</p><p>" : " ";
        page += "word" + std::to_string((word * 7919 + number) % 5000);
    }
    return page + "</p></body></html>";
}

TEST(SpiderMemoryTest, WhatIsKeptOfThePagesDoesNotGrowWithTheirSize) {
    test::LoopbackServer server;
    server.Routes().Get(R"(/page/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(LargePage(std::stoul(request.matches[1].str())), "text/html");
    });
    std::vector<std::string> links;
    for (std::size_t i = 0; i < kPages; ++i) {
        links.push_back(server.Url("/page/" + std::to_string(i)));
    }
    test::TempFolder work;
    ASSERT_TRUE(WriteTextFile(work / "ignorelist.txt", "").ok());
    SpiderOptions options;
    options.rootPhrase = "large pages";
    options.topResults = kPages;
    options.SelectMode(true);
    options.pageWords = 100;  // a digest far smaller than a page
    options.limits.transferTimeout = 60s;
    KeywordSpider spider(options, {work.Path(), work / "ignorelist.txt"});
    spider.SetLinks(links);

    const std::size_t before = gLiveBytes.load();
    ASSERT_FALSE(spider.DownloadTopPages());
    // What stays once every page is read: the digests, the lists and at most the last page.
    const std::size_t kept = gLiveBytes.load() - before;
    ASSERT_FALSE(spider.FindThemeWords());
    for (std::size_t n = 2; n <= 4; ++n) {
        ASSERT_FALSE(spider.FindPhrases(n));
    }
    ASSERT_FALSE(spider.AnalyzeContent());

    // Every page was read: its text file is there and its words are among the candidates.
    for (std::size_t i = 0; i < kPages; ++i) {
        EXPECT_GT(std::filesystem::file_size(work / (std::to_string(i) + ".html")), kPageBytes / 2) << i;
    }
    EXPECT_GT(spider.UniqueWords().Size(), 50U);
    // The pages add up to 8 MiB; keeping each page's text would hold all of it. What is kept is the
    // last page's HTML and text, the digests and the lists.
    EXPECT_LT(kept, 4 * kPageBytes) << kept << " bytes kept after " << kPages * kPageBytes << " bytes of pages";
}

}  // namespace
}  // namespace scribwell
