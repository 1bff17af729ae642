/*
 * Wraps MyThes behind Thesaurus. The constructor opens the library only when both files can be
 * read, and records whether the thesaurus is in UTF-8. Impl converts each word to that encoding
 * before a lookup and converts each definition and synonym back to the code page after it. Lookup
 * retries with the folded form when the word as written finds nothing. Synonyms flattens every
 * meaning into one list, without repeats and without the word itself.
 */
#include "research/thesaurus.h"

#include <mythes.hxx>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "base/codepage.h"

namespace scribwell {

namespace {

// Dashes are removed and case is folded, so "UTF-8", "utf8" and "Utf-8" all count; a null name
// means the code page.
bool IsUtf8Encoding(const char* name) {
    if (name == nullptr) return false;
    std::string lower = FoldCase(name);
    lower.erase(std::remove(lower.begin(), lower.end(), '-'), lower.end());
    return lower == "utf8";
}

// Whether the file opens is the test, so a file that is present but cannot be read counts as
// missing.
bool FileExists(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

}  // namespace

struct Thesaurus::Impl {
    std::unique_ptr<MyThes> mythes;
    bool utf8 = false;

    std::string ToThesaurus(std::string_view word) const { return utf8 ? Cp1252ToUtf8(word) : std::string(word); }
    std::string FromThesaurus(const char* text) const {
        if (text == nullptr) return {};
        return utf8 ? Utf8ToCp1252(text) : std::string(text);
    }

    std::vector<ThesaurusMeaning> LookupExact(const std::string& word) const {
        std::vector<ThesaurusMeaning> meanings;
        mentry* entries = nullptr;
        // The length passed is the byte length of the converted word, not of the caller's word.
        int count = mythes->Lookup(word.c_str(), static_cast<int>(word.size()), &entries);
        for (int i = 0; i < count; ++i) {
            ThesaurusMeaning meaning;
            meaning.definition = FromThesaurus(entries[i].defn);
            for (int j = 0; j < entries[i].count; ++j) {
                meaning.synonyms.push_back(FromThesaurus(entries[i].psyns[j]));
            }
            meanings.push_back(std::move(meaning));
        }
        // The entries array is released through MyThes's CleanUpAfterLookup, which is called only
        // when the lookup found something.
        if (count > 0) mythes->CleanUpAfterLookup(&entries, count);
        return meanings;
    }
};

Thesaurus::Thesaurus(const std::string& indexPath, const std::string& dataPath) : impl_(std::make_unique<Impl>()) {
    // MyThes reports missing files only on standard error; look first so a missing package stays quiet.
    if (!FileExists(indexPath) || !FileExists(dataPath)) return;
    impl_->mythes = std::make_unique<MyThes>(indexPath.c_str(), dataPath.c_str());
    impl_->utf8 = IsUtf8Encoding(impl_->mythes->get_th_encoding());
}

Thesaurus::~Thesaurus() = default;

bool Thesaurus::IsOpen() const { return impl_->mythes != nullptr; }

std::vector<ThesaurusMeaning> Thesaurus::Lookup(std::string_view word) const {
    // A closed thesaurus or an empty word gives no meanings without calling MyThes.
    if (!IsOpen() || word.empty()) return {};
    std::vector<ThesaurusMeaning> meanings = impl_->LookupExact(impl_->ToThesaurus(word));
    if (meanings.empty()) {
        std::string lower = FoldCase(word);
        // The second lookup runs only when folding changed the word, so "City" also tries "city",
        // while "city" is looked up once.
        if (lower != word) meanings = impl_->LookupExact(impl_->ToThesaurus(lower));
    }
    return meanings;
}

std::vector<std::string> Thesaurus::Synonyms(std::string_view word) const {
    std::vector<std::string> synonyms;
    std::string folded = FoldCase(word);
    for (const ThesaurusMeaning& meaning : Lookup(word)) {
        for (const std::string& synonym : meaning.synonyms) {
            // The word itself is dropped with letter case ignored, but repeats across meanings are
            // dropped only when spelt exactly alike.
            if (FoldCase(synonym) == folded) continue;
            if (std::find(synonyms.begin(), synonyms.end(), synonym) == synonyms.end()) synonyms.push_back(synonym);
        }
    }
    return synonyms;
}

std::string DefaultThesaurusIndexPath() { return "/usr/share/mythes/th_en_US_v2.idx"; }
std::string DefaultThesaurusDataPath() { return "/usr/share/mythes/th_en_US_v2.dat"; }

}  // namespace scribwell
