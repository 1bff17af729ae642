// scribwell-cli: the analysis and research engines from the command line.
#include <CLI/CLI.hpp>
#include <clocale>
#include <iostream>

#include "base/html_escape.h"
#include "cli/cli_support.h"

// Builds the CLI11 app, registers every command group and parses the arguments, which runs the
// chosen subcommand's callback. The exit code is 0 on success, 2 on a usage error and 1 when a
// command fails.
int main(int argc, char** argv) {
    // Number formatting follows the user's locale from the environment; the other categories keep
    // the C locale.
    std::setlocale(LC_NUMERIC, "");
    CLI::App app{"Scribwell's analysis and research engines from the command line.", "scribwell-cli"};
    app.set_version_flag("--version", std::string(SCRIBWELL_VERSION));
    app.require_subcommand(1, 1);
    app.fallthrough(false);

    scribwell::cli::AddHtmlCommands(app);
    scribwell::cli::AddAnalysisCommands(app);
    scribwell::cli::AddResearchCommands(app);
    scribwell::cli::AddCompetitorCommands(app);
    scribwell::cli::AddWorkspaceCommands(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << e.what() << "\n\n";
        // The loop leaves the last parsed subcommand, or the app when none was parsed, and that
        // help follows the error.
        const CLI::App* failing = &app;
        for (const auto* sub : app.get_subcommands()) {
            failing = sub;
        }
        std::cerr << failing->help();
        return 2;
    } catch (const scribwell::cli::CommandFailed& e) {
        // Messages may quote pages and files; their control characters must not reach the terminal.
        std::cerr << scribwell::EscapeControls(e.what()) << "\n";
        return 1;
    }
    return 0;
}
