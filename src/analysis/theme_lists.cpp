/*
 * Implements the theme-list editor's rules over two string lists. The editor moves text between a
 * lines page and a comma page with LinesToCommaText and CommaTextToLines, sorts with
 * SortAlphabetically, and commits with UpdateKeywordList, which rebuilds the edited list and
 * routes each line by its word count. GenerateThemeWords grows the theme words from the phrases,
 * and its file form reads the ignore list before anything changes.
 */
#include "analysis/theme_lists.h"

#include <algorithm>
#include <cstring>

#include "base/codepage.h"
#include "base/stringlib.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

const DelimiterSet kSpace(' ');
const DelimiterSet kComma(',');

// Blank means nothing left after trimming, so whitespace-only lines count as blank too.
bool IsBlankLine(std::string_view line) { return Trim(line).empty(); }

}  // namespace

ListEditorCaptions CaptionsFor(ListEditMode mode) {
    if (mode == ListEditMode::Words) {
        return {"Add/Edit Keywords", "Keywords One Per Line", "Comma Separated Keywords"};
    }
    return {"Add/Edit Phrases", "Phrases One Per Line", "Comma Separated Phrases"};
}

std::string OpeningCommaText(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += items[i];
    }
    return text;
}

std::string LinesToCommaText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlankLine(lines[i])) {
            continue;
        }
        // The test uses the line's index, not the number of items written: for "a", "", "b" the
        // result is "a, b".
        if (i > 0) {
            text += ", ";
        }
        text += lines[i];
    }
    return text;
}

std::vector<std::string> CommaTextToLines(std::string_view commaText) {
    std::vector<std::string> lines;
    // Pieces are numbered from 1; an empty piece between two commas trims to nothing and is
    // dropped.
    const std::size_t pieces = CountWords(commaText, kComma);
    for (std::size_t n = 1; n <= pieces; ++n) {
        const std::string piece = Trim(NthWord(n, commaText, kComma));
        if (piece.empty()) {
            continue;
        }
        for (auto& part : SplitLines(piece)) {
            lines.push_back(std::move(part));
        }
    }
    return lines;
}

std::vector<std::string> SortAlphabetically(std::vector<std::string> lines) {
    // Collate the case-folded texts as the locale orders them; equal ones keep their order.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(lines.size());
    for (auto& line : lines) {
        // Keys are folded, then converted to UTF-8 for strcoll, whose order follows the process
        // locale; the original text travels alongside unchanged.
        keyed.emplace_back(Cp1252ToUtf8(FoldCase(line)), std::move(line));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return std::strcoll(a.first.c_str(), b.first.c_str()) < 0; });
    std::vector<std::string> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed) {
        sorted.push_back(std::move(entry.second));
    }
    return sorted;
}

void UpdateKeywordList(ListEditMode mode, const std::vector<std::string>& lines, ThemeLists& lists) {
    std::vector<std::string>& edited = mode == ListEditMode::Words ? lists.words : lists.phrases;
    // The edited list is emptied first, so lines removed in the editor disappear; the other list
    // is only appended to.
    edited.clear();
    for (const auto& line : lines) {
        if (IsBlankLine(line)) {
            continue;
        }
        const std::size_t words = CountWords(line, kSpace);
        // A line counting zero words goes to the phrases in Words mode but to the words in Phrases
        // mode.
        const bool isWord = mode == ListEditMode::Words ? words == 1 : words < 2;
        AddThemeItem(isWord ? lists.words : lists.phrases, line);
    }
}

void GenerateThemeWords(ThemeLists& lists, const std::vector<std::string>& ignoreList) {
    for (const auto& phrase : lists.phrases) {
        const std::size_t count = CountWords(phrase, kSpace);
        for (std::size_t n = 1; n <= count; ++n) {
            const std::string word = Trim(NthWord(n, phrase, kSpace));
            // A word of control characters only trims to nothing: never add a blank theme word.
            if (word.empty() || ContainsIgnoringCase(lists.words, word) || ContainsIgnoringCase(ignoreList, word)) {
                continue;
            }
            lists.words.push_back(word);
        }
    }
}

Status GenerateThemeWordsFromIgnoreFile(ThemeLists& lists, const std::filesystem::path& ignoreListFile) {
    // Nothing is read into the lists unless the whole file was read.
    const auto ignoreList = ReadLines(ignoreListFile);
    if (!ignoreList) {
        return Status::Fail(StatusCode::kIo, "Cannot open file " + ignoreListFile.string());
    }
    GenerateThemeWords(lists, *ignoreList);
    return Status::Ok();
}

}  // namespace scribwell
