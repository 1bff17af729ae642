#pragma once
// Byte-string text utilities on which every count of the program rests.
// Texts are single-byte (Windows-1252) strings; positions are 1-based; all matching is
// case-sensitive, left to right and non-overlapping. An empty pattern occurs nowhere.

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace scribwell {

// A set of delimiter bytes; a word is a maximal run of bytes not in the set.
class DelimiterSet {
public:
    DelimiterSet() = default;
    DelimiterSet(char c) { Add(c); }  // NOLINT(google-explicit-constructor): DelimiterSet(' ') reads naturally
    void Add(char c) { bits_.set(static_cast<unsigned char>(c)); }
    bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }

private:
    std::bitset<256> bits_;
};

// Whether the pattern stands in the text at 1-based position p; on a match, the position after it.
std::optional<std::size_t> MatchAt(std::string_view text, std::string_view pattern, std::size_t p);
// The first n characters; empty when n < 1 or n > length.
std::string LeftPart(std::string_view text, std::size_t n);
// 1-based start of the n-th occurrence counted from the end (non-overlapping), or 0.
std::size_t NthLastPos(std::string_view text, std::string_view pattern, std::size_t n);
// The text with at most n copies of the pattern removed from its end.
std::string StripTrailing(std::string_view text, std::string_view pattern, std::size_t n);
std::string ReplaceAll(std::string_view text, std::string_view oldPattern, std::string_view newText);
std::size_t CountOccurrences(std::string_view text, std::string_view pattern);

char LowerChar(char c);
std::string LowerText(std::string_view text);
std::string LowerAscii(std::string_view text);

// Trimming removes bytes of code 32 or less; bytes of 128 and above are never trimmed.
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);

std::size_t CountWords(std::string_view text, const DelimiterSet& delims);
// The n-th word (1-based), or empty.
std::string NthWord(std::size_t n, std::string_view text, const DelimiterSet& delims);
std::string FirstWord(std::string_view text, const DelimiterSet& delims);
std::string LastWord(std::string_view text, const DelimiterSet& delims);

}  // namespace scribwell
