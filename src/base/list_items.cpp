/*
 * Compares list items with FoldChar on every byte, so only texts of equal length can match, and
 * appends a theme item only when no folded equal is present.
 */
#include "base/list_items.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/stringlib.h"

namespace scribwell {

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldChar(x) == FoldChar(y); });
}

bool ContainsIgnoringCase(const std::vector<std::string>& list, std::string_view text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& item) { return SameTextIgnoringCase(item, text); });
}

bool AddThemeItem(std::vector<std::string>& list, std::string_view candidate) {
    // Trimming before the check makes " Cat " a duplicate of "cat".
    std::string item = Trim(candidate);
    if (ContainsIgnoringCase(list, item)) {
        return false;
    }
    list.push_back(std::move(item));
    return true;
}

}  // namespace scribwell
