// Commands over the HTML layer: each reads one page or document and writes what the program makes
// of it, in the bytes the desktop program would hold.
#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <memory>

#include "base/text_file.h"
#include "cli/cli_support.h"
#include "html/article_export.h"
#include "html/article_html.h"
#include "html/bold_text.h"
#include "html/meta_keywords.h"
#include "html/page_text.h"
#include "html/parse_budget.h"
#include "html/result_links.h"
#include "html/strip_html.h"

namespace scribwell::cli {
namespace {

struct FileCommand {
    std::string file;
    std::string output;
};

// What the command makes of the file; a file whose markup is over the parse budget is refused.
std::string ConvertWithinBudget(const std::string& path, const std::function<std::string()>& convert) {
    // The watch spans the whole conversion, reading the file included, so any parse done inside
    // convert counts toward the budget.
    const ParseBudgetWatch watch;
    std::string converted = convert();
    if (watch.Exceeded()) {
        throw CommandFailed("Cannot read " + path + ": " + std::string(kOverParseBudget));
    }
    return converted;
}

// Adds a command that writes convert(FILE).
void AddFileCommand(CLI::App& app, const char* name, const char* description,
                    std::function<std::string(const std::string&)> convert) {
    auto options = std::make_shared<FileCommand>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("FILE", options->file, "The HTML file")->required();
    AddOutputOption(*command, options->output);
    // convert is moved into the callback, which then owns it. The [&] lambda refers to file only
    // during the call that ConvertWithinBudget makes at once.
    command->callback([options, convert = std::move(convert)] {
        const std::string& file = options->file;
        WriteOutput(ConvertWithinBudget(file, [&] { return convert(file); }), options->output);
    });
}

// The keyword search reads the page as the program reads any text file.
std::string ReadInputText(const std::string& path) {
    if (const Status readable = CheckInputFile(path); !readable) {
        throw CommandFailed(readable.Message());
    }
    // Unlike the other HTML commands, which use ReadInputFile, only meta-keywords reads its page
    // through ReadTextFile here.
    auto text = ReadTextFile(path);
    if (!text) {
        throw CommandFailed("Cannot open file " + path);
    }
    return std::move(*text);
}

// The plain text is in the code page: what it lacks was written as "?", which the writer is told.
void NoteLostCharacters(std::size_t lost) {
    if (lost == 0) return;
    // Singular and plural are chosen together: 1 gives "1 character of the article is ... was
    // written", and 3 gives "3 characters of the article are ... were written".
    PrintNotices({std::to_string(lost) + (lost == 1 ? " character" : " characters") + " of the article " +
                  (lost == 1 ? "is" : "are") + " not in the Windows-1252 code page and " +
                  (lost == 1 ? "was" : "were") + " written as \"?\"."});
}

void AddExportCommand(CLI::App& app) {
    struct ExportOptions {
        ExportForm form = ExportForm::Article;
        std::string file;
        std::string output;
    };
    auto options = std::make_shared<ExportOptions>();
    const std::map<std::string, ExportForm> forms{
        {"article", ExportForm::Article}, {"full", ExportForm::Full}, {"text", ExportForm::Text}};
    CLI::App* command = app.add_subcommand(
        "export", "What the file exports \"Just the Article\", \"Full HTML\" and \"Plain Text\" write");
    command->add_option("FORM", options->form, "article, full or text")
        ->required()
        ->transform(CLI::CheckedTransformer(forms));
    command->add_option("FILE", options->file, "The HTML file, loaded as the editor loads a file")->required();
    AddOutputOption(*command, options->output);
    command->callback([options] {
        const std::string& file = options->file;
        std::string document;
        WriteOutput(ConvertWithinBudget(file,
                                        [&] {
                                            // document is captured by reference and filled inside
                                            // the budgeted read, so it is still available after
                                            // the output has been written.
                                            document = ReadInputFile(file);
                                            return ExportDocument(options->form, document);
                                        }),
                    options->output);
        // The count of lost characters follows the written output and is only given for the
        // plain-text form.
        if (options->form == ExportForm::Text) NoteLostCharacters(BodyTextLostCharacters(document));
    });
}

}  // namespace

void AddHtmlCommands(CLI::App& app) {
    AddFileCommand(app, "article-text", "The article plain text of an HTML document",
                   [](const std::string& path) { return BodyText(ReadInputFile(path)); });
    AddFileCommand(app, "article-html", "The article HTML, as the editor writes the document",
                   [](const std::string& path) { return DocumentHtml(ReadInputFile(path)); });
    AddFileCommand(app, "body-html", "The body HTML of the document",
                   [](const std::string& path) { return BodyHtml(ReadInputFile(path)); });
    AddFileCommand(app, "page-text", "The plain text of a downloaded page",
                   [](const std::string& path) { return HtmlToText(ReadInputFile(path)); });
    AddFileCommand(app, "result-links", "The result links of a saved result page, one per line",
                   [](const std::string& path) { return JoinLines(ParseResultLinks(ReadInputFile(path))); });
    AddFileCommand(app, "bold-texts", "The bold texts of a page, one per line",
                   [](const std::string& path) { return JoinLines(ExtractBoldText(ReadInputFile(path))); });
    AddFileCommand(app, "meta-keywords", "The META keyword entries of a page, one per line",
                   [](const std::string& path) { return JoinLines(ExtractMetaKeywords(ReadInputText(path))); });

    auto strip = std::make_shared<FileCommand>();
    // The element is held in its own shared_ptr because FileCommand has no field for it; the
    // callback captures it to keep it alive.
    auto element = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("strip-html", "The text that strip HTML collects for one element");
    command->add_option("ELEMENT", *element, "a, h1 to h6, or body")
        ->required()
        ->transform(CLI::IsMember({"a", "h1", "h2", "h3", "h4", "h5", "h6", "body"}, CLI::ignore_case));
    command->add_option("FILE", strip->file, "The HTML file")->required();
    AddOutputOption(*command, strip->output);
    command->callback([strip, element] {
        const std::string& file = strip->file;
        WriteOutput(ConvertWithinBudget(file, [&] { return StripHtmlText(*element, ReadInputFile(file)); }),
                    strip->output);
    });
    AddExportCommand(app);
}

}  // namespace scribwell::cli
