#include "competitors/gap_words.h"

#include <algorithm>
#include <array>

#include "base/codepage.h"

namespace scribwell::gap {
namespace {

// The most frequent words of written English; on an English page of any length they make up a
// quarter or more of the words.
constexpr std::array<std::string_view, 32> kCommonEnglish = {
    "the", "of",  "and", "to",   "in",   "is",   "for",  "that", "on",  "with", "as",
    "it",  "are", "was", "be",   "by",   "this", "you",  "or",   "at",  "from", "your",
    "an",  "can", "not", "have", "will", "we",   "they", "more", "all", "if"};

bool IsNumber(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Letters and digits of the code page: A-Z, a-z, 0-9, the accented letters from 0xC0 (but the
// signs of multiplication and division) and Š Œ Ž š œ ž Ÿ ƒ.
bool IsWordByte(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
    return c == 0x83 || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

Vocabulary::Vocabulary(const std::vector<std::string>& ignoreList) {
    for (const auto& entry : ignoreList) {
        ignored_.insert(FoldCase(entry));
    }
}

WordId Vocabulary::Intern(std::string_view folded) {
    const std::string key(folded);
    if (const auto found = ids_.find(key); found != ids_.end()) return found->second;
    if (words_.size() >= kMaxWords) return kUnknownWord;
    const auto id = static_cast<WordId>(words_.size());
    ids_.emplace(key, id);
    words_.push_back(key);
    endsTerm_.push_back(key.size() > 1 && !IsNumber(key) && !ignored_.contains(key));
    commonEnglish_.push_back(std::find(kCommonEnglish.begin(), kCommonEnglish.end(), key) != kCommonEnglish.end());
    return id;
}

WordId Vocabulary::Find(std::string_view folded) const {
    const auto found = ids_.find(std::string(folded));
    return found == ids_.end() ? kUnknownWord : found->second;
}

std::vector<WordId> Vocabulary::AlphabeticalRanks() const {
    std::vector<WordId> order(words_.size());
    for (WordId id = 0; id < order.size(); ++id) order[id] = id;
    std::sort(order.begin(), order.end(), [this](WordId a, WordId b) { return words_[a] < words_[b]; });
    std::vector<WordId> ranks(words_.size());
    for (WordId rank = 0; rank < order.size(); ++rank) ranks[order[rank]] = rank;
    return ranks;
}

}  // namespace scribwell::gap
