#pragma once
// Counting many patterns over one text in a single pass.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// Where an occurrence may stand: anywhere, also inside longer words ("bove" in "above"), or only as
// whole words (no letter or digit joins it where its own first or last character is one).
enum class WordMatch { kInsideWords, kWholeWords };

// Whether the byte is a letter or a digit of the program's code page (Windows-1252).
bool IsWordByte(unsigned char byte);
// Whether the LENGTH bytes at START stand as whole words in the text.
bool StandsAlone(std::string_view text, std::size_t start, std::size_t length);
// CountOccurrences, counting only the occurrences that stand as whole words.
std::size_t CountWholeOccurrences(std::string_view text, std::string_view pattern);

// For each pattern, the number of its occurrences in the text counted as CountOccurrences counts
// them: case-sensitive, left to right, non-overlapping; an empty pattern occurs nowhere. With
// kWholeWords only the occurrences that stand as whole words count (as CountWholeOccurrences).
// One Aho-Corasick pass over the text serves all patterns.
std::vector<std::size_t> CountEachPattern(std::string_view text, const std::vector<std::string>& patterns,
                                          WordMatch match = WordMatch::kInsideWords);

}  // namespace scribwell
