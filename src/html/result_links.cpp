#include "html/result_links.h"

#include <algorithm>
#include <cstdio>

#include "base/codepage.h"
#include "base/stringlib.h"
#include "html/html_document.h"
#include "html/html_walk.h"

namespace scribwell {
namespace {

std::string LinkText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = html::NextCodePoint(utf8, i);
        if (cp == '\t' || cp == '\n' || cp == '\r') {
            continue;
        }
        if (const auto byte = CodePointToCp1252(cp)) {
            out += static_cast<char>(*byte);
            continue;
        }
        for (std::size_t k = start; k < i; ++k) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(utf8[k]));
            out += escaped;
        }
    }
    return out;
}

// The attribute the tag wrote under this name: the parser also files xlink:href of SVG links
// under href.
const char* WrittenAttribute(const GumboNode* element, std::string_view name) {
    const GumboVector& attributes = element->v.element.attributes;
    for (unsigned k = 0; k < attributes.length; ++k) {
        const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[k]);
        if (attribute->attr_namespace == GUMBO_ATTR_NAMESPACE_NONE && name == attribute->name) {
            return attribute->value;
        }
    }
    return nullptr;
}

}  // namespace

bool KeepResultLink(std::string_view link) {
    return CountOccurrences(link, "google") == 0 && NthWord(1, link, DelimiterSet(':')) == "http" &&
           CountOccurrences(link, "cache") == 0 && link != "http";
}

std::vector<std::string> ParseResultLinks(std::string_view pageBytes) {
    const HtmlDocument document(pageBytes);
    // The parser moves some content (a link between table rows goes before the table); the list
    // keeps the order in which the page writes the links.
    std::vector<std::pair<unsigned, std::string>> found;
    html::WalkTree(
        document.Document(),
        [&](const GumboNode* node) {
            if (!html::IsElement(node)) {
                return node->type == GUMBO_NODE_DOCUMENT;
            }
            if (!html::WrittenByStartTag(node)) {
                return true;  // the parser's copy of a misnested link is not a link of the page
            }
            const char* value = nullptr;
            const GumboTag tag = html::TagOf(node);
            if (tag == GUMBO_TAG_A) {
                value = WrittenAttribute(node, "href");
            } else if ((tag == GUMBO_TAG_IMG && html::WrittenAsImage(node)) || tag == GUMBO_TAG_IMAGE) {
                value = WrittenAttribute(node, "src");  // IMAGE in HTML becomes IMG; in SVG it stays
            }
            if (value != nullptr) {
                std::string link = LinkText(value);
                if (KeepResultLink(link)) {
                    found.emplace_back(node->v.element.start_pos.offset, std::move(link));
                }
            }
            return true;
        },
        [](const GumboNode*) {});
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> links;
    links.reserve(found.size());
    for (auto& [offset, link] : found) {
        links.push_back(std::move(link));
    }
    return links;
}

}  // namespace scribwell
