// Commands over the article workspace: the skeleton article of a stored template.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/cli_support.h"
#include "store/app_folder.h"
#include "store/field_value.h"
#include "store/schema.h"
#include "store/table.h"
#include "workspace/article_templates.h"

namespace scribwell::cli {
namespace {

struct SkeletonCommand {
    std::string name;
    std::string database;
    std::string output;
};

void Check(const Status& status) {
    if (!status) throw CommandFailed(status.Message());
}

std::string Skeleton(const SkeletonCommand& options) {
    // The program keeps its templates in the article database; the template copy only marks the
    // one-time update and misses every template made after it.
    const std::filesystem::path file =
        options.database.empty() ? AppFolder() / "data" / kMainFile : std::filesystem::path(options.database);
    Database database;
    Check(database.Open(file));
    Table templates(database, ArticleTemplateDef());
    Table modules(database, TemplateModulesDef());
    modules.SetMaster(templates, "ArticleTemplate", "RECID");
    Check(templates.Open());
    Check(modules.Open());
    Check(LocateTemplate(templates, AsUtf8(options.name)));  // names are stored as UTF-8
    std::string skeleton;
    Check(BuildSkeletonArticle(modules, skeleton));
    return skeleton;
}

}  // namespace

void AddWorkspaceCommands(CLI::App& app) {
    auto options = std::make_shared<SkeletonCommand>();
    CLI::App* command =
        app.add_subcommand("skeleton", "The skeleton article of a template, as Copy HTML to Clipboard gives it");
    command->add_option("TEMPLATE", options->name, "The template's name")->required();
    command->add_option("--db", options->database,
                        "The database holding the templates (default: the article database MainQuarto.ABS in the "
                        "application folder)");
    AddOutputOption(*command, options->output);
    command->callback([options] { WriteOutput(Skeleton(*options), options->output); });
}

}  // namespace scribwell::cli
