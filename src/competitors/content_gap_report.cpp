/*
 * Builds the content-gap report from the last run's saved pages and the article. RunContentGap
 * reads the pages and hands them to AnalyzeContentGap. Only when the analysis is not refused does
 * it find where the article uses its theme words and phrases. WriteContentGapPage runs that step
 * and, on success, writes the lines from ContentGapReportLines into the work folder: the styled
 * head, a summary, the term table and one SVG strip per theme item, in that order.
 * ContentGapTsvLines gives the same term columns as tab-separated text, and the file also reads
 * the gap ignore list and files chosen terms into the theme lists.
 */
#include "competitors/content_gap_report.h"

#include "research/ignore_list.h"

#include "base/html_escape.h"
#include "base/list_items.h"
#include "base/number_format.h"
#include "base/stringlib.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

// The strip's drawing size in viewBox units. The picture is stretched to its column, so the width
// only sets where marks fall along it.
constexpr int kStripWidth = 600;
constexpr int kStripHeight = 16;

using Lines = std::vector<std::string>;

// The badges and strips are ours alone; the shared stylesheet carries the rest. The page fits the
// width of its window: the tables take the page's width, long terms, addresses and headings wrap,
// figures never do, and the strips stretch across their column.
constexpr std::string_view kHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<title>Content Gap</title><link rel=\"stylesheet\" type=\"text/css\" title=\"style\" media=\"all\" "
    "href=\"styles.css\" /><style>"
    "body{margin:12px 12px}p.left{overflow-wrap:anywhere}"
    "table.gap{border-collapse:collapse;font-size:9pt;width:100%}table.gap th,table.gap td{padding:2px 4px;"
    "border-bottom:1px solid #dde}table.gap th{text-align:right;vertical-align:bottom}"
    "table.gap th:first-child{text-align:left}table.gap td{overflow-wrap:anywhere}"
    "table.gap td.n{text-align:right;white-space:nowrap}.badge{padding:1px 6px;border-radius:8px;color:#fff;"
    "font-weight:bold;white-space:nowrap}.add{background:#c0392b}.usemore{background:#d68910}"
    ".fine{background:#1e8449}.useless{background:#2e86c1}"
    "table.strips{width:100%;border-collapse:collapse}table.strips td{padding:2px 4px;overflow-wrap:anywhere}"
    "table.strips td.n{text-align:right;white-space:nowrap}table.strips td:last-child{width:70%}"
    "svg.strip{display:block;width:100%}"
    "</style></head><body>";

// Two decimals with the caller's separator: the HTML page uses the user's setting, while the TSV
// always passes '.'.
std::string Rate(double value, char separator) { return FormatNumber("0.00", value, separator); }

// Maps each suggestion to a badge class defined in kHead; kFine, and any value the switch does not
// name, falls through to "fine".
std::string BadgeClass(GapSuggestion suggestion) {
    switch (suggestion) {
        case GapSuggestion::kAdd:
            return "add";
        case GapSuggestion::kUseMore:
            return "usemore";
        case GapSuggestion::kUseLess:
            return "useless";
        case GapSuggestion::kFine:
            break;
    }
    return "fine";
}

// A figure cell: class n right-aligns it and keeps it from wrapping.
std::string Cell(const std::string& text) { return "<td class=\"n\">" + text + "</td>"; }

// One row, columns in the header's order. Only the term text is escaped, since the other cells are
// built from numbers here; Pages reads like "3 of 10", with pageCount taken from pagesCompared.
std::string TermRow(const GapTerm& term, std::size_t pageCount, char separator) {
    return "<tr><td>" + EscapeHtml(term.term) + "</td>" +
           Cell(std::to_string(term.pages) + " of " + std::to_string(pageCount)) + Cell(Rate(term.median, separator)) +
           Cell(Rate(term.lowerQuartile, separator)) + Cell(Rate(term.upperQuartile, separator)) +
           Cell(Rate(term.article, separator)) + Cell(Rate(term.weight, separator)) + "<td><span class=\"badge " +
           BadgeClass(term.suggestion) + "\">" + std::string(SuggestionText(term.suggestion)) + "</span></td></tr>";
}

// The left-out pages are joined first and escaped as one string.
void AppendSummary(Lines& lines, const ContentGap& gap) {
    lines.push_back("<p>The article (" + std::to_string(gap.articleWords) + " words) against the " +
                    std::to_string(gap.pagesCompared) +
                    " pages of the last run. Rates are counts per 1,000 words; the median and quartiles are "
                    "over the pages that use the term.</p>");
    if (!gap.pagesLeftOut.empty()) {
        std::string left;
        // The separator goes only between entries: ["a", "b"] gives "a, b".
        for (const auto& page : gap.pagesLeftOut) left += (left.empty() ? "" : ", ") + page;
        lines.push_back("<p class=\"left\">Left out: " + EscapeHtml(left) + "</p>");
    }
}

void AppendTable(Lines& lines, const ContentGap& gap, char separator) {
    lines.emplace_back("<h2>Terms the pages share</h2>");
    // An empty term list still gets its heading, with a sentence in place of the table.
    if (gap.terms.empty()) {
        lines.emplace_back("<p>The pages hold no terms beyond the ignore list.</p>");
        return;
    }
    lines.emplace_back(
        "<table class=\"gap\"><tr><th>Term</th><th>Pages</th><th>Median</th><th>Lower quartile</th>"
        "<th>Upper quartile</th><th>Article</th><th>Weight</th><th>Suggestion</th></tr>");
    for (const GapTerm& term : gap.terms) lines.push_back(TermRow(term, gap.pagesCompared, separator));
    lines.emplace_back("</table>");
}

void AppendStrips(Lines& lines, const ThemeDistribution& distribution) {
    lines.emplace_back("<h2>Where the article uses its theme words</h2>");
    // As with the table, the heading always appears; the explanation and table only when there are
    // strips.
    if (distribution.strips.empty()) {
        lines.emplace_back("<p>The article has no theme words or phrases yet.</p>");
        return;
    }
    lines.emplace_back(
        "<p>Each strip runs across the article from its first word (left) to its last (right); a mark "
        "stands where the word or phrase occurs.</p>");
    lines.emplace_back("<table class=\"strips\">");
    for (const ThemeStrip& strip : distribution.strips) {
        // Each row holds the escaped item, its number of occurrences, and its strip scaled to the
        // article's word count.
        lines.push_back("<tr><td>" + EscapeHtml(strip.item) + "</td>" + Cell(std::to_string(strip.positions.size())) +
                        "<td>" + StripSvg(strip, distribution.articleWords) + "</td></tr>");
    }
    lines.emplace_back("</table>");
}

}  // namespace

// status carries the first failure. The analysis and the theme positions stay default when an
// earlier step stops, so the distribution is computed only for a gap that was not refused.
ContentGapOutcome RunContentGap(const ContentGapRequest& request) {
    ContentGapOutcome outcome;
    auto pages = ReadLastRunPages(request.workFolder);
    if (!pages) {
        outcome.status = pages.status();
        return outcome;
    }
    outcome.gap = AnalyzeContentGap(
        ContentGapInput{std::move(pages).value(), request.articleLines, request.ignoreList, request.top});
    if (outcome.gap.Refused()) {
        outcome.status = outcome.gap.status;
        return outcome;
    }
    outcome.distribution =
        ThemeWordPositions(request.articleLines, request.themeLists.words, request.themeLists.phrases);
    return outcome;
}

// The report is written only when the comparison succeeded. reportFile stays empty after any
// failure, including a failed write, so it tells whether a file exists.
ContentGapPage WriteContentGapPage(const ContentGapRequest& request) {
    ContentGapPage page{RunContentGap(request), {}};
    if (!page.outcome.Ok()) return page;
    const auto file = request.workFolder / kContentGapFileName;
    // A failed write replaces the Ok status, but the computed gap and distribution are kept in the
    // outcome.
    if (auto written = WriteLines(file, ContentGapReportLines(page.outcome, request.decimalSeparator)); !written) {
        page.outcome.status = std::move(written);
        return page;
    }
    page.reportFile = file;
    return page;
}

// The head opens html and body, so the closing tag must be the last line appended.
std::vector<std::string> ContentGapReportLines(const ContentGapOutcome& outcome, char decimalSeparator) {
    Lines lines{std::string(kHead), "<h1>Content Gap</h1>"};
    AppendSummary(lines, outcome.gap);
    AppendTable(lines, outcome.gap, decimalSeparator);
    AppendStrips(lines, outcome.distribution);
    lines.emplace_back("</body></html>");
    return lines;
}

// Term text goes in unescaped, and rates always use '.', so the values do not depend on the user's
// decimal separator.
std::vector<std::string> ContentGapTsvLines(const ContentGap& gap) {
    Lines lines{std::string(kGapTsvHeader)};
    for (const GapTerm& term : gap.terms) {
        lines.push_back(term.term + '\t' + std::to_string(term.pages) + '\t' + Rate(term.median, '.') + '\t' +
                        Rate(term.lowerQuartile, '.') + '\t' + Rate(term.upperQuartile, '.') + '\t' +
                        Rate(term.article, '.') + '\t' + Rate(term.weight, '.') + '\t' +
                        std::string(SuggestionText(term.suggestion)));
    }
    return lines;
}

std::string StripSvg(const ThemeStrip& strip, std::size_t articleWords) {
    const std::string width = std::to_string(kStripWidth);
    const std::string height = std::to_string(kStripHeight);
    // The picture stretches to its column's width; the marks keep their place along it.
    std::string svg = "<svg class=\"strip\" xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"" + height +
                      "\" viewBox=\"0 0 " + width + " " + height + "\" preserveAspectRatio=\"none\"><rect width=\"" +
                      width + "\" height=\"" + height + "\" fill=\"#e8edf3\"/>";
    for (const std::size_t position : strip.positions) {
        // x = position * 600 / articleWords; word 250 of 1,000 lands at x = 150. An article of
        // zero words puts every mark at 0 instead of dividing by zero.
        const double x =
            articleWords == 0 ? 0.0 : static_cast<double>(position) * kStripWidth / static_cast<double>(articleWords);
        // Each mark is a 2-unit-wide bar of the strip's full height at x, written with the pattern
        // "0.#".
        svg += "<rect x=\"" + FormatNumber("0.#", x) + "\" width=\"2\" height=\"" + height + "\" fill=\"#c0392b\"/>";
    }
    return svg + "</svg>";
}

void AddGapTermsToLists(const std::vector<std::string>& terms, ThemeLists& lists) {
    for (const std::string& term : terms) {
        const std::string item = Trim(term);
        if (item.empty()) continue;
        // The trimmed item goes to the words list when it counts as one space-separated word
        // ("apple"), otherwise to the phrases ("green apple").
        AddThemeItem(CountWords(item, ' ') == 1 ? lists.words : lists.phrases, item);
    }
}

GapIgnoreList ReadGapIgnoreList(const std::filesystem::path& file) {
    GapIgnoreList list;
    std::error_code error;
    // Only a file that surely does not exist counts as an empty list with a note. When the
    // existence check itself errors, reading is tried, and a read failure becomes a kIo error.
    if (!std::filesystem::exists(file, error) && !error) {
        list.note = "No ignore list was found at " + file.string() + "; the content gap ignores no words.";
        return list;
    }
    auto entries = ReadIgnoreList(file);
    if (!entries) {
        list.status = Status::Fail(StatusCode::kIo, "Cannot open file " + file.string());
        return list;
    }
    list.entries = std::move(*entries);
    return list;
}

}  // namespace scribwell
