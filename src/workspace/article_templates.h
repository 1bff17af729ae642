#pragma once
// Article templates: named, ordered lists of modules, and the skeleton article built from them.
//
// The modules of a template are visited in the order they were added (the table's order within its
// template); their `order` numbers are only shown. The module table numbers its rows itself (see
// store/template_upkeep.h).

#include "store/table.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// The module kinds in the order the type lists offer them. A Type is compared exactly, case included.
inline constexpr std::array<std::string_view, 9> kModuleKinds = {
    "Paragraph", "h1", "h2", "h3", "h4", "h5", "h6", "Numbered List", "Bullet List"};

struct TemplateModule {
    std::string type;
    std::string text;  // code-page text, HTML as the user typed it
};

// The skeleton lines of these modules: a paragraph or heading element around the whole text, a list
// element with one item per line of the text; a module of any other type gives nothing.
std::vector<std::string> SkeletonLines(const std::vector<TemplateModule>& modules);
// The modules of the module table's current template, in their visiting order (a pending edit is
// stored first).
Status ReadTemplateModules(Table& templateModules, std::vector<TemplateModule>& modules);
// The skeleton article of the current template: its lines, each followed by CR LF.
Status BuildSkeletonArticle(Table& templateModules, std::string& skeleton);

// The store's error while the template tables are closed (the one-time update not done); reads only.
Status TemplateTablesReady(const Table& articleTemplate, const Table& templateModules);

// The name offered for a new template.
inline constexpr std::string_view kNewTemplateDefault = "template";
// Adds a template and makes it current (with no modules).
Status CreateTemplate(Table& articleTemplate, std::string_view nameUtf8);
// Stores a new name for the current template.
Status RenameTemplate(Table& articleTemplate, std::string_view nameUtf8);
// Deletes the current template's modules one by one, then the template row.
Status DeleteTemplate(Table& articleTemplate, Table& templateModules);
// Makes the first template of this name current; fails naming it when there is none.
Status LocateTemplate(Table& articleTemplate, std::string_view nameUtf8);

// Starts a new module of the current template, a "Paragraph" numbered after the others; Post stores it,
// Cancel abandons it.
Status InsertModule(Table& templateModules);

}  // namespace scribwell
