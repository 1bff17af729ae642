// scribwell-cli's theme analysis commands: stats and report theme|check|map.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <optional>

#include "analysis/keyword_reports.h"
#include "analysis/theme_report.h"
#include "analysis/theme_stats.h"
#include "base/number_format.h"
#include "base/text_file.h"
#include "cli/cli_support.h"
#include "html/article_html.h"
#include "store/settings_file.h"

namespace scribwell::cli {
namespace {

std::vector<std::string> ReadOptionalList(const std::string& path) {
    // An empty path means the option was not given and yields an empty list without touching the
    // disk; any other path must be readable.
    return path.empty() ? std::vector<std::string>{} : ReadListFile(path);
}

struct StatsOptions {
    std::string article;
    std::optional<std::string> word;
    std::optional<std::string> phrase;
    std::string output;
};

// The option group requires exactly one of --word or --phrase, so when word is unset, phrase is
// set and may be dereferenced.
void RunStats(const StatsOptions& options) {
    const auto lines = ReadArticleLines(options.article);
    // The locale's decimal separator is passed down, so densities print as the desktop program
    // would show them on this machine.
    const char separator = LocaleDecimalSeparator();
    std::vector<std::string> shown;
    if (options.word) {
        const auto display = ThemeWordStatistics(ArgumentText(*options.word), lines, separator);
        if (!display) {
            throw CommandFailed(
                "No statistics: the article needs at least two words and the theme word must not be blank");
        }
        shown = {"density " + display->density, "first " + display->firstOccurrence, "average " + display->average};
    } else {
        const auto density = ThemePhraseDensity(ArgumentText(*options.phrase), lines, separator);
        if (!density) {
            throw CommandFailed(
                "No statistics: the article needs at least two words and the theme phrase must not be blank");
        }
        shown = {"density " + *density};
    }
    WriteOutput(JoinLines(shown), options.output);
}

void AddStatsCommand(CLI::App& app) {
    auto options = std::make_shared<StatsOptions>();
    auto* command = app.add_subcommand("stats", "What the keyword bar shows for a theme word or a theme phrase");
    command->add_option("--article", options->article, "The article: an HTML document, or a text file of its lines")
        ->required();
    auto* keyword = command->add_option_group("keyword", "The selected item");
    keyword->add_option("--word", options->word, "A theme word: density, first occurrence and average prominence");
    keyword->add_option("--phrase", options->phrase, "A theme phrase: density");
    keyword->require_option(1);
    AddOutputOption(*command, options->output);
    command->callback([options] { RunStats(*options); });
}

struct ReportOptions {
    std::string kind;
    std::string article;
    std::string words;
    std::string phrases;
    std::string settings;
    std::optional<int> wordDensity;
    std::optional<int> phraseDensity;
    std::array<std::optional<int>, 9> levels;
    std::string output;
};

// The Setup values: first-start values, then the settings file's, then any given on the command line.
SetupValues ReadSetup(const ReportOptions& options) {
    // Each layer replaces the one before: a settings file replaces all first-start values, and
    // then each value given on the command line replaces only that value.
    SetupValues setup = FirstStartSetupValues();
    if (!options.settings.empty()) {
        setup = ToSetupValues(ReadSetupValues(SettingsFile::Parse(ReadInputFile(options.settings))));
    }
    setup.wordDensity = options.wordDensity.value_or(setup.wordDensity);
    setup.phraseDensity = options.phraseDensity.value_or(setup.phraseDensity);
    for (std::size_t i = 0; i < setup.levels.size(); ++i) {
        setup.levels[i] = options.levels[i].value_or(setup.levels[i]);
    }
    return setup;
}

void RunReport(const ReportOptions& options) {
    const auto lines = ReadArticleLines(options.article);
    const auto words = ReadOptionalList(options.words);
    const auto phrases = ReadOptionalList(options.phrases);
    ReportResult result;
    // IsMember on kind allows only theme, check or map, so the final else is the map. Only the
    // theme report uses the Setup values and the decimal separator.
    if (options.kind == "theme") {
        result = ThemeReport(lines, words, phrases, ReadSetup(options), LocaleDecimalSeparator());
    } else if (options.kind == "check") {
        result = CheckKeywords(lines, words, phrases);
    } else {
        result = KeywordMap(lines, words, phrases);
    }
    // A refused report writes nothing, neither to -o nor to standard output.
    if (result.Refused()) {
        throw CommandFailed(result.status.Message());
    }
    WriteOutput(JoinLines(result.lines), options.output);
}

void AddReportCommand(CLI::App& app) {
    // CLI11 binds options to the struct's fields by reference; capturing the shared_ptr in the
    // callback keeps those fields alive after this function returns.
    auto options = std::make_shared<ReportOptions>();
    auto* command = app.add_subcommand("report", "The Theme Report, Check Keywords or Keyword Map page (temp.html)");
    command->add_option("kind", options->kind, "theme, check or map")
        ->required()
        ->check(CLI::IsMember({"theme", "check", "map"}));
    command->add_option("--article", options->article, "The article: an HTML document, or a text file of its lines")
        ->required();
    command->add_option("--words", options->words, "The theme word list, one item per line");
    command->add_option("--phrases", options->phrases, "The theme phrase list, one item per line");
    command->add_option("--settings", options->settings,
                        "A scribwell.ini whose [Settings] section gives the Setup values");
    command->add_option("--word-density", options->wordDensity, "Setup: warn above this theme word density (%)");
    command->add_option("--phrase-density", options->phraseDensity, "Setup: warn above this theme phrase density (%)");
    for (std::size_t i = 0; i < options->levels.size(); ++i) {
        // Levels are numbered from 1, so i = 0 registers --penalty-01 for factor 0.1, and i = 8
        // registers --penalty-09 for 0.9.
        const std::string level = std::to_string(i + 1);
        command->add_option("--penalty-0" + level, options->levels[i],
                            "Setup: percentage themed above which the penalty factor is 0." + level);
    }
    AddOutputOption(*command, options->output);
    command->callback([options] { RunReport(*options); });
}

}  // namespace

void AddAnalysisCommands(CLI::App& app) {
    AddStatsCommand(app);
    AddReportCommand(app);
}

}  // namespace scribwell::cli
