#pragma once
// Runs a program as a user runs it from the shell and keeps what it printed.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text_file.h"

namespace scribwell::test {

// TEXT as one shell word.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs PROGRAM with ARGUMENTS; its standard output and error pass through files in IO_FOLDER.
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& ioFolder) {
    std::string command = ShellQuote(program);
    for (const auto& argument : arguments) {
        command += " " + ShellQuote(argument);
    }
    command += " >" + ShellQuote((ioFolder / "out").string()) + " 2>" + ShellQuote((ioFolder / "err").string());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(ioFolder / "out").value_or(""),
            ReadFileBytes(ioFolder / "err").value_or("")};
}

}  // namespace scribwell::test
