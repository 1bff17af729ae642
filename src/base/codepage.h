#pragma once
// The program's code page, Windows-1252, and its exact conversion to and from UTF-8.
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control characters of the same value, so every byte string survives a round trip.

#include <optional>
#include <string>
#include <string_view>

namespace scribwell {

char32_t Cp1252ToCodePoint(unsigned char byte);
// The Windows-1252 byte for a code point, or nothing when the code page lacks it.
std::optional<unsigned char> CodePointToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);
// Characters Windows-1252 lacks, and malformed sequences, become '?'.
std::string Utf8ToCp1252(std::string_view text);

bool IsValidUtf8(std::string_view text);

// Letter case folded as the program compares texts "without regard to case": A-Z, the accented
// capitals 0xC0-0xDE (not 0xD7), and Š Œ Ž Ÿ become their small letters.
char FoldChar(char c);
std::string FoldCase(std::string_view text);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace scribwell
