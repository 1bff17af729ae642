// libFuzzer target over every HTML entry point. Beyond "no crash, no leak, no hang", it checks
// the article HTML's promise: writing what it wrote gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/html/article_html.h"
#include "editor/html/bold_text.h"
#include "editor/html/meta_keywords.h"
#include "editor/html/page_text.h"
#include "editor/html/result_links.h"
#include "editor/html/strip_html.h"

namespace {

// Whether the bytes may open SVG or MathML content. There the parser's error recovery can build
// trees that no markup reproduces (an HTML element left inside SVG breaks out of it when read
// again), so for such input only the second writing must be a fixed point.
bool MayHoldForeignContent(std::string_view bytes) {
    std::string lower(bytes);
    for (char& c : lower) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower.find("<svg") != std::string::npos || lower.find("<math") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string html = scribwell::DocumentHtml(bytes);
    if (MayHoldForeignContent(bytes)) {
        html = scribwell::DocumentHtml(html);
    }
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
