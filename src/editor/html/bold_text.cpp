#include "editor/html/bold_text.h"

#include "editor/html/html_document.h"
#include "editor/html/html_walk.h"

namespace scribwell {

// The bold text runs from a B start tag of the page to the next B end tag of the page, whatever
// the parser makes of the elements in between: a B left open across a paragraph end is closed
// and reopened by the parser, but it is still one bold text.
std::vector<std::string> ExtractBoldText(std::string_view pageBytes) {
    const HtmlDocument document(pageBytes);
    std::vector<std::string> texts;
    bool collecting = false;
    std::string text;
    html::WalkTree(
        document.Document(),
        [&](const GumboNode* node) {
            if (html::IsElement(node)) {
                const GumboTag tag = html::TagOf(node);
                if (tag == GUMBO_TAG_B && !collecting && html::WrittenByStartTag(node)) {
                    collecting = true;
                    text.clear();
                }
                return tag != GUMBO_TAG_SCRIPT && tag != GUMBO_TAG_STYLE;
            }
            if (collecting && html::IsTextual(node)) {
                html::AppendCp1252(text, html::NodeText(node));
            }
            return true;
        },
        [&](const GumboNode* node) {
            if (collecting && html::TagOf(node) == GUMBO_TAG_B && html::ClosedByEndTag(node)) {
                texts.push_back(std::move(text));
                text.clear();
                collecting = false;
            }
        });
    if (collecting && !text.empty()) {
        texts.push_back(std::move(text));  // the page ended inside a bold text
    }
    for (std::string& bold : texts) {
        for (char& c : bold) {
            c = (c == '\n' || c == '\r') ? ' ' : c;
        }
    }
    return texts;
}

}  // namespace scribwell
