/*
 * Moves an article's parts between core Windows-1252 text and the UTF-8 fields of a WebContent
 * row. Reading takes each field's core text and splits the two list fields into lines. Storing
 * builds all four fields once in StoredParts, with CR LF line breaks and code-page conversion.
 * Those fields either update an existing row by its id in one call, or are set field by field on a
 * newly inserted row that is then posted.
 */
#include "workspace/article_form.h"

#include "base/codepage.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

FieldValue StoredList(const std::vector<std::string>& items) { return Cp1252ToUtf8(ListToMemo(items)); }

std::vector<std::pair<std::string_view, FieldValue>> StoredParts(const ArticleParts& parts) {
    // A missing html is stored as a null FieldValue, so the article still reads back as never
    // saved.
    return {{"WYSIWYG", parts.html ? FieldValue(Cp1252ToUtf8(CrLfLineBreaks(*parts.html))) : FieldValue()},
            {"ThemeWords", StoredList(parts.themeWords)},
            {"ThemePhrases", StoredList(parts.themePhrases)},
            {"ScratchPad", Cp1252ToUtf8(CrLfLineBreaks(parts.scratchPad))}};
}

}  // namespace

std::string ListToMemo(const std::vector<std::string>& items) { return JoinLines(items); }

std::vector<std::string> MemoToList(std::string_view memo) { return SplitLines(memo); }

std::string CrLfLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each break becomes CR LF, and a CR directly followed by LF is consumed as one break.
        // "a\r\nb\rc\nd" becomes "a\r\nb\r\nc\r\nd".
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

ArticleParts ReadArticleParts(const Table& webContent) {
    ArticleParts parts;
    // A null WYSIWYG leaves html empty, which marks the article as never saved.
    if (!webContent.IsNull("WYSIWYG")) {
        parts.html = webContent.CoreText("WYSIWYG");
    }
    parts.themeWords = MemoToList(webContent.CoreText("ThemeWords"));
    parts.themePhrases = MemoToList(webContent.CoreText("ThemePhrases"));
    parts.scratchPad = webContent.CoreText("ScratchPad");
    return parts;
}

Status StoreArticleParts(Table& webContent, std::int64_t rowId, const ArticleParts& parts) {
    return webContent.UpdateRow(rowId, StoredParts(parts));
}

Status AddArticle(Table& webContent, std::string_view titleUtf8, const ArticleParts& parts) {
    SCRIBWELL_TRY(webContent.Insert());
    SCRIBWELL_TRY(webContent.SetText("Title", titleUtf8));
    // The title is set first, then the same four converted fields that StoreArticleParts writes.
    for (const auto& [field, value] : StoredParts(parts)) {
        SCRIBWELL_TRY(webContent.SetValue(field, value));
    }
    return webContent.Post();
}

}  // namespace scribwell
