#pragma once
// Shared pieces of scribwell-cli's commands: output, failures, common options.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/setup_values.h"
#include "research/search_source.h"
#include "store/settings_file.h"

namespace CLI {
class App;
}

namespace scribwell::cli {

// A command the program would refuse: the message goes to standard error, exit code 1.
class CommandFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes bytes to the file named by -o, or to standard output when none was given.
void WriteOutput(std::string_view bytes, const std::string& outputPath);
// Adds "-o,--output FILE" to a command.
void AddOutputOption(CLI::App& command, std::string& outputPath);

// The file's raw bytes; throws CommandFailed naming the file when it cannot be read.
std::string ReadInputFile(const std::filesystem::path& path);
// A list file (one item per line, as stored); throws CommandFailed when it cannot be read.
std::vector<std::string> ReadListFile(const std::filesystem::path& path);

// The article lines: an HTML document through its article plain text, any other file line by line.
std::vector<std::string> ReadArticleLines(const std::filesystem::path& path);

// A text given on the command line, in the program's code page: arguments arrive in the terminal's
// UTF-8; bytes that are not UTF-8 are taken as the code page's already.
std::string ArgumentText(const std::string& argument);

// The Setup values stored in a settings file, in the form the reports take.
SetupValues ToSetupValues(const StoredSetupValues& stored);

// Adds "--time-limit SECONDS" to a research command: the longest the whole command may take, after
// which the page in transfer is cut and the pages after it are skipped (ten minutes unless given).
void AddTimeLimitOption(CLI::App& command, std::size_t& seconds);
inline constexpr std::size_t kDefaultTimeLimitSeconds = 600;

// What a research command cut short or left out, one line each on standard error.
void PrintNotices(const std::vector<std::string>& notices);

// Adds "--host HOST": a host name with an optional port. A leading http:// is dropped; another scheme, a
// path, a query or a fragment is wrong usage.
void AddHostOption(CLI::App& command, std::string& host, const std::string& description);

// --source, --searxng and --delay of the research commands.
struct SourceOptions {
    std::string source = "specified";
    std::string searxng;
    double delaySeconds = 1.0;
};
void AddSourceOptions(CLI::App& command, SourceOptions& options);
// The source the options name. With a new source, --host (when given) stands in for the service's
// own address, spoken over http; the country then comes from the country file as always.
SearchSource MakeSearchSource(const SourceOptions& options, const std::string& hostOption);
// The country box's host: --host for the specified source, else the country file's.
std::string CountryHost(const SourceOptions& options, const std::string& hostOption);

// Each module adds its commands here.
void AddHtmlCommands(CLI::App& app);
void AddAnalysisCommands(CLI::App& app);
void AddResearchCommands(CLI::App& app);
void AddCompetitorCommands(CLI::App& app);
void AddWorkspaceCommands(CLI::App& app);

}  // namespace scribwell::cli
