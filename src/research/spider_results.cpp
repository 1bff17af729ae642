/*
 * Loads the spider's result files into the grids of SpiderResults and carries out the edits made
 * on them: check marks, the highlighted entry, passing checked rows to the theme lists, and moving
 * words to the ignore list. Each line of a result file becomes an unchecked row, split at its
 * first comma into phrase and count. The ignore-list functions read the list from its file on
 * every call, then remove rows: theme words by the whole entry, phrases by their first or last
 * word. AddCheckedToIgnoreList ends by calling CleanPhraseLists, so adding words also drops the
 * phrases that start or end with them.
 */
#include "research/spider_results.h"

#include <algorithm>

#include "base/list_items.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "research/caseless_list.h"
#include "research/ignore_list.h"

namespace scribwell {
namespace {

Result<CaselessList> LoadIgnoreList(const std::filesystem::path& file) {
    auto lines = ReadIgnoreList(file);
    // A missing or unreadable ignore file is a kNotFound failure, which callers pass on through
    // SCRIBWELL_TRY.
    if (!lines) {
        return Status::Fail(StatusCode::kNotFound, "Cannot open file " + file.string());
    }
    return CaselessList(std::move(*lines));
}

Status CannotWrite(const std::filesystem::path& file) {
    return Status::Fail(StatusCode::kIo, "Cannot write file " + file.string());
}

template <typename Predicate>
void RemoveRowsIf(ResultGrid& grid, Predicate remove) {
    // The rows that remain keep their order.
    grid.rows.erase(std::remove_if(grid.rows.begin(), grid.rows.end(), remove), grid.rows.end());
}

void UncheckAll(SpiderResults& results) {
    for (auto& grid : results.grids) {
        for (auto& row : grid.rows) {
            row.checked = false;
        }
    }
}

}  // namespace

bool ResultSections::Includes(std::size_t grid) const {
    // Grid 0 is theme words and grids 1 to 3 are the 2- to 4-word phrases; any index above 2 maps
    // to fourWords.
    switch (grid) {
        case 0:
            return words;
        case 1:
            return twoWords;
        case 2:
            return threeWords;
        default:
            return fourWords;
    }
}

ResultRow RowFromLine(std::string_view line) {
    // Split at the first comma only, so "a, b, 3" gives phrase "a" and count " b, 3"; without a
    // comma the whole line is the phrase and the count is empty.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return {std::string(line), {}, false};
    }
    return {std::string(line.substr(0, comma)), std::string(line.substr(comma + 1)), false};
}

std::optional<std::vector<ResultRow>> LoadResultRows(const std::filesystem::path& file) {
    const auto bytes = ReadFileBytes(file);
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<ResultRow> rows;
    for (const auto& line : SplitLines(*bytes)) {
        rows.push_back(RowFromLine(line));
    }
    return rows;
}

void LoadSpiderResults(const std::filesystem::path& workFolder, SpiderResults& results) {
    // Grid i is filled from kSpiderResultFiles[i]; a grid whose file cannot be read keeps its
    // earlier rows and shown flag.
    for (std::size_t i = 0; i < kSpiderResultFiles.size(); ++i) {
        auto rows = LoadResultRows(workFolder / kSpiderResultFiles[i]);
        if (!rows) {
            continue;  // this run did not write it
        }
        ResultGrid& grid = results.grids[i];
        // A file with no lines leaves its grid hidden.
        grid.shown = !rows->empty();
        grid.rows = std::move(*rows);
    }
    // Check marks are cleared in every grid, including grids that were not reloaded.
    UncheckAll(results);
}

std::string SpiderCountsText(const SpiderResults& results) {
    // With four grids of 10, 5, 0 and 2 rows this gives "Spider | 1: 10 | 2: 5 | 3: 0 | 4: 2 |".
    std::string text = "Spider |";
    for (std::size_t i = 0; i < results.grids.size(); ++i) {
        text += ' ';
        text += std::to_string(i + 1);
        text += ": ";
        text += std::to_string(results.grids[i].RowCount());
        text += " |";
    }
    return text;
}

void InvertSelection(ResultGrid& grid) {
    for (auto& row : grid.rows) {
        row.checked = !row.checked;
    }
}

void SelectAll(ResultGrid& grid, bool boxOn) {
    // This only turns boxes on; a false boxOn leaves every row as it was and does not clear them.
    if (!boxOn) {
        return;
    }
    for (auto& row : grid.rows) {
        row.checked = true;
    }
}

std::string HighlightedEntry(const ResultGrid& grid, std::size_t first, std::size_t last) {
    std::string text;
    // last is inclusive and clipped to the row count. Rows are joined with CR LF and the result is
    // trimmed, so first > last, or first past the end, gives an empty string.
    for (std::size_t i = first; i <= last && i < grid.rows.size(); ++i) {
        if (i > first) {
            text += "\r\n";
        }
        text += grid.rows[i].phrase;
    }
    return Trim(text);
}

void AddCheckedToThemeLists(const SpiderResults& results, const ResultSections& sections,
                            std::vector<std::string>& themeWords, std::vector<std::string>& themePhrases) {
    // Counts down from the last grid to 0 without wrapping, so 4-word phrases are added before
    // theme words; each row goes to a list by its own word count, not by its grid.
    for (std::size_t g = results.grids.size(); g-- > 0;) {
        if (!sections.Includes(g)) {
            continue;
        }
        for (const auto& row : results.grids[g].rows) {
            if (row.checked && !Trim(row.phrase).empty()) {
                AddThemeItem(CountWords(row.phrase, ' ') == 1 ? themeWords : themePhrases, row.phrase);
            }
        }
    }
}

Status AddHighlightedToIgnoreList(const std::filesystem::path& ignoreList, ResultGrid& words, std::size_t first,
                                  std::size_t last, std::size_t currentRow) {
    const auto ignore = LoadIgnoreList(ignoreList);
    SCRIBWELL_TRY(ignore);
    const std::string word = HighlightedEntry(words, first, last);
    // The text is appended only when it is non-empty and not yet listed. A failed write returns
    // before any row is removed; otherwise the row at currentRow goes even if nothing was
    // appended, and an out-of-range currentRow removes nothing.
    if (!word.empty() && !ignore->Contains(word) && !AppendToIgnoreList(ignoreList, {word})) {
        return CannotWrite(ignoreList);
    }
    if (currentRow < words.rows.size()) {
        words.rows.erase(words.rows.begin() + static_cast<std::ptrdiff_t>(currentRow));
    }
    return Status::Ok();
}

Status AddCheckedToIgnoreList(const std::filesystem::path& ignoreList, SpiderResults& results) {
    auto ignore = LoadIgnoreList(ignoreList);
    SCRIBWELL_TRY(ignore);
    std::vector<std::string> added;
    // Walks from the last row up, appending to the in-memory list too, so a word checked in two
    // rows is added only once.
    for (auto row = results.Words().rows.rbegin(); row != results.Words().rows.rend(); ++row) {
        std::string word = Trim(row->phrase);
        if (row->checked && !ignore->Contains(word)) {
            ignore->Append(word);
            added.push_back(std::move(word));
        }
    }
    // Checked rows are removed only after the write has succeeded.
    if (!AppendToIgnoreList(ignoreList, added)) {
        return CannotWrite(ignoreList);
    }
    RemoveRowsIf(results.Words(), [](const ResultRow& row) { return row.checked; });
    // CleanPhraseLists reloads the file, so it sees the words just appended.
    return CleanPhraseLists(ignoreList, results);
}

Status CleanPhraseLists(const std::filesystem::path& ignoreList, SpiderResults& results) {
    const auto ignore = LoadIgnoreList(ignoreList);
    SCRIBWELL_TRY(ignore);
    // All check marks are cleared first, including in grids that are not filtered; only grids
    // marked shown are filtered.
    UncheckAll(results);
    if (results.Words().shown) {
        RemoveRowsIf(results.Words(), [&](const ResultRow& row) { return ignore->Contains(Trim(row.phrase)); });
    }
    for (std::size_t g = 1; g < results.grids.size(); ++g) {
        if (!results.grids[g].shown) {
            continue;
        }
        RemoveRowsIf(results.grids[g], [&](const ResultRow& row) {
            const std::string phrase = Trim(row.phrase);
            // A phrase goes when its first or last word is ignored: with "the" ignored, "the red
            // car" is removed but "red the car" stays.
            return ignore->Contains(FirstWord(phrase, ' ')) || ignore->Contains(LastWord(phrase, ' '));
        });
    }
    return Status::Ok();
}

}  // namespace scribwell
