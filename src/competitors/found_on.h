#pragma once
// On how many of the top pages each theme word was found: the lines of sortedtheme.html, and the
// Auto-Delete rule that removes the theme words found on too few pages.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"

namespace scribwell {

// One line per theme word: the counter, ": " and the word lower-cased (3: apple). Ordered by counter,
// 0 first; equal counters keep the longest-first order of the theme words.
// counters[i] belongs to themeWords[i].
std::vector<std::string> FoundOnLines(const std::vector<std::string>& themeWords,
                                      const std::vector<std::size_t>& counters);

// Removes from the theme words every word of a line whose counter is below minPages. A word matches
// the entry that equals it with letter case aside (the file holds it lower-cased). Lines are read as
// the counter before the first colon and the word after it; blank lines are passed over. A line
// whose counter is no whole number fails with its message and removes nothing at all.
Status AutoDeleteThemeWords(const std::vector<std::string>& foundOnLines, long long minPages,
                            std::vector<std::string>& themeWords);

}  // namespace scribwell
