/*
 * Reads the attributes of one start tag's text in a single left-to-right pass, calling the visitor
 * with each lower-cased name and its value as written. Quoted values lose their quotes, unquoted
 * ones end at space or '>', and an attribute without '=' is visited with an empty value.
 */
#pragma once
// Template part of html_scan.h.

#include <string>

#include "base/stringlib.h"

namespace scribwell::html {

template <class Visit>
void ForEachAttribute(std::string_view tag, Visit&& visit) {
    // Starting at 1 skips the '<'.
    std::size_t i = 1;
    while (i < tag.size() && !IsHtmlSpace(tag[i]) && tag[i] != '/' && tag[i] != '>') {
        ++i;  // the tag name
    }
    while (i < tag.size()) {
        while (i < tag.size() && (IsHtmlSpace(tag[i]) || tag[i] == '/')) {
            ++i;
        }
        if (i >= tag.size() || tag[i] == '>') {
            return;
        }
        const std::size_t nameStart = i;
        ++i;  // a name may start with '='
        while (i < tag.size() && !IsHtmlSpace(tag[i]) && tag[i] != '/' && tag[i] != '>' && tag[i] != '=') {
            ++i;
        }
        // The name is copied because it is lowered; the value stays a view into the tag text.
        const std::string name = LowerAscii(tag.substr(nameStart, i - nameStart));
        while (i < tag.size() && IsHtmlSpace(tag[i])) {
            ++i;
        }
        std::string_view value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsHtmlSpace(tag[i])) {
                ++i;
            }
            // An unclosed quote takes the value to the end of the tag; i then passes the end, and
            // the outer loop stops.
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const std::size_t close = tag.find(tag[i], i + 1);
                const std::size_t stop = close == std::string_view::npos ? tag.size() : close;
                value = tag.substr(i + 1, stop - i - 1);
                i = stop + 1;
            } else {
                const std::size_t start = i;
                while (i < tag.size() && !IsHtmlSpace(tag[i]) && tag[i] != '>') {
                    ++i;
                }
                value = tag.substr(start, i - start);
            }
        }
        // For <meta charset=utf-8>, the visitor gets ("charset", "utf-8").
        visit(std::string_view(name), value);
    }
}

}  // namespace scribwell::html
