/*
 * Runs the keyword spider as a list of steps that each return an outcome only when the run must
 * stop: search, download, optional theme-word and phrase mining, counting, cleaning. State flows
 * between steps through members: SearchResults fills links_, DownloadTopPages fills the
 * meta-derived lists, pages_ digests and fulltext.txt, the mining steps merge digests into the
 * caseless lists, and AnalyzeContent counts those lists over fulltext.txt in parts. Every result
 * is written as a file in the work folder. Cancel is checked before each step and each page, and
 * the deadline is checked between pages and while counting.
 */
#include "research/spider.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/html_document.h"
#include "html/meta_keywords.h"
#include "html/page_text.h"
#include "html/parse_budget.h"
#include "research/search_query.h"
#include "research/spider_mining.h"

namespace scribwell {
namespace {

// Each page line written to fulltext.txt is cut to this many bytes, so one huge line cannot swell
// the file the counting pass reads.
constexpr std::size_t kMaxFullTextLine = 4096;

SpiderOutcome Failed(std::string message) { return {SpiderStatus::kFailed, std::move(message)}; }

// The page at link position 0 is saved as "0.html", position 9 as "9.html", whether or not earlier
// positions were downloaded.
std::string PageFileName(std::size_t position) { return std::to_string(position) + ".html"; }

// A part of fulltext.txt: whole lines, about this many bytes.
constexpr std::size_t kTextPartBytes = std::size_t{4} * 1024 * 1024;

// Used both as the reason in page notices and as the text compared with a download's cut, so one
// page is not noticed twice for the same reason.
constexpr std::string_view kTimeLimitReached = "the command's time limit was reached";

// Gives the file to the callback in parts of whole lines, until the callback returns false; false
// when it cannot be read.
bool ForEachTextPart(const std::filesystem::path& file, const std::function<bool(std::string_view)>& use) {
    // Returns true when the callback stops the reading early; only a failed open or a bad stream
    // gives false.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string part;
    std::string block(kTextPartBytes, '\0');
    // A short final read fails the stream but still sets gcount, so the last partial block is
    // still taken; the next read yields zero bytes and ends the loop.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        part.append(block.data(), static_cast<std::size_t>(in.gcount()));
        const std::size_t end = part.find_last_of('\n');
        // With no newline yet, the part keeps growing past the block size until one comes, so a
        // line is never split between two callback calls.
        if (end == std::string::npos) {
            continue;
        }
        if (!use(std::string_view(part).substr(0, end + 1))) {
            return true;
        }
        part.erase(0, end + 1);
    }
    // A last line without a newline is handed over on its own after the loop, and the callback's
    // answer to it no longer matters.
    if (!part.empty()) {
        use(part);
    }
    return !in.bad();
}

// Our own working files are read back byte for byte, never guessed to be UTF-8.
std::vector<std::string> ReadWorkingLines(const std::filesystem::path& file) {
    // A missing or unreadable file reads as empty and gives no lines rather than a failure.
    return SplitLines(ReadFileBytes(file).value_or(std::string()));
}

}  // namespace

void SpiderOptions::SelectMode(bool usePageText) {
    pageText = usePageText;
    twoWords = usePageText;
    threeWords = usePageText;
    fourWords = usePageText;
}

KeywordSpider::KeywordSpider(SpiderOptions options, SpiderFolders folders, Progress progress)
    : RunControl(std::move(progress)), options_(std::move(options)), folders_(std::move(folders)) {}

// Any step's returned outcome ends the run as it stands; a run that gets through every step
// returns the default outcome, kFinished with no message.
SpiderOutcome KeywordSpider::Run() {
    Start();
    // Only the check trims the phrase; the search is still given the phrase as typed.
    if (Trim(options_.rootPhrase).empty()) {
        return {SpiderStatus::kRefused, std::string(kNoRootPhraseMessage)};
    }
    std::vector<std::function<std::optional<SpiderOutcome>()>> steps = {
        [this] { return SearchResults(); },
        [this] { return DownloadTopPages(); },
    };
    // In "Meta Tags Only" mode there is no mining; the lists then hold only what ReadPageMeta
    // added from each page's META keywords.
    if (options_.pageText) {
        steps.emplace_back([this] { return FindThemeWords(); });
        for (std::size_t n = 2; n <= 4; ++n) {
            if (PhraseOption(n)) {
                steps.emplace_back([this, n] { return FindPhrases(n); });
            }
        }
    }
    steps.emplace_back([this] { return AnalyzeContent(); });
    steps.emplace_back([this] { return CleanResultFiles(); });
    // Cancel is checked before every step, so a cancel during one step takes effect at the latest
    // when it returns.
    for (const auto& step : steps) {
        if (auto stop = CheckCancelled()) {
            return *stop;
        }
        if (auto stop = step()) {
            return *stop;
        }
    }
    return {};
}

// The result page of the root phrase, saved as test.txt, and its result links.
std::optional<SpiderOutcome> KeywordSpider::SearchResults() {
    Show("Finding top search engine results");
    SearchRequest request =
        SearchFor(options_.source, options_.rootPhrase, options_.searchHost, options_.limits, *this, folders_.work);
    // The callback also makes the result page the current page (HTML, charset and text) while
    // producing test.txt's text, by splitting and rejoining the page's lines.
    request.pageFileText = [this](const DownloadResult& page) {
        SetCurrentPage(page.body, page.charset);
        return JoinLines(SplitLines(PageFileBytes(WebPage{pageHtml_, pageCharset_})));
    };
    auto search = SearchTopResults(request);
    if (search.cancelled) {
        // A search the download reports as cancelled becomes the run's cancelled outcome.
        return CheckCancelled();
    }
    if (!search.Ok()) {
        // A transfer stopped by Cancel is a cancelled run, not a failed download.
        if (auto stop = CheckCancelled()) {
            return stop;
        }
        SpiderOutcome failed = Failed(search.status.Message());
        // Marks the failure as the search's own, so the caller can word it with
        // SearchFailureInWindow.
        failed.searchFailed = true;
        return failed;
    }
    Show("");
    links_ = std::move(search.links);
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::DownloadTopPages() {
    Show("Downloading Top Web Pages");
    const std::size_t results = options_.topResults;
    std::error_code ignored;
    // Page files and result files of an earlier run are removed first, so no stale file outlives a
    // run that stops early; a missing file is no error.
    for (std::size_t i = 0; i < results; ++i) {
        std::filesystem::remove(folders_.work / PageFileName(i), ignored);
    }
    for (const auto name : kSpiderResultFiles) {
        std::filesystem::remove(folders_.work / name, ignored);
    }
    pageFiles_.clear();
    pageLinks_.clear();
    uniqueWords_.Clear();
    twoWords_.Clear();
    threeWords_.Clear();
    fourWords_.Clear();
    if (auto stop = ReadIgnoreList()) {
        return stop;
    }
    // One slot per requested position; a slot stays empty for a page that is skipped, failed or
    // arrived after the deadline, and the mining steps skip empty slots.
    pages_.assign(results, std::nullopt);
    if (auto stop = OpenFullText()) {
        return stop;
    }
    // Fewer links than "Base on Top" asks for downloads only the links there are.
    auto stop = DownloadPages(std::min(results, links_.size()));
    // The file is closed before any stop is returned; with a stop, keep is false, so what was
    // written is dropped and no close failure is reported.
    if (auto closeStop = CloseFullText(!stop)) {
        return closeStop;
    }
    if (stop) {
        return stop;
    }
    // Sorted here because ReadPageMeta appended meta words page by page in arrival order.
    uniqueWords_.SortAlphabetically();
    Show("");
    return std::nullopt;
}

// Each page is read, digested and written out before the next comes, so only one page is held.
std::optional<SpiderOutcome> KeywordSpider::DownloadPages(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (auto stop = CheckCancelled()) {
            return stop;
        }
        if (PastDeadline()) {
            // Once the deadline passes, each remaining position is noticed as cut, e.g. with 10
            // pages and the deadline passed at index 6, positions 7 to 10 are noticed, and none is
            // downloaded.
            for (; i < count; ++i) {
                Notice(PageNotice(i + 1, links_[i], kTimeLimitReached, true));
            }
            break;
        }
        Show("Downloading Web Pages #" + std::to_string(i + 1));
        ShowCount(static_cast<int>(i), static_cast<int>(count));
        if (auto stop = DownloadPage(i)) {
            return stop;
        }
    }
    ShowCount(static_cast<int>(count), static_cast<int>(count));
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::OpenFullText() {
    fullTextFile_.emplace(folders_.work / "fulltext.txt");
    if (fullTextFile_->Ready()) {
        fullText_.open(fullTextFile_->WritePath(), std::ios::binary | std::ios::trunc);
    }
    // On a failed open the pending output file is dropped, so nothing half-created is committed
    // later.
    if (!fullText_.is_open() || !fullText_) {
        fullTextFile_.reset();
        return Failed("Cannot write file " + (folders_.work / "fulltext.txt").string());
    }
    return std::nullopt;
}

// Replaces fulltext.txt with what was written, or drops it when the run stopped.
std::optional<SpiderOutcome> KeywordSpider::CloseFullText(bool keep) {
    fullText_.close();
    // Checked after close, so a failed flush of buffered bytes also counts as a failed write.
    const bool written = !fullText_.fail();
    const bool committed = keep && written && fullTextFile_ && fullTextFile_->Commit();
    fullTextFile_.reset();  // drops what was written unless committed
    if (keep && !committed) {
        return Failed("Cannot write file " + (folders_.work / "fulltext.txt").string());
    }
    return std::nullopt;
}

// One position of the link list: a page that cannot be downloaded is skipped, and a page cut short
// is used as far as it came; both are noticed.
std::optional<SpiderOutcome> KeywordSpider::DownloadPage(std::size_t position) {
    std::string& link = links_[position];
    if (link.find("http") == std::string::npos) {
        link.insert(0, "http://");
    }
    auto result = DownloadUrlToText(DownloadRequest{link, options_.limits, CancelFlag(), Deadline()});
    if (result.cancelled) {
        return CheckCancelled();
    }
    if (!result.Ok()) {
        // A failed page is noticed and skipped without stopping the run, and its digest slot stays
        // empty.
        Notice(PageNotice(position + 1, link, result.cut, true));
        return std::nullopt;
    }
    if (!result.cut.empty()) {
        Notice(PageNotice(position + 1, link, result.cut, false));
    }
    // A page over the parse budget is skipped before its meta keywords or text are used.
    if (!SetPageWithinBudget(std::move(result.body), result.charset)) {
        Notice(PageNotice(position + 1, link, kOverParseBudget, true));
        return std::nullopt;
    }
    // Meta keywords are read for every downloaded page, in both modes, before any of its text is
    // written.
    if (auto stop = ReadPageMeta()) {
        return stop;
    }
    const std::vector<std::string> lines = SplitLines(pageText_);
    for (const auto& line : lines) {
        // Each line goes to fulltext.txt cut to kMaxFullTextLine bytes and ended by kCrLf, while
        // the page's own N.html file keeps the lines uncut.
        fullText_.write(line.data(), static_cast<std::streamsize>(std::min(line.size(), kMaxFullTextLine)));
        fullText_ << kCrLf;
    }
    if (auto stop = Write(PageFileName(position), JoinLines(lines))) {
        return stop;
    }
    // pageFiles_ and pageLinks_ grow together, one entry per page file written, which PagesWritten
    // relies on to pair them by index.
    pageFiles_.push_back(PageFileName(position));
    pageLinks_.push_back(link);
    // The words of a page that came after the deadline are not mined: the limit covers the work too.
    if (options_.pageText && PastDeadline()) {
        // When the download was already cut for the time limit, its notice was given above, so
        // none is added.
        if (result.cut != kTimeLimitReached) {
            Notice(PageNotice(position + 1, link, kTimeLimitReached, false));
        }
    } else if (options_.pageText) {
        pages_[position] =
            DigestPage(lines, options_.pageWords, {options_.twoWords, options_.threeWords, options_.fourWords},
                       options_.method, options_.match);
    }
    return std::nullopt;
}

// temp.html holds the page, with the character set it was read with; the META search reads it as a
// text file, as the meta-keywords command does.
std::optional<SpiderOutcome> KeywordSpider::ReadPageMeta() {
    // the page as temp.html reads back
    const std::string fileText = JoinLines(SplitLines(PageFileBytes(WebPage{pageHtml_, pageCharset_})));
    if (auto stop = Write("temp.html", fileText)) {
        return stop;
    }
    const std::string metaLine = FirstMetaLine(ExtractMetaKeywords(PageFileText(fileText)));
    // Phrases from the META line go into the 2-, 3- and 4-word lists and single words into
    // uniqueWords_, minus ignored words.
    AddMetaPhrases(metaLine, twoWords_, threeWords_, fourWords_);
    AddMetaWords(metaLine, uniqueWords_, ignore_);
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::FindThemeWords() {
    Show("Finding Potential Theme Words");
    AddThemeWords(pages_, ignore_, uniqueWords_);
    Show("");
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::FindPhrases(std::size_t n) {
    Show("Finding Potential " + std::to_string(n) + "-Word Phrases");
    // ignore_ is replaced by the file's current lines before each phrase length is mined; a
    // missing file stops the run as failed.
    if (auto stop = ReadIgnoreList()) {
        return stop;
    }
    AddPhrases(n, pages_, ignore_, PhraseList(n));
    Show("");
    return std::nullopt;
}

// The candidates of every result file are counted in one pass over fulltext.txt, read a part at a
// time, so the text of all pages is never held at once.
std::optional<SpiderOutcome> KeywordSpider::AnalyzeContent() {
    Show("Analyzing Content for theme words");
    // Single words are always counted; a phrase length is counted only when its option is on, e.g.
    // 2 and 4 give lengths {1, 2, 4}, and counters[i] belongs to lengths[i].
    std::vector<std::size_t> lengths = {1};
    for (std::size_t n = 2; n <= 4; ++n) {
        if (PhraseOption(n)) {
            lengths.push_back(n);
        }
    }
    std::vector<std::vector<std::string>> candidates;
    std::vector<CandidateCounter> counters;
    candidates.reserve(lengths.size());
    for (const std::size_t n : lengths) {
        // Copies of the lists are taken, so the counters work on fixed candidate lists.
        candidates.push_back(n == 1 ? uniqueWords_.Entries() : PhraseList(n).Entries());
    }
    for (const auto& list : candidates) {
        counters.emplace_back(list, options_.method, options_.match);
    }
    // A missing fulltext.txt counts as no text, as before the pages were read.
    std::size_t counted = 0;
    ForEachTextPart(folders_.work / "fulltext.txt", [this, &counters, &counted](std::string_view part) {
        // The deadline is checked only after a first part is counted, so a non-empty fulltext.txt
        // is always counted at least in part; a cut is reported with the bytes counted so far.
        if (counted > 0 && PastDeadline()) {
            Notice("Counting cut (" + std::string(kTimeLimitReached) +
                   "): the pages' text was counted as far as byte " + std::to_string(counted) + " of fulltext.txt");
            return false;
        }
        // Each part is lower-cased once and shared by all counters, whose patterns are already
        // lower-case; parts end on whole lines, so a phrase within a line is never split between
        // parts.
        const std::string lower = LowerText(part);
        for (auto& counter : counters) {
            counter.Add(lower);
        }
        counted += part.size();
        return true;
    });
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (auto stop = CheckCancelled()) {
            return stop;
        }
        const std::size_t n = lengths[i];
        if (n > 1) {
            Show("Analyzing Content for " + std::to_string(n) + " Word Phrases");
        }
        const std::string name(n == 1 ? "uniques.txt" : kSpiderResultFiles[n - 1]);
        // In "Page Text" mode a word needs at least 4 occurrences and a phrase at least 1 to be
        // listed; in "Meta Tags Only" mode every candidate is listed, even with a count of 0.
        if (auto stop = Write(name, JoinLines(counters[i].Entries(n == 1 ? (options_.pageText ? 4 : 0)
                                                                         : (options_.pageText ? 1 : 0))))) {
            return stop;
        }
    }
    Show("");
    return std::nullopt;
}

// Cleaning: the lines of each result file that do not hold the count and exactly the phrase's words go.
std::optional<SpiderOutcome> KeywordSpider::CleanResultFiles() {
    for (std::size_t i = 0; i < kSpiderResultFiles.size(); ++i) {
        const auto file = folders_.work / kSpiderResultFiles[i];
        std::error_code ignored;
        // A result file this run did not write is skipped, not created empty.
        if (!std::filesystem::exists(file, ignored)) {
            continue;
        }
        if (auto stop =
                Write(std::string(kSpiderResultFiles[i]), JoinLines(KeepLinesOfWords(ReadWorkingLines(file), i + 2)))) {
            return stop;
        }
    }
    return std::nullopt;
}

const CaselessList& KeywordSpider::Phrases(std::size_t n) const {
    // Any n other than 2 or 3 selects the 4-word list.
    return n == 2 ? twoWords_ : n == 3 ? threeWords_ : fourWords_;
}

CaselessList& KeywordSpider::PhraseList(std::size_t n) {
    return n == 2 ? twoWords_ : n == 3 ? threeWords_ : fourWords_;
}

bool KeywordSpider::PhraseOption(std::size_t n) const {
    return n == 2 ? options_.twoWords : n == 3 ? options_.threeWords : options_.fourWords;
}

std::optional<SpiderOutcome> KeywordSpider::ReadIgnoreList() {
    auto lines = ReadLines(folders_.ignoreList);
    if (!lines) {
        return Failed("Cannot open file " + folders_.ignoreList.string());
    }
    ignore_ = CaselessList(std::move(*lines));
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::Write(const std::string& name, std::string_view bytes) {
    const auto file = folders_.work / name;
    // WriteTextFile replaces the whole file; a failure stops the run with the file's full path in
    // the message.
    if (!WriteTextFile(file, bytes)) {
        return Failed("Cannot write file " + file.string());
    }
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::CheckCancelled() const {
    if (Cancelled()) {
        // A cancelled outcome carries no message.
        return SpiderOutcome{SpiderStatus::kCancelled, {}};
    }
    return std::nullopt;
}

std::vector<ManifestPage> KeywordSpider::PagesWritten() const {
    std::vector<ManifestPage> pages;
    for (std::size_t i = 0; i < pageFiles_.size(); ++i) {
        pages.push_back(ManifestPage{pageFiles_[i], pageLinks_[i]});
    }
    return pages;
}

bool KeywordSpider::SetPageWithinBudget(std::string html, const std::string& httpCharset) {
    // The watch spans the HTML-to-text conversion in SetCurrentPage; Exceeded reports whether that
    // conversion went over the parse budget.
    const ParseBudgetWatch watch;
    SetCurrentPage(std::move(html), httpCharset);
    return !watch.Exceeded();
}

void KeywordSpider::SetCurrentPage(std::string html, const std::string& httpCharset) {
    pageHtml_ = std::move(html);
    pageCharset_ = httpCharset;
    // The text is derived from the HTML with the header's charset, so pageText_ always matches the
    // page last set.
    pageText_ = HtmlToText(pageHtml_, httpCharset);
}

}  // namespace scribwell
