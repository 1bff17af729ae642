#pragma once
// The keyword spider: asks the search service for a root phrase, downloads the top pages and mines
// them for candidate theme words and 2-, 3- and 4-word phrases, counted over all pages.
//
// One run searches, downloads the top pages, mines them, analyses the content and cleans the
// result files, in that order; the results view loads the result files afterwards
// (LoadSpiderResults). The run blocks its thread: the desktop program runs it off the UI thread,
// reads progress through the callback and may cancel it from any thread; a cancelled run stops
// between steps or between pages and leaves the files as far as it got.

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "research/caseless_list.h"
#include "research/download.h"
#include "research/page_manifest.h"
#include "research/run_control.h"
#include "research/search_source.h"
#include "research/spider_analysis.h"
#include "research/spider_results.h"

namespace scribwell {

struct SpiderOptions {
    std::string rootPhrase;       // as typed; the query uses it untrimmed
    std::string searchHost;       // GetSearchHost(), or a host of the caller's choosing
    SearchSource source{};        // where the root phrase is searched
    std::size_t topResults = 10;  // "Base on Top", 1 to 50
    bool pageText = false;        // "Page Text"; otherwise "Meta Tags Only"
    bool twoWords = true;         // the phrase options start on, even for "Meta Tags Only"
    bool threeWords = true;
    bool fourWords = true;
    std::size_t pageWords = 1500;  // "Top X Page Words to Analyze", 100 to 5000
    DownloadLimits limits;
    AnalysisMethod method = AnalysisMethod::kFast;
    // How candidates are counted over the pages: inside longer words too, or as whole words only (what
    // the window and the command line ask for unless told to count inside words).
    WordMatch match = WordMatch::kInsideWords;

    // What choosing a mode does: "Page Text" switches the phrase options on, "Meta Tags Only" off.
    void SelectMode(bool usePageText);
};

struct SpiderFolders {
    std::filesystem::path work;        // the working and result files (the application's temp folder)
    std::filesystem::path ignoreList;  // ignorelist.txt
};

enum class SpiderStatus { kFinished, kRefused, kFailed, kCancelled };

struct SpiderOutcome {
    SpiderStatus status = SpiderStatus::kFinished;
    std::string message;        // for kRefused and kFailed: what the user is shown
    bool searchFailed = false;  // kFailed because the search itself could not be done
};

inline constexpr std::string_view kNoRootPhraseMessage = "You have to enter a root phrase for the spider to work.";

// Progress texts reach the callback given to the constructor; Cancel() may come from any thread.
class KeywordSpider : public RunControl {
public:
    KeywordSpider(SpiderOptions options, SpiderFolders folders, Progress progress = {});

    SpiderOutcome Run();

    // The steps, each usable on its own (in the order Run() takes them).
    std::optional<SpiderOutcome> DownloadTopPages();
    std::optional<SpiderOutcome> FindThemeWords();
    std::optional<SpiderOutcome> FindPhrases(std::size_t n);
    std::optional<SpiderOutcome> AnalyzeContent();
    std::optional<SpiderOutcome> CleanResultFiles();

    void SetLinks(std::vector<std::string> links) { links_ = std::move(links); }
    const std::vector<std::string>& Links() const { return links_; }
    const CaselessList& UniqueWords() const { return uniqueWords_; }
    const CaselessList& Phrases(std::size_t n) const;
    const std::string& CurrentPageHtml() const { return pageHtml_; }
    const std::string& CurrentPageText() const { return pageText_; }
    // The page text files the last DownloadTopPages wrote, in link order (what pages.lst records).
    const std::vector<std::string>& PageFilesWritten() const { return pageFiles_; }
    // The same pages with the addresses they were downloaded from.
    std::vector<ManifestPage> PagesWritten() const;

private:
    std::optional<SpiderOutcome> SearchResults();
    std::optional<SpiderOutcome> ReadIgnoreList();
    std::optional<SpiderOutcome> Write(const std::string& name, std::string_view bytes);
    std::optional<SpiderOutcome> DownloadPages(std::size_t count);
    std::optional<SpiderOutcome> OpenFullText();
    std::optional<SpiderOutcome> CloseFullText(bool keep);
    std::optional<SpiderOutcome> CheckCancelled() const;
    std::optional<SpiderOutcome> DownloadPage(std::size_t position);
    std::optional<SpiderOutcome> ReadPageMeta();
    void SetCurrentPage(std::string html, const std::string& httpCharset);
    // SetCurrentPage; false when the page is over its parse budget (it reads as empty then).
    bool SetPageWithinBudget(std::string html, const std::string& httpCharset);
    CaselessList& PhraseList(std::size_t n);
    bool PhraseOption(std::size_t n) const;

    SpiderOptions options_;
    SpiderFolders folders_;

    std::vector<std::string> links_;
    CaselessList ignore_;
    CaselessList uniqueWords_;
    CaselessList twoWords_;
    CaselessList threeWords_;
    CaselessList fourWords_;
    PageDigests pages_;
    std::ofstream fullText_;  // fulltext.txt while the pages come: their lines, each cut to 4096 characters
    std::optional<OutputFile> fullTextFile_;  // where fullText_ writes, committed when the run is kept
    std::string pageHtml_;
    std::string pageCharset_;  // the charset of the page's Content-Type header
    std::string pageText_;
    std::vector<std::string> pageFiles_;
    std::vector<std::string> pageLinks_;  // beside pageFiles_
};

}  // namespace scribwell
