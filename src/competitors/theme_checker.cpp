/*
 * Runs the Theme Checker over the batches of a request. Blank lines are removed, the title is
 * checked and empty theme words are dropped first. Then each batch with URLs is downloaded and
 * measured by BatchRun. BatchRun appends a section per page to the report and a block of averages
 * to a separate list. After the last batch the averages follow under a summary heading, and the
 * report is written to a file named from the title. A failed download or a cancel returns at once
 * without writing any report. ClosingText names the pages that answered an error status.
 */
#include "competitors/theme_checker.h"

#include <array>
#include <optional>

#include "analysis/report_page.h"
#include "analysis/theme_stats.h"
#include "base/html_escape.h"
#include "base/text_file.h"
#include "competitors/page_files.h"
#include "competitors/page_measure.h"
#include "competitors/page_section.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

// The fixed texts of one batch and whether it cuts counted text out (CountedText).
struct BatchTexts {
    std::string_view progress;
    std::string_view heading;
    std::string_view averages;
    CountedText counted;
};

// Only the first batch counts a shorter theme word again inside a longer one.
constexpr std::array<BatchTexts, kBatchCount> kBatchTexts{{
    {"Downloading Batch 1, Web Pages #", "<h1>First Batch of Pages</h1>",
     "<p class=\"inverseyellow\">Section 1 Averages (", CountedText::kKept},
    {"Downloading Batch 2,  Web Pages #", "<h1>Second Batch of Web Pages</h1>",
     "<p class=\"inverseyellow\">Section 2 Averages (", CountedText::kRemoved},
    {"Downloading Batch 3,  Web Pages #", "<h1>Third Batch of Web Pages</h1>",
     "<p class=\"inverseyellow\">Section 3 Averages (", CountedText::kRemoved},
    {"Downloading Batch 4,  Web Pages #", "<h1>Fourth Batch of Web Pages</h1>",
     "<p class=\"inverseyellow\">Section 4 Averages (", CountedText::kRemoved},
    {"Downloading Batch 5,  Web Pages #", "<h1>Fifth Batch of Web Pages</h1>",
     "<p class=\"inverseyellow\">Section 5 Averages (", CountedText::kRemoved},
    {"Downloading Batch 6,  Web Pages #", "<h1>Sixth Batch of Web Pages</h1>",
     "<p class=\"inverseyellow\">Section 6 Averages (", CountedText::kRemoved},
}};

// Running totals for one batch. The word figures grow only for pages with words and theme words,
// while the score sums grow only for pages that got scores. Every average divides by countedPages.
struct BatchSums {
    double themeScores = 0;
    double qualityScores = 0;
    std::size_t words = 0;
    std::size_t differentWords = 0;
    std::size_t themeWords = 0;
    std::size_t countedPages = 0;  // pages with words and theme words
};

// Gives an empty string past the end, so a batch with fewer positions than URLs still gets a
// heading.
std::string LineOr(const Lines& lines, std::size_t index) { return index < lines.size() ? lines[index] : ""; }

// With no counted page every average reads 0, rather than a division by zero.
Lines AverageLines(const BatchTexts& texts, const UrlBatch& batch, const BatchSums& sums, std::size_t wordItems,
                   char separator) {
    const auto pages = static_cast<double>(sums.countedPages);
    // Example: theme scores summing to 150 over 3 counted pages read 50.0.
    const auto average = [&](double sum) {
        return sums.countedPages == 0 ? std::string("0") : FormatOneDecimal(sum / pages, separator);
    };
    // The average number of different words as a share of the list. For example, 30 different
    // words over 3 pages with 20 items gives 30/3/20*100 = 50.0.
    const std::string differentShare =
        sums.countedPages == 0 || wordItems == 0
            ? std::string("0")
            : FormatOneDecimal(static_cast<double>(sums.differentWords) / pages / static_cast<double>(wordItems) * 100,
                               separator);
    // Article words per theme word over the batch: 3000 words and 60 theme words read 50.0.
    const std::string wordEvery =
        sums.themeWords == 0
            ? std::string("0")
            : FormatOneDecimal(static_cast<double>(sums.words) / static_cast<double>(sums.themeWords), separator);
    // The averages heading shows the first and last positions, for example "(1 - 10)". Both are
    // empty when the batch has none.
    const std::string last = batch.positions.empty() ? std::string() : batch.positions.back();
    return {
        std::string(texts.averages) + LineOr(batch.positions, 0) + " - " + last + "): </p>",
        "<b>Theme Score Average</b> - " + average(sums.themeScores) + "%<br>",
        "<b>Quality Theme Score Average</b> - " + average(sums.qualityScores) + "%<br>",
        "<b>Average Words Per Page</b> - " + average(static_cast<double>(sums.words)) + " words<br>",
        "<b>Average # Different Theme Words Used</b> - " + average(static_cast<double>(sums.differentWords)) +
            " theme words (" + differentShare + " %)<br>",
        "<b>Average Total Theme Words Per Article</b> - " + average(static_cast<double>(sums.themeWords)) +
            " theme words <br>",
        "<b>Theme Word Every</b> - " + wordEvery + " article words",
    };
}

}  // namespace

// One batch of one run: downloads its pages, then measures them into the report.
class ThemeChecker::BatchRun {
public:
    // Holds references only. It must not outlive the request and result that Run passes in.
    BatchRun(ThemeChecker& owner, const ThemeCheckerRequest& request, ThemeCheckerResult& result)
        : owner_(owner), request_(request), result_(result) {}

    // False when the run ends here (an error or a cancel, noted in the result).
    bool Run(std::size_t batchIndex, Lines& report, Lines& averages) {
        const auto& texts = kBatchTexts[batchIndex];
        const auto& batch = result_.batches.batches[batchIndex];
        NumberedPages pages;
        // A failed download ends the run before this batch's heading is written.
        if (!Download(batchIndex, batch, pages)) {
            return false;
        }
        report.emplace_back(texts.heading);
        BatchSums sums;
        // Pages are numbered from 1 for the progress text. Cancel is checked before each page. A
        // page that was not fetched is announced but gets no section.
        for (std::size_t i = 1; i <= pages.size(); ++i) {
            if (owner_.Cancelled()) {
                result_.cancelled = true;
                return false;
            }
            owner_.Show("Analyzing webpage #" + std::to_string(i));
            if (pages[i - 1]) {
                Measure(texts, LineOr(batch.positions, i - 1), batch.urls[i - 1], *pages[i - 1], report, sums);
            }
        }
        // A block of averages is written for every batch that ran, even one with no counted page.
        for (auto& line : AverageLines(texts, batch, sums, result_.themeWords.size(), request_.decimalSeparator)) {
            averages.push_back(std::move(line));
        }
        return true;
    }

private:
    bool Download(std::size_t batchIndex, const UrlBatch& batch, NumberedPages& pages) {
        const PageFiles files(request_.workFolder);
        // Page files left over are removed for as many pages as this batch has before the download
        // writes new ones.
        files.Remove(batch.urls.size());
        auto urls = batch.urls;
        const std::string errorLabel = "Batch " + std::to_string(batchIndex + 1) + ", ";
        auto download = owner_.DownloadPages(urls, urls.size(), kBatchTexts[batchIndex].progress, false, files,
                                             request_.limits, errorLabel);
        // Error pages accumulate over all batches. Status and cancelled are overwritten, so they
        // reflect the latest download.
        result_.errorPages.insert(result_.errorPages.end(), download.errorPages.begin(), download.errorPages.end());
        result_.status = download.status;
        result_.cancelled = download.cancelled;
        pages = std::move(download.pages);
        return download.Ok();
    }

    void Measure(const BatchTexts& texts, std::string_view position, std::string_view url, const Lines& page,
                 Lines& report, BatchSums& sums) {
        // Theme words come from the result (empty items dropped). Phrases come from the request as
        // given.
        const auto measure = MeasurePage(page, result_.themeWords, request_.themePhrases, texts.counted);
        // Position and URL are HTML-escaped before going into the heading and link.
        const SectionInput input{EscapeHtml(position),          EscapeHtml(url),
                                 result_.themeWords.size(),     request_.themePhrases.size(),
                                 NoPhrasesLine::kEmptyListOnly, request_.decimalSeparator};
        const auto scores = AppendPageSection(report, input, measure, request_.setup);
        // Same test as AppendPageSection uses for the penalty. A page enters the word averages
        // only when it has words and theme words.
        if (measure.themeWordTotal != 0 && measure.words != 0) {
            sums.words += measure.words;
            sums.differentWords += measure.themeWordsFound;
            sums.themeWords += measure.themeWordTotal;
            ++sums.countedPages;
        }
        if (scores) {
            sums.themeScores += scores->themeScore;
            sums.qualityScores += scores->qualityThemeScore;
        }
    }

    ThemeChecker& owner_;
    const ThemeCheckerRequest& request_;
    ThemeCheckerResult& result_;
};

ThemeCheckerResult ThemeChecker::Run(const ThemeCheckerRequest& request) {
    // Start is called first, before anything else in the run.
    Start();
    ThemeCheckerResult result;
    // The batches are copied, so removing blank lines leaves the request untouched.
    result.batches = request.batches;
    RemoveBlankLines(result.batches);
    // The title is checked before any download, since it names the report file.
    if (auto title = CheckTitle(result.batches.title); !title) {
        result.status = std::move(title);
        return result;
    }
    result.themeWords = DropEmptyThemeWords(request.themeWords);

    Lines report{std::string(ReportHead), "<h1>Custom Theme Reports - " + EscapeHtml(result.batches.title) + "</h1>"};
    Lines averages;
    BatchRun batchRun(*this, request, result);
    for (std::size_t k = 0; k < kBatchCount; ++k) {
        // Batches without URLs get no heading and no averages. The first batch that fails clears
        // the progress text and ends the run with no report.
        if (!result.batches.batches[k].urls.empty() && !batchRun.Run(k, report, averages)) {
            Show("");
            return result;
        }
    }
    report.emplace_back("<br><br>");
    report.emplace_back("<h1>Average Score Summary</h1>");
    report.insert(report.end(), averages.begin(), averages.end());
    report.emplace_back(ReportTail);

    // The report is named from the title, for example "Shoes-theme-report.html" in the work
    // folder.
    result.reportFile = ReportFilePath(request.workFolder, result.batches.title);
    result.status = WriteLines(result.reportFile, report);
    // The closing text is shown only when the report was written.
    Show(result.status ? result.ClosingText() : std::string());
    return result;
}

std::string ThemeCheckerResult::ClosingText() const {
    if (errorPages.empty()) {
        return {};
    }
    // Example: two error pages give "2 pages answered an error status and were measured as they
    // came: A; B".
    const bool one = errorPages.size() == 1;
    std::string text =
        std::to_string(errorPages.size()) + (one ? " page answered an error status and was measured as it came: "
                                                 : " pages answered an error status and were measured as they came: ");
    for (std::size_t i = 0; i < errorPages.size(); ++i) {
        text += (i == 0 ? "" : "; ") + errorPages[i];
    }
    return text;
}

}  // namespace scribwell
