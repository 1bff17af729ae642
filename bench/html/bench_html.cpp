// The HTML operations on a 1 MB page, each beside gumbo's own parse of the same page (the floor).
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <filesystem>
#include <random>
#include <string>

#include "base/text_file.h"
#include "html/article_html.h"
#include "html/html_document.h"
#include "html/page_text.h"

namespace {

// An article-like page of about 1 MB: headings, paragraphs with inline markup and references,
// lists, tables, links, scripts and styles, in Windows-1252 with some accented letters.
std::string MakeSyntheticPage(std::size_t size = std::size_t{1} << 20) {
    static const char* words[] = {"garden", "tools", "rake",    "caf\xE9", "the",   "and",  "soil",
                                  "spade",  "of",    "to",      "in",      "is",    "that", "for",
                                  "with",   "hoe",   "compost", "seed",    "water", "sun"};
    std::mt19937 random(7);
    const auto sentence = [&](int count) {
        std::string s;
        for (int k = 0; k < count; ++k) {
            s += k == 0 ? "" : " ";
            const int pick = static_cast<int>(random() % 20);
            const int markup = static_cast<int>(random() % 40);
            if (markup == 0) {
                s += std::string("<b>") + words[pick] + "</b>";
            } else if (markup == 1) {
                s += std::string("<a href=\"http://example.com/") + words[pick] + ".html\">" + words[pick] + "</a>";
            } else if (markup == 2) {
                s += std::string(words[pick]) + " &amp;";
            } else {
                s += words[pick];
            }
        }
        return s;
    };
    std::string page =
        "<!DOCTYPE html>\n<html><head><title>Garden</title><style>p { color: #333 }</style>"
        "<script>var x = 1 < 2;</script></head><body>\n";
    while (page.size() < size) {
        page += "<div class=\"section\">\n<h2>" + sentence(5) + "</h2>\n";
        for (int p = 0; p < 4; ++p) {
            page += "<p>" + sentence(60) + "<br>\n" + sentence(20) + "</p>\n";
        }
        page += "<ul>\n";
        for (int i = 0; i < 5; ++i) {
            page += "<li>" + sentence(8) + "</li>\n";
        }
        page += "</ul>\n<table><tr><td>" + sentence(3) + "</td><td>" + sentence(3) + "</td></tr></table>\n</div>\n";
    }
    return page + "</body></html>\n";
}

// One element with 100,000 attributes: the parse must stay linear in the page size.
std::string MakeManyAttributesPage() {
    std::string page = "<html><body><p><span";
    for (int i = 0; i < 100000; ++i) {
        page += " data-a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    return page + ">text</span></p></body></html>\n";
}

// Formatting elements left open by every block (87 KB): without the parse budget the parser would
// re-open all of them at each new one, building millions of elements.
std::string MakeReopenedFormattingPage() {
    std::string page;
    for (int i = 0; i < 4000; ++i) {
        page += "<div><b id=" + std::to_string(i) + "></div>";
    }
    return page + "x";
}

std::string PageText(std::string_view page) { return scribwell::HtmlToText(page); }

const std::string& Page() {
    static const std::string page = MakeSyntheticPage();
    return page;
}

// gumbo's parse alone: the floor under every operation (the page is decoded first, outside the loop).
void BM_GumboParse(benchmark::State& state, const std::string* page) {
    const std::string utf8 = scribwell::DecodeHtmlBytes(*page);
    for (auto _ : state) {
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.data(), utf8.size());
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page->size()));
}

template <std::string (*Operation)(std::string_view)>
void BM_Operation(benchmark::State& state, const std::string* page) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Operation(*page));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page->size()));
}

void BM_HtmlDocument(benchmark::State& state, const std::string* page) {
    for (auto _ : state) {
        const scribwell::HtmlDocument document(*page);
        benchmark::DoNotOptimize(document.Root());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page->size()));
}

void Register(const std::string& name, const std::string* page) {
    benchmark::RegisterBenchmark(("GumboParse/" + name).c_str(), BM_GumboParse, page)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HtmlDocument/" + name).c_str(), BM_HtmlDocument, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HtmlToText/" + name).c_str(), BM_Operation<PageText>, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DocumentHtml/" + name).c_str(), BM_Operation<scribwell::DocumentHtml>, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BodyText/" + name).c_str(), BM_Operation<scribwell::BodyText>, page)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    Register("synthetic1MB", &Page());
    // A real 1 MB page from the shared corpus, when it is there.
    static std::string corpusPage;
    const std::filesystem::path wikipedia =
        std::filesystem::path(SCRIBWELL_CORPUS) / "pages" / "readability" / "wikipedia-2.html";
    if (auto bytes = scribwell::ReadFileBytes(wikipedia)) {
        corpusPage = std::move(*bytes);
        Register("wikipedia-2", &corpusPage);
    }
    // Page text of a page with 100,000 attributes beside an ordinary page of the same size.
    static const std::string manyAttributes = MakeManyAttributesPage();
    static const std::string sameSize = MakeSyntheticPage(manyAttributes.size());
    benchmark::RegisterBenchmark("HtmlToText/attributes100k", BM_Operation<PageText>, &manyAttributes)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HtmlToText/sameSizeOrdinary", BM_Operation<PageText>, &sameSize)
        ->Unit(benchmark::kMillisecond);
    // The page text and the article HTML of a page over the parse budget beside an ordinary page of
    // the same size: the hostile page must cost a small multiple of the ordinary one.
    static const std::string reopened = MakeReopenedFormattingPage();
    static const std::string reopenedSize = MakeSyntheticPage(reopened.size());
    benchmark::RegisterBenchmark("HtmlToText/reopenedFormatting87KB", BM_Operation<PageText>, &reopened)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HtmlToText/sameSizeOrdinary87KB", BM_Operation<PageText>, &reopenedSize)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DocumentHtml/reopenedFormatting87KB", BM_Operation<scribwell::DocumentHtml>,
                                 &reopened)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DocumentHtml/sameSizeOrdinary87KB", BM_Operation<scribwell::DocumentHtml>,
                                 &reopenedSize)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
