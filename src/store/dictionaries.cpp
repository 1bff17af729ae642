/*
 * Places the spelling and thesaurus files into a dictionary folder, lists the spelling languages
 * found there, keeps the spelling options in a settings file, and keeps a personal word list.
 * Placing never replaces anything already at a target; copies go through WriteOutputFile with a
 * ".partial" suffix, and success is judged by whether the target exists afterwards. The main
 * dictionary also gets the engine's name for it, as a link or else as a copy. IsDictionaryWord is
 * the single rule for a word, applied both when a personal word is added and when the personal and
 * theme words are turned into the text of a Hunspell dictionary.
 */
#include "store/dictionaries.h"

#include "base/text_file.h"
#include "store/settings_file.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace scribwell {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSpellSection = "Spelling";
constexpr std::string_view kLiveSpellingKey = "LiveSpelling";
constexpr std::string_view kLanguageKey = "Language";

// True when something is at the path, a dangling link included: that is the writer's business.
bool Present(const fs::path& path) {
    // symlink_status does not follow links, so a dangling link counts as present; an error reading
    // the status counts as absent.
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

bool CopyWhole(const fs::path& from, const fs::path& to) {
    (void)WriteOutputFile(
        to,
        [&from](const fs::path& partial) {
            std::error_code error;
            fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
            return error ? Status::Fail("Cannot copy " + from.string()) : Status::Ok();
        },
        ".partial");
    return Present(to);
}

// The engine's name for the main dictionary: a link where the file system has them, else a copy.
bool LinkForEngine(const DictionaryFiles& files) {
    std::error_code error;
    // The link holds only the file name, so it resolves inside the same folder; where links cannot
    // be made, a full copy takes its place.
    fs::create_symlink(files.MainDictionary().filename(), files.MainDictionaryForEngine(), error);
    return !error || CopyWhole(files.MainDictionary(), files.MainDictionaryForEngine());
}

}  // namespace

Status PlaceDictionaries(const DictionarySources& sources, const DictionaryFiles& files) {
    std::error_code error;
    // The creation error is ignored: whether the folder now exists is what decides.
    fs::create_directories(files.folder, error);
    if (!fs::is_directory(files.folder, error))
        return Status::Fail("Cannot create folder \"" + files.folder.string() + "\".");
    std::string missing;
    auto place = [&missing](const fs::path& from, const fs::path& to) {
        // A file already at the target is kept as it is, even when it differs from the source.
        if (Present(to)) return true;
        if (CopyWhole(from, to)) return true;
        // Appended piece by piece: GCC 12 warns (-Wrestrict) on "literal" + string at -O3.
        missing.append("\n").append(to.string()).append(" (from ").append(from.string()).append(")");
        return false;
    };
    const bool mainPlaced = place(sources.spelling, files.MainDictionary());
    // The engine's name is made only once the main dictionary is in place, and a failure adds just
    // that name to the message.
    if (mainPlaced && !Present(files.MainDictionaryForEngine()) && !LinkForEngine(files))
        missing.append("\n").append(files.MainDictionaryForEngine().string());
    place(sources.thesaurusIndex, files.ThesaurusIndex());
    place(sources.thesaurusData, files.ThesaurusData());
    // Every file is tried before reporting; each line of the message names a target that is still
    // missing, with the source it was to come from.
    if (missing.empty()) return Status::Ok();
    return Status::Fail("These dictionary files could not be placed:" + missing);
}

std::vector<std::string> SpellingLanguages(const fs::path& folder) {
    std::vector<std::string> languages;
    std::error_code error;
    // A missing or unreadable folder gives an empty list; listing stops at the first error.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // is_regular_file follows links, so a link to a dictionary file counts; the personal
        // dictionary is left out by its stem.
        if (path.extension() == ".bdic" && path.stem() != kPersonalLanguage && fs::is_regular_file(path, error))
            languages.push_back(path.stem().string());
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

SpellOptions LoadSpellOptions(const fs::path& path) {
    const SettingsFile file = SettingsFile::Load(path);
    SpellOptions options;
    // Missing keys keep SpellOptions' own defaults; a stored empty language falls back to the main
    // dictionary's language.
    options.liveSpelling = file.Boolean(kSpellSection, kLiveSpellingKey, options.liveSpelling);
    options.language = file.Text(kSpellSection, kLanguageKey, options.language);
    if (options.language.empty()) options.language = std::string(kMainDictionaryLanguage);
    return options;
}

Status SaveSpellOptions(const fs::path& path, const SpellOptions& options) {
    // The file is loaded first so that other sections and keys are written back unchanged.
    SettingsFile file = SettingsFile::Load(path);
    file.SetBoolean(kSpellSection, kLiveSpellingKey, options.liveSpelling);
    file.SetText(kSpellSection, kLanguageKey, options.language);
    return file.Save(path);
}

namespace {

// The limit counts bytes, so a word made of multi-byte UTF-8 characters reaches it in fewer
// characters.
constexpr std::size_t kMaxWordBytes = 100;
// The converter needs two words at least; the program's name is always known.
constexpr std::string_view kAlwaysKnown[] = {"Scribwell", "Scribwell's"};

void AddWordsOf(std::string_view text, std::set<std::string>& words) {
    std::size_t start = 0;
    // The <= takes the piece after the last space too: "a b" gives "a" (0 to 1) and "b" (2 to 3),
    // then start becomes 4 and the loop stops; empty pieces from doubled or trailing spaces fail
    // IsDictionaryWord.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (IsDictionaryWord(piece)) words.emplace(piece);
        start = end + 1;
    }
}

}  // namespace

bool IsDictionaryWord(std::string_view word) {
    if (word.empty() || word.size() > kMaxWordBytes) return false;
    return std::none_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Spaces, control bytes and DEL would split or break a line of the dictionary, and '/'
        // separates a word from its affix flags in a Hunspell .dic line.
        return byte <= 0x20 || byte == 0x7F || c == '/';
    });
}

Result<std::vector<std::string>> ReadPersonalWords(const fs::path& path) {
    std::error_code error;
    // A missing file is an empty list; when even existence cannot be checked, the read below
    // reports the failure.
    if (!fs::exists(path, error) && !error) return std::vector<std::string>{};
    Result<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return bytes.status();
    std::vector<std::string> words;
    for (std::string& line : SplitLines(*bytes)) {
        // Empty lines are dropped, so blank lines in the file never become words.
        if (!line.empty()) words.push_back(std::move(line));
    }
    return words;
}

Status AddPersonalWord(const fs::path& path, std::string_view word) {
    if (!IsDictionaryWord(word)) {
        // Built by appending: gcc's -O3 warns falsely about a literal added to a string here.
        std::string message = "\"";
        message.append(word).append("\" cannot be added to the dictionary: it is not one word.");
        return Status::Fail(message);
    }
    Result<std::vector<std::string>> words = ReadPersonalWords(path);
    if (!words) return words.status();
    // A word already listed, compared byte for byte, is accepted without rewriting the file.
    if (std::find(words->begin(), words->end(), word) != words->end()) return Status::Ok();
    words->emplace_back(word);
    std::string text;
    // The whole list is written again, every word on its own line ending in a newline.
    for (const std::string& line : *words) text.append(line).append("\n");
    return WriteTextFile(path, text);
}

HunspellText PersonalDictionaryText(const std::vector<std::string>& personalWords,
                                    const std::vector<std::string>& themeWords) {
    // The set removes duplicates and sorts by byte: personal "foo bar" with no theme words gives
    // Scribwell, Scribwell's, bar, foo.
    std::set<std::string> words(std::begin(kAlwaysKnown), std::end(kAlwaysKnown));
    for (const std::string& word : personalWords) AddWordsOf(word, words);
    for (const std::string& word : themeWords) AddWordsOf(word, words);
    // A .dic file starts with its word count, so the example above begins with "4"; the affix text
    // only sets UTF-8.
    HunspellText text{std::to_string(words.size()) + "\n", "SET UTF-8\n"};
    for (const std::string& word : words) text.dic.append(word).append("\n");
    return text;
}

}  // namespace scribwell
