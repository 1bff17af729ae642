#pragma once
// Search-engine synonyms: the query text, the words taken from the bold texts of the result page,
// and the found and compiled lists of the Google Synonyms tab.

#include <string>
#include <string_view>
#include <vector>

#include "research/synonyms.h"

namespace scribwell {

// "%7E" before every word of the seed phrase (red apples gives %7Ered%7Eapples), each word
// encoded as a query value.
std::string SynonymQueryText(std::string_view seedPhrase);

// The found list: the trimmed seed phrase followed by every distinct word (lower-cased, punctuation
// kept) of the bold texts after the first seven, leaving out texts that are blank, hold "..", "0.",
// one "[" or the tilde query once. Empty when no word is found. Each bold text is taken whole, one
// text one line, however long.
std::vector<std::string> FindSynonymWords(const std::vector<std::string>& boldTexts, std::string_view seedPhrase);

// The found list of a new search source: the trimmed seed phrase followed by every distinct word
// (lower-cased) of the texts the service highlighted in its result snippets, all of them taken.
std::vector<std::string> FindHighlightedWords(const std::vector<std::string>& highlights, std::string_view seedPhrase);

// A list box whose entries can be selected.
struct SelectableList {
    std::vector<std::string> items;
    std::vector<bool> selected;  // one flag per item

    void Assign(std::vector<std::string> newItems);
    void Select(std::size_t index, bool on = true);
    void SelectAll(bool on);
    void InvertSelection();
    void DeleteSelected();
    std::vector<std::string> SelectedItems() const;
};

inline constexpr std::string_view kSelectAllCaption = "Select All";
inline constexpr std::string_view kDeselectAllCaption = "De-select All";
inline constexpr std::string_view kSynonymsSavedMessage = "\"Synonyms\" copied to theme word / phrase lists";

// The lists of the Google Synonyms tab. The found list and the thesaurus synonyms are replaced by
// every run; the compiled list grows across runs.
struct SynonymsTab {
    SelectableList found;
    SelectableList compiled;
    std::vector<ThesaurusSynonyms> thesaurus;  // per seed word, listed apart from the found words
    std::string selectAllCaption{kSelectAllCaption};

    // "Select All" / "De-select All" on the found list; the caption toggles.
    void SelectAllClick();
    // Adds the selected found entries, lower-cased, to the compiled list unless already there, and
    // removes them all from the found list.
    void AddSelectedToCompiled();
    // Takes a run's thesaurus synonyms as the theme lists take words: the thesaurus's note on how a
    // synonym relates is dropped ("glad (similar term)" gives "glad"), then each synonym is kept once
    // per seed word (letter case aside), never the seed word itself nor an antonym.
    void SetThesaurus(const std::vector<ThesaurusSynonyms>& groups);
    // Adds the chosen thesaurus synonyms to the compiled list like the found entries, and removes them
    // from every seed word's synonyms; a seed word left without synonyms goes too.
    void TakeThesaurusSynonyms(const std::vector<std::string>& chosen);

private:
    void AddToCompiled(const std::vector<std::string>& entries);
};

// Save To Keyword List: a one-word entry goes to the theme words, others to the theme phrases,
// trimmed, each unless the list already holds it (letter case aside). Blank entries are skipped.
void SaveToKeywordLists(const std::vector<std::string>& compiled, std::vector<std::string>& themeWords,
                        std::vector<std::string>& themePhrases);

}  // namespace scribwell
