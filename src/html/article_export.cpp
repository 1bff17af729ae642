#include "html/article_export.h"

#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/article_html.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace scribwell {
namespace {

// Removes the tag from the line at index when the line holds it exactly once; a missing line is skipped.
void RemoveOnce(std::vector<std::string>& lines, std::ptrdiff_t index, std::string_view tag) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return;
    std::string& line = lines[static_cast<std::size_t>(index)];
    if (CountOccurrences(line, tag) == 1) line = ReplaceAll(line, tag, "");
}

Status CannotCreate(const std::filesystem::path& path, int error) {
    return Status::Fail(StatusCode::kIo, "Cannot create file \"" + path.string() + "\". " + std::strerror(error) + ".");
}

}  // namespace

void RemoveArticleWrapper(std::vector<std::string>& lines) {
    const auto n = static_cast<std::ptrdiff_t>(lines.size());
    RemoveOnce(lines, 0, "<body>");
    RemoveOnce(lines, 1, "<div id=\"body\">");
    RemoveOnce(lines, n - 2, "</div>");
    RemoveOnce(lines, n - 1, "</body>");
}

std::vector<std::string> ExportLines(ExportForm form, std::string_view engineText) {
    std::vector<std::string> lines = SplitLines(engineText);
    if (form == ExportForm::Article) RemoveArticleWrapper(lines);
    return lines;
}

std::string ExportFileBytes(ExportForm form, std::string_view engineText) {
    return JoinLines(ExportLines(form, engineText));
}

std::string ExportClipboardText(ExportForm form, std::string_view engineText) {
    if (form != ExportForm::Article) {
        std::string text = ReplaceAll(std::string(engineText), "\r\n", "\n");
        return ReplaceAll(text, "\r", "\n");
    }
    std::string text;
    const std::vector<std::string> lines = ExportLines(form, engineText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

std::string ExportDocument(ExportForm form, std::string_view documentBytes) {
    switch (form) {
        case ExportForm::Article:
            return ExportFileBytes(form, BodyHtml(documentBytes));
        case ExportForm::Full:
            return ExportFileBytes(form, DocumentHtml(documentBytes));
        case ExportForm::Text:
            return ExportFileBytes(form, BodyText(documentBytes));
    }
    return {};
}

Status SaveExportFile(const std::filesystem::path& path, std::string_view bytes) {
    // Opening for append asks the system whether the name can be written without touching what an
    // existing file holds; the file itself is then replaced whole. A device or a pipe is not probed: a
    // pipe's reader would take the probe's end for the end of the output.
    if (const OutputFile output(path); !output.Ready() || output.Replaces()) {
        errno = 0;
        std::FILE* probe = std::fopen(path.c_str(), "ab");
        if (probe == nullptr) return CannotCreate(path, errno != 0 ? errno : EACCES);
        std::fclose(probe);
    }
    errno = 0;
    if (!WriteTextFile(path, bytes)) return CannotCreate(path, errno != 0 ? errno : EIO);
    return Status::Ok();
}

}  // namespace scribwell
