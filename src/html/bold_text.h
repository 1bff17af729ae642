#pragma once
// The bold texts of a page (the synonym tool reads the words a search page shows in bold).

#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// One entry per B element, in document order: the text pieces from its start tag to the first
// B end tag, white space as in the page except that line breaks become spaces (so that each bold
// text stays one line), nested tags ignored. Windows-1252, "?" for what the code page lacks.
std::vector<std::string> ExtractBoldText(std::string_view pageBytes);

}  // namespace scribwell
