#pragma once
// The article's two forms as the editor gives them: its HTML (the stored article format) and its
// plain text (what every theme count reads). Pure functions of the document's bytes.

#include <string>
#include <string_view>

namespace scribwell {

// The article plain text: the visible text of the body, character references resolved; every
// paragraph, heading, list item, table row, other block and line break ends a line (the cells of
// a row share its line, separated by a space); lines are joined by CR LF CR LF, the doubled
// break of paragraph mode, with no break at the start or the end. Windows-1252, "?" for what the
// code page lacks.
std::string BodyText(std::string_view documentBytes);

}  // namespace scribwell
