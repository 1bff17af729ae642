#include "editor/html/bold_text.h"

#include "editor/html/html_document.h"
#include "editor/html/html_walk.h"

namespace scribwell {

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
                if (tag == GUMBO_TAG_B && !collecting) {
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
            if (collecting && html::TagOf(node) == GUMBO_TAG_B) {
                for (char& c : text) {
                    c = (c == '\n' || c == '\r') ? ' ' : c;
                }
                texts.push_back(std::move(text));
                text.clear();
                collecting = false;
            }
        });
    return texts;
}

}  // namespace scribwell
