#pragma once
// The rules of the two theme lists: adding an item, the list editor's two page forms and its Update
// routing, sorting, and generating theme words from the theme phrases.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/list_items.h"
#include "base/status.h"

namespace scribwell {

// The list editor.
enum class ListEditMode { Words, Phrases };

struct ListEditorCaptions {
    std::string_view window;
    std::string_view linesPage;
    std::string_view commaPage;
};
ListEditorCaptions CaptionsFor(ListEditMode mode);

// The comma page when the editor opens: every item, blank ones included, joined by ", ".
std::string OpeningCommaText(const std::vector<std::string>& items);
// Lines page to comma page: the non-blank lines as they stand, joined by ", " (a blank first line
// leaves a leading ", ", which the way back drops).
std::string LinesToCommaText(const std::vector<std::string>& lines);
// Comma page to lines page: the comma-separated pieces trimmed, blank ones dropped; a piece that
// holds line breaks gives one line per part.
std::vector<std::string> CommaTextToLines(std::string_view commaText);

// "Sort Alphabetically": ascending, ignoring case, by the collation of the process locale.
std::vector<std::string> SortAlphabetically(std::vector<std::string> lines);

struct ThemeLists {
    std::vector<std::string> words;
    std::vector<std::string> phrases;
};
// "Update Keyword List": the edited lines replace the list being edited; one-word lines go to the
// theme words, longer ones to the theme phrases (the other list keeps its items).
void UpdateKeywordList(ListEditMode mode, const std::vector<std::string>& lines, ThemeLists& lists);

inline constexpr std::string_view kThemeWordsGenerated = "List of generated theme words have been added!";

// "Generate theme words": each word of each theme phrase is added to the theme words unless it is
// there already or on the ignore list (both ignoring case).
void GenerateThemeWords(ThemeLists& lists, const std::vector<std::string>& ignoreList);
// The same with the ignore list read from its file first: when the file is missing or cannot be
// read, nothing is added and the failure says which file.
Status GenerateThemeWordsFromIgnoreFile(ThemeLists& lists, const std::filesystem::path& ignoreListFile);

}  // namespace scribwell
