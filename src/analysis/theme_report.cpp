/*
 * Builds the Theme Report page and the missing-item lists. ThemeReport gates on article length and
 * an empty word list, counts each distinct theme word and each phrase with one KeywordCounter, and
 * lets WriteCounts add the occurrences into the Q and R totals of a ThemeFigures. The remaining
 * figures are derived afterwards from those counts and the missing lists, then WriteSummary and
 * WriteScores append the summary and the scores, in that order, before the closing line.
 */
#include "analysis/theme_report.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "analysis/theme_lists.h"
#include "analysis/theme_stats.h"
#include "base/codepage.h"
#include "base/html_escape.h"
#include "base/stringlib.h"

namespace scribwell {
namespace {

const DelimiterSet kSpace(' ');

std::string DensityWarning(std::string_view kind, int maximum, long limit) {
    return "<span style=\"background-color: yellow\">** THIS " + std::string(kind) +
           " EXCEEDS YOUR CHOSEN MAXIMUM DENSITY OF " + std::to_string(maximum) + "% (" + std::to_string(limit) +
           " occurences in an article this size)**</span>";
}

// One count section: "item: n", the warning when n exceeds the limit, "<br>"; returns what was not found.
std::vector<std::string> WriteCounts(const std::vector<std::string>& items, const KeywordCounter& counter,
                                     std::string_view kind, int maximum, long limit, std::vector<std::string>& page,
                                     std::size_t& total) {
    std::vector<std::string> missing;
    for (const auto& item : items) {
        const std::size_t n = counter.Count(item);
        total += n;
        page.push_back(EscapeHtml(item) + ": " + std::to_string(n));
        // Only strictly more than the limit warns: at 250 words and 5 % the limit is 12, so 12
        // occurrences pass and 13 warn.
        if (static_cast<long>(n) > limit) {
            page.push_back(DensityWarning(kind, maximum, limit));
        }
        page.emplace_back("<br>");
        if (n == 0) {
            missing.push_back(item);
        }
    }
    return missing;
}

void WriteMissing(std::string_view heading, const std::vector<std::string>& missing, std::vector<std::string>& page) {
    if (missing.empty()) {
        return;
    }
    page.emplace_back(heading);
    for (const auto& item : missing) {
        page.push_back(EscapeHtml(item) + "<br>");
    }
}

// Takes any range, so both the fixed explanation array and built vectors append through it.
void Append(std::vector<std::string>& page, const auto& lines) {
    page.insert(page.end(), std::begin(lines), std::end(lines));
}

}  // namespace

// Splits every item on spaces, so a phrase placed in the word list contributes each of its words;
// the first spelling of each case-folded word is kept.
std::vector<std::string> DistinctThemeWords(const std::vector<std::string>& themeWords) {
    std::vector<std::string> distinct;
    std::unordered_set<std::string> seen;  // folded: a list of 100,000 words is not searched per word
    for (const auto& item : themeWords) {
        const std::size_t count = CountWords(item, kSpace);
        for (std::size_t n = 1; n <= count; ++n) {
            std::string word = NthWord(n, item, kSpace);
            if (!word.empty() && seen.insert(FoldCase(word)).second) {
                distinct.push_back(std::move(word));
            }
        }
    }
    // Reversing before the stable sort puts later-found words first within each length, while
    // longer words lead overall: "cat dog ox" ends as dog, cat, ox.
    std::reverse(distinct.begin(), distinct.end());
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return distinct;
}

namespace {

// The quantities of one report run.
struct ThemeFigures {
    std::size_t words = 0;             // W
    std::size_t wordTotal = 0;         // Q
    std::size_t phraseTotal = 0;       // R
    long differentWords = 0;           // D
    std::size_t wordItems = 0;         // C
    std::size_t phraseItems = 0;       // Cp
    std::size_t differentPhrases = 0;  // Dp
    double used = 0.0;                 // D / C
};

const std::array<std::string, 2> kExplanation = {
    "Any difference in Theme Score & Quality Theme Score is down to the percentage themed figure.  "
    "The higher this percentage, the more likely your article could look spammy.",
    "This is only a guideline, and you may prefer to ignore the Quality Theme Score.  See Manual for more details."};

void WriteSummary(const ThemeFigures& f, char separator, std::vector<std::string>& page) {
    Append(page, std::vector<std::string>{
                     "<br><br><br>", "<h4>Article Theme Summary:</h4>",
                     "Article Words: <b>" + std::to_string(f.words) + "</b>", "<br><br>", "<b>Theme Words</b><br>",
                     "Total Theme Words: " + std::to_string(f.wordTotal), "<br>",
                     "Different Theme Words: " + std::to_string(f.differentWords),
                     "<br>Percentage of Theme Words Used = " + FormatOneDecimal(100.0 * f.used, separator) + "<br>"});
    Append(page, ThemedLines("theme word", f.wordTotal, f.words, separator));
    Append(page, std::vector<std::string>{"<br><br>", "<b>Theme Phrases</b><br>",
                                          "Total Theme Phrases: " + std::to_string(f.phraseTotal), "<br>",
                                          "Different Theme Phrases: " + std::to_string(f.differentPhrases)});
    // Both must be nonzero for the percentage; otherwise the fixed "0.00" text is written, e.g. 3
    // of 4 phrases found gives 75.
    if (f.differentPhrases != 0 && f.phraseItems != 0) {
        const double percentage = static_cast<double>(f.differentPhrases) / static_cast<double>(f.phraseItems) * 100.0;
        page.push_back("<br>Percentage of Theme Phrases Used = " + FormatOneDecimal(percentage, separator) + "<br>");
    } else {
        page.emplace_back("<br>Percentage of Theme Phrases Used = 0.00 <br>");
    }
    Append(page, ThemedLines("theme phrase", f.phraseTotal, f.words, separator));
    Append(page, std::vector<std::string>{"<br><br>", "<br>"});
}

void WriteScores(const ThemeFigures& f, const SetupValues& setup, char separator, std::vector<std::string>& page) {
    // Decided on f.words from CountPlainTextWords and on Q; failing either writes the zero score
    // line instead.
    if (!HasThemeScores(f.words, f.wordTotal)) {
        Append(page, NoScoreLines());
        return;
    }
    const double themed = static_cast<double>(f.wordTotal) / static_cast<double>(f.words) * 100.0;
    const double penalty = PenaltyFactor(themed, setup);
    Append(page, ScoreLines(ComputeThemeScores(f.words, f.wordTotal, f.differentWords, f.used, penalty), separator));
    // The explanation appears only when a penalty level was exceeded, which is exactly when the
    // two scores can differ.
    if (penalty != 1.0) {
        Append(page, kExplanation);
    }
}

}  // namespace

ReportResult ThemeReport(const std::vector<std::string>& lines, const std::vector<std::string>& themeWords,
                         const std::vector<std::string>& themePhrases, const SetupValues& setup,
                         char decimalSeparator) {
    if (auto length = CheckArticleLength(lines); !length) {
        return ReportResult{std::move(length), {}, {}, {}};
    }
    if (themeWords.empty()) {
        return ReportResult{Status::Fail(StatusCode::kRefused, std::string(kNoThemeWords)), {}, {}, {}};
    }
    const std::vector<std::string> words = DropEmptyThemeWords(themeWords);
    const KeywordCounter counter(lines);
    ThemeFigures f;
    f.words = CountPlainTextWords(lines);
    // Whole-number limits, the remainder dropped (250 words at 5% allow 12).
    const long wordLimit = static_cast<long>(f.words) * setup.wordDensity / 100;
    const long phraseLimit = static_cast<long>(f.words) * setup.phraseDensity / 100;

    ReportResult result;
    auto& page = result.lines;
    page = {std::string(ReportHead), "<h1>Theme Report</h1>", "<h2>Theme Word Counts</h2>"};
    // Counting the distinct words, not the raw items, means a word repeated in the list adds to Q
    // only once.
    result.missingWords =
        WriteCounts(DistinctThemeWords(words), counter, "KEYWORD", setup.wordDensity, wordLimit, page, f.wordTotal);
    WriteMissing("<h3>Theme words not found:</h3>", result.missingWords, page);
    Append(page, std::vector<std::string>{"<br><br>", "<h2>Theme Phrase Counts</h2>", "<br>"});
    // Phrases are counted as given, with no empty items dropped, so every phrase item gets a line.
    result.missingPhrases =
        WriteCounts(themePhrases, counter, "PHRASE", setup.phraseDensity, phraseLimit, page, f.phraseTotal);
    WriteMissing("<h3>Theme Phrases not found:</h3>", result.missingPhrases, page);

    // D counts the items the report started with, blank ones included, less the words not found.
    f.differentWords = static_cast<long>(themeWords.size()) - static_cast<long>(result.missingWords.size());
    // C counts the non-empty items, while D starts from all items.
    f.wordItems = words.size();
    f.used = (f.differentWords == 0 || f.wordItems == 0)
                 ? 0.0
                 : static_cast<double>(f.differentWords) / static_cast<double>(f.wordItems);
    f.phraseItems = themePhrases.size();
    // Cannot underflow: each phrase item adds at most one entry to the missing list.
    f.differentPhrases = f.phraseItems - result.missingPhrases.size();

    WriteSummary(f, decimalSeparator, page);
    WriteScores(f, setup, decimalSeparator, page);
    page.emplace_back(ReportTail);
    return result;
}

}  // namespace scribwell
