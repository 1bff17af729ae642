/*
 * Checks an article's theme lists against the top search results. After refusing a check with no
 * theme words, it searches for the main phrase through the request's source. It then downloads up
 * to kTopPages result pages into the work folder. Each fetched page is measured with counted text
 * cut out and the kNoneFound phrase line, and gets a report section. For each theme word it counts
 * how many pages contain it. It writes the found-on list, the report and a page manifest, and a
 * cancel at any step leaves them unwritten.
 */
#include "competitors/top_ten.h"

#include <algorithm>

#include "analysis/report_page.h"
#include "analysis/theme_stats.h"
#include "base/html_escape.h"
#include "base/text_file.h"
#include "competitors/found_on.h"
#include "competitors/page_files.h"
#include "competitors/page_measure.h"
#include "competitors/page_section.h"
#include "research/page_manifest.h"
#include "research/search_source.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

// The page files a check wrote, those of the pages it could fetch, with their links.
std::vector<ManifestPage> PagesWritten(const NumberedPages& pages, const Lines& links) {
    // File names follow the page's position, so after a failed page 3 the list still names 4.html
    // for page 4. A missing link reads empty.
    std::vector<ManifestPage> written;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]) {
            written.push_back(ManifestPage{std::to_string(i + 1) + ".html", i < links.size() ? links[i] : ""});
        }
    }
    return written;
}

// The found-on list, the report and the page manifest, in that order; the first failure stops.
Status WriteReportFiles(const std::filesystem::path& workFolder, const TopTenResult& result, const TopTenReport& files,
                        const NumberedPages& pages) {
    // SCRIBWELL_TRY returns the first failing status, so the later files are then not written.
    SCRIBWELL_TRY(WriteLines(result.foundOnFile, files.foundOn));
    SCRIBWELL_TRY(WriteLines(result.reportFile, files.report));
    return WritePageManifestPages(workFolder, PagesWritten(pages, result.links));
}

}  // namespace

// An empty answer or the unchanged preset text does not count as a given phrase.
bool IsMainPhraseGiven(std::string_view answer) { return !answer.empty() && answer != kMainPhrasePreset; }

TopTenResult TopTenCheck::Run(const TopTenRequest& request) {
    Start();
    TopTenResult result;
    if (request.themeWords.empty()) {
        result.status = Status::Fail(StatusCode::kRefused, std::string(kNoThemeWordsToCheck));
        return result;
    }
    NumberedPages pages;
    // SearchAndDownload has already set status, cancelled or searchFailed. Only the progress text
    // is cleared here.
    if (!SearchAndDownload(request, result, pages)) {
        Show("");
        return result;
    }
    // Empty theme words are dropped only after the download, and the measuring and found-on counts
    // use this list.
    result.themeWords = DropEmptyThemeWords(request.themeWords);
    auto files = CheckTopTenPages(pages, result.links, result.themeWords, request.themePhrases, request.setup,
                                  request.decimalSeparator, SearchEngineName(request.source.kind));
    Show("");
    // CheckTopTenPages gives nothing only when cancelled.
    if (!files) {
        result.cancelled = true;
        return result;
    }
    result.foundOnFile = request.workFolder / kFoundOnFileName;
    result.reportFile = request.workFolder / kReportFileName;
    result.status = WriteReportFiles(request.workFolder, result, *files, pages);
    return result;
}

bool TopTenCheck::SearchAndDownload(const TopTenRequest& request, TopTenResult& result, NumberedPages& pages) {
    Show("Finding top search engine results");
    // A cancel is checked before the status. searchFailed tells a failed search apart from a
    // failed download.
    auto found = SearchTopResults(
        SearchFor(request.source, request.mainPhrase, request.searchHost, request.limits, *this, request.workFolder));
    if (found.cancelled) {
        result.cancelled = true;
        return false;
    }
    if (!found.Ok()) {
        result.status = found.status;
        result.searchFailed = true;
        return false;
    }
    result.links = std::move(found.links);

    Show("Downloading Top Web Pages");
    const PageFiles files(request.workFolder);
    // The old manifest and page files are removed before downloading, so files from an earlier
    // check are not left beside the new ones.
    RemovePageManifest(request.workFolder);
    files.Remove(kTopPages);
    // Fetches at most kTopPages pages, fewer when the search gave fewer links.
    auto download = DownloadPages(result.links, std::min(kTopPages, result.links.size()), "Downloading Web Pages #",
                                  true, files, request.limits);
    result.status = download.status;
    result.cancelled = download.cancelled;
    pages = std::move(download.pages);
    return download.Ok();
}

std::optional<TopTenReport> TopTenCheck::CheckTopTenPages(const NumberedPages& pages, const Lines& links,
                                                          const Lines& themeWords, const Lines& themePhrases,
                                                          const SetupValues& setup, char decimalSeparator,
                                                          std::string_view engine) {
    TopTenReport files;
    files.report = {std::string(ReportHead), "<h1>Theme Reports for top pages in " + std::string(engine) + "</h1>"};
    // For each theme word, the number of pages it was found on.
    std::vector<std::size_t> counters(themeWords.size(), 0);
    // All ten positions are visited. With 7 pages, positions 8 to 10 are announced and skipped,
    // and so is any page that was not fetched.
    for (std::size_t i = 1; i <= kTopPages; ++i) {
        if (Cancelled()) {
            return std::nullopt;
        }
        Show("Analyzing webpage #" + std::to_string(i));
        if (i > pages.size() || !pages[i - 1]) {
            continue;
        }
        const auto measure = MeasurePage(*pages[i - 1], themeWords, themePhrases, CountedText::kRemoved);
        for (std::size_t w = 0; w < themeWords.size(); ++w) {
            // Counts pages, not occurrences: a word found five times on one page adds 1.
            counters[w] += measure.wordCounts[w] > 0 ? 1 : 0;
        }
        const SectionInput input{
            std::to_string(i),         EscapeHtml(i <= links.size() ? links[i - 1] : std::string()),
            themeWords.size(),         themePhrases.size(),
            NoPhrasesLine::kNoneFound, decimalSeparator,
            std::string(engine)};
        // The returned scores are not used here. Only the report lines matter for this check.
        AppendPageSection(files.report, input, measure, setup);
    }
    files.foundOn = FoundOnLines(themeWords, counters);
    files.report.emplace_back("<h3>How Many Top 10 Pages the Theme Words were found on</h3>");
    for (const auto& line : files.foundOn) {
        // The found-on file gets the raw lines. The report gets them HTML-escaped, each ending in
        // a line break.
        files.report.push_back(EscapeHtml(line) + "<br>");
    }
    files.report.emplace_back(ReportTail);
    return files;
}

}  // namespace scribwell
