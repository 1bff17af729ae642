#pragma once
// The keyword spider's mining and counting rules, as pure functions over page texts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "research/caseless_list.h"

namespace scribwell {

// Tokens of a text cut at single spaces: empty tokens are kept, a rest of exactly one space is
// dropped, and line breaks stay inside tokens.
std::vector<std::string> SplitAtSpaces(std::string_view text);
// The tokens as lines (a token holding line breaks becomes several), keeping each line that is not
// blank and holds exactly one space-separated word, unchanged.
std::vector<std::string> ClearBlanks(const std::vector<std::string>& tokens);

// A page text prepared for theme words: the 16 punctuation characters and then each double space
// made one space.
std::string ThemeWordText(std::string_view pageText);
// The text searched for phrases: every line followed by a space and CR LF.
std::string PhraseText(const std::vector<std::string>& pageLines);
// The phrase of n tokens from position first; a 4-word phrase begins with a space.
std::string WindowPhrase(const std::vector<std::string>& tokens, std::size_t first, std::size_t n);

// META keywords: the first line of the first entry, at most 4096 characters; empty when none.
std::string FirstMetaLine(const std::vector<std::string>& metaEntries);
// The phrases of 2 to 4 words of a comma-separated META keyword line go to their lists.
void AddMetaPhrases(std::string_view metaLine, CaselessList& twoWords, CaselessList& threeWords,
                    CaselessList& fourWords);
// The words of a META keyword line go to the unique-word list, unless ignored.
void AddMetaWords(std::string_view metaLine, CaselessList& uniqueWords, const CaselessList& ignore);

// "N, T" entries re-written as "N,  T" (T cut at its next comma) and ordered by N, highest first,
// keeping the given order among equal counts.
std::vector<std::string> SortByCount(const std::vector<std::string>& entries);
// Keeps the result lines that hold exactly the given number of space-separated words.
std::vector<std::string> KeepLinesOfWords(const std::vector<std::string>& lines, std::size_t words);

}  // namespace scribwell
