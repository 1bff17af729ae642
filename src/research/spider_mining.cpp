/*
 * Pure text functions for the keyword spider: cutting page text into tokens, preparing text for
 * the theme-word and phrase searches, taking keywords from a META line, and ordering count
 * entries. ThemeWordText and PhraseText give the texts that later searches read, and WindowPhrase
 * builds candidate phrases from tokens. FirstMetaLine supplies the line that AddMetaPhrases and
 * AddMetaWords split at commas into the phrase and word lists. SortByCount orders "count, text"
 * entries with the highest count first. Nothing is shared between calls; each function works only
 * on its arguments.
 */
#include "research/spider_mining.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/stringlib.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

// The most characters of a META line that FirstMetaLine keeps, applied after the cut at the first
// line break.
constexpr std::size_t kMaxMetaLine = 4096;
// Made spaces before a page text is cut into theme words; byte 0x93 is the left double quotation mark.
constexpr std::string_view kThemeWordBreaks = "-.,;:_=\"()!?/\\+\x93";

// The maximal runs of characters other than the delimiter, as NthWord walks them.
std::vector<std::string_view> Words(std::string_view text, char delimiter) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        // Delimiters are skipped before each word is read, so leading, trailing and repeated
        // delimiters yield no empty words: ",a,,b," split at ',' gives "a" and "b".
        while (i < text.size() && text[i] == delimiter) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != delimiter) {
            ++i;
        }
        // Only a trailing run of delimiters reaches here with nothing read, and that empty run is
        // not kept.
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

std::size_t CountNumber(std::string_view digits) {
    std::size_t value = 0;
    // from_chars reads leading decimal digits and stops at the first other character; if the text
    // does not start with a digit, or the number overflows size_t, value stays 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

}  // namespace

std::vector<std::string> SplitAtSpaces(std::string_view text) {
    std::vector<std::string> tokens;
    std::string_view rest = text;
    // The loop stops on an empty rest or a rest of exactly one space, so "a b " gives "a", "b"
    // with no empty last token, while two spaces in a row still give one: "a  b" gives "a", "",
    // "b".
    while (!rest.empty() && rest != " ") {
        const std::size_t space = rest.find(' ');
        if (space == std::string_view::npos) {
            tokens.emplace_back(rest);
            break;
        }
        tokens.emplace_back(rest.substr(0, space));
        rest.remove_prefix(space + 1);
    }
    return tokens;
}

std::vector<std::string> ClearBlanks(const std::vector<std::string>& tokens) {
    std::vector<std::string> kept;
    // Tokens holding line breaks fall apart into their lines here; a line is kept only if
    // CountWords, splitting at spaces, finds exactly one word in it, so "a b" is dropped.
    for (const auto& line : SplitLines(JoinLines(tokens))) {
        if (!Trim(line).empty() && CountWords(line, ' ') == 1) {
            kept.push_back(line);
        }
    }
    return kept;
}

std::string ThemeWordText(std::string_view pageText) {
    std::string text(pageText);
    // A lookup over all 256 byte values; the cast to unsigned char keeps bytes above 127, such as
    // 0x93, from giving a negative index.
    std::array<bool, 256> isBreak{};
    for (const char c : kThemeWordBreaks) {
        isBreak[static_cast<unsigned char>(c)] = true;
    }
    // Each break becomes a space, which no later pattern holds, so one pass does them all.
    for (char& c : text) {
        if (isBreak[static_cast<unsigned char>(c)]) {
            c = ' ';
        }
    }
    // Adjacent breaks leave space runs, which are shrunk here: "a, b" becomes "a  b" above and "a
    // b" after this.
    return ReplaceAll(text, "  ", " ");
}

std::string PhraseText(const std::vector<std::string>& pageLines) {
    std::string text;
    for (const auto& line : pageLines) {
        // Each line ends in a space before CR LF, so the last word of a line is followed by a
        // space just as a word in the middle is.
        text += line;
        text += " \r\n";
    }
    return text;
}

std::string WindowPhrase(const std::vector<std::string>& tokens, std::size_t first, std::size_t n) {
    // Only the 4-word phrase gets a leading space: tokens a, b, c, d from 0 give " a b c d", while
    // n = 2 gives "a b". first + n must not exceed the token count, since tokens[i] is not
    // checked.
    std::string phrase = n == 4 ? " " : "";
    for (std::size_t i = first; i < first + n; ++i) {
        if (i > first) {
            phrase += ' ';
        }
        phrase += tokens[i];
    }
    return phrase;
}

std::string FirstMetaLine(const std::vector<std::string>& metaEntries) {
    if (metaEntries.empty()) {
        return {};
    }
    const std::string& entry = metaEntries.front();
    // find_first_of gives npos when there is no line break, and substr(0, npos) keeps the whole
    // entry; the length limit is applied only after this cut.
    const std::string_view line = std::string_view(entry).substr(0, entry.find_first_of("\r\n"));
    return std::string(line.substr(0, kMaxMetaLine));
}

void AddMetaPhrases(std::string_view metaLine, CaselessList& twoWords, CaselessList& threeWords,
                    CaselessList& fourWords) {
    const auto items = Words(metaLine, ',');
    // A line with fewer than two non-empty comma-separated items adds nothing.
    if (items.size() <= 1) {
        return;
    }
    for (const auto item : items) {
        CaselessList* target = nullptr;
        // Items are routed by their space-separated word count; items of one word or of more than
        // four go nowhere.
        switch (CountWords(item, ' ')) {
            case 2:
                target = &twoWords;
                break;
            case 3:
                target = &threeWords;
                break;
            case 4:
                target = &fourWords;
                break;
            default:
                break;
        }
        // The word count is taken on the untrimmed item, but the stored and duplicate-checked
        // phrase is the trimmed one.
        std::string phrase = Trim(item);
        if (target != nullptr && !target->Contains(phrase)) {
            target->Append(std::move(phrase));
        }
    }
}

void AddMetaWords(std::string_view metaLine, CaselessList& uniqueWords, const CaselessList& ignore) {
    // Commas become spaces and space runs are shortened; Words then skips any spaces left, so no
    // empty word arises from them.
    std::string spaced = ReplaceAll(metaLine, ",", " ");
    spaced = ReplaceAll(spaced, "  ", " ");
    spaced = ReplaceAll(spaced, "   ", " ");
    for (const auto word : Words(spaced, ' ')) {
        const std::string trimmed = Trim(word);
        if (trimmed.empty() || uniqueWords.Contains(trimmed) || ignore.Contains(trimmed)) {
            continue;
        }
        // The checks use the trimmed word, but the word as split is what is appended.
        uniqueWords.Append(std::string(word));
    }
}

std::vector<std::string> SortByCount(const std::vector<std::string>& entries) {
    struct Keyed {
        std::size_t count;
        std::string entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (const auto& entry : entries) {
        // For "12, foo, bar" the first field "12" gives count 12 and the stored entry is "12,
        // foo". A first field not starting with a digit counts as 0 and sorts last.
        const std::string number = NthWord(1, entry, ',');
        keyed.push_back({CountNumber(number), number + ", " + NthWord(2, entry, ',')});
    }
    // Inserting each entry before the first one of a lower count is a stable sort, highest first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.count > b.count; });
    std::vector<std::string> sorted;
    sorted.reserve(keyed.size());
    for (auto& k : keyed) {
        sorted.push_back(std::move(k.entry));
    }
    return sorted;
}

std::vector<std::string> KeepLinesOfWords(const std::vector<std::string>& lines, std::size_t words) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [words](const std::string& line) { return CountWords(line, ' ') == words; });
    return kept;
}

}  // namespace scribwell
