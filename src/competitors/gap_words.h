#pragma once
// The words of a text as the content gap reads them: whole words in small letters, each knowing
// whether a phrase may run on into it from the word before.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/codepage.h"

namespace scribwell::gap {

using WordId = std::uint32_t;
inline constexpr WordId kUnknownWord = 0xFFFFFFFFU;

struct Word {
    WordId id = 0;
    bool joinsPrevious = false;  // only spaces or hyphens stand between it and the word before
};

// Every distinct word once, with whether it may be a term or a phrase end. Term keys pack three
// word numbers in 21 bits each, so the vocabulary holds at most kMaxWords words; words past that
// (far beyond what fifty pages hold) are unknown and take part in no term.
class Vocabulary {
public:
    static constexpr WordId kMaxWords = (WordId{1} << 21) - 2;

    explicit Vocabulary(const std::vector<std::string>& ignoreList);
    // Adds words it has not seen, while there is room.
    WordId Intern(std::string_view folded);
    // kUnknownWord for a word it has not seen.
    WordId Find(std::string_view folded) const;
    bool CanEndTerm(WordId id) const { return id < endsTerm_.size() && endsTerm_[id]; }
    // One of the most common English words: how a page in another language is told apart.
    bool IsCommonEnglish(WordId id) const { return id < commonEnglish_.size() && commonEnglish_[id]; }
    const std::string& Text(WordId id) const { return words_[id]; }
    // Each word's place in alphabetical order (by bytes). With the space below every byte of a word,
    // comparing terms word by word in these places orders them as their texts.
    std::vector<WordId> AlphabeticalRanks() const;

private:
    std::unordered_map<std::string, WordId> ids_;
    std::unordered_set<std::string> ignored_;
    std::vector<std::string> words_;
    std::vector<bool> endsTerm_;
    std::vector<bool> commonEnglish_;
};

// Calls use(foldedWord, joinsPrevious) for each word of the lines in order.
template <typename Use>
void ForEachWord(const std::vector<std::string>& lines, Use&& use);

bool IsWordByte(unsigned char c);

template <typename Use>
void ForEachWord(const std::vector<std::string>& lines, Use&& use) {
    std::string word;
    for (const std::string& line : lines) {
        bool joins = false;  // a phrase never runs over a line end
        std::size_t i = 0;
        while (i < line.size()) {
            const auto c = static_cast<unsigned char>(line[i]);
            if (!IsWordByte(c)) {
                joins = joins && (c == ' ' || c == '\t' || c == 0xA0 || c == '-');
                ++i;
                continue;
            }
            word.clear();
            while (i < line.size()) {
                const auto b = static_cast<unsigned char>(line[i]);
                const bool apostrophe = (b == '\'' || b == 0x92) && !word.empty() && i + 1 < line.size() &&
                                        IsWordByte(static_cast<unsigned char>(line[i + 1]));
                if (!IsWordByte(b) && !apostrophe) break;
                word.push_back(apostrophe ? '\'' : FoldChar(line[i]));
                ++i;
            }
            use(word, joins);
            joins = true;
        }
    }
}

}  // namespace scribwell::gap
