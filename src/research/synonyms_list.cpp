/*
 * Builds the lists of the Google Synonyms tab. SynonymQueryText makes the tilde query.
 * FindSynonymWords and FindHighlightedWords turn a page's bold or highlighted texts into the found
 * list. SelectableList keeps its items and their selection flags side by side at equal length.
 * SynonymsTab moves chosen entries from the found list and the thesaurus groups into the compiled
 * list, which SaveToKeywordLists sorts into theme words or phrases by word count.
 */
#include "research/synonyms_list.h"

#include <algorithm>

#include "base/list_items.h"
#include "base/stringlib.h"
#include "research/search_query.h"

namespace scribwell {
namespace {

const DelimiterSet kSpace{' '};
// The first seven bold texts are passed over whatever they hold, so a page with seven or fewer
// gives an empty found list.
constexpr std::size_t kSkippedBoldLines = 7;

// A line is skipped when it is blank or holds ".." or "0." anywhere, or when it holds the tilde
// query or "[" exactly once; two occurrences of either do not skip it.
bool IsSkippedLine(std::string_view line, std::string_view tildeQuery) {
    return Trim(line).empty() || CountOccurrences(line, "..") != 0 || CountOccurrences(line, tildeQuery) == 1 ||
           CountOccurrences(line, "[") == 1 || CountOccurrences(line, "0.") != 0;
}

// "glad (similar term)" gives "glad".
std::string WithoutNote(std::string_view synonym) {
    // Only a trailing note in brackets is cut, at the last "(": "glad (similar term)" gives
    // "glad", while "(x)" gives an empty word, which callers drop.
    std::string word = Trim(synonym);
    const std::size_t open = word.rfind('(');
    if (!word.empty() && word.back() == ')' && open != std::string::npos) word = Trim(word.substr(0, open));
    return word;
}

}  // namespace

std::string SynonymQueryText(std::string_view seedPhrase) {
    std::string query;
    const std::size_t words = CountWords(seedPhrase, kSpace);
    for (std::size_t i = 1; i <= words; ++i) {
        query += "%7E" + EncodeQueryPhrase(NthWord(i, seedPhrase, kSpace));
    }
    return query;
}

std::vector<std::string> FindSynonymWords(const std::vector<std::string>& boldTexts, std::string_view seedPhrase) {
    std::string tildeQuery;
    // The seed with "~" before each word and no spaces: "red apples" gives "~red~apples", the form
    // IsSkippedLine looks for in each bold text.
    for (std::size_t i = 1; i <= CountWords(seedPhrase, kSpace); ++i) {
        tildeQuery += '~';
        tildeQuery += NthWord(i, seedPhrase, kSpace);
    }
    std::vector<std::string> seen;
    std::vector<std::string> found;
    for (std::size_t i = kSkippedBoldLines; i < boldTexts.size(); ++i) {
        const std::string& line = boldTexts[i];
        if (IsSkippedLine(line, tildeQuery)) {
            continue;
        }
        const std::size_t words = CountWords(line, kSpace);
        for (std::size_t f = 1; f <= words; ++f) {
            // Trimmed before the test, so a word with a tab in front is not listed twice.
            const std::string word = Trim(LowerAscii(NthWord(f, line, kSpace)));
            // seen and found hold the same words, but found starts with the seed phrase, which is
            // added only when the first word is found, so a page with no words leaves found empty.
            if (word.empty() || ContainsIgnoringCase(seen, word)) {
                continue;
            }
            seen.push_back(word);
            if (found.empty()) {
                found.push_back(Trim(seedPhrase));
            }
            found.push_back(word);
        }
    }
    return found;
}

// Unlike FindSynonymWords, every highlight is used; no texts are skipped.
std::vector<std::string> FindHighlightedWords(const std::vector<std::string>& highlights, std::string_view seedPhrase) {
    std::vector<std::string> seen;
    std::vector<std::string> found;
    for (const auto& text : highlights) {
        for (std::size_t f = 1, words = CountWords(text, kSpace); f <= words; ++f) {
            const std::string word = Trim(LowerAscii(NthWord(f, text, kSpace)));
            if (word.empty() || ContainsIgnoringCase(seen, word)) {
                continue;
            }
            seen.push_back(word);
            if (found.empty()) {
                found.push_back(Trim(seedPhrase));
            }
            found.push_back(word);
        }
    }
    return found;
}

void SelectableList::Assign(std::vector<std::string> newItems) {
    items = std::move(newItems);
    selected.assign(items.size(), false);
}

// at throws std::out_of_range for an index past the end instead of writing outside the flags.
void SelectableList::Select(std::size_t index, bool on) { selected.at(index) = on; }

void SelectableList::SelectAll(bool on) { selected.assign(items.size(), on); }

// Flipping keeps items and flags the same length, which every member relies on.
void SelectableList::InvertSelection() { selected.flip(); }

void SelectableList::DeleteSelected() {
    // Walking from the back keeps the indexes of entries not yet visited valid while later ones
    // are erased.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (selected[i]) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::vector<std::string> SelectableList::SelectedItems() const {
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (selected[i]) {
            chosen.push_back(items[i]);
        }
    }
    return chosen;
}

void SynonymsTab::SelectAllClick() {
    // The caption holds the state: while it reads Select All, a click selects everything and the
    // caption becomes De-select All, and the next click deselects everything.
    const bool selecting = selectAllCaption == kSelectAllCaption;
    found.SelectAll(selecting);
    selectAllCaption = selecting ? kDeselectAllCaption : kSelectAllCaption;
}

void SynonymsTab::AddToCompiled(const std::vector<std::string>& entries) {
    for (const auto& entry : entries) {
        const std::string lowered = LowerAscii(entry);
        // Entries are stored lower-cased, one copy each with letter case ignored; each new entry
        // is pushed unselected so that the flags stay aligned with the items.
        if (!ContainsIgnoringCase(compiled.items, lowered)) {
            compiled.items.push_back(lowered);
            compiled.selected.push_back(false);
        }
    }
}

void SynonymsTab::AddSelectedToCompiled() {
    AddToCompiled(found.SelectedItems());
    // Must run after SelectedItems has copied the entries, since DeleteSelected drops exactly
    // those entries.
    found.DeleteSelected();
}

void SynonymsTab::SetThesaurus(const std::vector<ThesaurusSynonyms>& groups) {
    thesaurus.clear();
    for (const auto& group : groups) {
        ThesaurusSynonyms plain{group.word, {}};
        for (const auto& synonym : group.synonyms) {
            std::string word = WithoutNote(synonym);
            // The antonym test looks at the raw synonym, because WithoutNote has already cut the
            // note from word.
            if (word.empty() || synonym.ends_with("(antonym)") || LowerAscii(word) == LowerAscii(group.word) ||
                ContainsIgnoringCase(plain.synonyms, word)) {
                continue;
            }
            plain.synonyms.push_back(std::move(word));
        }
        if (!plain.synonyms.empty()) thesaurus.push_back(std::move(plain));
    }
}

void SynonymsTab::TakeThesaurusSynonyms(const std::vector<std::string>& chosen) {
    AddToCompiled(chosen);
    const auto isChosen = [&chosen](const std::string& synonym) {
        // Removal compares exact strings while AddToCompiled lower-cases, so a chosen text is
        // removed only where its group holds it spelt exactly alike.
        return std::find(chosen.begin(), chosen.end(), synonym) != chosen.end();
    };
    for (auto& group : thesaurus) std::erase_if(group.synonyms, isChosen);
    std::erase_if(thesaurus, [](const ThesaurusSynonyms& group) { return group.synonyms.empty(); });
}

void SaveToKeywordLists(const std::vector<std::string>& compiled, std::vector<std::string>& themeWords,
                        std::vector<std::string>& themePhrases) {
    for (const auto& entry : compiled) {
        if (Trim(entry).empty()) {
            continue;
        }
        // Example: "red apples" has two words and goes to themePhrases, while "red" goes to
        // themeWords.
        AddThemeItem(CountWords(entry, kSpace) == 1 ? themeWords : themePhrases, entry);
    }
}

}  // namespace scribwell
