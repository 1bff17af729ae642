#pragma once
// The article's two forms as the editor gives them: its HTML (the stored article format) and its
// plain text (what every theme count reads). Pure functions of the document's bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace scribwell {

// The article HTML: the document as the editor stores it. The prolog (without the browser
// engine's default document-type line), then the html element: its start tag alone on the first
// line, every block inside it on a line of its own indented two spaces per level (the inline
// content of a block stays on the block's line), its end tag alone on the last line; lines
// separated by CR LF. Lower-case names, every value in double quotes, Boolean attributes written
// out, style property names in lower case, empty elements closed with " />", no base element,
// characters 128 to 255 of the code page kept as bytes and others written as numeric references
// (every character above 127, when the document declares a character set other than the code
// page's). Writing the result again gives the same bytes.
std::string DocumentHtml(std::string_view documentBytes);

// The body element written as DocumentHtml writes it: "<body>" (with its attributes) on the first
// line, "</body>" on the last. Empty for a document without a body (a frameset).
std::string BodyHtml(std::string_view documentBytes);

// The article plain text: the visible text of the body, character references resolved; every
// paragraph, heading, list item, table row, other block and line break ends a line (the cells of
// a row share its line, separated by a space); paragraph mode doubles every line break, so each
// line is followed by CR LF CR LF. Empty lines at the start and the end of the body are dropped.
// Windows-1252, "?" for what the code page lacks.
std::string BodyText(std::string_view documentBytes);

// HTML typed as text (the Source view) in the form the article is stored in: each character of the
// code page as its byte, every other one as a numeric character reference ("&#321;"), so nothing
// typed is lost; every character above 127 becomes a reference when the text declares a character
// set other than the code page's. Nothing else of the text changes. UTF-8 in, Windows-1252 out.
std::string CodePageHtml(std::string_view utf8);

// How many characters of the article plain text the code page lacks: each is a "?" in BodyText.
std::size_t BodyTextLostCharacters(std::string_view documentBytes);

}  // namespace scribwell
