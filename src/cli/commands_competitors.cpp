// scribwell-cli commands of the page comparisons and the synonyms tool: top-ten, theme-checker,
// auto-delete and synonyms.
#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "base/codepage.h"
#include "base/number_format.h"
#include "base/text_file.h"
#include "cli/cli_support.h"
#include "competitors/content_gap_report.h"
#include "competitors/found_on.h"
#include "competitors/theme_checker.h"
#include "competitors/top_ten.h"
#include "research/ignore_list.h"
#include "research/search_query.h"
#include "research/synonyms.h"
#include "store/app_folder.h"
#include "store/settings_file.h"

namespace scribwell::cli {
namespace {

namespace fs = std::filesystem;

struct ListOptions {
    std::string words;
    std::string phrases;
    std::string settings;
};

void AddListOptions(CLI::App& command, ListOptions& options) {
    // Both theme lists are required here, unlike in the report command, where they are optional.
    command.add_option("--words", options.words, "The theme word list, one item per line")->required();
    command.add_option("--phrases", options.phrases, "The theme phrase list, one item per line")->required();
    command.add_option("--settings", options.settings, "A scribwell.ini whose [Settings] give the Setup values");
}

SetupValues ReadSetup(const std::string& settingsPath) {
    // Without --settings, the first-start values are used as they are; with it, the file's values
    // apply, and there are no per-value overrides on these commands.
    if (settingsPath.empty()) {
        return FirstStartSetupValues();
    }
    return ToSetupValues(ReadSetupValues(SettingsFile::Parse(ReadInputFile(settingsPath))));
}

fs::path PrepareWorkFolder(const std::string& work) {
    std::error_code error;
    // The error_code overload keeps an existing folder or a creation failure from throwing; the
    // is_directory test that follows decides alone whether the folder is usable.
    fs::create_directories(work, error);
    if (!fs::is_directory(work)) {
        throw CommandFailed("Cannot create folder " + work);
    }
    return work;
}

struct TopTenOptions {
    std::string phrase;
    std::string work;
    std::string host;
    SourceOptions source;
    ListOptions lists;
    std::size_t timeLimit = kDefaultTimeLimitSeconds;
};

void RunTopTen(const TopTenOptions& options) {
    TopTenRequest request;
    request.themeWords = ReadListFile(options.lists.words);
    // The check refuses a missing theme word list before it asks for the main phrase.
    if (request.themeWords.empty()) {
        throw CommandFailed(std::string(kNoThemeWordsToCheck));
    }
    if (!IsMainPhraseGiven(options.phrase)) {
        throw CLI::ValidationError("PHRASE",
                                   "the main phrase must not be empty or \"" + std::string(kMainPhrasePreset) + "\"");
    }
    request.mainPhrase = ArgumentText(options.phrase);
    request.themePhrases = ReadListFile(options.lists.phrases);
    request.setup = ReadSetup(options.lists.settings);
    // MakeSearchSource may throw a ValidationError for --source searxng without an address; this
    // happens after the lists are read but before the work folder is created.
    request.source = MakeSearchSource(options.source, options.host);
    request.searchHost = CountryHost(options.source, options.host);
    request.workFolder = PrepareWorkFolder(options.work);
    TopTenCheck check;
    check.SetTimeLimit(std::chrono::seconds(options.timeLimit));
    const auto result = check.Run(request);
    // Notices are printed before the status is checked, so what was cut short or skipped is still
    // reported when the check fails.
    PrintNotices(check.Notices());
    if (!result.status) {
        throw CommandFailed(result.status.Message());
    }
}

void AddTopTen(CLI::App& app) {
    auto options = std::make_shared<TopTenOptions>();
    auto* command = app.add_subcommand(
        "top-ten", "Check the theme words against the top ten pages for a phrase: combi.html and sortedtheme.html");
    command->add_option("PHRASE", options->phrase, "The main theme phrase")->required();
    command->add_option("--work", options->work, "The folder for the working files and the reports")->required();
    AddHostOption(*command, options->host, "The search host (a port allowed)");
    AddSourceOptions(*command, options->source);
    AddListOptions(*command, options->lists);
    AddTimeLimitOption(*command, options->timeLimit);
    command->callback([options] { RunTopTen(*options); });
}

struct ThemeCheckerOptions {
    std::string work;
    std::string title;
    std::vector<std::vector<std::string>> batches;
    ListOptions lists;
    std::size_t timeLimit = kDefaultTimeLimitSeconds;
};

// The title in the code page, refused before anything is read or downloaded when it cannot name
// the report file.
std::string TitleText(const std::string& argument) {
    // ArgumentText turns UTF-8 into the code page. Converting back and comparing with the argument
    // shows whether any character had no Windows-1252 form. A non-UTF-8 argument skips this test,
    // as it is taken to be in the code page already.
    std::string title = ArgumentText(argument);
    if (IsValidUtf8(argument) && Cp1252ToUtf8(title) != argument) {
        throw CommandFailed(
            "The title can only hold letters of Western European languages, as the report file "
            "is named by it in the program's character set (Windows-1252)");
    }
    // CheckTitle runs on the converted title, the form that names the report file.
    if (auto checked = CheckTitle(title); !checked) {
        throw CommandFailed(checked.Message());
    }
    return title;
}

UrlBatches ReadBatches(const ThemeCheckerOptions& options) {
    UrlBatches batches;
    batches.title = TitleText(options.title);
    // given marks which batch numbers were seen, so a repeated number is refused before its files
    // are read a second time.
    std::vector<bool> given(kBatchCount, false);
    for (const auto& batch : options.batches) {
        // type_size(3) makes each --batch occurrence one three-item vector: the number, the
        // positions file and the addresses file.
        const std::string& number = batch.at(0);
        if (number.size() != 1 || number[0] < '1' || number[0] > '6') {
            throw CLI::ValidationError("--batch", "the batch number must be 1 to 6, not " + number);
        }
        // The single digit becomes a zero-based index; for example "3" gives index 2, and "7" or
        // "10" are refused above.
        const auto index = static_cast<std::size_t>(number[0] - '1');
        if (given[index]) {
            throw CLI::ValidationError("--batch", "batch " + number + " is given twice");
        }
        given[index] = true;
        // Batches that were not given keep their default, empty contents.
        batches.batches[index].positions = ReadListFile(batch.at(1));
        batches.batches[index].urls = ReadListFile(batch.at(2));
    }
    return batches;
}

void RunThemeChecker(const ThemeCheckerOptions& options) {
    ThemeCheckerRequest request;
    // The batches and the title are checked first, so a bad title or batch number is refused
    // before any theme list is read or the folder is created.
    request.batches = ReadBatches(options);
    request.themeWords = ReadListFile(options.lists.words);
    request.themePhrases = ReadListFile(options.lists.phrases);
    request.setup = ReadSetup(options.lists.settings);
    request.workFolder = PrepareWorkFolder(options.work);
    ThemeChecker checker;
    checker.SetTimeLimit(std::chrono::seconds(options.timeLimit));
    const auto result = checker.Run(request);
    PrintNotices(checker.Notices());
    if (!result.status) {
        throw CommandFailed(result.status.Message());
    }
}

void AddThemeChecker(CLI::App& app) {
    auto options = std::make_shared<ThemeCheckerOptions>();
    auto* command = app.add_subcommand(
        "theme-checker", "Measure up to six batches of pages against the theme lists: TITLE-theme-report.html");
    command->add_option("--work", options->work, "The folder for the page files and the report")->required();
    command->add_option("--title", options->title, "The report title, which names the report file")->required();
    command
        ->add_option("--batch", options->batches,
                     "A batch: its number (1 to 6), a file of search positions and a file of addresses, one a line")
        ->type_size(3)
        ->type_name("K POSITIONS URLS")
        ->required();  // at most six: each number 1 to 6, none twice (CLI11's own limit counts separators)
    AddListOptions(*command, options->lists);
    AddTimeLimitOption(*command, options->timeLimit);
    command->callback([options] { RunThemeChecker(*options); });
}

struct SynonymsOptions {
    std::string seed;
    std::string work;
    std::string host;
    SourceOptions source;
    bool thesaurus = false;
    std::string output;
    std::size_t timeLimit = kDefaultTimeLimitSeconds;
};

// After the found list: "Thesaurus" and a line "WORD: SYNONYM, SYNONYM, ..." per seed word it knows.
std::vector<std::string> ThesaurusLines(const std::vector<ThesaurusSynonyms>& list) {
    // With an empty list, only the "Thesaurus" line is produced.
    std::vector<std::string> lines{"Thesaurus"};
    for (const auto& entry : list) {
        std::string line = entry.word + ":";
        for (std::size_t i = 0; i < entry.synonyms.size(); ++i) {
            // The first synonym follows the colon after a space, and the others are joined by ",
            // "; for example "fast" with "quick" and "rapid" gives "fast: quick, rapid".
            line += (i == 0 ? " " : ", ") + entry.synonyms[i];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void RunSynonyms(const SynonymsOptions& options) {
    SynonymsRequest request;
    request.seedPhrase = ArgumentText(options.seed);
    request.source = MakeSearchSource(options.source, options.host);
    request.searchHost = CountryHost(options.source, options.host);
    // The work folder is created before the thesaurus is opened, so a thesaurus failure can leave
    // an empty folder behind.
    request.resultsFile = PrepareWorkFolder(options.work) / "results.txt";
    std::optional<Thesaurus> thesaurus;
    if (options.thesaurus) {
        // The thesaurus lives in this optional until the function returns; request.thesaurus
        // points into it, so it must outlive search.Run.
        thesaurus.emplace(DefaultThesaurusIndexPath(), DefaultThesaurusDataPath());
        if (!thesaurus->IsOpen()) {
            throw CommandFailed("Cannot open the thesaurus " + DefaultThesaurusDataPath());
        }
        request.thesaurus = &*thesaurus;
    }
    SynonymsSearch search;
    search.SetTimeLimit(std::chrono::seconds(options.timeLimit));
    const auto result = search.Run(request);
    PrintNotices(search.Notices());
    // The run's status is checked before the download flag, so a refused search reports its status
    // message rather than the download error.
    if (!result.status) {
        throw CommandFailed(result.status.Message());
    }
    if (result.downloadFailed) {
        throw CommandFailed(result.downloadError);
    }
    auto lines = result.found;
    // The thesaurus lines are appended only when --thesaurus was given, so without the flag the
    // output is just the found list.
    if (options.thesaurus) {
        const auto more = ThesaurusLines(result.thesaurus);
        lines.insert(lines.end(), more.begin(), more.end());
    }
    WriteOutput(JoinLines(lines), options.output);
}

void AddSynonyms(CLI::App& app) {
    auto options = std::make_shared<SynonymsOptions>();
    auto* command = app.add_subcommand(
        "synonyms", "Ask the search service for synonyms of a seed phrase: results.txt and the found list");
    command->add_option("SEED", options->seed, "The seed phrase")->required();
    command->add_option("--work", options->work, "The folder for results.txt")->required();
    AddHostOption(*command, options->host, "The search host (a port allowed)");
    AddSourceOptions(*command, options->source);
    command->add_flag("--thesaurus", options->thesaurus,
                      "Also list the thesaurus synonyms of each seed word, after a line \"Thesaurus\"");
    AddOutputOption(*command, options->output);
    AddTimeLimitOption(*command, options->timeLimit);
    command->callback([options] { RunSynonyms(*options); });
}

struct AutoDeleteOptions {
    std::string sorted;
    std::string words;
    long long minPages = 5;
    std::string output;
};

void RunAutoDelete(const AutoDeleteOptions& options) {
    auto words = ReadListFile(options.words);
    // Nothing is written when the deletion is refused. Otherwise the list written is what words
    // holds after the call, which is the remaining theme words.
    if (auto deleted = AutoDeleteThemeWords(ReadListFile(options.sorted), options.minPages, words); !deleted) {
        throw CommandFailed(deleted.Message());
    }
    WriteOutput(JoinLines(words), options.output);
}

void AddAutoDelete(CLI::App& app) {
    auto options = std::make_shared<AutoDeleteOptions>();
    auto* command = app.add_subcommand(
        "auto-delete", "Remove the theme words found on fewer top pages than N; writes the remaining theme words");
    command->add_option("--sorted", options->sorted, "The found-on counts (sortedtheme.html)")->required();
    command->add_option("--words", options->words, "The theme word list, one item per line")->required();
    command->add_option("--min", options->minPages, "The number of pages a theme word must be found on")->required();
    AddOutputOption(*command, options->output);
    command->callback([options] { RunAutoDelete(*options); });
}

struct ContentGapOptions {
    std::string work;
    std::string article;
    std::size_t top = kDefaultGapTerms;
    bool tsv = false;
    std::string words;
    std::string phrases;
    std::string ignore;
    std::string output;
};

std::vector<std::string> ReadOptionalList(const std::string& path) {
    return path.empty() ? std::vector<std::string>{} : ReadListFile(path);
}

// The content gap's ignore list: the one named, or the application folder's; where that was never
// saved, no word is ignored, and standard error says so.
std::vector<std::string> ContentGapIgnoreList(const std::string& named) {
    // A named ignore list is read as a plain list file; missing or unreadable, it ends the
    // command.
    if (!named.empty()) {
        return ReadListFile(named);
    }
    GapIgnoreList list = ReadGapIgnoreList(AppFolder() / kIgnoreListFileName);
    // A failed status ends the command. A note without a failure, such as the list never having
    // been saved, goes to standard error, and the entries that were returned are used.
    if (!list.status) {
        throw CommandFailed(list.status.Message());
    }
    if (!list.note.empty()) {
        std::cerr << list.note << "\n";
    }
    return std::move(list.entries);
}

// Reads the working folder and writes only the report, so a refused comparison writes nothing.
void RunContentGap(const ContentGapOptions& options) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder simply not a directory, so it
    // is reported here instead of throwing.
    if (!fs::is_directory(options.work, error)) {
        throw CommandFailed("Cannot open folder " + options.work);
    }
    ContentGapRequest request;
    request.workFolder = options.work;
    request.articleLines = ReadArticleLines(options.article);
    request.themeLists = {ReadOptionalList(options.words), ReadOptionalList(options.phrases)};
    request.ignoreList = ContentGapIgnoreList(options.ignore);
    request.top = options.top;
    // The namespace qualification calls the library's comparison rather than this command function
    // of the same name.
    const auto outcome = scribwell::RunContentGap(request);
    if (!outcome.Ok()) {
        throw CommandFailed(outcome.status.Message());
    }
    const auto lines =
        options.tsv ? ContentGapTsvLines(outcome.gap) : ContentGapReportLines(outcome, LocaleDecimalSeparator());
    WriteOutput(JoinLines(lines), options.output);
}

void AddContentGap(CLI::App& app) {
    auto options = std::make_shared<ContentGapOptions>();
    auto* command = app.add_subcommand(
        "content-gap", "The terms the pages of the last spider run or top-ten check in DIR share, against the article");
    command->add_option("--work", options->work, "The folder of the last spider run or top-ten check")->required();
    command->add_option("--article", options->article, "The article: an HTML document, or a text file of its lines")
        ->required();
    command->add_option("--top", options->top, "How many terms the table shows (default 60)")
        ->check(CLI::Range(1, 100000));
    command->add_flag("--tsv", options->tsv, "Write the table as tab-separated values with a header row");
    command->add_option("--words", options->words, "The theme word list, for the distribution picture");
    command->add_option("--phrases", options->phrases, "The theme phrase list, for the distribution picture");
    command->add_option("--ignore", options->ignore, "The ignore list; default: the application folder's");
    AddOutputOption(*command, options->output);
    command->callback([options] { RunContentGap(*options); });
}

}  // namespace

void AddCompetitorCommands(CLI::App& app) {
    AddTopTen(app);
    AddThemeChecker(app);
    AddSynonyms(app);
    AddAutoDelete(app);
    AddContentGap(app);
}

}  // namespace scribwell::cli
