/*
 * Turns a template's module rows into a skeleton article, and changes the template and module
 * tables one row at a time. ReadTemplateModules posts any pending module edit, then reads the Type
 * and Text columns as code-page text. SkeletonLines maps each module to HTML lines, and
 * BuildSkeletonArticle joins them with CR LF. The template calls start an insert or edit, set the
 * name and post, cancelling on any failure. DeleteTemplate removes the modules before the template
 * row.
 */
#include "workspace/article_templates.h"

#include "base/codepage.h"
#include "workspace/article_form.h"

#include <algorithm>

namespace scribwell {
namespace {

// Only "h1" to "h6", lower case and exactly two characters, count as headings; "H1" or "h7" gives
// false, so such a module produces no skeleton line.
bool IsHeading(std::string_view type) { return type.size() == 2 && type[0] == 'h' && type[1] >= '1' && type[1] <= '6'; }

// Built by appending: GCC 12 at -O3 warns (-Wrestrict) inside the library on "literal" + string.
std::string Tag(std::string_view open, std::string_view name) {
    std::string tag(open);
    tag.append(name).append(">");
    return tag;
}

// Writes the opening tag, one <li> line for each entry MemoToList returns for the text, then the
// closing tag; e.g. "ul" with a two-line text gives four lines.
void AddList(std::vector<std::string>& lines, std::string_view tag, std::string_view text) {
    lines.push_back(Tag("<", tag));
    for (const std::string& item : MemoToList(text)) {
        std::string line("<li>");
        line.append(item).append("</li>");
        lines.push_back(std::move(line));
    }
    lines.push_back(Tag("</", tag));
}

}  // namespace

std::vector<std::string> SkeletonLines(const std::vector<TemplateModule>& modules) {
    std::vector<std::string> lines;
    for (const TemplateModule& module : modules) {
        // Types are compared exactly, and an unrecognised type adds no line, so the skeleton can
        // have fewer entries than there are modules.
        if (module.type == "Paragraph") {
            lines.push_back("<p>" + module.text + "</p>");
        } else if (IsHeading(module.type)) {
            // The type itself is the tag name: type h2 with text Intro gives <h2>Intro</h2>. The
            // text is not escaped, so typed HTML passes through.
            lines.push_back("<" + module.type + ">" + module.text + "</" + module.type + ">");
        } else if (module.type == "Numbered List") {
            AddList(lines, "ol", module.text);
        } else if (module.type == "Bullet List") {
            AddList(lines, "ul", module.text);
        }
    }
    return lines;
}

Status ReadTemplateModules(Table& templateModules, std::vector<TemplateModule>& modules) {
    modules.clear();
    // A row still in edit is posted first so the columns read below hold its latest values; a
    // failed post returns with modules left empty.
    if (templateModules.State() == TableState::Edit) SCRIBWELL_TRY(templateModules.Post());
    std::vector<std::string> types;
    std::vector<std::string> texts;
    SCRIBWELL_TRY(templateModules.ColumnTexts("Type", types));
    SCRIBWELL_TRY(templateModules.ColumnTexts("Text", texts));
    // Both columns are converted from UTF-8 to the code page, so types are compared and texts
    // emitted as code-page text.
    for (std::size_t i = 0; i < types.size(); ++i) modules.push_back({Utf8ToCp1252(types[i]), Utf8ToCp1252(texts[i])});
    return Status::Ok();
}

Status BuildSkeletonArticle(Table& templateModules, std::string& skeleton) {
    std::vector<TemplateModule> modules;
    SCRIBWELL_TRY(ReadTemplateModules(templateModules, modules));
    skeleton.clear();
    // Every line ends in CR LF, the last one too; a template with no modules gives an empty
    // skeleton.
    for (const std::string& line : SkeletonLines(modules)) skeleton += line + "\r\n";
    return Status::Ok();
}

Status TemplateTablesReady(const Table& articleTemplate, const Table& templateModules) {
    std::vector<FieldValue> values;
    // The status of the first failing column read is returned; the values themselves are
    // discarded.
    SCRIBWELL_TRY(articleTemplate.ColumnValues("RECID", values));
    return templateModules.ColumnValues("order", values);
}

Status CreateTemplate(Table& articleTemplate, std::string_view nameUtf8) {
    SCRIBWELL_TRY(articleTemplate.Insert());
    // Once Insert has succeeded, a failing step cancels it, so a failed create leaves no pending
    // row, and the failing status is returned.
    Status stored = articleTemplate.SetText("TemplateName", nameUtf8);
    if (stored) stored = articleTemplate.Post();
    if (!stored) articleTemplate.Cancel();
    return stored;
}

Status RenameTemplate(Table& articleTemplate, std::string_view nameUtf8) {
    SCRIBWELL_TRY(articleTemplate.Edit());
    Status stored = articleTemplate.SetText("TemplateName", nameUtf8);
    if (stored) stored = articleTemplate.Post();
    if (!stored) articleTemplate.Cancel();
    return stored;
}

Status DeleteTemplate(Table& articleTemplate, Table& templateModules) {
    // Each Delete removes the current module until the table shows no rows; a failure returns
    // before the template row is deleted.
    SCRIBWELL_TRY(templateModules.First());
    while (templateModules.Count() > 0) SCRIBWELL_TRY(templateModules.Delete());
    return articleTemplate.Delete();
}

Status LocateTemplate(Table& articleTemplate, std::string_view nameUtf8) {
    std::vector<std::string> names;
    SCRIBWELL_TRY(articleTemplate.ColumnTexts("TemplateName", names));
    // Names are compared byte for byte as UTF-8 and the first match wins; its position in the
    // column is passed to MoveTo as the row index.
    const auto found = std::find(names.begin(), names.end(), nameUtf8);
    if (found == names.end()) return Status::Fail("There is no template named '" + std::string(nameUtf8) + "'.");
    return articleTemplate.MoveTo(static_cast<std::size_t>(found - names.begin()));
}

Status InsertModule(Table& templateModules) {
    SCRIBWELL_TRY(templateModules.Insert());
    // If setting the type fails, the insert is cancelled; otherwise the row stays pending for the
    // caller to Post or Cancel.
    Status typed = templateModules.SetText("Type", "Paragraph");
    if (!typed) templateModules.Cancel();
    return typed;
}

}  // namespace scribwell
