// The keyword spider and its external reports from the command line.
#include <CLI/CLI.hpp>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "base/stringlib.h"
#include "base/text_file.h"
#include "cli/cli_support.h"
#include "html/serp_links.h"
#include "research/ignore_list.h"
#include "research/page_manifest.h"
#include "research/search_query.h"
#include "research/search_source.h"
#include "research/spider.h"
#include "research/spider_report.h"
#include "store/app_folder.h"

namespace scribwell::cli {
namespace {

// Registers the spider, spider-report and serp-links subcommands on a CLI11 app. Each Add function
// binds the options into a command struct held by a shared pointer and hands that struct to a
// callback that runs after parsing. RunSpider turns the struct into SpiderOptions, runs the spider
// in the work folder and then records the pages it wrote in the page manifest. RunReport reads
// back the result files of such a run and writes a text, HTML or clipboard report. SerpLinks pulls
// the organic result links out of a saved result page, and every failure leaves through
// CommandFailed.
struct SpiderCommand {
    std::string phrase;
    std::string work;
    std::string host;
    // Result pages to download, held to 1 through 50 by the option's check.
    std::size_t top = 10;
    // Empty keeps the candidate mode SpiderOptions starts with; otherwise "meta" or "text".
    std::string from;
    // The three no-N flags can only switch a phrase length off, never on.
    bool no2 = false;
    bool no3 = false;
    bool no4 = false;
    std::size_t pageWords = 1500;
    std::string ignore;
    bool substrings = false;
    std::size_t timeLimit = kDefaultTimeLimitSeconds;
    SourceOptions source;
};

struct SerpCommand {
    std::string file;
    // Left at "auto", the page's own contents decide the parser in SerpLinks.
    std::string engine = "auto";
};

struct ReportCommand {
    std::string work;
    std::string root;
    std::string kind;
    // Any value but "newline" gives comma separation.
    std::string separate = "comma";
    bool counts = false;
    bool noWords = false;
    bool no2 = false;
    bool no3 = false;
    bool no4 = false;
    std::string output;
};

void RunSpider(const SpiderCommand& command) {
    SpiderOptions options;  // as at the desktop program's start
    options.rootPhrase = ArgumentText(command.phrase);
    options.searchHost = CountryHost(command.source, command.host);
    options.source = MakeSearchSource(command.source, command.host);
    options.topResults = command.top;
    options.pageWords = command.pageWords;
    // The mode changes only when --from was given: "text" selects page text and "meta" passes
    // false.
    if (!command.from.empty()) {
        options.SelectMode(command.from == "text");
    }
    // A length stays on only if the defaults enable it and its --no flag is absent.
    options.twoWords = options.twoWords && !command.no2;
    options.threeWords = options.threeWords && !command.no3;
    options.fourWords = options.fourWords && !command.no4;
    options.match = command.substrings ? WordMatch::kInsideWords : WordMatch::kWholeWords;

    std::error_code error;
    // The error_code overload returns without throwing when the folder already exists.
    std::filesystem::create_directories(command.work, error);
    // Without --ignore, the ignore list is read from the application folder.
    const SpiderFolders folders{command.work, command.ignore.empty() ? AppFolder() / kIgnoreListFileName
                                                                     : std::filesystem::path(command.ignore)};
    KeywordSpider spider(options, folders);
    spider.SetTimeLimit(std::chrono::seconds(command.timeLimit));
    // The old manifest goes before the run, and a new one is written only after a finished run, so
    // a failed run never leaves an earlier run's page list for readers of the manifest such as
    // ReadLastRunPages.
    RemovePageManifest(folders.work);
    const SpiderOutcome outcome = spider.Run();
    // Notices are printed even when the run failed, before the failure is thrown.
    PrintNotices(spider.Notices());
    if (outcome.status != SpiderStatus::kFinished) {
        throw CommandFailed(outcome.message);
    }
    // The manifest names exactly the pages this run wrote.
    if (!WritePageManifestPages(folders.work, spider.PagesWritten())) {
        throw CommandFailed("Cannot write file " + (folders.work / kPageManifestFileName).string());
    }
}

// A report over a folder the spider never wrote would be empty without saying why.
void CheckSpiderFolder(const std::filesystem::path& work) {
    std::error_code error;
    if (!std::filesystem::is_directory(work, error)) {
        throw CommandFailed("Cannot open folder " + work.string());
    }
    // One existing result file is enough to treat the folder as a spider's.
    for (const auto name : kSpiderResultFiles) {
        if (std::filesystem::exists(work / name, error)) {
            return;
        }
    }
    throw CommandFailed("No spider results in " + work.string() + ": run the spider with --work " + work.string() +
                        " first");
}

void RunReport(const ReportCommand& command) {
    CheckSpiderFolder(command.work);
    SpiderResults results;
    LoadSpiderResults(command.work, results);
    // Every row of every grid is selected, so the report covers all rows rather than a selection.
    for (auto& grid : results.grids) {
        SelectAll(grid, true);
    }
    ReportOptions options;
    // Sections go in the order theme words, 2-, 3- and 4-word phrases; each --no flag removes one.
    options.sections = {!command.noWords, !command.no2, !command.no3, !command.no4};
    options.separator = command.separate == "newline" ? ReportSeparator::kNewLine : ReportSeparator::kComma;
    options.includeCounts = command.counts;
    std::string bytes;
    // "text" takes the last branch, which ends the report with CRLF; HTML lines are joined, and
    // the clipboard form is derived from the text report.
    if (command.kind == "html") {
        bytes = JoinLines(BuildHtmlReport(results, options, ArgumentText(command.root)));
    } else if (command.kind == "clipboard") {
        bytes = ClipboardReportText(BuildTextReport(results, options));
    } else {
        bytes = BuildTextReport(results, options) + "\r\n";
    }
    WriteOutput(bytes, command.output);
}

void AddSpiderCommand(CLI::App& app) {
    // The shared pointer is copied into the callback, so the fields CLI11 fills during parsing
    // still exist when the callback runs.
    auto c = std::make_shared<SpiderCommand>();
    CLI::App* command = app.add_subcommand("spider", "Run the keyword spider; its working and result files go to DIR");
    command->add_option("PHRASE", c->phrase, "The root phrase, as typed")->required();
    command->add_option("--work", c->work, "The folder of the working and result files")->required();
    AddHostOption(*command, c->host, "The search host (a port allowed); default: the country file's");
    command->add_option("--top", c->top, "How many result pages to download (Base on Top)")->check(CLI::Range(1, 50));
    command->add_option("--from", c->from, "Where candidates come from: meta (Meta Tags Only) or text (Page Text)")
        ->check(CLI::IsMember({"meta", "text"}));
    command->add_flag("--no-2", c->no2, "Do not look for 2-word phrases");
    command->add_flag("--no-3", c->no3, "Do not look for 3-word phrases");
    command->add_flag("--no-4", c->no4, "Do not look for 4-word phrases");
    command->add_option("--page-words", c->pageWords, "Top page words to analyse (page text)")
        ->check(CLI::Range(100, 5000));
    command->add_option("--ignore", c->ignore, "The ignore list; default: the application folder's");
    command->add_flag("--substrings", c->substrings,
                      "Count words and phrases inside longer words too (\"car\" in \"scar\"); by default only "
                      "whole words count");
    AddTimeLimitOption(*command, c->timeLimit);
    AddSourceOptions(*command, c->source);
    command->callback([c] { RunSpider(*c); });
}

std::vector<std::string> SerpLinks(const std::string& page, const std::string& engine, const std::string& file) {
    // With --engine auto, a page whose trimmed text starts with '{' is read as a SearXNG JSON
    // answer; for example "  {\"results\":[]}" goes to ParseSearxngJson, while an HTML page goes
    // on to engine detection.
    const std::string kind = engine == "auto" && Trim(page).starts_with('{') ? "searxng-json" : engine;
    if (kind == "searxng-json") {
        auto results = ParseSearxngJson(page);
        // A JSON parse failure is reported with the file name in front of its message.
        if (!results) {
            throw CommandFailed(file + ": " + results.status().Message());
        }
        return std::move(results->links);
    }
    static const std::map<std::string, SerpEngine> kEngines{{"google", SerpEngine::kGoogle},
                                                            {"bing", SerpEngine::kBing},
                                                            {"duckduckgo", SerpEngine::kDuckDuckGo},
                                                            {"yahoo", SerpEngine::kYahoo}};
    const auto named = kEngines.find(kind);
    // A named engine is used as given; "auto" is not in the map, so it falls to DetectSerpEngine.
    const auto detected = named != kEngines.end() ? std::optional(named->second) : DetectSerpEngine(page);
    if (!detected) {
        throw CommandFailed("Cannot tell which search engine wrote " + file + "; name it with --engine");
    }
    return ParseSerpPage(page, *detected).links;
}

void AddSerpLinksCommand(CLI::App& app) {
    auto c = std::make_shared<SerpCommand>();
    CLI::App* command =
        app.add_subcommand("serp-links", "The organic result URLs of a saved search result page, in rank order");
    command->add_option("FILE", c->file, "The saved result page (or a SearXNG JSON answer)")->required();
    command
        ->add_option("--engine", c->engine,
                     "Which engine wrote it: auto, google, bing, duckduckgo, yahoo, searxng-json")
        ->check(CLI::IsMember({"auto", "google", "bing", "duckduckgo", "yahoo", "searxng-json"}));
    // WriteOutput gets an empty output path, as serp-links has no output option.
    command->callback([c] { WriteOutput(JoinLines(SerpLinks(ReadInputFile(c->file), c->engine, c->file)), {}); });
}

void AddSpiderReportCommand(CLI::App& app) {
    auto c = std::make_shared<ReportCommand>();
    CLI::App* command =
        app.add_subcommand("spider-report", "The external report over every row of the spider's result files");
    command->add_option("--work", c->work, "The folder holding the result files")->required();
    command->add_option("--root", c->root, "The root phrase")->required();
    command->add_option("--as", c->kind, "text, html or clipboard")
        ->required()
        ->check(CLI::IsMember({"text", "html", "clipboard"}));
    command->add_option("--separate", c->separate, "comma or newline")->check(CLI::IsMember({"comma", "newline"}));
    command->add_flag("--counts", c->counts, "Include the counts");
    command->add_flag("--no-words", c->noWords, "Leave out the theme words");
    command->add_flag("--no-2", c->no2, "Leave out the 2-word phrases");
    command->add_flag("--no-3", c->no3, "Leave out the 3-word phrases");
    command->add_flag("--no-4", c->no4, "Leave out the 4-word phrases");
    AddOutputOption(*command, c->output);
    command->callback([c] { RunReport(*c); });
}

}  // namespace

void AddResearchCommands(CLI::App& app) {
    AddSpiderCommand(app);
    AddSpiderReportCommand(app);
    AddSerpLinksCommand(app);
}

}  // namespace scribwell::cli
