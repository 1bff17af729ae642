#include <CLI/CLI.hpp>

#include "cli/cli_support.h"

namespace scribwell::cli {

void AddCompetitorCommands(CLI::App& /*app*/) {}

}  // namespace scribwell::cli
