#include "html/strip_html.h"

#include "base/stringlib.h"
#include "html/html_document.h"
#include "html/html_walk.h"

namespace scribwell {

std::string StripHtmlText(std::string_view elementName, std::string_view pageBytes) {
    const HtmlDocument document(pageBytes);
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
            }
            return true;
        },
        [&](const GumboNode* node) {
            if (collecting != nullptr && html::ElementName(node) == wanted) {
                out += "\n\n";
                collecting = nullptr;
            }
        });
    return ReplaceAll(out, "\n", "\r\n");
}

}  // namespace scribwell
