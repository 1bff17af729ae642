#pragma once
// Counting many patterns over one text in a single pass.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// For each pattern, the number of its occurrences in the text counted as CountOccurrences counts
// them: case-sensitive, left to right, non-overlapping; an empty pattern occurs nowhere.
// One Aho-Corasick pass over the text serves all patterns.
std::vector<std::size_t> CountEachPattern(std::string_view text, const std::vector<std::string>& patterns);

}  // namespace scribwell
