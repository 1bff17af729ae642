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
    std::filesystem::path ThesaurusData() const { return folder / kThesaurusDataName; }
    std::filesystem::path ThesaurusIndex() const { return folder / kThesaurusIndexName; }
};

// Creates the folder when missing and copies in each file that is not there yet; a file already
// present is left untouched (the writer's own or one placed by an earlier start). Each copy is written
// under a temporary name and renamed, so an interrupted start never leaves half a dictionary. Places
// what it can and reports every file it could not place.
Status PlaceDictionaries(const DictionarySources& sources, const DictionaryFiles& files);

// The languages of the engine dictionaries in the folder ("en-US" for "en-US.bdic"), sorted.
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

}  // namespace scribwell
