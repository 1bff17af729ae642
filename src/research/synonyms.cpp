/*
 * Runs Get Synonyms: Run refuses a blank seed phrase, then takes one of two paths depending on the
 * search source. The specified source downloads one result page into the results file, rewrites
 * the page to name the server's character set, and takes words from its bold texts. Any other
 * source goes through SearchTopResults and takes the words the service highlighted. When a search
 * succeeds and is not cancelled, Run adds the thesaurus synonyms of each distinct seed word.
 * Progress goes through Show and Notice, and cancellation is read through Cancelled.
 */
#include "research/synonyms.h"

#include <optional>
#include <set>

#include "base/codepage.h"
#include "base/html_escape.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/bold_text.h"
#include "html/html_document.h"
#include "html/parse_budget.h"
#include "research/search_query.h"
#include "research/synonyms_list.h"

namespace scribwell {
namespace {

// The results file names the character set the server gave, so that it reads back as it came.
// Nothing when the file cannot be written.
std::optional<std::string> KeepCharset(const std::filesystem::path& file, const std::string& httpCharset) {
    // An unreadable file reads as empty. The file is rewritten only when PageFileBytes gives a
    // different length; either way the returned bytes are what the caller parses.
    const std::string bytes = ReadFileBytes(file).value_or(std::string());
    std::string kept = PageFileBytes(WebPage{bytes, httpCharset});
    if (kept.size() != bytes.size() && !WriteTextFile(file, kept)) {
        return std::nullopt;
    }
    return kept;
}

// Seed words are compared after FoldCase, so "Red red" looks up only the first word; words with no
// thesaurus synonyms are left out of the list.
std::vector<ThesaurusSynonyms> SeedWordSynonyms(const Thesaurus& thesaurus, std::string_view seed) {
    std::vector<ThesaurusSynonyms> list;
    std::set<std::string> seen;
    const DelimiterSet spaces(' ');
    for (std::size_t n = 1, count = CountWords(seed, spaces); n <= count; ++n) {
        const std::string word = NthWord(n, seed, spaces);
        if (!seen.insert(FoldCase(word)).second) {
            continue;
        }
        auto synonyms = thesaurus.Synonyms(word);
        if (!synonyms.empty()) {
            list.push_back({word, std::move(synonyms)});
        }
    }
    return list;
}

}  // namespace

// With a new source: the seed phrase is searched as it stands and the result snippets' highlighted
// words are taken where the specified source took the bold texts of the page.
SynonymsResult SynonymsSearch::SearchNewSource(const SynonymsRequest& request) {
    SynonymsResult result;
    Show("Getting search results");
    SearchRequest search = SearchFor(request.source, request.seedPhrase, request.searchHost, request.limits, *this,
                                     request.resultsFile.parent_path());
    // The result page is written under the results file's name in its folder, as the raw body,
    // with the links file name left empty.
    search.pageFileName = request.resultsFile.filename().string();
    search.linksFileName.clear();
    search.pageFileText = [](const DownloadResult& page) { return page.body; };
    auto found = SearchTopResults(search);
    // The run counts as cancelled whether the search reported it or the run's own flag is set. A
    // failed status is passed on unchanged, and words are taken only from a search that succeeded
    // and was not cancelled.
    result.cancelled = found.cancelled || Cancelled();
    if (found.status && !result.cancelled && !found.cut.empty()) {
        Notice(PageNotice(1, found.address, found.cut, false));
    }
    if (!found.status) {
        result.status = found.status;
    } else if (!result.cancelled) {
        Show("Extracting individual words");
        result.found = FindHighlightedWords(found.highlights, request.seedPhrase);
    }
    return result;
}

SynonymsResult SynonymsSearch::Run(const SynonymsRequest& request) {
    Start();
    SynonymsResult result;
    // An empty seed would search for nothing and make every bold text count as a synonym.
    if (Trim(request.seedPhrase).empty()) {
        result.status = Status::Fail(StatusCode::kRefused, std::string(kNoSeedPhrase));
        return result;
    }
    if (request.source.kind != SearchSourceKind::kSpecified) {
        result = SearchNewSource(request);
    } else {
        result = SearchAsSpecified(request);
    }
    // A download failure on the specified path leaves the status ok, so the seed words are still
    // looked up in the thesaurus in that case.
    if (request.thesaurus != nullptr && result.status.ok() && !result.cancelled) {
        result.thesaurus = SeedWordSynonyms(*request.thesaurus, request.seedPhrase);
    }
    if (result.status.ok() && !result.cancelled) {
        Show("Ready");
    }
    return result;
}

SynonymsResult SynonymsSearch::SearchAsSpecified(const SynonymsRequest& request) {
    SynonymsResult result;
    Show("Getting Google results");
    const std::string url = BuildSynonymUrl(SynonymQueryText(request.seedPhrase), request.searchHost);
    const auto download =
        DownloadUrlToFile(DownloadRequest{url, request.limits, CancelFlag(), Deadline()}, request.resultsFile);
    // Only a file error stops the run here. A download that wrote no file is recorded as
    // downloadFailed, and the run goes on with an empty page.
    if (!download.fileStatus) {
        result.status = download.fileStatus;
        return result;
    }
    std::string page;
    if (download.written) {
        auto kept = KeepCharset(request.resultsFile, download.charset);
        if (!kept) {
            result.status = Status::Fail(StatusCode::kIo, "Cannot write file " + request.resultsFile.string());
            return result;
        }
        page = std::move(*kept);
        // The detail of a written page is shown as a notice unless the download was cancelled.
        if (!download.cancelled && !download.detail.empty()) {
            Notice(PageNotice(1, url, download.detail, false));
        }
    } else if (!download.cancelled) {
        result.downloadFailed = true;
        result.downloadError = std::string(kSynonymDownloadFailed) + ": " + EscapeControls(url) + " (" +
                               EscapeControls(download.detail) + ")";
    }
    // Checked after the download, so a cancel during it leaves the results file written but no
    // words taken.
    if (Cancelled()) {
        result.cancelled = true;
        return result;
    }
    Show("Extracting Search Results Data");
    Show("Getting bolded phrases");
    std::vector<std::string> boldTexts;
    {
        // The watch covers only the bold-text extraction. When the parse budget is exceeded a
        // notice is shown, but the texts already extracted are still used.
        const ParseBudgetWatch watch;
        boldTexts = ExtractBoldText(page);
        if (watch.Exceeded()) {
            Notice(PageNotice(1, url, kOverParseBudget, true));
        }
    }
    Show("Extracting individual words");
    result.found = FindSynonymWords(boldTexts, request.seedPhrase);
    return result;
}

}  // namespace scribwell
