#pragma once
// The article as it leaves the program: to a file or the clipboard as the whole document, the
// article HTML alone (the body without its wrapper tags) or the plain text. Pure functions over the
// three texts the editing engine gives (document HTML, body HTML, article plain text).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

enum class ExportForm {
    Article,  // the body HTML without its wrapper tags
    Full,     // the whole document HTML
    Text,     // the article plain text
};

// Removes the wrapper tags the editor writes around the article, in place and without deleting a
// line: "<body>" from the first line, "<div id="body">" from the second, "</div>" from the second
// to last and "</body>" from the last, each only when its line holds exactly one of it.
void RemoveArticleWrapper(std::vector<std::string>& lines);

// The lines an export holds, from the engine's text for that form (BodyHtml for Article,
// DocumentHtml for Full, BodyText for Text).
std::vector<std::string> ExportLines(ExportForm form, std::string_view engineText);

// What a file export writes: every line ended by CR LF, the last one too.
std::string ExportFileBytes(ExportForm form, std::string_view engineText);

// What a clipboard export copies, in the code page: the lines joined by line feeds for Article;
// the engine's text as it stands, its line breaks as line feeds, for Full and Text.
std::string ExportClipboardText(ExportForm form, std::string_view engineText);

// What a file export writes for a document's bytes, read as the editor reads a loaded file.
std::string ExportDocument(ExportForm form, std::string_view documentBytes);

// Writes an export file, replacing one that exists. On failure, the system's error report naming the file.
Status SaveExportFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace scribwell
