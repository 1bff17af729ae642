#include "research/spider_analysis.h"

#include <unordered_map>

#include "analysis/stringlib/stringlib.h"
#include "analysis/stringlib/text_file.h"
#include "research/pattern_counter.h"
#include "research/spider_mining.h"

namespace scribwell {
namespace {

std::vector<std::string> FirstTokens(std::string_view text, std::size_t pageWords) {
    std::vector<std::string> tokens = ClearBlanks(SplitAtSpaces(text));
    if (tokens.size() > pageWords) {
        tokens.resize(pageWords);
    }
    return tokens;
}

// The conditions on a window's phrase other than its count on the page.
bool PhraseShapeAllowed(const std::string& phrase, std::size_t n, const CaselessList& ignore) {
    return CountWords(Trim(phrase), ' ') >= 2 && !ignore.Contains(FirstWord(phrase, ' ')) &&
           !ignore.Contains(LastWord(phrase, ' ')) && CountWords(phrase, ' ') == n;
}

void FindPhrasesOnPage(std::size_t n, const std::vector<std::string>& lines, std::size_t pageWords,
                       const CaselessList& ignore, CaselessList& phrases, CountingMethod method) {
    const std::string text = PhraseText(lines);
    const std::string lowerText = LowerText(text);
    const std::vector<std::string> tokens = FirstTokens(text, pageWords);
    if (tokens.size() < n) {
        return;
    }
    std::vector<std::string> windows;
    windows.reserve(tokens.size() - n + 1);
    for (std::size_t first = 0; first + n <= tokens.size(); ++first) {
        windows.push_back(WindowPhrase(tokens, first, n));
    }

    // The page counts of the windows that could be taken, all in one pass.
    std::vector<std::string> patterns;
    std::vector<std::size_t> patternOf(windows.size(), SIZE_MAX);
    std::unordered_map<std::string, std::size_t> patternIndex;
    for (std::size_t w = 0; w < windows.size(); ++w) {
        if (method == CountingMethod::kMultiPattern &&
            (phrases.Contains(Trim(windows[w])) || !PhraseShapeAllowed(windows[w], n, ignore))) {
            continue;  // would be refused whatever its count
        }
        std::string lower = LowerText(windows[w]);
        const auto [it, added] = patternIndex.try_emplace(lower, patterns.size());
        if (added) {
            patterns.push_back(std::move(lower));
        }
        patternOf[w] = it->second;
    }
    const std::vector<std::size_t> counts = CountPatterns(lowerText, patterns, method);

    for (std::size_t w = 0; w < windows.size(); ++w) {
        if (patternOf[w] == SIZE_MAX || counts[patternOf[w]] < 2) {
            continue;
        }
        std::string trimmed = Trim(windows[w]);
        if (!phrases.Contains(trimmed) && PhraseShapeAllowed(windows[w], n, ignore)) {
            phrases.Append(std::move(trimmed));
        }
    }
}

}  // namespace

std::vector<std::size_t> CountPatterns(std::string_view text, const std::vector<std::string>& patterns,
                                       CountingMethod method) {
    if (method == CountingMethod::kMultiPattern) {
        return CountEachPattern(text, patterns);
    }
    std::vector<std::size_t> counts;
    counts.reserve(patterns.size());
    for (const auto& pattern : patterns) {
        counts.push_back(CountOccurrences(text, pattern));
    }
    return counts;
}

void FindThemeWords(const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore, CaselessList& uniqueWords) {
    for (const auto& lines : pages) {
        if (!lines) {
            continue;
        }
        for (auto& token : FirstTokens(ThemeWordText(JoinLines(*lines)), pageWords)) {
            const std::string trimmed = Trim(token);
            if (!trimmed.empty() && token.size() > 2 && !uniqueWords.Contains(trimmed) && !ignore.Contains(trimmed)) {
                uniqueWords.Append(std::move(token));
            }
        }
    }
    uniqueWords.SortAlphabetically();
}

void FindPhrases(std::size_t n, const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore,
                 CaselessList& phrases, CountingMethod method) {
    for (const auto& lines : pages) {
        if (lines) {
            FindPhrasesOnPage(n, *lines, pageWords, ignore, phrases, method);
        }
    }
}

std::vector<std::string> CountCandidates(const std::string& lowerFullText, const std::vector<std::string>& candidates,
                                         std::size_t minCount, CountingMethod method) {
    std::vector<std::string> patterns;
    patterns.reserve(candidates.size());
    for (const auto& candidate : candidates) {
        patterns.push_back(LowerText(candidate));
    }
    const std::vector<std::size_t> counts = CountPatterns(lowerFullText, patterns, method);
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (counts[i] >= minCount) {
            entries.push_back(std::to_string(counts[i]) + ", " + LowerText(Trim(candidates[i])));
        }
    }
    return SortByCount(entries);
}

}  // namespace scribwell
