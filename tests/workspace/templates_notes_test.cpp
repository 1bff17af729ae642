// Notes in their stored form, the template commands and the skeleton article.
#include "workspace/article_templates.h"
#include "workspace/note_form.h"

#include "../support/temp_folder.h"
#include "store/data_module.h"

#include <gtest/gtest.h>

namespace scribwell {
namespace {

using test::TempFolder;

void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

TEST(NoteForm, PlainTextReadsBackAsItself) {
    // Each text is stored through PlainTextNoteHtml and read back with NotePlainText, and must
    // return byte for byte. That covers spacing, empty lines, a final break, code-page bytes and
    // characters that markup would treat as special.
    const char* texts[] = {
        "one line",
        "first\r\nsecond",
        "a & b < c > d \"quoted\" 'single'",
        "  leading and  double  spaces\tand a tab  ",
        "above\r\n\r\n\r\nbelow",       // empty lines between
        "ends with a break\r\n",        // a final empty line
        "caf\xE9 \x80 na\xEFve",        // code-page characters
        "<b>not bold</b> &amp; stays",  // markup typed as text
        "",
    };
    for (const char* text : texts) {
        const std::string html = PlainTextNoteHtml(text);
        EXPECT_EQ(NotePlainText(html), text) << html;
    }
    // A lone LF or a lone CR is not kept as typed; each reads back as CR LF.
    EXPECT_EQ(NotePlainText(PlainTextNoteHtml("lf\nand cr\rbreaks")), "lf\r\nand cr\r\nbreaks");
    // Markup typed as text is escaped in the stored HTML, which is why it reads back as text.
    EXPECT_NE(PlainTextNoteHtml("<b>").find("&lt;b&gt;"), std::string::npos);
}

TEST(NoteForm, PlainTextOfRichTextHtml) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Per these cases, NotePlainText skips the head and comments and joins blocks with CR LF. It
    // turns each br into a break and decodes character references into code-page bytes. Unknown
    // entities and a bare ampersand stay as they are, and a character the code page lacks becomes
    // "?".
    const Case cases[] = {
        // The head (styles, meta) is not text; the layout between blocks is not text.
        {"<html><head><title>t</title><style>p { x: y; }</style></head><body>\n<p>one</p>\n<p>two</p></body></html>",
         "one\r\ntwo"},
        {"<p>a <span style=\"font-weight:700;\">bold</span> word</p>", "a bold word"},
        {"<p>line<br />break</p>", "line\r\nbreak"},
        {"<p>end<br /></p><p>x</p>", "end\r\n\r\nx"},  // a break at the end of a line is a line of its own
        {"<p style=\"-qt-paragraph-type:empty;\"><br /></p><p>x</p>", "\r\nx"},  // an empty paragraph
        {"<ul><li><p>item one</p></li><li>item two</li></ul>", "item one\r\nitem two"},
        {"<p>&#8364; &#x41; &nbsp;&unknown; &</p>", "\x80 A \xA0&unknown; &"},
        {"<p>\xE2\x9C\x93 outside the code page</p>", "? outside the code page"},
        {"<!-- <p>hidden</p> --><p>shown</p>", "shown"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NotePlainText(c.html), c.text) << c.html;
}

TEST(NoteForm, AcceptedNames) {
    // An answer is refused when empty or equal to the second argument, and the comparison is
    // exact, so a case difference is accepted.
    EXPECT_EQ(AcceptedName("Plan", "Enter A Title"), "Plan");
    EXPECT_EQ(AcceptedName("Enter A Title", "Enter A Title"), std::nullopt);
    EXPECT_EQ(AcceptedName("", "template"), std::nullopt);
    EXPECT_EQ(AcceptedName("Template", "template"), "Template");  // compared exactly
}

class WorkspaceTables : public ::testing::Test {
protected:
    void SetUp() override {
        // UpdateTemplates must follow Open; without it the template tables stay closed, as the
        // last test in this file shows.
        Must(InstallEmptyDatabases(temp_.Path()));
        Must(data_.Open(temp_.Path()));
        Must(data_.UpdateTemplates());
    }

    std::int64_t AddProject(const char* name) {
        EXPECT_TRUE(data_.projects.Insert().ok());
        EXPECT_TRUE(data_.projects.SetText("ProjectName", name).ok());
        EXPECT_TRUE(data_.projects.Post().ok());
        // The new row is still current after Post, so its ProjectID can be read here.
        return data_.projects.Integer("ProjectID");
    }

    void AddModule(const char* type, const char* text) {
        Must(InsertModule(data_.templateModules));
        Must(data_.templateModules.SetText("Type", type));
        Must(data_.templateModules.SetCoreText("Text", text));
        Must(data_.templateModules.Post());
    }

    // Builds from the module rows the table currently shows, which are those of the current
    // template.
    std::string Skeleton() {
        std::string skeleton;
        EXPECT_TRUE(BuildSkeletonArticle(data_.templateModules, skeleton).ok());
        return skeleton;
    }

    // The order column is read back as text and parsed, so each stored value must be numeric.
    std::vector<std::int64_t> Orders() {
        std::vector<std::string> texts;
        EXPECT_TRUE(data_.templateModules.ColumnTexts("order", texts).ok());
        std::vector<std::int64_t> orders;
        for (const auto& text : texts) orders.push_back(std::stoll(text));
        return orders;
    }

    TempFolder temp_;
    DataModule data_;
};

TEST_F(WorkspaceTables, NotesBelongToTheirProjectAndKeepTheirForm) {
    const std::int64_t first = AddProject("First");
    const std::string title60(60, 'x');
    // A 60-character title is stored cut to 50 characters.
    Must(AddTextNote(data_.notes, title60, "line one\r\nline \"two\" \xE9"));
    EXPECT_EQ(data_.notes.Text("Title"), std::string(50, 'x'));
    // The note takes the ProjectID of the current project.
    EXPECT_EQ(data_.notes.Integer("ProjectID"), first);
    EXPECT_EQ(NotePlainText(NoteHtml(data_.notes)), "line one\r\nline \"two\" \xE9");

    // The new project becomes current, and the notes table then shows only its notes, of which
    // there are none yet.
    AddProject("Second");
    EXPECT_EQ(data_.notes.Count(), 0U);
    Must(AddNote(data_.notes, "Other", "<p>other</p>"));
    // Locating the first project again brings back its single note; the "Other" note stays with
    // Second.
    Must(data_.projects.Locate(first));
    ASSERT_EQ(data_.notes.Count(), 1U);

    // An edit held in the edit state is stored when the cursor moves on.
    Must(SetNoteHtml(data_.notes, "<p>changed</p>"));
    // Moving the project cursor away and back moves the notes table off its row, which posts the
    // held edit before the note is read again.
    Must(data_.projects.First());
    Must(data_.projects.Last());
    Must(data_.projects.First());
    EXPECT_EQ(NoteHtml(data_.notes), "<p>changed</p>");
}

TEST_F(WorkspaceTables, SkeletonOfThePartsExample) {
    Must(CreateTemplate(data_.articleTemplate, "Guide"));
    AddModule("h1", "Top tips");
    AddModule("Paragraph", "Intro");
    AddModule("Bullet List", "one\r\ntwo\r\n");
    // Each type becomes its tag on a line ended by CR LF. The list gives one li per line, and its
    // trailing break adds no empty item.
    EXPECT_EQ(Skeleton(), "<h1>Top tips</h1>\r\n<p>Intro</p>\r\n<ul>\r\n<li>one</li>\r\n<li>two</li>\r\n</ul>\r\n");
}

TEST(Skeleton, LinesByType) {
    struct Case {
        TemplateModule module;
        std::vector<std::string> lines;
    };
    const std::string longLine(300, 'w');
    // Type names are matched exactly: a capitalised H2, h7, a lower-case paragraph or an empty
    // type gives no lines. Only list text is split on CR LF. Empty lines inside a list become
    // empty items, and empty list text gives the list tags alone.
    const Case cases[] = {
        {{"h3", "Sub"}, {"<h3>Sub</h3>"}},
        {{"h6", "a\r\nb"}, {"<h6>a\r\nb</h6>"}},                             // text used whole
        {{"Paragraph", "<b>bold & raw</b>"}, {"<p><b>bold & raw</b></p>"}},  // nothing escaped
        {{"Numbered List", "x\r\n\r\nz"}, {"<ol>", "<li>x</li>", "<li></li>", "<li>z</li>", "</ol>"}},
        {{"Bullet List", longLine}, {"<ul>", "<li>" + longLine + "</li>", "</ul>"}},
        {{"Bullet List", ""}, {"<ul>", "</ul>"}},
        {{"H2", "capital"}, {}},
        {{"h7", "no such level"}, {}},
        {{"paragraph", "lower case"}, {}},
        {{"", "no type"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SkeletonLines({c.module}), c.lines) << c.module.type;
}

TEST_F(WorkspaceTables, ModulesKeepTheirSequenceAndNumbers) {
    Must(CreateTemplate(data_.articleTemplate, "Ordered"));
    AddModule("h2", "first");
    AddModule("Paragraph", "second");
    AddModule("Paragraph", "third");
    // Modules get order numbers 1, 2, 3 in the sequence they were added.
    EXPECT_EQ(Orders(), (std::vector<std::int64_t>{1, 2, 3}));

    // Insert, then abandon: nothing stored, numbers as they were.
    Must(InsertModule(data_.templateModules));
    // The new module is numbered 4, the next after the three stored, and its type defaults to
    // Paragraph.
    EXPECT_EQ(data_.templateModules.Integer("order"), 4);
    EXPECT_EQ(data_.templateModules.Text("Type"), "Paragraph");
    // Cancel drops the unposted row, so the stored numbers stay 1, 2, 3.
    data_.templateModules.Cancel();
    EXPECT_EQ(Orders(), (std::vector<std::int64_t>{1, 2, 3}));

    // A number edited from 1 to 9 moves nothing.
    Must(data_.templateModules.First());
    Must(data_.templateModules.Edit());
    Must(data_.templateModules.SetInteger("order", 9));
    EXPECT_EQ(Skeleton(), "<h2>first</h2>\r\n<p>second</p>\r\n<p>third</p>\r\n");  // the pending edit is stored
    EXPECT_EQ(Orders(), (std::vector<std::int64_t>{9, 2, 3}));
}

TEST_F(WorkspaceTables, TemplatesCreatedRenamedAndDeletedWithTheirModules) {
    Must(CreateTemplate(data_.articleTemplate, "Keep"));
    AddModule("h1", "kept");
    Must(CreateTemplate(data_.articleTemplate, "Drop"));
    EXPECT_EQ(data_.templateModules.Count(), 0U);  // a new template has no modules
    // Five modules for the template to be deleted against one for the kept template, so the count
    // after the delete shows which modules went.
    for (int i = 0; i < 5; ++i) AddModule("Paragraph", "gone");
    Must(RenameTemplate(data_.articleTemplate, "Dropped \xC3\xA9"));
    EXPECT_EQ(data_.articleTemplate.Text("TemplateName"), "Dropped \xC3\xA9");

    // Deleting the current template removes its modules too. The count uses raw SQL because the
    // modules table shows only the current template's rows.
    Must(DeleteTemplate(data_.articleTemplate, data_.templateModules));
    EXPECT_EQ(data_.articleTemplate.Count(), 1U);
    Statement count(data_.projectsDatabase, "SELECT COUNT(*) FROM TemplateModules");
    Must(count.Prepared());
    Status stepped = Status::Ok();
    // The COUNT query yields a single row.
    ASSERT_TRUE(count.Step(&stepped));
    EXPECT_EQ(count.ColumnInteger(0), 1);  // only the other template's module is left
    // The kept template's skeleton shows that its module survived the other template's deletion.
    Must(LocateTemplate(data_.articleTemplate, "Keep"));
    EXPECT_EQ(Skeleton(), "<h1>kept</h1>\r\n");

    // Looking up a deleted template fails with a message that names it.
    const Status missing = LocateTemplate(data_.articleTemplate, "Drop");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.Message().find("Drop"), std::string::npos);
}

TEST(TemplateTablesClosed, EveryCommandReportsTheStoresError) {
    TempFolder temp;
    Must(InstallEmptyDatabases(temp.Path()));
    DataModule data;
    Must(data.Open(temp.Path()));  // the one-time update not done: the template tables stay closed
    ASSERT_FALSE(data.articleTemplate.IsOpen());
    std::string skeleton = "untouched";
    // Each command runs on closed tables and must fail with the store's closed-table message
    // rather than act.
    const Status statuses[] = {CreateTemplate(data.articleTemplate, "t"), RenameTemplate(data.articleTemplate, "t"),
                               DeleteTemplate(data.articleTemplate, data.templateModules),
                               InsertModule(data.templateModules),
                               BuildSkeletonArticle(data.templateModules, skeleton)};
    for (const Status& status : statuses) {
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.Message().find("closed table"), std::string::npos) << status.Message();
    }
    // A failed skeleton build leaves its output string as it was.
    EXPECT_EQ(skeleton, "untouched");
}

}  // namespace
}  // namespace scribwell
