/*
 * Turns each page's text lines into a digest (its first pageWords theme tokens and, for each
 * chosen length, the n-word windows seen at least twice on the page), merges digests into caseless
 * lists without duplicates or ignored words, and counts candidates over text. CountPatterns is the
 * single counting path: kFast counts all patterns together through CountEachPattern, the other
 * methods count one pattern at a time. CandidateCounter adds counts part by part over lower-case
 * text and then emits "count, candidate" lines. FindThemeWords and FindPhrases apply the same
 * rules to pages already held as lines.
 */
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
    // kDirect splits and cleans the whole text before cutting it to pageWords; the other methods
    // stop scanning as soon as pageWords tokens are kept.
    if (method == AnalysisMethod::kDirect) {
        tokens = ClearBlanks(SplitAtSpaces(text));
        if (tokens.size() > pageWords) {
            tokens.resize(pageWords);
        }
        return tokens;
    }
    std::string_view rest = text;
    // Scanning ends at pageWords tokens, at the end of the text, or when only a single space is
    // left, e.g. "red  blue green" with pageWords 2 keeps "red" and "blue" and never reaches
    // "green".
    while (tokens.size() < pageWords && !rest.empty() && rest != " ") {
        const std::size_t space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
        if (token.find_first_of("\r\n") == std::string_view::npos) {
            // The empty token between two spaces is dropped here instead of counting against
            // pageWords.
            if (!Trim(token).empty() && CountWords(token, ' ') == 1) {
                tokens.emplace_back(token);
            }
            continue;
        }
        // A token holding a line break is cleaned like a line of its own and may yield several
        // tokens, each taken only while there is room.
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
    // Needs at least two words after trimming, exactly n words, and neither end word on the ignore
    // list.
    return CountWords(Trim(phrase), ' ') >= 2 && !ignore.Contains(FirstWord(phrase, ' ')) &&
           !ignore.Contains(LastWord(phrase, ' ')) && CountWords(phrase, ' ') == n;
}

// The windows of n of the page's first pageWords tokens that occur at least twice on the page.
std::vector<std::string> RepeatedPhrases(std::size_t n, const std::vector<std::string>& lines, std::size_t pageWords,
                                         AnalysisMethod method, WordMatch match) {
    const std::string text = PhraseText(lines);
    const std::vector<std::string> tokens = FirstTokens(text, pageWords, method);
    // Fewer tokens than n give no windows; otherwise there are tokens minus n plus one, e.g. 5
    // tokens and n = 3 give 3 windows.
    if (tokens.size() < n) {
        return {};
    }
    std::vector<std::string> windows;
    windows.reserve(tokens.size() - n + 1);
    for (std::size_t first = 0; first + n <= tokens.size(); ++first) {
        windows.push_back(WindowPhrase(tokens, first, n));
    }
    // The page counts of the distinct windows, all in one pass.
    std::vector<std::string> patterns;
    std::vector<std::size_t> patternOf(windows.size());
    std::unordered_map<std::string, std::size_t> patternIndex;
    for (std::size_t w = 0; w < windows.size(); ++w) {
        std::string lower = LowerText(windows[w]);
        // Windows that differ only in case share one lower-case pattern, so each distinct phrase
        // is counted once and patternOf maps every window back to its count.
        const auto [it, added] = patternIndex.try_emplace(lower, patterns.size());
        if (added) {
            patterns.push_back(std::move(lower));
        }
        patternOf[w] = it->second;
    }
    // The counts cover the whole page text, not only its first pageWords tokens.
    const std::vector<std::size_t> counts = CountPatterns(LowerText(text), patterns, method, match);
    std::vector<std::string> repeated;
    for (std::size_t w = 0; w < windows.size(); ++w) {
        // Every repeated window is kept, duplicates included; AddPhrases drops the duplicates when
        // merging.
        if (counts[patternOf[w]] >= 2) {
            repeated.push_back(std::move(windows[w]));
        }
    }
    return repeated;
}

std::vector<std::string> ThemeTokens(const std::vector<std::string>& lines, std::size_t pageWords,
                                     AnalysisMethod method) {
    return FirstTokens(ThemeWordText(JoinLines(lines)), pageWords, method);
}

}  // namespace

std::vector<std::size_t> CountPatterns(std::string_view text, const std::vector<std::string>& patterns,
                                       AnalysisMethod method, WordMatch match) {
    if (method == AnalysisMethod::kFast) {
        // Either path returns one count per pattern, in pattern order.
        return CountEachPattern(text, patterns, match);
    }
    std::vector<std::size_t> counts;
    counts.reserve(patterns.size());
    for (const auto& pattern : patterns) {
        counts.push_back(match == WordMatch::kWholeWords ? CountWholeOccurrences(text, pattern)
                                                         : CountOccurrences(text, pattern));
    }
    return counts;
}

PageDigest DigestPage(const std::vector<std::string>& lines, std::size_t pageWords, std::array<bool, 3> phraseLengths,
                      AnalysisMethod method, WordMatch match) {
    PageDigest digest;
    digest.themeTokens = ThemeTokens(lines, pageWords, method);
    for (std::size_t n = 2; n <= 4; ++n) {
        // phraseLengths holds the choices for 2, 3 and 4 words at indexes 0 to 2; an unchosen
        // length leaves its list empty.
        if (phraseLengths[n - 2]) {
            digest.repeatedPhrases[n - 2] = RepeatedPhrases(n, lines, pageWords, method, match);
        }
    }
    return digest;
}

void AddThemeWords(const PageDigests& pages, const CaselessList& ignore, CaselessList& uniqueWords) {
    for (const auto& page : pages) {
        // Empty slots are pages that were skipped or came after the deadline.
        if (!page) {
            continue;
        }
        for (const auto& token : page->themeTokens) {
            std::string trimmed = Trim(token);
            // The trimmed token is checked against both lists but the token is appended as it
            // stands; tokens of two bytes or fewer are dropped.
            if (!trimmed.empty() && token.size() > 2 && !uniqueWords.Contains(trimmed) && !ignore.Contains(trimmed)) {
                uniqueWords.Append(token);
            }
        }
    }
    uniqueWords.SortAlphabetically();
}

void AddPhrases(std::size_t n, const PageDigests& pages, const CaselessList& ignore, CaselessList& phrases) {
    for (const auto& page : pages) {
        if (!page) {
            continue;
        }
        for (const auto& window : page->repeatedPhrases[n - 2]) {
            std::string trimmed = Trim(window);
            // Phrases are merged trimmed, in the order the pages and windows give them, and are
            // not sorted.
            if (!phrases.Contains(trimmed) && PhraseShapeAllowed(window, n, ignore)) {
                phrases.Append(std::move(trimmed));
            }
        }
    }
}

void FindThemeWords(const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore,
                    CaselessList& uniqueWords, AnalysisMethod method) {
    PageDigests digests;
    for (const auto& lines : pages) {
        digests.push_back(lines ? std::optional(PageDigest{ThemeTokens(*lines, pageWords, method), {}}) : std::nullopt);
    }
    AddThemeWords(digests, ignore, uniqueWords);
}

void FindPhrases(std::size_t n, const PageTexts& pages, std::size_t pageWords, const CaselessList& ignore,
                 CaselessList& phrases, AnalysisMethod method, WordMatch match) {
    for (const auto& lines : pages) {
        if (!lines) {
            continue;
        }
        // Pages are digested one at a time, so only one page's windows are held at once.
        PageDigests one(1, PageDigest{});
        one[0]->repeatedPhrases[n - 2] = RepeatedPhrases(n, *lines, pageWords, method, match);
        AddPhrases(n, one, ignore, phrases);
    }
}

CandidateCounter::CandidateCounter(const std::vector<std::string>& candidates, AnalysisMethod method, WordMatch match)
    : candidates_(candidates), counts_(candidates.size()), method_(method), match_(match) {
    patterns_.reserve(candidates.size());
    for (const auto& candidate : candidates) {
        patterns_.push_back(LowerText(candidate));
    }
}

void CandidateCounter::Add(std::string_view lowerText) {
    // The text must already be lower-case; counts add up over successive calls, e.g. 3 in one part
    // and 4 in the next give 7.
    const std::vector<std::size_t> counts = CountPatterns(lowerText, patterns_, method_, match_);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        counts_[i] += counts[i];
    }
}

std::vector<std::string> CandidateCounter::Entries(std::size_t minCount) const {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (counts_[i] >= minCount) {
            // A candidate " Garden Tools" counted 7 times becomes "7, garden tools"; SortByCount
            // orders the lines.
            entries.push_back(std::to_string(counts_[i]) + ", " + LowerText(Trim(candidates_[i])));
        }
    }
    return SortByCount(entries);
}

std::vector<std::string> CountCandidates(const std::string& lowerFullText, const std::vector<std::string>& candidates,
                                         std::size_t minCount, AnalysisMethod method, WordMatch match) {
    // Counts the whole text in one Add, the same as one part of the spider's pass.
    CandidateCounter counter(candidates, method, match);
    counter.Add(lowerFullText);
    return counter.Entries(minCount);
}

}  // namespace scribwell
