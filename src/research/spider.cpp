#include "research/spider.h"

#include <algorithm>

#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/meta_keywords.h"
#include "html/page_text.h"
#include "research/extract_result_links.h"
#include "research/search_query.h"
#include "research/spider_mining.h"

namespace scribwell {
namespace {

constexpr std::size_t kMaxFullTextLine = 4096;

SpiderOutcome Failed(std::string message) { return {SpiderStatus::kFailed, std::move(message)}; }

std::string PageFileName(std::size_t position) { return std::to_string(position) + ".html"; }

// Our own working files are read back byte for byte, never guessed to be UTF-8.
std::vector<std::string> ReadWorkingLines(const std::filesystem::path& file) {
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

SpiderOutcome KeywordSpider::Run() {
    Start();
    if (Trim(options_.rootPhrase).empty()) {
        return {SpiderStatus::kRefused, std::string(kNoRootPhraseMessage)};
    }
    std::vector<std::function<std::optional<SpiderOutcome>()>> steps = {
        [this] { return SearchResults(); },
        [this] { return DownloadTopPages(); },
    };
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

// S2 to S5: the result page of the root phrase, saved as test.txt, and its result links.
std::optional<SpiderOutcome> KeywordSpider::SearchResults() {
    Show("Finding top search engine results");
    const auto result = DownloadUrlToText(
        DownloadRequest{BuildSearchUrl(options_.rootPhrase, options_.searchHost), options_.limits});
    if (!result.Ok()) {
        return Failed(result.error);
    }
    SetCurrentPage(result.body);
    if (auto stop = Write("test.txt", JoinLines(SplitLines(pageHtml_)))) {
        return stop;
    }
    Show("");
    auto links = ExtractResultLinks(folders_.work);
    if (!links.Ok()) {
        return Failed(links.error);
    }
    links_ = std::move(links.links);
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::DownloadTopPages() {
    Show("Downloading Top Web Pages");
    const std::size_t results = options_.topResults;
    std::error_code ignored;
    for (std::size_t i = 0; i < results; ++i) {
        std::filesystem::remove(folders_.work / PageFileName(i), ignored);
    }
    for (const auto name : kSpiderResultFiles) {
        std::filesystem::remove(folders_.work / name, ignored);
    }
    uniqueWords_.Clear();
    twoWords_.Clear();
    threeWords_.Clear();
    fourWords_.Clear();
    if (auto stop = ReadIgnoreList()) {
        return stop;
    }
    pages_.assign(results, std::nullopt);
    fullText_.clear();
    const std::size_t count = std::min(results, links_.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (auto stop = CheckCancelled()) {
            return stop;
        }
        Show("Downloading Web Pages #" + std::to_string(i + 1));
        if (auto stop = DownloadPage(i)) {
            return stop;
        }
    }
    uniqueWords_.SortAlphabetically();
    if (auto stop = Write("fulltext.txt", JoinLines(fullText_))) {
        return stop;
    }
    Show("");
    return std::nullopt;
}

// One position of the link list: a page that cannot be downloaded is skipped without a word.
std::optional<SpiderOutcome> KeywordSpider::DownloadPage(std::size_t position) {
    std::string& link = links_[position];
    if (link.find("http") == std::string::npos) {
        link.insert(0, "http://");
    }
    auto result = DownloadUrlToText(DownloadRequest{link, options_.limits});
    if (!result.Ok()) {
        return std::nullopt;
    }
    SetCurrentPage(std::move(result.body));
    const std::string fileText = JoinLines(SplitLines(pageHtml_));  // the page as temp.html reads back
    if (auto stop = Write("temp.html", fileText)) {
        return stop;
    }
    std::vector<std::string> lines = SplitLines(pageText_);
    for (const auto& line : lines) {
        fullText_.push_back(line.substr(0, kMaxFullTextLine));
    }
    // The META search reads temp.html as a text file, as the meta-keywords command does.
    const std::string metaLine = FirstMetaLine(ExtractMetaKeywords(TextFromFileBytes(fileText)));
    AddMetaPhrases(metaLine, twoWords_, threeWords_, fourWords_);
    AddMetaWords(metaLine, uniqueWords_, ignore_);
    if (auto stop = Write(PageFileName(position), JoinLines(lines))) {
        return stop;
    }
    pages_[position] = std::move(lines);
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::FindThemeWords() {
    Show("Finding Potential Theme Words");
    scribwell::FindThemeWords(pages_, options_.pageWords, ignore_, uniqueWords_, options_.method);
    Show("");
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::FindPhrases(std::size_t n) {
    Show("Finding Potential " + std::to_string(n) + "-Word Phrases");
    if (auto stop = ReadIgnoreList()) {
        return stop;
    }
    scribwell::FindPhrases(n, pages_, options_.pageWords, ignore_, PhraseList(n), options_.method);
    Show("");
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::AnalyzeContent() {
    lowerFullText_ = LowerText(JoinLines(ReadWorkingLines(folders_.work / "fulltext.txt")));
    Show("Analyzing Content for theme words");
    if (auto stop = WriteResult("uniques.txt", uniqueWords_.Entries(), options_.pageText ? 4 : 0)) {
        return stop;
    }
    for (std::size_t n = 2; n <= 4; ++n) {
        if (!PhraseOption(n)) {
            continue;
        }
        if (auto stop = CheckCancelled()) {
            return stop;
        }
        Show("Analyzing Content for " + std::to_string(n) + " Word Phrases");
        if (auto stop = WriteResult(std::string(kSpiderResultFiles[n - 1]), PhraseList(n).Entries(),
                                    options_.pageText ? 1 : 0)) {
            return stop;
        }
    }
    lowerFullText_ = std::string();
    Show("");
    return std::nullopt;
}

// S10: the lines of each result file that do not hold the count and exactly the phrase's words go.
std::optional<SpiderOutcome> KeywordSpider::CleanResultFiles() {
    for (std::size_t i = 0; i < kSpiderResultFiles.size(); ++i) {
        const auto file = folders_.work / kSpiderResultFiles[i];
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) {
            continue;
        }
        if (auto stop = Write(std::string(kSpiderResultFiles[i]),
                              JoinLines(KeepLinesOfWords(ReadWorkingLines(file), i + 2)))) {
            return stop;
        }
    }
    return std::nullopt;
}

const CaselessList& KeywordSpider::Phrases(std::size_t n) const {
    return n == 2 ? twoWords_ : n == 3 ? threeWords_ : fourWords_;
}

CaselessList& KeywordSpider::PhraseList(std::size_t n) { return n == 2 ? twoWords_ : n == 3 ? threeWords_ : fourWords_; }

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
    if (!WriteTextFile(file, bytes)) {
        return Failed("Cannot write file " + file.string());
    }
    return std::nullopt;
}

std::optional<SpiderOutcome> KeywordSpider::WriteResult(const std::string& name,
                                                        const std::vector<std::string>& candidates,
                                                        std::size_t minCount) {
    return Write(name, JoinLines(CountCandidates(lowerFullText_, candidates, minCount, options_.method)));
}

std::optional<SpiderOutcome> KeywordSpider::CheckCancelled() const {
    if (Cancelled()) {
        return SpiderOutcome{SpiderStatus::kCancelled, {}};
    }
    return std::nullopt;
}

void KeywordSpider::SetCurrentPage(std::string html) {
    pageHtml_ = std::move(html);
    pageText_ = HtmlToText(pageHtml_);
}


}  // namespace scribwell
