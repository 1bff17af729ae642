#pragma once
// Items of a word or phrase list compared without regard to letter case, and adding an item once.

#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// Windows-1252 letters compared without regard to case (A-Z, the accented capitals, Š Œ Ž Ÿ).
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
bool ContainsIgnoringCase(const std::vector<std::string>& list, std::string_view text);

// Appends the trimmed candidate unless the list already holds it (ignoring case); true when added.
bool AddThemeItem(std::vector<std::string>& list, std::string_view candidate);

}  // namespace scribwell
