#pragma once
// Theme statistics over the article lines: word counts, keyword density, first occurrence and
// average prominence, and the small rules every report shares (empty theme words, status counts).
//
// The article lines are the article plain text cut at its line breaks, as the plain-text view holds
// them. Every count here works line by line, so an occurrence running across a line break is not
// counted (prominence is the exception: it reads the article as one stream of tokens).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// The article plain text as lines (CR LF, CR or LF end a line; a final break adds no line).
std::vector<std::string> ArticleLines(std::string_view plainText);

// Words of the article: each line trimmed, then counted with the space-only delimiter set.
std::size_t ArticleWordCount(const std::vector<std::string>& lines);
// Words of the lines as they stand (untrimmed), space-only delimiter set.
std::size_t CountPlainTextWords(const std::vector<std::string>& lines);

// Hits of the trimmed, lower-cased keyword per 100 words of the lines (substring matching);
// 0 when there are no hits or no words.
double KeywordDensity(std::string_view keyword, const std::vector<std::string>& lines);

// The article as prominence tokens: punctuation blanked, cut at spaces, line ends kept as breaks.
// Always ends with at least one empty token.
std::vector<std::string> ArticleTokens(const std::vector<std::string>& lines);

struct Prominence {
    double firstOccurrence = 0.0;  // 100 at the first token, 0 at the last word token
    double average = 0.0;          // mean over every match
    std::size_t wordTotal = 0;     // number of tokens minus one
};

// First occurrence and average prominence of a theme word (or a theme word of several words).
Prominence CalcProminence(std::string_view item, const std::vector<std::string>& lines);

// The keyword bar's displays.
std::string FormatDensity(double density, char decimalSeparator);  // "0.00" + "%"
// "#.##%"; a zero value reads "1%" when the density is above 0 (the word occurs only inside
// longer words), "0%" otherwise.
std::string FormatProminence(double value, double density, char decimalSeparator);

// What the keyword bar shows for a selected theme word, or nothing when the article has fewer
// than two words or the item is blank (the bar then keeps its old values).
struct ThemeWordDisplay {
    std::string density;
    std::string firstOccurrence;
    std::string average;
};
std::optional<ThemeWordDisplay> ThemeWordStatistics(std::string_view item, const std::vector<std::string>& lines,
                                                    char decimalSeparator);
// The density a selected theme phrase shows, or nothing under the same preconditions.
std::optional<std::string> ThemePhraseDensity(std::string_view item, const std::vector<std::string>& lines,
                                              char decimalSeparator);

// The theme word list without its empty items; items of spaces only stay.
std::vector<std::string> DropEmptyThemeWords(const std::vector<std::string>& themeWords);

// The status bar's list counts, e.g. "TW:12 | TP:4".
std::string ThemeListCountsText(std::size_t themeWordCount, std::size_t themePhraseCount);

// Counts a keyword in the article lines the way the reports do: CountOccurrences per line, both
// sides with A to Z lower-cased. Built once over the lines, it answers each keyword from an index of
// the text's two-byte sequences, so hundreds of keywords over a long article stay fast.
class KeywordCounter {
public:
    explicit KeywordCounter(const std::vector<std::string>& lines);
    std::size_t Count(std::string_view keyword) const;

private:
    std::size_t CountLineByLine(std::string_view pattern) const;
    std::size_t CountIndexed(std::string_view pattern) const;

    std::string text_;                        // the lower-cased lines, each followed by '\n'
    std::vector<std::size_t> lineStarts_;     // where each line starts in text_
    bool linesHoldLineFeeds_ = false;         // then '\n' cannot tell the lines apart
    std::vector<std::size_t> pairStarts_;     // per two-byte value: its first entry in pairPositions_
    std::vector<std::size_t> pairPositions_;  // offsets of every two-byte sequence, grouped by value
};

}  // namespace scribwell
