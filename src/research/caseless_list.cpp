#include "research/caseless_list.h"

#include <algorithm>
#include <array>

namespace scribwell {
namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const bool latinCapital = (i >= 'A' && i <= 'Z') || (i >= 0xC0 && i <= 0xDE && i != 0xD7);
        table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(latinCapital ? i + 0x20 : i);
    }
    table[0x8A] = 0x9A;  // Š
    table[0x8C] = 0x9C;  // Œ
    table[0x8E] = 0x9E;  // Ž
    table[0x9F] = 0xFF;  // Ÿ
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
    }
    return folded;
}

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
