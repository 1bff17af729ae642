#pragma once
// The spider's results as the results view holds them: four lists of rows with check boxes, and the
// operations on them (theme lists, ignore list, Clean Phrase Lists).

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

// The result files of a run, in the order of the four result lists: theme words, 2-, 3-, 4-word phrases.
inline constexpr std::array<std::string_view, 4> kSpiderResultFiles = {"uniques.txt", "2word.txt", "3word.txt",
                                                                       "4word.txt"};

struct ResultRow {
    std::string count;   // the file line before its first comma
    std::string phrase;  // the rest after that comma, with the spaces that follow it
    bool checked = false;
};

struct ResultGrid {
    bool shown = false;
    std::vector<ResultRow> rows;
    // A hidden grid counts as having no rows.
    std::size_t RowCount() const { return shown ? rows.size() : 0; }
};

// Index 0 holds the theme words, 1 to 3 the 2-, 3- and 4-word phrases.
struct SpiderResults {
    std::array<ResultGrid, 4> grids;
    ResultGrid& Words() { return grids[0]; }
    const ResultGrid& Words() const { return grids[0]; }
};

// Which result lists the add command and the reports take.
struct ResultSections {
    bool words = true;
    bool twoWords = true;
    bool threeWords = true;
    bool fourWords = true;
    bool Includes(std::size_t grid) const;
};

// Rows, or nothing when the file cannot be read.
std::optional<std::vector<ResultRow>> LoadResultRows(const std::filesystem::path& file);
ResultRow RowFromLine(std::string_view line);

// After a run: each result file that exists is loaded (a file with lines shows its grid, an empty
// one hides it); a missing file leaves its grid as it was. Every row ends unchecked.
void LoadSpiderResults(const std::filesystem::path& workFolder, SpiderResults& results);

// "Spider | 1: a | 2: b | 3: c | 4: d |".
std::string SpiderCountsText(const SpiderResults& results);

void InvertSelection(ResultGrid& grid);
// The "Select All" box: checks every row when it is on after the click; off changes nothing.
void SelectAll(ResultGrid& grid, bool boxOn);

// The phrase cells of rows first..last, joined by CR LF, trimmed.
std::string HighlightedEntry(const ResultGrid& grid, std::size_t first, std::size_t last);

// "Add Phrases to Article Theme Lists": the checked rows of the included lists (4-, 3-, 2-word
// phrases, then theme words); a one-word entry goes to the theme words, any other to the phrases.
void AddCheckedToThemeLists(const SpiderResults& results, const ResultSections& sections,
                            std::vector<std::string>& themeWords, std::vector<std::string>& themePhrases);

// The three ignore-list commands. A missing or unreadable ignore list is an error and changes
// nothing; so is a file error, reported as the message the user sees. New entries are appended to the
// file; its existing bytes stay as they are.
Status AddHighlightedToIgnoreList(const std::filesystem::path& ignoreList, ResultGrid& words, std::size_t first,
                                  std::size_t last, std::size_t currentRow);
Status AddCheckedToIgnoreList(const std::filesystem::path& ignoreList, SpiderResults& results);
Status CleanPhraseLists(const std::filesystem::path& ignoreList, SpiderResults& results);

}  // namespace scribwell
