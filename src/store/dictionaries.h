#pragma once
// The spell checker's and the thesaurus's files in the application folder: the folder "Dictionaries"
// with the main dictionary "American.adm" (the web engine's dictionary format), the thesaurus
// "Roget.adt" with its index "Roget.idx" (MyThes's data and index files), and the options file
// "Spell.cfg" beside the settings file.
//
// The web engine finds a dictionary by its language: it reads "<language>.bdic" from the folder it is
// given. The main dictionary is therefore also reachable as "en-US.bdic" in the same folder (a link to
// "American.adm", or a copy where links cannot be made); other languages can be dropped in there as
// further .bdic files.

#include "base/status.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

inline constexpr std::string_view kDictionariesFolderName = "Dictionaries";
inline constexpr std::string_view kMainDictionaryName = "American.adm";
inline constexpr std::string_view kMainDictionaryLanguage = "en-US";
inline constexpr std::string_view kThesaurusDataName = "Roget.adt";
inline constexpr std::string_view kThesaurusIndexName = "Roget.idx";
inline constexpr std::string_view kSpellOptionsFileName = "Spell.cfg";
// The writer's own words ("Add to Dictionary"), one a line in UTF-8, in the application folder.
inline constexpr std::string_view kPersonalWordsFileName = "PersonalWords.txt";
// The language name of the small second dictionary made from those words and the article's theme
// words; it is enabled beside the main language, and a word is flagged only when every enabled
// dictionary flags it.
inline constexpr std::string_view kPersonalLanguage = "x-personal";

// Where the installed files come from.
struct DictionarySources {
    std::filesystem::path spelling;        // the en-US dictionary in the engine's format
    std::filesystem::path thesaurusIndex;  // MyThes index
    std::filesystem::path thesaurusData;   // MyThes data
};

// The files inside the Dictionaries folder.
struct DictionaryFiles {
    std::filesystem::path folder;

    std::filesystem::path MainDictionary() const { return folder / kMainDictionaryName; }
    // The name under which the engine reads the main dictionary.
    std::filesystem::path MainDictionaryForEngine() const {
        return folder / (std::string(kMainDictionaryLanguage) + ".bdic");
    }
    // The personal dictionary, under the name the engine reads it by.
    std::filesystem::path PersonalDictionaryForEngine() const {
        return folder / (std::string(kPersonalLanguage) + ".bdic");
    }
    std::filesystem::path ThesaurusData() const { return folder / kThesaurusDataName; }
    std::filesystem::path ThesaurusIndex() const { return folder / kThesaurusIndexName; }
};

// Creates the folder when missing and copies in each file that is not there yet; a file already
// present is left untouched (the writer's own or one placed by an earlier start). Each copy is written
// under a temporary name and renamed, so an interrupted start never leaves half a dictionary. Places
// what it can and reports every file it could not place.
Status PlaceDictionaries(const DictionarySources& sources, const DictionaryFiles& files);

// The languages of the engine dictionaries in the folder ("en-US" for "en-US.bdic"), sorted; the
// personal dictionary is not one of them.
std::vector<std::string> SpellingLanguages(const std::filesystem::path& folder);

// The options of the spell checker that the web engine honours.
struct SpellOptions {
    bool liveSpelling = true;  // underline misspelled words as the writer types
    std::string language{kMainDictionaryLanguage};
    bool operator==(const SpellOptions&) const = default;
};

// Reads Spell.cfg; a missing file or key keeps the default.
SpellOptions LoadSpellOptions(const std::filesystem::path& path);
// Writes Spell.cfg whole; false when it cannot be written (the old file is then untouched).
Status SaveSpellOptions(const std::filesystem::path& path, const SpellOptions& options);

// Whether a UTF-8 text is one word a dictionary can hold: not empty, at most 100 bytes, with no space,
// control character or "/" (which the dictionary format reserves).
bool IsDictionaryWord(std::string_view word);
// The personal word list; a missing file is an empty list. A failure when the file cannot be read.
Result<std::vector<std::string>> ReadPersonalWords(const std::filesystem::path& path);
// Adds the word (UTF-8) to the list unless it is there already (compared exactly); the file is written
// whole. A word the list cannot hold, or a file that cannot be written, fails with the reason.
Status AddPersonalWord(const std::filesystem::path& path, std::string_view word);

// The two text files a dictionary is converted from: the word list (".dic": the number of words,
// then one a line) and its rules (".aff").
struct HunspellText {
    std::string dic;
    std::string aff;
};
// The personal dictionary: the writer's words and the article's theme words (UTF-8; a theme phrase
// gives each of its words), each once, sorted, with the program's own name. Entries that are no
// dictionary word are left out.
HunspellText PersonalDictionaryText(const std::vector<std::string>& personalWords,
                                    const std::vector<std::string>& themeWords);

}  // namespace scribwell
