#include "analysis/theme_stats.h"

#include <algorithm>
#include <array>

#include "analysis/stringlib/number_format.h"
#include "analysis/stringlib/stringlib.h"
#include "analysis/stringlib/text_file.h"

namespace scribwell {
namespace {

const DelimiterSet kSpace(' ');

// The characters prominence treats as punctuation; every other byte stays part of a word.
constexpr std::string_view kProminencePunctuation = ".,;:_=\"()!?/\\+";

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
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            words.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

bool MatchesAt(const std::vector<std::string>& keywordWords, const std::vector<std::string>& tokens,
               std::size_t q) {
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
        const double value = 100.0 * (1.0 - static_cast<double>(q) / span);
        if (matches == 0) {
            result.firstOccurrence = value;
        }
        sum += value;
        ++matches;
    }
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
    return FormatNumber("#.##%", value, decimalSeparator);
}

std::optional<ThemeWordDisplay> ThemeWordStatistics(std::string_view item, const std::vector<std::string>& lines,
                                                    char decimalSeparator) {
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

KeywordCounter::KeywordCounter(const std::vector<std::string>& lines) {
    lowered_.reserve(lines.size());
    for (const auto& line : lines) {
        lowered_.push_back(LowerAscii(line));
    }
}

std::size_t KeywordCounter::Count(std::string_view keyword) const {
    const std::string k = LowerAscii(keyword);
    std::size_t total = 0;
    for (const auto& line : lowered_) {
        total += CountOccurrences(line, k);
    }
    return total;
}

}  // namespace scribwell
