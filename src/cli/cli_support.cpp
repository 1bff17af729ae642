/*
 * Shared command-line plumbing for the subcommands: writing results to a file or standard output,
 * reading input and list files, and registering the common options (-o, --time-limit, --host,
 * --source, --searxng, --delay). Every failure is raised as CommandFailed or, for bad option
 * combinations, as CLI::ValidationError. The --host value is normalised by a validator before
 * MakeSearchSource and CountryHost read it, so both always see a bare host with an optional port.
 * HTML article files are parsed under a ParseBudgetWatch, and a file over the budget is refused
 * instead of returning partial lines.
 */
#include "cli/cli_support.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>

#include "analysis/theme_stats.h"
#include "base/codepage.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/article_html.h"
#include "html/parse_budget.h"
#include "research/search_query.h"
#include "store/app_folder.h"

namespace scribwell::cli {

void WriteOutput(std::string_view bytes, const std::string& outputPath) {
    // An empty path means -o was not given; both the byte count written and the flush are checked,
    // so a closed pipe or full disk still ends the command as a failure.
    if (outputPath.empty()) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
            throw CommandFailed("Cannot write to standard output");
        }
        return;
    }
    if (!WriteTextFile(outputPath, bytes)) {
        throw CommandFailed("Cannot write file " + outputPath);
    }
}

void AddOutputOption(CLI::App& command, std::string& outputPath) {
    command.add_option("-o,--output", outputPath, "Write to FILE instead of standard output");
}

void AddTimeLimitOption(CLI::App& command, std::size_t& seconds) {
    // The range check keeps the limit between 1 second and one day (24 * 60 * 60 = 86400); 0 and
    // anything larger are refused as wrong usage.
    command
        .add_option("--time-limit", seconds,
                    "The longest the whole command may take, in seconds (default 600): the page in transfer is "
                    "cut and the pages after it are skipped")
        ->check(CLI::Range(std::size_t{1}, std::size_t{24 * 60 * 60}));
}

std::string ReadInputFile(const std::filesystem::path& path) {
    // CheckInputFile runs first so a missing or unreadable file gets its own message; the generic
    // "Cannot open" only covers a read that fails after the check passed.
    if (const Status readable = CheckInputFile(path); !readable) {
        throw CommandFailed(readable.Message());
    }
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        throw CommandFailed("Cannot open file " + path.string());
    }
    return std::move(*bytes);
}

std::vector<std::string> ReadListFile(const std::filesystem::path& path) {
    if (const Status readable = CheckInputFile(path); !readable) {
        throw CommandFailed(readable.Message());
    }
    auto lines = ReadLines(path);
    if (!lines) {
        throw CommandFailed("Cannot open file " + path.string());
    }
    return std::move(*lines);
}

namespace {

bool IsHtmlFile(const std::filesystem::path& path) {
    // The extension is lowered first, so "Page.HTM" and "page.Html" both count as HTML; the
    // unsigned char cast keeps std::tolower defined for bytes above 127.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".html" || extension == ".htm";
}

}  // namespace

std::vector<std::string> ReadArticleLines(const std::filesystem::path& path) {
    if (IsHtmlFile(path)) {
        // The watch is created before the file is read and parsed, so it covers the whole
        // conversion; the lines are built in full and then thrown away if the budget was exceeded.
        const ParseBudgetWatch watch;
        std::vector<std::string> lines = ArticleLines(BodyText(ReadInputFile(path)));
        if (watch.Exceeded()) {
            throw CommandFailed("Cannot read " + path.string() + ": " + std::string(kOverParseBudget));
        }
        return lines;
    }
    return ReadListFile(path);
}

std::string ArgumentText(const std::string& argument) {
    // Input that is not valid UTF-8 is returned unchanged, on the assumption that it is already in
    // the code page.
    return IsValidUtf8(argument) ? Utf8ToCp1252(argument) : argument;
}

SetupValues ToSetupValues(const StoredSetupValues& stored) {
    return SetupValues{stored.wordDensity, stored.phraseDensity, stored.levels};
}

void PrintNotices(const std::vector<std::string>& notices) {
    for (const auto& line : notices) {
        std::cerr << line << "\n";
    }
}

void AddSourceOptions(CLI::App& command, SourceOptions& options) {
    command.add_option("--source", options.source, "Where to search: specified, duckduckgo, bing or searxng")
        ->check(CLI::IsMember({"specified", "duckduckgo", "bing", "searxng"}));
    command.add_option("--searxng", options.searxng, "The address of the SearXNG instance (with --source searxng)");
    // The delay may be 0 (no wait) up to 600 seconds; fractions are allowed and become
    // milliseconds in MakeSearchSource.
    command.add_option("--delay", options.delaySeconds, "Seconds between two searches on the same host (default 1)")
        ->check(CLI::Range(0.0, 600.0));
}

namespace {

bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && LowerAscii(text.substr(0, prefix.size())) == prefix;
}

// The host as the search addresses take it, or why it cannot be one.
std::string HostOptionError(std::string& host) {
    if (StartsWithCaseless(host, "http://")) {
        host.erase(0, std::string_view("http://").size());
    } else if (const auto scheme = host.find("://"); scheme != std::string::npos) {
        return "the search host is spoken over http: give it without the scheme \"" + host.substr(0, scheme + 3) + "\"";
    }
    if (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    if (host.find_first_of("/?#") != std::string::npos) {
        return "give only the host and its port (for example 127.0.0.1:8765), without a path, a query or a "
               "fragment";
    }
    return host.empty() ? "the host is empty" : std::string();
}

}  // namespace

void AddHostOption(CLI::App& command, std::string& host, const std::string& description) {
    // No description of its own, so the option's help line stays as it was.
    const CLI::Validator checkHost(
        [](std::string& value) {
            if (value.empty()) {
                return std::string();  // as if not given: the country file's host
            }
            // CLI11 transforms change the value in place and treat an empty return as success;
            // given keeps the text as typed, so the error quotes the user's input rather than the
            // half-stripped host.
            const std::string given = value;
            const std::string error = HostOptionError(value);
            return error.empty() ? std::string() : given + ": " + error;
        },
        "");
    command.add_option("--host", host, description)->transform(checkHost);
}

SearchSource MakeSearchSource(const SourceOptions& options, const std::string& hostOption) {
    SearchSource source;
    // An unrecognised name falls back to the specified source, although the IsMember check on
    // --source already limits the names.
    source.kind = SearchSourceFromName(options.source).value_or(SearchSourceKind::kSpecified);
    source.searxngAddress = options.searxng;
    // Seconds become whole milliseconds, truncated; for example 1.5 gives 1500 ms and 0.0004 gives
    // 0.
    source.delay = std::chrono::milliseconds(static_cast<long long>(options.delaySeconds * 1000.0));
    // For the specified source, --host is not used here; CountryHost takes it instead.
    if (source.kind != SearchSourceKind::kSpecified && !hostOption.empty()) {
        source.serviceAddress = "http://" + hostOption;
    }
    if (source.kind == SearchSourceKind::kSearxng && options.searxng.empty()) {
        throw CLI::ValidationError("--searxng", "--source searxng needs the instance's address");
    }
    return source;
}

std::string CountryHost(const SourceOptions& options, const std::string& hostOption) {
    // The country file's host is read from the application folder whenever another source is
    // chosen, even if --host was given.
    if (options.source == "specified" && !hostOption.empty()) {
        return hostOption;
    }
    return GetSearchHost(AppFolder());
}

}  // namespace scribwell::cli
