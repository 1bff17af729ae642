#include "research/spider_analysis.h"

#include <unordered_map>

#include "base/stringlib.h"
#include "base/text_file.h"
#include "research/pattern_counter.h"
#include "research/spider_mining.h"

namespace scribwell {
namespace {

// The first pageWords of ClearBlanks(SplitAtSpaces(text)), reading no further than needed: a token's
// lines are kept or dropped on their own, so the tokens can be cleaned one at a time.
std::vector<std::string> FirstTokens(std::string_view text, std::size_t pageWords, AnalysisMethod method) {
    std::vector<std::string> tokens;
    if (method == AnalysisMethod::kDirect) {
        tokens = ClearBlanks(SplitAtSpaces(text));
        if (tokens.size() > pageWords) {
            tokens.resize(pageWords);
        }
        return tokens;
    }
    std::string_view rest = text;
    while (tokens.size() < pageWords && !rest.empty() && rest != " ") {
        const std::size_t space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
        if (token.find_first_of("\r\n") == std::string_view::npos) {
            if (!Trim(token).empty() && CountWords(token, ' ') == 1) {
                tokens.emplace_back(token);
            }
            continue;
        }
        for (auto& line : ClearBlanks({std::string(token)})) {
            if (tokens.size() < pageWords) {
                tokens.push_back(std::move(line));
            }
        }
    }
    return tokens;
}

// The conditions on a window's phrase other than its count on the page.
bool PhraseShapeAllowed(const std::string& phrase, std::size_t n, const CaselessList& ignore) {
    return CountWords(Trim(phrase), ' ') >= 2 && !ignore.Contains(FirstWord(phrase, ' ')) &&
           !ignore.Contains(LastWord(phrase, ' ')) && CountWords(phrase, ' ') == n;
}

void FindPhrasesOnPage(std::size_t n, const std::vector<std::string>& lines, std::size_t pageWords,
                       const CaselessList& ignore, CaselessList& phrases, AnalysisMethod method) {
    const std::string text = PhraseText(lines);
    const std::string lowerText = LowerText(text);
    const std::vector<std::string> tokens = FirstTokens(text, pageWords, method);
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
        if (method == AnalysisMethod::kFast &&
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
                                       AnalysisMethod method) {
    if (method == AnalysisMethod::kFast) {
        return CountEachPattern(text, patterns);
    }
    std::vector<std::size_t> counts;
    counts.reserve(patterns.size());
    for (const auto& pattern : patterns) {
        counts.push_back(CountOccurrences(text, pattern));
    }
    return counts;
}

void FindThemeWords(const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore, CaselessList& uniqueWords,
                    AnalysisMethod method) {
    for (const auto& lines : pages) {
        if (!lines) {
            continue;
        }
        for (auto& token : FirstTokens(ThemeWordText(JoinLines(*lines)), pageWords, method)) {
            const std::string trimmed = Trim(token);
            if (!trimmed.empty() && token.size() > 2 && !uniqueWords.Contains(trimmed) && !ignore.Contains(trimmed)) {
                uniqueWords.Append(std::move(token));
            }
        }
    }
    uniqueWords.SortAlphabetically();
}

void FindPhrases(std::size_t n, const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore,
                 CaselessList& phrases, AnalysisMethod method) {
    for (const auto& lines : pages) {
        if (lines) {
            FindPhrasesOnPage(n, *lines, pageWords, ignore, phrases, method);
        }
    }
}

std::vector<std::string> CountCandidates(const std::string& lowerFullText, const std::vector<std::string>& candidates,
                                         std::size_t minCount, AnalysisMethod method) {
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
