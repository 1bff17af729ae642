#pragma once
// A light tag scanner over HTML text, for the passes that run before the real parse (the META
// character set search and the nesting guard). It understands comments, quoted attribute values
// and raw-text elements well enough to find tags; it builds no tree.

#include <cstddef>
#include <string>
#include <string_view>

namespace scribwell::html {

struct ScannedTag {
    enum class Kind { Start, End, Other };
    Kind kind = Kind::Other;
    std::string_view name;  // as written (not lower-cased); empty for Other
    std::size_t begin = 0;  // position of '<'
    std::size_t end = 0;    // one past the closing '>' (or the end of the text)
};

// The next tag at or after pos, or a tag of kind Other with begin == text.size() at the end.
// After a start tag of a raw-text element (script, style, textarea, title ...), the scan of the
// next call should begin at RawTextEnd().
ScannedTag NextTag(std::string_view text, std::size_t pos);

// Whether the element's content is raw text for the tokenizer (no tags inside).
bool IsRawTextElement(std::string_view lowerName);
// The position of the end tag that closes a raw-text element whose content starts at pos.
std::size_t RawTextEnd(std::string_view text, std::size_t pos, std::string_view lowerName);

// Reads the attributes of a start tag (between its name and its '>'), calling
// visit(lowerName, value) for each; values are taken as written, unquoted.
template <class Visit>
void ForEachAttribute(std::string_view tagText, Visit&& visit);

// The charset named in a Content-Type value ("text/html; charset=UTF-8" gives "utf-8"), or empty.
std::string CharsetFromContentType(std::string_view content);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
inline bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace scribwell::html

#include "html/html_scan_inl.h"
