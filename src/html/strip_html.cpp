/*
 * Collects the text of the elements of one name from a parsed page, converting it to Windows-1252
 * and optionally counting the characters the code page lacks. A tree walk starts collecting at a
 * matching element, ends at a matching end, and never descends into script or style.
 */
#include "html/strip_html.h"

#include "base/codepage.h"
#include "base/stringlib.h"
#include "html/html_document.h"
#include "html/html_walk.h"

namespace scribwell {

namespace {

std::size_t OutsideCodePage(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = html::FromStandIn(html::NextCodePoint(utf8, i));
        if (!CodePointToCp1252(cp)) ++count;
    }
    return count;
}

}  // namespace

// Only one element is collected at a time; a nested same-named element does not restart it, but
// the first same-named element to close, the inner one when nested, ends it and adds the two line
// breaks.
std::string StripHtmlText(std::string_view elementName, std::string_view pageBytes, std::size_t* replaced) {
    const HtmlDocument document(WebPage{pageBytes, {}});
    const std::string wanted = LowerAscii(elementName);
    std::string out;
    const GumboNode* collecting = nullptr;
    html::WalkTree(
        document.Document(),
        [&](const GumboNode* node) {
            if (html::IsElement(node)) {
                const GumboTag tag = html::TagOf(node);
                if (collecting == nullptr && html::ElementName(node) == wanted) {
                    collecting = node;
                }
                return tag != GUMBO_TAG_SCRIPT && tag != GUMBO_TAG_STYLE;
            }
            if (collecting != nullptr && html::IsTextual(node)) {
                html::AppendCp1252(out, html::NodeText(node));
                if (replaced != nullptr) *replaced += OutsideCodePage(html::NodeText(node));
            }
            return true;
        },
        [&](const GumboNode* node) {
            if (collecting != nullptr && html::ElementName(node) == wanted) {
                out += "\n\n";
                collecting = nullptr;
            }
        });
    // Runs last, so line feeds inside the text become CR LF along with the added breaks.
    return ReplaceAll(out, "\n", "\r\n");
}

}  // namespace scribwell
