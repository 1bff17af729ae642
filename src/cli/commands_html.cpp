#include <CLI/CLI.hpp>

#include "cli/cli_support.h"

namespace scribwell::cli {

void AddHtmlCommands(CLI::App& /*app*/) {}

}  // namespace scribwell::cli
