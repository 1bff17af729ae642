#pragma once
// Meanings and synonyms of a word from a MyThes thesaurus (an index file and a data file, as Debian's
// mythes packages install them). Words go in and come out in the code page, like every core text; the
// thesaurus files may be in UTF-8 or in the code page, as their first line says.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

struct ThesaurusMeaning {
    std::string definition;             // part of speech and first synonym, e.g. "(noun) city"
    std::vector<std::string> synonyms;  // the words of that meaning, in the thesaurus's order
};

class Thesaurus {
public:
    // Opens the thesaurus whose files are INDEX_PATH and DATA_PATH; IsOpen() tells whether it could.
    Thesaurus(const std::string& indexPath, const std::string& dataPath);
    ~Thesaurus();
    Thesaurus(const Thesaurus&) = delete;
    Thesaurus& operator=(const Thesaurus&) = delete;

    bool IsOpen() const;
    // The meanings of WORD; the lower-case form is looked up when the word as written is not found.
    // Empty for a word the thesaurus does not know or when it is not open.
    std::vector<ThesaurusMeaning> Lookup(std::string_view word) const;
    // The distinct synonyms of every meaning of WORD, the word itself left out, in order of appearance.
    std::vector<std::string> Synonyms(std::string_view word) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Debian's English (US) thesaurus, where mythes-en-us installs it.
std::string DefaultThesaurusIndexPath();
std::string DefaultThesaurusDataPath();

}  // namespace scribwell
