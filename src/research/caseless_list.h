#pragma once
// Lists whose membership test compares whole entries without regard to letter case (Windows-1252
// letters: A-Z, the accented capitals, Š Œ Ž Ÿ), for the spider's candidate lists and the ignore
// list, which are searched thousands of times per run.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/codepage.h"

namespace scribwell {

// Entries in the order they were appended, with a fast membership test.
class CaselessList {
public:
    CaselessList() = default;
    explicit CaselessList(std::vector<std::string> entries);

    bool Contains(std::string_view text) const { return folded_.contains(FoldCase(text)); }
    void Append(std::string entry);
    // Orders the entries alphabetically without regard to case (ties by their bytes).
    void SortAlphabetically();
    void Clear();

    const std::vector<std::string>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<std::string> entries_;
    std::unordered_set<std::string> folded_;
};

}  // namespace scribwell
