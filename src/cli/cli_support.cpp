#include "cli/cli_support.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "base/codepage.h"
#include "base/text_file.h"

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
