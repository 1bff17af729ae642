/*
 * Computes article word counts, keyword density and prominence for theme items, and formats them
 * for display. Density counts substring hits line by line, while prominence rebuilds the article
 * as a token stream in ArticleTokens and compares whole lower-cased tokens with the item's words.
 * ThemeWordStatistics and ThemePhraseDensity put these behind one guard on word count and blank
 * items. KeywordCounter's constructor indexes the lower-cased lines once by two-byte values; Count
 * then answers each keyword from that index, or falls back to a per-line scan when line feeds blur
 * line boundaries.
 */
#include "analysis/theme_stats.h"

#include <algorithm>
#include <array>

#include "base/number_format.h"
#include "base/stringlib.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

const DelimiterSet kSpace(' ');

// The characters prominence treats as punctuation; every other byte stays part of a word.
constexpr std::string_view kProminencePunctuation = ".,;:_=\"()!?/\\+";

// Built at compile time so ArticleTokens tests each byte with one array lookup; bytes are cast to
// unsigned char so values above 127 index 128 to 255.
constexpr std::array<bool, 256> MakePunctuationTable() {
    std::array<bool, 256> table{};
    for (const char c : kProminencePunctuation) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}
constexpr std::array<bool, 256> kIsPunctuation = MakePunctuationTable();

// Cut at every single space; two spaces in a row give an empty word between them.
std::vector<std::string> SplitAtEverySpace(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // Running i up to text.size() emits the last piece too: "a  b" gives "a", "", "b", and an
    // empty text gives one empty word.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            words.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// True when each keyword word equals the token at the same offset from q; e.g. with 5 tokens, q =
// 4 and a two-word keyword compare both words with token 4.
bool MatchesAt(const std::vector<std::string>& keywordWords, const std::vector<std::string>& tokens, std::size_t q) {
    // Near the end the index stays on the last token instead of running past it.
    const std::size_t last = tokens.size() - 1;
    for (std::size_t j = 0; j < keywordWords.size(); ++j) {
        if (keywordWords[j] != tokens[std::min(q + j, last)]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> ArticleLines(std::string_view plainText) { return SplitLines(plainText); }

std::size_t ArticleWordCount(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& line : lines) {
        total += CountWords(Trim(line), kSpace);
    }
    return total;
}

std::size_t CountPlainTextWords(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& line : lines) {
        total += CountWords(line, kSpace);
    }
    return total;
}

// Words come from the untrimmed lines while the keyword is trimmed and lower-cased; hits are
// counted per lower-cased line, so none spans two lines, e.g. 3 hits over 150 words give 2.0.
double KeywordDensity(std::string_view keyword, const std::vector<std::string>& lines) {
    const std::string k = LowerText(Trim(keyword));
    std::size_t words = 0;
    std::size_t hits = 0;
    for (const auto& line : lines) {
        words += CountWords(line, kSpace);
        hits += CountOccurrences(LowerText(line), k);
    }
    if (hits == 0 || words == 0) {
        return 0.0;
    }
    return static_cast<double>(hits) / static_cast<double>(words) * 100.0;
}

std::vector<std::string> ArticleTokens(const std::vector<std::string>& lines) {
    // Joining first lets one token stream cover the whole article; punctuation bytes are then
    // blanked in place before cutting.
    std::string text = JoinLines(lines);
    for (char& c : text) {
        if (kIsPunctuation[static_cast<unsigned char>(c)]) {
            c = ' ';
        }
    }
    // Non-empty pieces between spaces, each followed by a line end; line ends inside a piece stay.
    std::string pieces;
    pieces.reserve(text.size() * 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            if (i > start) {
                pieces.append(text, start, i - start);
                pieces += kCrLf;
            }
            start = i + 1;
        }
    }
    return SplitLines(pieces);
}

Prominence CalcProminence(std::string_view item, const std::vector<std::string>& lines) {
    // Tokens get the same LowerAscii pass, so matching is exact equality of whole tokens rather
    // than the substring matching of KeywordDensity.
    std::vector<std::string> keywordWords = SplitAtEverySpace(LowerAscii(LowerText(Trim(item))));
    std::vector<std::string> tokens = ArticleTokens(lines);
    for (auto& token : tokens) {
        token = LowerAscii(token);
    }
    Prominence result;
    result.wordTotal = tokens.empty() ? 0 : tokens.size() - 1;
    // Positions are measured against the last word token (N - 2); fewer than three tokens leave
    // nothing to measure against.
    if (tokens.size() < 3) {
        return result;
    }
    const auto span = static_cast<double>(tokens.size() - 2);
    double sum = 0.0;
    std::size_t matches = 0;
    for (std::size_t q = 0; q < tokens.size(); ++q) {
        if (!MatchesAt(keywordWords, tokens, q)) {
            continue;
        }
        // With 12 tokens the span is 10, so a match at q = 0 scores 100, at q = 5 scores 50 and at
        // q = 10 scores 0.
        const double value = 100.0 * (1.0 - static_cast<double>(q) / span);
        if (matches == 0) {
            result.firstOccurrence = value;
        }
        sum += value;
        ++matches;
    }
    // With no match both values stay 0, which FormatProminence turns into "1%" or "0%" by the
    // density.
    if (matches > 0) {
        result.average = sum / static_cast<double>(matches);
    }
    return result;
}

std::string FormatDensity(double density, char decimalSeparator) {
    return FormatNumber("0.00", density, decimalSeparator) + "%";
}

std::string FormatProminence(double value, double density, char decimalSeparator) {
    if (value == 0.0) {
        return density > 0.0 ? "1%" : "0%";
    }
    // The '%' is the pattern's literal suffix and the value is not scaled, so 37.5 reads "37.5%"
    // and trailing decimal zeros drop.
    return FormatNumber("#.##%", value, decimalSeparator);
}

std::optional<ThemeWordDisplay> ThemeWordStatistics(std::string_view item, const std::vector<std::string>& lines,
                                                    char decimalSeparator) {
    // The guard counts words on trimmed lines, while the density divides by the words of the
    // untrimmed lines.
    if (ArticleWordCount(lines) <= 1 || Trim(item).empty()) {
        return std::nullopt;
    }
    const double density = KeywordDensity(item, lines);
    const Prominence prominence = CalcProminence(item, lines);
    return ThemeWordDisplay{FormatDensity(density, decimalSeparator),
                            FormatProminence(prominence.firstOccurrence, density, decimalSeparator),
                            FormatProminence(prominence.average, density, decimalSeparator)};
}

std::optional<std::string> ThemePhraseDensity(std::string_view item, const std::vector<std::string>& lines,
                                              char decimalSeparator) {
    if (ArticleWordCount(lines) <= 1 || Trim(item).empty()) {
        return std::nullopt;
    }
    return FormatDensity(KeywordDensity(item, lines), decimalSeparator);
}

std::vector<std::string> DropEmptyThemeWords(const std::vector<std::string>& themeWords) {
    std::vector<std::string> kept;
    std::copy_if(themeWords.begin(), themeWords.end(), std::back_inserter(kept),
                 [](const std::string& item) { return !item.empty(); });
    return kept;
}

std::string ThemeListCountsText(std::size_t themeWordCount, std::size_t themePhraseCount) {
    return "TW:" + std::to_string(themeWordCount) + " | TP:" + std::to_string(themePhraseCount);
}

namespace {

// Reads two bytes as one 16-bit value, first byte high, so at[1] must exist; "ab" gives 97 * 256 +
// 98 = 24930.
std::size_t PairValue(const char* at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(at[0])) << 8 | static_cast<unsigned char>(at[1]);
}

}  // namespace

KeywordCounter::KeywordCounter(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        lineStarts_.push_back(text_.size());
        text_ += LowerAscii(line);
        text_ += '\n';
        // A line that itself holds '\n' makes the separator ambiguous, which sends every later
        // Count down the per-line path.
        linesHoldLineFeeds_ = linesHoldLineFeeds_ || line.find('\n') != std::string::npos;
    }
    // Counting sort of every position by the two bytes that start there.
    const std::size_t pairs = text_.size() < 2 ? 0 : text_.size() - 1;
    // One slot per pair value plus one, so after the prefix sum pairStarts_[v + 1] -
    // pairStarts_[v] is the count of value v.
    pairStarts_.assign(65537, 0);
    for (std::size_t i = 0; i < pairs; ++i) {
        // Counting into slot v + 1 makes the running sum below leave in pairStarts_[v] the number
        // of smaller pairs, which is v's first index in pairPositions_.
        ++pairStarts_[PairValue(&text_[i]) + 1];
    }
    for (std::size_t v = 1; v < pairStarts_.size(); ++v) {
        pairStarts_[v] += pairStarts_[v - 1];
    }
    pairPositions_.resize(pairs);
    // Write cursors start at each group's first index; scanning i upward leaves every group in
    // ascending order, which CountIndexed relies on.
    std::vector<std::size_t> next(pairStarts_.begin(), pairStarts_.end() - 1);
    for (std::size_t i = 0; i < pairs; ++i) {
        pairPositions_[next[PairValue(&text_[i])]++] = i;
    }
}

std::size_t KeywordCounter::Count(std::string_view keyword) const {
    const std::string pattern = LowerAscii(keyword);
    if (pattern.empty()) {
        return 0;
    }
    // A line feed in the pattern or the lines could join two lines into one match.
    if (linesHoldLineFeeds_ || pattern.find('\n') != std::string::npos) {
        return CountLineByLine(pattern);
    }
    // A one-byte pattern has no pair to look up; counting it over text_ equals the per-line total
    // because the pattern is not '\n'.
    if (pattern.size() == 1) {
        return static_cast<std::size_t>(std::count(text_.begin(), text_.end(), pattern[0]));
    }
    return CountIndexed(pattern);
}

std::size_t KeywordCounter::CountLineByLine(std::string_view pattern) const {
    std::size_t total = 0;
    for (std::size_t i = 0; i < lineStarts_.size(); ++i) {
        const std::size_t end = (i + 1 < lineStarts_.size() ? lineStarts_[i + 1] : text_.size()) - 1;
        total += CountOccurrences(std::string_view(text_).substr(lineStarts_[i], end - lineStarts_[i]), pattern);
    }
    return total;
}

// Every match start carries the pattern's rarest two-byte sequence at a fixed offset, so the
// positions of that sequence, in ascending order, are the candidates; taking each match that starts
// at or after the end of the previous one counts left to right without overlaps, as CountOccurrences
// does. Matches cannot cross a line end: the pattern holds no line feed.
std::size_t KeywordCounter::CountIndexed(std::string_view pattern) const {
    // Picks the pattern offset whose pair occurs least often in the text, the earliest on ties; a
    // pair absent from the text leaves no candidates and a count of 0.
    std::size_t anchor = 0;
    std::size_t fewest = std::string::npos;
    for (std::size_t k = 0; k + 1 < pattern.size(); ++k) {
        const std::size_t v = PairValue(&pattern[k]);
        const std::size_t size = pairStarts_[v + 1] - pairStarts_[v];
        if (size < fewest) {
            fewest = size;
            anchor = k;
        }
    }
    const std::size_t v = PairValue(&pattern[anchor]);
    std::size_t count = 0;
    std::size_t matchEnd = 0;
    for (std::size_t i = pairStarts_[v]; i < pairStarts_[v + 1]; ++i) {
        const std::size_t position = pairPositions_[i];
        if (position < anchor) {
            continue;
        }
        // E.g. pattern "then" anchored at offset 2 on "en": "en" at position 10 means a candidate
        // match starting at 8.
        const std::size_t start = position - anchor;
        // start < matchEnd skips overlapping matches: "aaa" over "aaaa" counts once, since starts
        // 1 and 2 fall before the first match's end at 3.
        if (start < matchEnd || start + pattern.size() > text_.size() ||
            text_.compare(start, pattern.size(), pattern) != 0) {
            continue;
        }
        ++count;
        matchEnd = start + pattern.size();
    }
    return count;
}

}  // namespace scribwell
