#include <CLI/CLI.hpp>

#include "cli/cli_support.h"

namespace scribwell::cli {

void AddAnalysisCommands(CLI::App& /*app*/) {}

}  // namespace scribwell::cli
