#include "analysis/theme_report.h"

#include <algorithm>

#include "analysis/stringlib/stringlib.h"
#include "analysis/theme_lists.h"
#include "analysis/theme_stats.h"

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
                                     std::string_view kind, int maximum, long limit,
                                     std::vector<std::string>& page, std::size_t& total) {
    std::vector<std::string> missing;
    for (const auto& item : items) {
        const std::size_t n = counter.Count(item);
        total += n;
        page.push_back(item + ": " + std::to_string(n));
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
        page.push_back(item + "<br>");
    }
}

void Append(std::vector<std::string>& page, const auto& lines) { page.insert(page.end(), lines.begin(), lines.end()); }

}  // namespace

std::vector<std::string> DistinctThemeWords(const std::vector<std::string>& themeWords) {
    std::vector<std::string> distinct;
    for (const auto& item : themeWords) {
        const std::size_t count = CountWords(item, kSpace);
        for (std::size_t n = 1; n <= count; ++n) {
            std::string word = NthWord(n, item, kSpace);
            if (!word.empty() && !ContainsIgnoringCase(distinct, word)) {
                distinct.push_back(std::move(word));
            }
        }
    }
    std::reverse(distinct.begin(), distinct.end());
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return distinct;
}

ReportResult ThemeReport(const std::vector<std::string>& lines, const std::vector<std::string>& themeWords,
                         const std::vector<std::string>& themePhrases, const SetupValues& setup,
                         char decimalSeparator) {
    if (auto refused = RefuseShortArticle(lines)) {
        return *refused;
    }
    if (themeWords.empty()) {
        return ReportResult{std::string(kNoThemeWords), {}, {}, {}};
    }
    const std::vector<std::string> words = DropEmptyThemeWords(themeWords);
    const std::vector<std::string> distinct = DistinctThemeWords(words);
    const KeywordCounter counter(lines);
    const std::size_t w = CountPlainTextWords(lines);
    // Whole-number limits, the remainder dropped (250 words at 5% allow 12).
    const long wordLimit = static_cast<long>(w) * setup.wordDensity / 100;
    const long phraseLimit = static_cast<long>(w) * setup.phraseDensity / 100;

    ReportResult result;
    auto& page = result.lines;
    page = {std::string(ReportHead), "<h1>Theme Report</h1>", "<h2>Theme Word Counts</h2>"};
    std::size_t q = 0;
    result.missingWords = WriteCounts(distinct, counter, "KEYWORD", setup.wordDensity, wordLimit, page, q);
    WriteMissing("<h3>Theme words not found:</h3>", result.missingWords, page);

    Append(page, std::vector<std::string>{"<br><br>", "<h2>Theme Phrase Counts</h2>", "<br>"});
    std::size_t r = 0;
    result.missingPhrases = WriteCounts(themePhrases, counter, "PHRASE", setup.phraseDensity, phraseLimit, page, r);
    WriteMissing("<h3>Theme Phrases not found:</h3>", result.missingPhrases, page);

    // D counts the items the report started with, blank ones included, less the words not found.
    const long d = static_cast<long>(themeWords.size()) - static_cast<long>(result.missingWords.size());
    const std::size_t c = words.size();
    const double used = (d == 0 || c == 0) ? 0.0 : static_cast<double>(d) / static_cast<double>(c);
    const std::size_t cp = themePhrases.size();
    const std::size_t dp = cp - result.missingPhrases.size();

    Append(page, std::vector<std::string>{
                     "<br><br><br>", "<h4>Article Theme Summary:</h4>", "Article Words: <b>" + std::to_string(w) + "</b>",
                     "<br><br>", "<b>Theme Words</b><br>", "Total Theme Words: " + std::to_string(q), "<br>",
                     "Different Theme Words: " + std::to_string(d),
                     "<br>Percentage of Theme Words Used = " + FormatOneDecimal(100.0 * used, decimalSeparator) + "<br>"});
    Append(page, ThemedLines("theme word", q, w, decimalSeparator));
    Append(page, std::vector<std::string>{"<br><br>", "<b>Theme Phrases</b><br>", "Total Theme Phrases: " + std::to_string(r),
                                          "<br>", "Different Theme Phrases: " + std::to_string(dp)});
    if (dp != 0 && cp != 0) {
        page.push_back("<br>Percentage of Theme Phrases Used = " +
                       FormatOneDecimal(static_cast<double>(dp) / static_cast<double>(cp) * 100.0, decimalSeparator) +
                       "<br>");
    } else {
        page.emplace_back("<br>Percentage of Theme Phrases Used = 0.00 <br>");
    }
    Append(page, ThemedLines("theme phrase", r, w, decimalSeparator));
    Append(page, std::vector<std::string>{"<br><br>", "<br>"});

    const double themed = w == 0 ? 0.0 : static_cast<double>(q) / static_cast<double>(w) * 100.0;
    const double penalty = PenaltyFactor(themed, setup);
    if (HasThemeScores(w, q)) {
        Append(page, ScoreLines(ComputeThemeScores(w, q, d, used, penalty), decimalSeparator));
        if (penalty != 1.0) {
            page.emplace_back(
                "Any difference in Theme Score & Quality Theme Score is down to the percentage themed figure.  "
                "The higher this percentage, the more likely your article could look spammy.");
            page.emplace_back(
                "This is only a guideline, and you may prefer to ignore the Quality Theme Score.  "
                "See Manual for more details.");
        }
    } else {
        Append(page, NoScoreLines());
    }
    page.emplace_back(ReportTail);
    return result;
}

}  // namespace scribwell
