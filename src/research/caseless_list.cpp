/*
 * Keeps each entry twice: as given in entries_, in append order, and case-folded in folded_, so
 * Contains is one hash lookup. Sorting reorders only entries_, by folded form and then by bytes,
 * and leaves folded_ as it was.
 */
#include "research/caseless_list.h"

#include <algorithm>

namespace scribwell {

CaselessList::CaselessList(std::vector<std::string> entries) {
    for (auto& entry : entries) {
        Append(std::move(entry));
    }
}

void CaselessList::Append(std::string entry) {
    folded_.insert(FoldCase(entry));
    entries_.push_back(std::move(entry));
}

void CaselessList::SortAlphabetically() {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(entries_.size());
    for (auto& entry : entries_) {
        keyed.emplace_back(FoldCase(entry), std::move(entry));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        entries_[i] = std::move(keyed[i].second);
    }
}

void CaselessList::Clear() {
    entries_.clear();
    folded_.clear();
}

}  // namespace scribwell
