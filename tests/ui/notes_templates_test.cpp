// The Notes page (notes and the to-do list) and the Article Templates windows, driven as a writer does.
#include "program_fixture.h"

#include "base/codepage.h"
#include "base/text_file.h"
#include "store/database.h"
#include "store/field_value.h"
#include "ui/add_module.h"
#include "ui/article_templates.h"
#include "ui/notes_page.h"
#include "ui/todo_model.h"
#include "workspace/note_form.h"
#include "workspace/todo_rules.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QTimer>

namespace scribwell::test {
namespace {

using Style = NotesPage::Style;

// Helpers drive the Notes page through its to-do model and look rows up by title. Every lookup
// scans the model's rows in their shown order.
class NotesTest : public ProgramTest {
protected:
    // A project with an article, loaded, so the Notes page shows; returns the project's number.
    std::int64_t OpenProject(const QString& name) {
        // The project gets one article, which is loaded, so that the Notes page shows; the
        // project's number is then read from the Projects table's current row.
        NewProject(name);
        NewArticle(name + QStringLiteral(" article"));
        LoadArticle(0);
        return Data().Projects.Integer("ProjectID");
    }
    NotesPage& Page() { return *Main().Notes(); }
    QAbstractItemModel& Todo() { return *Page().TodoItems(); }

    void AddItem(const QString& title) {
        // The inserted item is found as the row with an empty title. If another untitled row
        // existed, RowOf would return the first one, which could be the wrong item.
        Page().DBTodoList1ItemInsert();
        const int row = RowOf(QString());  // the new item has no title yet
        ASSERT_GE(row, 0);
        ASSERT_TRUE(Todo().setData(Todo().index(row, TodoModel::kTitle), title, Qt::EditRole));
    }
    // Returns the first row whose title matches, or -1 when none does.
    int RowOf(const QString& title) {
        for (int row = 0; row < Todo().rowCount(); ++row)
            if (Todo().index(row, TodoModel::kTitle).data().toString() == title) return row;
        return -1;
    }
    QStringList Column(int column) {
        QStringList values;
        for (int row = 0; row < Todo().rowCount(); ++row) values << Todo().index(row, column).data().toString();
        return values;
    }
    void SetDone(const QString& title, bool done) {
        // An unknown title gives row -1, an invalid index, so setData fails and the assert stops
        // the test.
        ASSERT_TRUE(Todo().setData(Todo().index(RowOf(title), TodoModel::kDone), done ? Qt::Checked : Qt::Unchecked,
                                   Qt::CheckStateRole));
    }
    QList<bool> DoneFlags() {
        QList<bool> flags;
        for (int row = 0; row < Todo().rowCount(); ++row)
            flags << (Todo().index(row, TodoModel::kDone).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return flags;
    }
};

TEST_F(NotesTest, NewNotesFollowTheProjectAndTheTitleRules) {
    Start(Engine::Fake);
    const std::int64_t travel = OpenProject(QStringLiteral("Travel"));
    // The title is 15 characters plus 60 x's, 75 in all, so the stored title is its first 50
    // characters.
    const QString title60 = QStringLiteral("\u00c9t\u00e9 \"quoted\" \u2713 ") + QString(60, QLatin1Char('x'));
    // The four answers are the long title, Cancel, the prompt's own default and an empty string.
    // Only the first makes a note, as the single title and single table row show.
    dialogs.inputs = {title60, std::nullopt, QStringLiteral("Enter A Title"), QString()};
    for (int i = 0; i < 4; ++i) Page().onNewNoteClicked();
    EXPECT_TRUE(dialogs.inputTitles.contains(QStringLiteral("Enter a title for these notes? | Notes | Enter A Title")));
    ASSERT_EQ(Page().NoteTitles(), QStringList{title60.left(50)});  // Cancel, the default and empty made nothing
    EXPECT_EQ(Data().Notes.Count(), 1U);
    EXPECT_EQ(QString::fromStdString(Data().Notes.Text("Title")), title60.left(50));

    // Typing is kept when the writer moves to another note.
    Page().TypeInNote(QStringLiteral("Pack light\nBook early"));
    dialogs.inputs = {QStringLiteral("Second")};
    Page().onNewNoteClicked();
    EXPECT_EQ(Page().CurrentNote(), 1);
    EXPECT_EQ(Page().NoteText(), QString());
    Page().SelectNote(0);
    EXPECT_EQ(Page().NoteText(), QStringLiteral("Pack light\nBook early"));
    // The stored note's plain text has CRLF line breaks where the editor shows \n.
    EXPECT_EQ(NotePlainText(NoteHtml(Data().Notes)), "Pack light\r\nBook early");

    NewProject(QStringLiteral("Cooking"));  // selected in the Article Manager: its notes show
    EXPECT_TRUE(Page().NoteTitles().isEmpty());
    EXPECT_EQ(Page().NoteText(), QString());
    dialogs.inputs = {QStringLiteral("Spices")};
    Page().onNewNoteClicked();
    EXPECT_EQ(Page().NoteTitles(), QStringList{QStringLiteral("Spices")});
    // Moving the Projects table back to Travel switches the page to Travel's two notes.
    ASSERT_TRUE(Data().Projects.Locate(travel).ok());
    EXPECT_EQ(Page().NoteTitles(), (QStringList{title60.left(50), QStringLiteral("Second")}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

// A plain text stored as a note reads back in the editor as exactly that text, and the plain text of
// what the editor stores is the text the writer sees.
TEST_F(NotesTest, StoredFormReadsBackThroughTheEditor) {
    Start(Engine::Fake);
    OpenProject(QStringLiteral("Form"));
    // The texts cover doubled spaces, a tab, markup-like characters, CRLF lines, bytes above 127
    // and an empty text. Stored bytes are compared after Cp1252ToUtf8.
    const char* texts[] = {"two  spaces\tand a tab ", "a & b <i>c</i>\r\n\r\nlast line\r\n", "caf\xE9 \x80", ""};
    for (const char* text : texts) {
        ASSERT_TRUE(AddTextNote(Data().Notes, "pad", text).ok());
        // The editor shows \n where the stored text has CRLF, so the shown text is converted
        // before the comparison.
        EXPECT_EQ(Page().NoteText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                  QString::fromStdString(Cp1252ToUtf8(text)));
        // Bold is set on an empty selection at the start, text is typed, and the note is stored.
        // The stored note's plain text must then equal what the editor shows.
        Page().SelectInNote(0, 0);
        Page().bnNotesBoldClick();
        Page().TypeInNote(QStringLiteral("\u00e9t\u00e9\nnew"));
        Page().onStoreNoteClicked();
        const QString shown = Page().NoteText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        EXPECT_EQ(QString::fromStdString(Cp1252ToUtf8(NotePlainText(NoteHtml(Data().Notes)))), shown);
    }
}

TEST_F(NotesTest, StyleTogglesFollowTheSelection) {
    Start(Engine::Fake);
    OpenProject(QStringLiteral("Styles"));
    dialogs.inputs = {QStringLiteral("Note")};
    Page().onNewNoteClicked();
    Page().TypeInNote(QStringLiteral("one two"));
    // In "one two", 4 to 7 selects "two" and 0 to 3 selects "one".
    Page().SelectInNote(4, 7);
    Page().bnNotesItalicClick();
    Page().SelectInNote(0, 3);
    EXPECT_FALSE(Page().StyleDown(Style::Bold));
    Page().bnNotesBoldClick();
    EXPECT_TRUE(Page().StyleDown(Style::Bold));

    Page().SelectInNote(0, 7);  // partly bold: the button is up
    EXPECT_FALSE(Page().StyleDown(Style::Bold));
    EXPECT_FALSE(Page().StyleDown(Style::Italic));
    Page().bnNotesBoldClick();  // the whole selection becomes bold
    // The selection passes through 0 to 3 before 0 to 7, so the button states are read for a new
    // selection rather than left from the click.
    Page().SelectInNote(0, 3);
    Page().SelectInNote(0, 7);
    EXPECT_TRUE(Page().StyleDown(Style::Bold));
    Page().SelectInNote(4, 7);
    EXPECT_TRUE(Page().StyleDown(Style::Italic));  // the other style stayed
    EXPECT_FALSE(Page().StyleDown(Style::Underline));

    Page().SelectInNote(0, 7);
    Page().bnNotesBoldClick();  // and off again
    Page().SelectInNote(0, 3);
    EXPECT_FALSE(Page().StyleDown(Style::Bold));
    Page().SelectInNote(4, 7);
    EXPECT_TRUE(Page().StyleDown(Style::Italic));
    EXPECT_EQ(Data().Notes.State(), TableState::Edit);  // the formatting changed the note
}

TEST_F(NotesTest, FontSizeIsStoredAndATextIsRefused) {
    Start(Engine::Fake);
    OpenProject(QStringLiteral("Sizes"));
    dialogs.inputs = {QStringLiteral("Note")};
    Page().onNewNoteClicked();
    Page().TypeInNote(QStringLiteral("big"));
    // A valid size is applied and stored at once. The table is back in Browse, and the note's HTML
    // carries font-size:14pt.
    Page().ChooseFontSize(QStringLiteral("14"));
    EXPECT_EQ(Data().Notes.State(), TableState::Browse);
    EXPECT_NE(NoteHtml(Data().Notes).find("font-size:14pt"), std::string::npos) << NoteHtml(Data().Notes);

    Page().ChooseFontSize(QStringLiteral("abc"));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("'abc' is not a valid integer value")});
    EXPECT_EQ(Data().Notes.State(), TableState::Edit);  // left for the writer to store or cancel
    Page().onCancelNoteClicked();
    EXPECT_EQ(Data().Notes.State(), TableState::Browse);

    // Only the last size chosen, 12, is expected among the settings written on Close.
    Page().ChooseFontSize(QStringLiteral("12"));
    Close();
    const auto settings = ReadTextFile(paths.SettingsFile());
    ASSERT_TRUE(settings.ok());
    EXPECT_NE(settings->find("AdvOfficeFontSizeSelector1_Text=12"), std::string::npos);
}

TEST_F(NotesTest, TodoItemsBelongToTheirProject) {
    Start(Engine::Fake);
    const std::int64_t work = OpenProject(QStringLiteral("Work"));
    // On the to-do tab, the to-do tools show and the notes tools are hidden.
    Page().SelectTab(NotesPage::kTodoTab);
    EXPECT_TRUE(Page().TodoToolsShown());
    EXPECT_FALSE(Page().NotesToolsShown());
    AddItem(QStringLiteral("beta"));
    AddItem(QStringLiteral("alpha"));
    AddItem(QStringLiteral("gamma"));
    const int alpha = RowOf(QStringLiteral("alpha"));
    // A new item is due on NewTodoDueDate(Today()), shown in ShortDate form, with priority Lowest
    // and status Not started.
    EXPECT_EQ(Todo().index(alpha, TodoModel::kDueDate).data().toString(),
              QString::fromStdString(ShortDate(NewTodoDueDate(Today()))));
    EXPECT_EQ(Todo().index(alpha, TodoModel::kPriority).data().toString(), QStringLiteral("Lowest"));
    EXPECT_EQ(Todo().index(alpha, TodoModel::kStatus).data().toString(), QStringLiteral("Not started"));

    // A new project starts with an empty list, so the Work project's three items are not shown
    // under Home.
    const std::int64_t home = OpenProject(QStringLiteral("Home"));
    EXPECT_EQ(Todo().rowCount(), 0);
    AddItem(QStringLiteral("paint"));
    ASSERT_TRUE(Data().Projects.Locate(work).ok());
    EXPECT_EQ(Todo().rowCount(), 3);
    // Check all changes only the shown project's items; Home's single item stays unchecked, as the
    // flags read after switching back show.
    Page().bnCheckAllClick();
    EXPECT_EQ(DoneFlags(), (QList<bool>{true, true, true}));
    const QModelIndex done = Todo().index(0, TodoModel::kTitle);
    // A done item is drawn struck out and in gray.
    EXPECT_TRUE(done.data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_EQ(done.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    ASSERT_TRUE(Data().Projects.Locate(home).ok());
    EXPECT_EQ(DoneFlags(), QList<bool>{false});  // the other project's item as it was
    SetDone(QStringLiteral("paint"), true);
    ASSERT_TRUE(Data().Projects.Locate(work).ok());
    Page().bnUncheckAllClick();
    EXPECT_EQ(DoneFlags(), (QList<bool>{false, false, false}));
    ASSERT_TRUE(Data().Projects.Locate(home).ok());
    EXPECT_EQ(DoneFlags(), QList<bool>{true});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(NotesTest, DeleteDoneSortingAndTheTitlesFile) {
    Start(Engine::Fake);
    OpenProject(QStringLiteral("List"));
    Page().SelectTab(NotesPage::kTodoTab);
    const std::string empty = (std::filesystem::path(paths.temp) / "empty.txt").string();
    // Saving before any item exists writes an empty file rather than failing.
    dialogs.files = {QString::fromStdString(empty)};
    Page().onSaveTodoTitlesClicked();
    EXPECT_EQ(ReadFileBytes(empty), "");

    for (const char* title : {"c", "a", "b"}) AddItem(QString::fromLatin1(title));
    // The view starts sorted by title, so c, a, b added in that order show as a, b, c.
    EXPECT_TRUE(Page().TodoSorted());  // sorted from the start, by title
    EXPECT_EQ(Column(TodoModel::kTitle), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    Page().chkShowSortedClick(true);
    EXPECT_TRUE(Page().TodoSorted());
    // Unsorted, the items show in table order, which is the order they were added.
    Page().chkShowSortedClick(false);
    EXPECT_FALSE(Page().TodoSorted());
    EXPECT_EQ(Column(TodoModel::kTitle), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));

    const std::string titles = (std::filesystem::path(paths.temp) / "titles.txt").string();
    // The three answers are a writable path, Cancel, and a path inside a folder that does not
    // exist, which fails to be created.
    dialogs.files = {QString::fromStdString(titles), std::nullopt,
                     QString::fromStdString((std::filesystem::path(paths.temp) / "none" / "t.txt").string())};
    Page().onSaveTodoTitlesClicked();
    EXPECT_EQ(ReadFileBytes(titles), "c\r\na\r\nb\r\n");  // the table's order, not the view's
    Page().onSaveTodoTitlesClicked();                     // cancelled: nothing written, nothing said
    EXPECT_TRUE(dialogs.messages.isEmpty());
    Page().onSaveTodoTitlesClicked();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().startsWith(QStringLiteral("Cannot create file")))
        << dialogs.messages.front().toStdString();
    dialogs.messages.clear();

    // With nothing done, delete-done removes no rows.
    Page().bnDeleteDoneItemsClick();  // none done: nothing changes
    EXPECT_EQ(Todo().rowCount(), 3);
    SetDone(QStringLiteral("a"), true);
    Page().bnDeleteDoneItemsClick();
    EXPECT_EQ(Column(TodoModel::kTitle), (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
    Page().bnCheckAllClick();
    // Once every item is done, delete-done empties both the view and the table.
    Page().bnDeleteDoneItemsClick();  // all done: the list empties
    EXPECT_EQ(Todo().rowCount(), 0);
    EXPECT_EQ(Data().Todolist.Count(), 0U);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(NotesTest, ItemsAreEditedInPlace) {
    Start(Engine::Fake);
    OpenProject(QStringLiteral("Edits"));
    AddItem(QStringLiteral("item"));
    const int row = RowOf(QStringLiteral("item"));
    // Priority 3 shows as High and status 2 as In progress. The date 9/2/2026 is accepted and
    // shown zero-padded as 09/02/2026.
    EXPECT_TRUE(Todo().setData(Todo().index(row, TodoModel::kPriority), 3, Qt::EditRole));
    EXPECT_TRUE(Todo().setData(Todo().index(row, TodoModel::kStatus), 2, Qt::EditRole));
    EXPECT_TRUE(Todo().setData(Todo().index(row, TodoModel::kDueDate), QStringLiteral("9/2/2026"), Qt::EditRole));
    EXPECT_EQ(Todo().index(row, TodoModel::kPriority).data().toString(), QStringLiteral("High"));
    EXPECT_EQ(Todo().index(row, TodoModel::kStatus).data().toString(), QStringLiteral("In progress"));
    EXPECT_EQ(Todo().index(row, TodoModel::kDueDate).data().toString(), QStringLiteral("09/02/2026"));
    // 31/02/2026 is no real date. setData returns false and one message names the text.
    EXPECT_FALSE(Todo().setData(Todo().index(row, TodoModel::kDueDate), QStringLiteral("31/02/2026"), Qt::EditRole));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("'31/02/2026' is not a valid date")});
    // An empty date clears it: shown as None and stored as NULL, while the priority set above
    // stays 3.
    EXPECT_TRUE(Todo().setData(Todo().index(row, TodoModel::kDueDate), QString(), Qt::EditRole));
    EXPECT_EQ(Todo().index(row, TodoModel::kDueDate).data().toString(), QStringLiteral("None"));
    EXPECT_TRUE(Data().Todolist.IsNull("DueDate"));
    EXPECT_EQ(Data().Todolist.Integer("Priority"), 3);
}

// --- Article templates ---------------------------------------------------------------------------

class TemplatesTest : public ProgramTest {
protected:
    void StartWithTemplates() {
        Start(Engine::Fake);
        // The template tables are usable only after UpdateTemplates; the last test shows each
        // command failing without it.
        ASSERT_TRUE(Data().UpdateTemplates().ok());
        Window().show();
    }
    ArticleTemplatesWindow& Window() { return *program->ArticleTemplates(); }

    void NewTemplate(const QString& name) {
        // The name is queued as the answer to the input dialog that New Template opens.
        dialogs.inputs.push_back(name);
        Window().NewTemplate1Click();
    }
    // Inserts a module through the Add Module window, then Accept or Cancel.
    void InsertModule(const QString& type, const QString& text, bool accept = true) {
        AddModuleWindow* add = program->AddModule();
        // The fill and the Accept or Cancel run from a zero timer, which fires from the event loop
        // while InsertTemplateModule1Click is still running. When that call returns, the window
        // must be hidden.
        QTimer::singleShot(0, add, [add, type, text, accept] {
            add->Fill(text, type);
            if (accept)
                add->onAcceptClicked();
            else
                add->onCancelClicked();
        });
        Window().InsertTemplateModule1Click();
        ASSERT_FALSE(add->isVisible());
    }
    QStringList ModuleColumn(int column) {
        QStringList values;
        for (int row = 0; row < Window().Modules()->rowCount(); ++row)
            values << Window().Modules()->index(row, column).data().toString();
        return values;
    }
    QString Clipboard() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(TemplatesTest, TemplatesCreatedRenamedAndDeletedWithTheirModules) {
    StartWithTemplates();
    // The name "template" equals the prompt's default, which the test expects to make nothing.
    NewTemplate(QStringLiteral("template"));  // the default makes nothing
    NewTemplate(QStringLiteral("Guide"));
    NewTemplate(QStringLiteral("List \u00e9"));
    EXPECT_EQ(Window().TemplateNames(), (QStringList{QStringLiteral("Guide"), QStringLiteral("List \u00e9")}));
    // Input titles are recorded as prompt, caption and default, separated by " | ".
    EXPECT_EQ(dialogs.inputTitles.front(),
              QStringLiteral("Enter a Name for the New template? | Enter Name | template"));
    // The modules hold texts 0 to 4, but their number column runs from 1 to 5, so the numbers are
    // assigned by position, not taken from the text.
    for (int i = 0; i < 5; ++i) InsertModule(QStringLiteral("Paragraph"), QString::number(i));
    EXPECT_EQ(ModuleColumn(0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                            QStringLiteral("4"), QStringLiteral("5")}));

    // The rename applies to the current template, "List é", the last one made.
    dialogs.inputs = {QStringLiteral("Listicle")};
    Window().EditCurrentTemplate1Click();
    EXPECT_EQ(dialogs.inputTitles.last(),
              QStringLiteral("Enter a New Name for this template? | Enter Name | List \u00e9"));
    EXPECT_EQ(Window().TemplateNames().last(), QStringLiteral("Listicle"));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Article Template: Listicle"));

    // The first confirm says No and the second Yes, so the same command is run twice.
    dialogs.confirms = {false, true};
    Window().DeleteTemplate1Click();  // No: nothing goes
    EXPECT_EQ(Window().TemplateNames().size(), 2);
    Window().DeleteTemplate1Click();
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("Are you sure you want to delete this template.  It cannot be undone?"));
    EXPECT_EQ(Window().TemplateNames(), QStringList{QStringLiteral("Guide")});
    // The five modules belonged to the deleted template and Guide has none. A count of 0 shows
    // that deleting a template removes its modules too.
    Statement count(Data().dbProjects, "SELECT COUNT(*) FROM TemplateModules");
    Status stepped = Status::Ok();
    ASSERT_TRUE(count.Prepared() && count.Step(&stepped));
    EXPECT_EQ(count.ColumnInteger(0), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(TemplatesTest, ModulesInsertedCancelledAndDeleted) {
    StartWithTemplates();
    NewTemplate(QStringLiteral("Guide"));
    InsertModule(QStringLiteral("h1"), QStringLiteral("Top tips"));
    InsertModule(QStringLiteral("Paragraph"), QStringLiteral("Intro"));
    InsertModule(QStringLiteral("Bullet List"), QStringLiteral("one\ntwo"));
    // A cancelled insert adds no row, so the numbers stay 1 to 3.
    InsertModule(QStringLiteral("h2"), QStringLiteral("abandoned"), false);
    EXPECT_EQ(ModuleColumn(0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(ModuleColumn(2),
              (QStringList{QStringLiteral("h1"), QStringLiteral("Paragraph"), QStringLiteral("Bullet List")}));

    // The close box abandons the insert too.
    AddModuleWindow* add = program->AddModule();
    // Closing the window instead of pressing Cancel also leaves three rows and the modules table
    // in Browse.
    QTimer::singleShot(0, add, [add] { add->close(); });
    Window().InsertTemplateModule1Click();
    EXPECT_EQ(Window().Modules()->rowCount(), 3);
    EXPECT_EQ(Data().TemplateModules.State(), TableState::Browse);

    Window().CopyHTMLtoClipboard1Click();
    // Each module gives its HTML followed by CRLF, and each line of the bullet list's text becomes
    // its own li.
    EXPECT_EQ(Clipboard(),
              QStringLiteral("<h1>Top tips</h1>\r\n<p>Intro</p>\r\n<ul>\r\n<li>one</li>\r\n<li>two</li>\r\n</ul>\r\n"));

    // A type typed with a capital letter gives nothing; the number edited moves nothing.
    ASSERT_TRUE(Window().Modules()->setData(Window().Modules()->index(0, 2), QStringLiteral("H2"), Qt::EditRole));
    ASSERT_TRUE(Window().Modules()->setData(Window().Modules()->index(1, 0), 9, Qt::EditRole));
    Window().CopyHTMLtoClipboard1Click();
    EXPECT_EQ(Clipboard(), QStringLiteral("<p>Intro</p>\r\n<ul>\r\n<li>one</li>\r\n<li>two</li>\r\n</ul>\r\n"));

    // Row 1 is the Intro paragraph, whose number was set to 9. After deleting it, H2 and Bullet
    // List remain, renumbered 1 and 2.
    Window().SelectModule(1);
    dialogs.confirms = {true};
    Window().DeleteSelectedTemplateModule1Click();
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("Are you sure you want to delete this module.  It cannot be undone?"));
    EXPECT_EQ(ModuleColumn(2), (QStringList{QStringLiteral("H2"), QStringLiteral("Bullet List")}));
    EXPECT_EQ(ModuleColumn(0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    const QString copied = QStringLiteral("The skeleton article's HTML has been copied to the Clipboard.");
    // Each copy to the clipboard reports once, so two copies leave exactly two messages.
    EXPECT_EQ(dialogs.messages, (QStringList{copied, copied}));
}

TEST_F(TemplatesTest, SendHtmlToEditorReplacesTheArticle) {
    StartWithTemplates();
    NewProject(QStringLiteral("Blog"));
    NewArticle(QStringLiteral("Post"));
    LoadArticle(0);
    Fake().document = "<html><body><p>old work</p></body></html>";
    NewTemplate(QStringLiteral("Short"));
    InsertModule(QStringLiteral("h1"), QStringLiteral("Title \u00e9"));
    // The blank middle line of "a\n\nc" becomes an empty li, as the skeleton below shows.
    InsertModule(QStringLiteral("Numbered List"), QStringLiteral("a\n\nc"));
    Window().show();
    Window().SendHTMLtoEditor1Click();
    const QString skeleton =
        QStringLiteral("<h1>Title \u00e9</h1>\r\n<ol>\r\n<li>a</li>\r\n<li></li>\r\n<li>c</li>\r\n</ol>\r\n");
    EXPECT_EQ(Clipboard(), skeleton);
    // The fake engine's document holds Cp1252 bytes, so it is converted before being compared with
    // the clipboard's text.
    EXPECT_EQ(QString::fromStdString(Cp1252ToUtf8(Fake().document)), skeleton);
    // The transfer file holds the same bytes as the document the engine received.
    EXPECT_EQ(ReadFileBytes(paths.TransferHtml()), Fake().document);
    EXPECT_FALSE(Main().Editor().SourceChanged);
    EXPECT_TRUE(Main().ArticleChanged);
    // After a send, the window hides, the article is marked changed, and the Source view is not.
    EXPECT_FALSE(Window().isVisible());

    // An empty template empties the editor; the skeleton now in it is unsaved, so Send asks first and
    // Cancel keeps it.
    Window().show();
    NewTemplate(QStringLiteral("Empty"));
    // Cancel to the save question leaves the skeleton in the editor and the window showing.
    dialogs.answers = {Answer::kCancel};
    Window().SendHTMLtoEditor1Click();
    EXPECT_EQ(QString::fromStdString(Cp1252ToUtf8(Fake().document)), skeleton);
    EXPECT_TRUE(Window().isVisible());
    // No skips the save and sends the empty template, which empties the document.
    dialogs.answers = {Answer::kNo};
    Window().SendHTMLtoEditor1Click();
    EXPECT_EQ(Fake().document, "");
    // The question was asked once for Cancel and once for No, so the list holds it twice.
    EXPECT_EQ(dialogs.questions,
              (QStringList{2, QStringLiteral("The Article has changed.  Do you want to save it now?")}));
}

TEST_F(TemplatesTest, SidePanelPicksTheTemplate) {
    StartWithTemplates();
    NewTemplate(QStringLiteral("First"));
    InsertModule(QStringLiteral("h3"), QStringLiteral("one"));
    NewTemplate(QStringLiteral("Second"));
    EXPECT_TRUE(Window().SidePanelShown());
    // Picking template 0 loads First, with its one h3 module, and hides the side panel; the tab
    // click below shows it again.
    Window().onTemplateClicked(0);
    EXPECT_FALSE(Window().SidePanelShown());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Article Template: First"));
    EXPECT_EQ(ModuleColumn(1), QStringList{QStringLiteral("one")});
    Window().AdvToolPanelTab1TabLeftClick();
    EXPECT_TRUE(Window().SidePanelShown());
    Window().SetShownModules(3);
    EXPECT_EQ(Window().ShownModules(), 3);
}

TEST_F(TemplatesTest, ClosedTemplateTablesOnlyReportTheStoresError) {
    Start(Engine::Fake);  // the one-time update not done
    Window().show();
    EXPECT_TRUE(Window().TemplateNames().isEmpty());
    Window().NewTemplate1Click();
    Window().DeleteTemplate1Click();
    Window().InsertTemplateModule1Click();
    Window().CopyHTMLtoClipboard1Click();
    // Each of the four commands reports the store's closed-table error once and opens neither an
    // input nor a question.
    ASSERT_EQ(dialogs.messages.size(), 4);
    for (const QString& message : dialogs.messages)
        EXPECT_TRUE(message.contains(QStringLiteral("closed table"))) << message.toStdString();
    EXPECT_TRUE(dialogs.inputTitles.isEmpty());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

}  // namespace
}  // namespace scribwell::test
