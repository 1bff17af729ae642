#pragma once
// Strip HTML: the text of every element of one name in a page (link texts, headings, visible text).

#include <string>
#include <string_view>

namespace scribwell {

// From every start tag of the element (name compared without regard to case) to its end tag:
// every text piece in order, then two line breaks after the end tag. Script and style content is
// not text here. Line breaks are CR LF; Windows-1252, "?" for what the code page lacks, each such
// character counted in `replaced` when given.
std::string StripHtmlText(std::string_view elementName, std::string_view pageBytes, std::size_t* replaced = nullptr);

}  // namespace scribwell
