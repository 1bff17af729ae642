/*
 * Writes one measured page's HTML section into the report. It holds a heading with engine and
 * position, the link, the word count, a theme word block and a theme phrase block. It ends with
 * either the two theme scores or the no-score lines. Percentages go through Percent and
 * FormatOneDecimal with the caller's decimal separator. The scores are returned so the caller can
 * add them to batch sums. A penalty factor from the setup values scales the scores, based on the
 * share of theme words among all words.
 */
#include "competitors/page_section.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

std::string Whole(std::size_t value) { return std::to_string(value); }

// Has no zero check of its own. Every use in this file first rules out whole == 0. For example, 3
// of 12 gives 25.0.
double Percent(std::size_t part, std::size_t whole) {
    return static_cast<double>(part) / static_cast<double>(whole) * 100.0;
}

void Append(Lines& report, const auto& lines) { report.insert(report.end(), lines.begin(), lines.end()); }

void AppendThemeWords(Lines& report, const SectionInput& input, const PageMeasure& m) {
    report.push_back("<b>Theme Words</b><br>");
    report.push_back("Total Theme Words: " + Whole(m.themeWordTotal));
    report.push_back("<br>");
    report.push_back("Different Theme Words: " + Whole(m.themeWordsFound));
    // With no word found or an empty list, the percentage text is left blank instead of showing 0.
    const bool none = m.themeWordsFound == 0 || input.themeWordItems == 0;
    const std::string used =
        none ? std::string()
             : FormatOneDecimal(Percent(m.themeWordsFound, input.themeWordItems), input.decimalSeparator);
    report.push_back("<br>Percentage of Theme Words Used = " + used + "<br>");
    Append(report, ThemedLines("theme word", m.themeWordTotal, m.words, input.decimalSeparator));
}

void AppendThemePhrases(Lines& report, const SectionInput& input, const PageMeasure& m) {
    report.push_back("<br><br>");
    report.push_back("<b>Theme Phrases</b><br>");
    report.push_back("Total Theme Phrases: " + Whole(m.themePhraseTotal));
    report.push_back("<br>");
    report.push_back("Different Theme Phrases: " + Whole(m.themePhrasesFound));
    // In kEmptyListOnly mode the fixed line appears only for an empty phrase list. In kNoneFound
    // mode it also appears when no phrase occurred. Either way it avoids dividing by zero items.
    const bool fixedLine =
        input.themePhraseItems == 0 || (input.noPhrasesLine == NoPhrasesLine::kNoneFound && m.themePhrasesFound == 0);
    if (fixedLine) {
        report.push_back("<br>Percentage of Theme Phrases Used = 0.00 <br>");
    } else {
        report.push_back(
            "<br>Percentage of Theme Phrases Used = " +
            FormatOneDecimal(Percent(m.themePhrasesFound, input.themePhraseItems), input.decimalSeparator) + "<br>");
    }
    Append(report, ThemedLines("theme phrase", m.themePhraseTotal, m.words, input.decimalSeparator));
    report.push_back("<br><br>");
}

}  // namespace

std::optional<ThemeScores> AppendPageSection(Lines& report, const SectionInput& input, const PageMeasure& measure,
                                             const SetupValues& setup) {
    report.push_back("<h3> " + input.engine + " Position #" + input.position + "</h3>");
    report.push_back("<a href=\"" + input.link + "\" target=\"_blank\">" + input.link + "</a>");
    report.push_back("<br>");
    report.push_back("Article Words: <b>" + Whole(measure.words) + "</b>");
    report.push_back("<br><br>");
    AppendThemeWords(report, input, measure);
    AppendThemePhrases(report, input, measure);

    // Stays 1.0 when the page has no words or no theme words. That case also writes the
    // no-keywords line instead.
    double penalty = 1.0;
    if (measure.themeWordTotal != 0 && measure.words != 0) {
        penalty = PenaltyFactor(Percent(measure.themeWordTotal, measure.words), setup);
    } else {
        report.push_back("No Theme Keywords or Error Retrieveing Web Page.");
    }
    report.push_back("<br>");

    // When HasThemeScores rejects the counts, the no-score lines are written and nothing is
    // returned, so callers add nothing to their score sums.
    if (!HasThemeScores(measure.words, measure.themeWordTotal)) {
        Append(report, NoScoreLines());
        return std::nullopt;
    }
    // A fraction, not a percent: 3 of 12 items gives 0.25. An empty list gives 0.0.
    const double used = input.themeWordItems == 0
                            ? 0.0
                            : static_cast<double>(measure.themeWordsFound) / static_cast<double>(input.themeWordItems);
    const auto scores = ComputeThemeScores(measure.words, measure.themeWordTotal,
                                           static_cast<long>(measure.themeWordsFound), used, penalty);
    Append(report, ScoreLines(scores, input.decimalSeparator));
    return scores;
}

}  // namespace scribwell
