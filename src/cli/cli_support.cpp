#include "cli/cli_support.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>

#include "analysis/theme_stats.h"
#include "base/codepage.h"
#include "base/text_file.h"
#include "html/article_html.h"

namespace scribwell::cli {

void WriteOutput(std::string_view bytes, const std::string& outputPath) {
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

std::string ReadInputFile(const std::filesystem::path& path) {
    if (auto problem = InputFileProblem(path)) {
        throw CommandFailed(*problem);
    }
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        throw CommandFailed("Cannot open file " + path.string());
    }
    return std::move(*bytes);
}

std::vector<std::string> ReadListFile(const std::filesystem::path& path) {
    if (auto problem = InputFileProblem(path)) {
        throw CommandFailed(*problem);
    }
    auto lines = ReadLines(path);
    if (!lines) {
        throw CommandFailed("Cannot open file " + path.string());
    }
    return std::move(*lines);
}

namespace {

bool IsHtmlFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".html" || extension == ".htm";
}

}  // namespace

std::vector<std::string> ReadArticleLines(const std::filesystem::path& path) {
    if (IsHtmlFile(path)) {
        return ArticleLines(BodyText(ReadInputFile(path)));
    }
    return ReadListFile(path);
}

std::string ArgumentText(const std::string& argument) {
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

}  // namespace scribwell::cli
