/*
 * Writes and reads the "counter: word" lines that record on how many pages each theme word was
 * found. FoundOnLines orders the words by counter, keeping the longest-first order among equal
 * counts. AutoDeleteThemeWords parses such lines back and deletes the theme words below a page
 * minimum.
 */
#include "competitors/found_on.h"

#include <algorithm>
#include <charconv>

#include "base/stringlib.h"
#include "competitors/page_measure.h"

namespace scribwell {
namespace {

struct FoundOn {
    long long pages = 0;
    std::string word;
};

// One optional leading '+', then from_chars must consume the rest: "+12" gives 12, while "12a",
// "+", an empty string or an overflowing value give nothing.
std::optional<long long> ParseWholeNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::string> FoundOnLines(const std::vector<std::string>& themeWords,
                                      const std::vector<std::size_t>& counters) {
    auto order = LongestFirstOrder(themeWords);
    // stable_sort keeps the longest-first order within equal counters. counters.at throws if
    // counters is shorter than themeWords.
    std::stable_sort(order.begin(), order.end(),
                     [&counters](std::size_t a, std::size_t b) { return counters.at(a) < counters.at(b); });
    std::vector<std::string> lines;
    lines.reserve(order.size());
    for (const std::size_t index : order) {
        lines.push_back(std::to_string(counters.at(index)) + ": " + LowerAscii(themeWords[index]));
    }
    return lines;
}

Status AutoDeleteThemeWords(const std::vector<std::string>& foundOnLines, long long minPages,
                            std::vector<std::string>& themeWords) {
    // Every line is parsed before anything is deleted, so one bad line leaves themeWords
    // unchanged.
    std::vector<FoundOn> entries;
    for (const auto& line : foundOnLines) {
        if (Trim(line).empty()) {
            continue;
        }
        // Without a colon, substr(0, npos) takes the whole line as the counter and the word stays
        // empty.
        const auto colon = line.find(':');
        const std::string count = Trim(line.substr(0, colon));
        const auto pages = ParseWholeNumber(count);
        if (!pages) {
            return Status::Fail(StatusCode::kRefused, "'" + count + "' is not a valid integer value");
        }
        entries.push_back({*pages, colon == std::string::npos ? std::string() : Trim(line.substr(colon + 1))});
    }
    for (const auto& entry : entries) {
        // With minPages 2, "1: apple" removes every theme word equal to "apple" ignoring ASCII
        // case, while "2: pear" stays.
        if (minPages > entry.pages) {
            const std::string word = LowerAscii(entry.word);
            std::erase_if(themeWords, [&word](const std::string& item) { return LowerAscii(item) == word; });
        }
    }
    return Status::Ok();
}

}  // namespace scribwell
