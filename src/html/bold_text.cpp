#include "html/bold_text.h"

#include <algorithm>

#include "html/html_document.h"
#include "html/html_walk.h"

namespace scribwell {
namespace {

// A B tag or a text piece, where the page has it (the parser moves some content, such as a bold
// word between table rows, before the table).
struct BoldEvent {
    unsigned offset;
    const GumboNode* node;
    bool endTag;
};

std::vector<BoldEvent> BoldEvents(const HtmlDocument& document) {
    std::vector<BoldEvent> events;
    html::WalkTree(
        document.Document(),
        [&](const GumboNode* node) {
            if (html::IsElement(node)) {
                const GumboTag tag = html::TagOf(node);
                if (tag == GUMBO_TAG_B && html::WrittenByStartTag(node)) {
                    events.push_back({node->v.element.start_pos.offset, node, false});
                }
                return tag != GUMBO_TAG_SCRIPT && tag != GUMBO_TAG_STYLE;
            }
            if (html::IsTextual(node)) {
                events.push_back({node->v.text.start_pos.offset, node, false});
            }
            return true;
        },
        [&](const GumboNode* node) {
            if (html::TagOf(node) == GUMBO_TAG_B && html::ClosedByEndTag(node)) {
                events.push_back({node->v.element.end_pos.offset, node, true});
            }
        });
    std::stable_sort(events.begin(), events.end(),
                     [](const BoldEvent& a, const BoldEvent& b) { return a.offset < b.offset; });
    return events;
}

}  // namespace

// The bold text runs from a B start tag of the page to the next B end tag of the page, whatever
// the parser makes of the elements in between: a B left open across a paragraph end is closed
// and reopened by the parser, but it is still one bold text.
std::vector<std::string> ExtractBoldText(std::string_view pageBytes) {
    const HtmlDocument document(pageBytes);
    std::vector<std::string> texts;
    bool collecting = false;
    std::string text;
    for (const BoldEvent& event : BoldEvents(document)) {
        if (!html::IsElement(event.node)) {
            if (collecting) {
                html::AppendCp1252(text, html::NodeText(event.node));
            }
        } else if (!event.endTag && !collecting) {
            collecting = true;
            text.clear();
        } else if (event.endTag && collecting) {
            texts.push_back(std::move(text));
            text.clear();
            collecting = false;
        }
    }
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
