#pragma once
// Page to text: the plain text of a downloaded page, as the keyword tools read it.

#include <string>
#include <string_view>

namespace scribwell {

// The text between the tags of the page (not script, style or the title), with line breaks
// (CR LF) where BR, HR, DIV, P and PRE stood; Windows-1252, "?" for what the code page lacks.
std::string HtmlToText(std::string_view pageBytes);

}  // namespace scribwell
