#pragma once
// The storage form of an article's parts in its WebContent row, and moving them between the row and the
// core. The database holds UTF-8; the parts handed to the core are Windows-1252 text.
//
//   WYSIWYG       the HTML document as the editor writes it, line breaks made CR LF
//   ThemeWords,   the list items in order, each followed by CR LF (alpha, beta is "alpha\r\nbeta\r\n");
//   ThemePhrases  an empty list is the empty text. Read back split at CR LF, CR or LF: every line is an
//                 item, empty lines in between included; a final line break adds no item
//   ScratchPad    the text exactly, line breaks made CR LF, nothing added at its end

#include "store/table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

std::string ListToMemo(const std::vector<std::string>& items);
std::vector<std::string> MemoToList(std::string_view memo);
// Every line break (CR LF, CR or LF) made CR LF; nothing added or removed.
std::string CrLfLineBreaks(std::string_view text);

// The four stored parts of an article, as core text (Windows-1252).
struct ArticleParts {
    std::optional<std::string> html;  // nothing while the article was never saved (WYSIWYG is null)
    std::vector<std::string> themeWords;
    std::vector<std::string> themePhrases;
    std::string scratchPad;
    bool operator==(const ArticleParts&) const = default;
};

// The parts of the current WebContent row.
ArticleParts ReadArticleParts(const Table& webContent);
// Stores the parts into the article's row, known by its row number (the row need not be among those the
// table shows), in one transaction: all four parts are stored, or none. Fails when the row was deleted.
Status StoreArticleParts(Table& webContent, std::int64_t rowId, const ArticleParts& parts);
// Adds an article with these parts to the current project (the table's master row) and makes it current;
// its row number is then webContent.RowId().
Status AddArticle(Table& webContent, std::string_view titleUtf8, const ArticleParts& parts);

}  // namespace scribwell
