// libFuzzer target over every HTML entry point. Beyond "no crash, no leak, no hang", it checks
// the article HTML's promise: writing what it wrote gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "html/article_html.h"
#include "html/bold_text.h"
#include "html/meta_keywords.h"
#include "html/page_text.h"
#include "html/result_links.h"
#include "html/strip_html.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The parser's error recovery can build trees that no markup reproduces (a heading left open
    // inside another, an HTML element inside SVG); the writer writes such a tree in the form that
    // reads back as itself, within a bounded number of rounds. From the second writing on the
    // bytes must not change. (Real pages are fixed points from the first writing: the corpus tests
    // check that.)
    const std::string html = scribwell::DocumentHtml(scribwell::DocumentHtml(bytes));
    if (scribwell::DocumentHtml(html) != html) {
        std::abort();  // the serialisation is not a fixed point for this input
    }
    scribwell::BodyHtml(bytes);
    scribwell::BodyText(bytes);
    scribwell::HtmlToText(bytes);
    scribwell::ParseResultLinks(bytes);
    scribwell::ExtractBoldText(bytes);
    scribwell::ExtractMetaKeywords(bytes);
    scribwell::StripHtmlText("a", bytes);
    return 0;
}
