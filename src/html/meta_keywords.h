#pragma once
// The META keyword entries of a page: a plain text search, not a parse.

#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// For every marker keywords" and keywords " (exact, case-sensitive), in the order of the text:
// the text from after the marker up to the first ">" (empty when none follows), with every "/",
// "\", "content", "=", double quote and "." deleted (in that order) and trimmed. An entry that
// holds line breaks gives one entry per line. The file's text is taken as the program reads text
// files (its lines joined by CR LF).
std::vector<std::string> ExtractMetaKeywords(std::string_view fileText);

}  // namespace scribwell
