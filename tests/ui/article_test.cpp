// The Article Manager and the open article: create, load, type, save, restart and load again; Save As;
// deleting and renaming.
#include "program_fixture.h"
#include "ui/pad_edit.h"
#include "ui/researcher_page.h"

#include "base/codepage.h"
#include "base/text_file.h"
#include "store/database.h"
#include "ui/keyword_bar.h"
#include "ui/qt_text.h"
#include "ui/save_as_help.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <functional>

namespace scribwell::test {
namespace {

// Converts each std::string through ToQt in order, keeping empty entries, so a stored list with a
// blank line compares equal to the QStringList it came from.
QStringList Texts(const std::vector<std::string>& items) {
    QStringList texts;
    for (const std::string& item : items) texts << ToQt(item);
    return texts;
}

// The reverse of Texts: each QString goes through ToCore in order, so a list built in Qt terms can
// be handed to the keyword bar's core-typed loaders.
std::vector<std::string> Items(const QStringList& texts) {
    std::vector<std::string> items;
    for (const QString& text : texts) items.push_back(ToCore(text));
    return items;
}

// Returns column 0 of the first row the query yields, or -1 when the statement did not prepare or
// Step gave no row; the Status filled by Step is not looked at, so any failure just shows up as
// -1.
std::int64_t CountRows(Database& db, const std::string& sql) {
    Statement statement(db, sql);
    Status status = Status::Ok();
    return statement.Prepared() && statement.Step(&status) ? statement.ColumnInteger(0) : -1;
}

// Full round trip through a real engine: typed body text, both keyword lists and the scratch pad
// must all come back unchanged after a restart, and their stored forms are checked byte by byte.
TEST_F(ProgramTest, ArticleTypedSavedAndReloadedAfterRestartComesBackExactly) {
    Start();
    NewProject(QStringLiteral("Travel"));
    NewArticle(QStringLiteral("Lisbon"));
    LoadArticle(0);
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("Lisbon - Scribwell"));
    EXPECT_TRUE(Main().PageShown(TMainForm::kEditor));
    EXPECT_EQ(Main().CurrentPage(), TMainForm::kEditor);
    EXPECT_FALSE(Manager().isVisible());
    EXPECT_TRUE(Main().SaveEnabled());

    QWidget* view = Main().Editor().wysiwyg().View();
    // The view gets its focus proxy only once the engine has set up its widget; clicks and keys
    // must go to that proxy, so the test waits for it first.
    ASSERT_TRUE(WaitFor([view] { return view->focusProxy() != nullptr; }));
    Main().activateWindow();
    view->setFocus();
    // The click at (30, 20) puts the caret inside the body before typing, so the keys land in the
    // document.
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(30, 20));
    QTest::keyClicks(view->focusProxy(), QStringLiteral("Hello tram"));
    ASSERT_TRUE(WaitFor([this] { return Main().ArticleChanged; }));
    // The body text reads back with CRLF line ends, and a trailing empty paragraph shows as a
    // second CRLF.
    ASSERT_TRUE(WaitFor([this] { return Main().Editor().wysiwyg().BodyText() == "Hello tram\r\n\r\n"; }))
        << Main().Editor().wysiwyg().BodyText();

    // The empty middle word and the accented word check that blank entries and non-ASCII letters
    // survive saving; both lists are loaded before Save so they are stored with the article.
    const QStringList words{QStringLiteral("tram"), QString(), QStringLiteral("caf\u00e9")};
    const QStringList phrases{QStringLiteral("old town")};
    Main().Keywords().LoadLists({Items(words), Items(phrases)});
    Main().Researcher().Pad()->SetText(QStringLiteral("first line\n\nthird \u20ac line"));
    Main().bnSaveClick();
    EXPECT_FALSE(Main().ArticleChanged);
    // The HTML is captured after Save so the reloaded document can be compared with exactly what
    // was written.
    const std::string html = Main().Editor().wysiwyg().DocumentHtml();

    Restart();
    LoadArticle(0);
    EXPECT_EQ(Main().Editor().wysiwyg().DocumentHtml(), html);
    EXPECT_EQ(Texts(Main().Keywords().ThemeWords()), words);
    EXPECT_EQ(Texts(Main().Keywords().ThemePhrases()), phrases);
    EXPECT_EQ(Main().Researcher().Pad()->Text(), QStringLiteral("first line\n\nthird \u20ac line"));
    // Theme words are stored as one CRLF-terminated line per entry, the empty entry giving a bare
    // CRLF, and the accented letter is stored as a single byte rather than in UTF-8.
    EXPECT_EQ(Data().WebContent.CoreText("ThemeWords"), "tram\r\n\r\ncaf\xe9\r\n");
    // The pad's LF breaks become CRLF, the euro sign is stored as one byte, and unlike the word
    // list no CRLF is added at the end.
    EXPECT_EQ(Data().WebContent.CoreText("ScratchPad"), "first line\r\n\r\nthird \x80 line");
    // Panel 4 counts list entries as stored: TW:3 includes the empty word, TP:1 is the single
    // phrase.
    EXPECT_EQ(Main().StatusPanel(4), QStringLiteral("TW:3 | TP:1"));
}

TEST_F(ProgramTest, SaveAsOntoANewArticleAndOntoASavedOne) {
    Start(Engine::Fake);
    NewProject(QStringLiteral("P"));
    NewArticle(QStringLiteral("A"));
    LoadArticle(0);
    Fake().Edit("<p>first</p>");
    Main().bnSaveClick();

    // Onto a new article: the help comes first, the new article is saved at once, without a question.
    Main().bnSaveAsClick();
    // On the first Save As the help is shown, and the manager offers Save As in place of Load.
    EXPECT_TRUE(program->SaveAsHelp()->isVisible());
    EXPECT_TRUE(Manager().SaveAsButtonShown());
    EXPECT_FALSE(Manager().LoadButtonShown());
    // Cleared so the emptiness check after creating B sees only the questions that creating it
    // would raise.
    dialogs.questions.clear();
    NewArticle(QStringLiteral("B"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("B - Scribwell"));
    EXPECT_FALSE(Manager().isVisible());
    // B is row 1 and holds A's saved text, so the new article was written at once; A stays at row
    // 0.
    ASSERT_TRUE(Data().WebContent.MoveTo(1).ok());
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), "<p>first</p>");

    // Onto a saved article: No leaves both as they were, Yes overwrites.
    Fake().Edit("<p>second</p>");
    program->SaveAsHelp()->SetDontShowAgain(true);
    program->SaveAsHelp()->close();
    // Save As asks nothing before the target is chosen: the edits go to the target only.
    Main().bnSaveAsClick();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(program->SaveAsHelp()->isVisible());
    dialogs.questions.clear();
    // Row 0 (A, already saved) becomes the target, so saving over it must raise the overwrite
    // question.
    ASSERT_TRUE(Data().WebContent.MoveTo(0).ok());
    // The queued false answers the overwrite question with No: A keeps its text and the window
    // stays on B with its unsaved mark.
    dialogs.confirms = {false};
    Manager().bnSaveAsClick();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(
        dialogs.questions.front().startsWith(QStringLiteral("You are going to save over an existing article.")));
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), "<p>first</p>");
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("B* - Scribwell"));
    dialogs.confirms = {true};
    // Yes writes the edit into A and the window switches to A; B at row 1 still holds what it had.
    Manager().bnSaveAsClick();
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), "<p>second</p>");
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("A - Scribwell"));
    ASSERT_TRUE(Data().WebContent.MoveTo(1).ok());
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), "<p>first</p>");
}

// The names the manager offers by default ("Project", "Article"), a cancelled input and an empty
// name all create no row; a name with spaces is kept untrimmed.
TEST_F(ProgramTest, NewNamesThatAreDefaultOrCancelledCreateNothing) {
    Start(Engine::Fake);
    NewProject(QStringLiteral("Project"));
    // A nullopt input stands for the name box being cancelled; with the default "Project" before
    // it, no project exists afterwards.
    dialogs.inputs.push_back(std::nullopt);
    Manager().CreateaNewProject1Click();
    EXPECT_EQ(Data().Projects.Count(), 0u);
    NewProject(QStringLiteral("P"));
    NewArticle(QStringLiteral("Article"));
    NewArticle(QString());
    EXPECT_EQ(Data().WebContent.Count(), 0u);
    NewArticle(QStringLiteral("  spaced  "));
    EXPECT_EQ(Data().WebContent.Text("Title"), "  spaced  ");
    EXPECT_EQ(Manager().ArticleNames().value(0), QStringLiteral("  spaced  "));
}

// A damaged article file: the start says which file and what to do, and the Article Manager still lists
// the projects and the articles that can be read.
TEST_F(ProgramTest, ADamagedArticleFileStillListsWhatCanBeRead) {
    Start(Engine::Fake);
    NewProject(QStringLiteral("Kept"));
    constexpr int kProjects = 300;  // enough pages that the last one holds only the newest projects
    for (int i = 0; i < kProjects; ++i) {
        ASSERT_TRUE(Data().Projects.Insert().ok());
        // Each name is 150 letters plus its index, so the 300 rows spread over many database pages
        // and no two names are equal.
        ASSERT_TRUE(Data().Projects.SetText("ProjectName", std::string(150, 'p') + std::to_string(i)).ok());
        ASSERT_TRUE(Data().Projects.Post().ok());
    }
    // The program is closed so the file can be changed on disk without it being open.
    Close();
    const std::filesystem::path file = paths.data / "MainQuarto.ABS";
    {
        // The last 4096 bytes are overwritten with one filler byte, damaging the pages that hold
        // the newest projects while the older pages stay readable.
        const auto size = std::filesystem::file_size(file);
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(size - 4096));
        const std::string junk(4096, '\x5A');
        bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    dialogs.messages.clear();
    Start(Engine::Fake);
    // The start must report the damage through a message naming the file and pointing to Backup &
    // Repair Database.
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const QString message = dialogs.messages.front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Database file '") + QString::fromStdString(file.string()) +
                                   QStringLiteral("' is damaged (")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Use Backup & Repair Database to repair it.")))
        << message.toStdString();
    const QStringList names = Manager().ProjectNames();
    EXPECT_TRUE(names.contains(QStringLiteral("Kept")));
    // Of the 301 projects (Kept plus 300), more than 150 must still be listed and at most 300, so
    // at least one was lost and most were not.
    EXPECT_GT(names.size(), kProjects / 2);
    EXPECT_LT(names.size(), kProjects + 1);
}

TEST_F(ProgramTest, DeletingAProjectKeepsItsNotesAndToDoRows) {
    Start(Engine::Fake);
    NewProject(QStringLiteral("Doomed"));
    NewArticle(QStringLiteral("One"));
    NewArticle(QStringLiteral("Two"));
    for (Table* table : {&Data().Notes, &Data().Todolist}) {
        ASSERT_TRUE(table->Insert().ok());
        ASSERT_TRUE(table->SetText("Title", "kept").ok());
        ASSERT_TRUE(table->Post().ok());
    }
    // The first answer is No: the project stays, so the count is still 1.
    dialogs.confirms = {false};
    Manager().DeleteSelectedProject1Click();
    EXPECT_EQ(Data().Projects.Count(), 1u);
    dialogs.confirms = {true};
    Manager().DeleteSelectedProject1Click();
    EXPECT_EQ(dialogs.questions.back(),
              QStringLiteral("Are you sure you want to delete this project and all articles in it?"));
    EXPECT_EQ(Data().Projects.Count(), 0u);
    // CountRows gives -1 when the query fails, so a missing table would also fail these checks.
    EXPECT_EQ(CountRows(Data().dbProjects, "SELECT count(*) FROM WebContent"), 0);
    EXPECT_EQ(CountRows(Data().dbProjects, "SELECT count(*) FROM Notes"), 1);
    EXPECT_EQ(CountRows(Data().dbProjects, "SELECT count(*) FROM Todolist"), 1);
    EXPECT_EQ(Manager().ProjectNames().size(), 0);
}

TEST_F(ProgramTest, RenamingTheOpenArticleLeavesTheCaptionAndSaveStillWritesToIt) {
    Start(Engine::Fake);
    NewProject(QStringLiteral("P"));
    NewArticle(QStringLiteral("Old"));
    NewArticle(QStringLiteral("Other"));
    LoadArticle(0);
    // In Open mode, with row 0 (Old) selected, the rename applies to the article that is loaded in
    // the editor.
    Manager().ShowIn(TfrmLoadNewProject::Mode::Open);
    ASSERT_TRUE(Data().WebContent.MoveTo(0).ok());
    dialogs.inputs.push_back(QStringLiteral("New"));
    Manager().RenameCurrentlySelectedArticle1Click();
    // The input box title joins the prompt, the field label and the current name with " | ".
    EXPECT_EQ(dialogs.inputTitles.back(),
              QStringLiteral("What do you want to rename the Article as? | Article Name: | Old"));
    EXPECT_EQ(Data().WebContent.Text("Title"), "New");
    // The caption keeps the name the article was loaded under; only the stored title changes.
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("Old - Scribwell"));
    // A blank new name changes nothing.
    dialogs.inputs.push_back(QStringLiteral("   "));
    Manager().RenameCurrentlySelectedArticle1Click();
    EXPECT_EQ(Data().WebContent.Text("Title"), "New");

    // Another article selected and the manager closed: Save still writes to the loaded one.
    ASSERT_TRUE(Data().WebContent.MoveTo(1).ok());
    Manager().close();
    Fake().Edit("<p>mine</p>");
    Main().bnSaveClick();
    // Row 1 (Other) was selected, yet its WYSIWYG field stays null: Save writes to the loaded
    // record, not the selected row.
    EXPECT_TRUE(Data().WebContent.IsNull("WYSIWYG"));
    ASSERT_TRUE(Data().WebContent.MoveTo(0).ok());
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), "<p>mine</p>");
}

TEST_F(ProgramTest, SavingAnArticleDeletedMeanwhileKeepsItsText) {
    Start(Engine::Fake);
    NewProject(QStringLiteral("P"));
    NewArticle(QStringLiteral("Gone"));
    LoadArticle(0);
    Fake().Edit("<p>precious</p>");
    dialogs.confirms = {true};  // the delete question
    Manager().ShowIn(TfrmLoadNewProject::Mode::Open);
    Manager().DeleteSelectedArticle1Click();
    // The delete removed the only row, so Save below has no row to update and must add one.
    EXPECT_EQ(Data().WebContent.Count(), 0u);
    Main().bnSaveClick();
    // Save creates the row again with the article's old title and the unsaved text.
    ASSERT_EQ(Data().WebContent.Count(), 1u);
    EXPECT_EQ(Data().WebContent.Text("Title"), "Gone");
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), "<p>precious</p>");
}

}  // namespace
}  // namespace scribwell::test

namespace scribwell::test {
namespace {

// Fixture for tests that start with one stored article open in the fake engine; StoredHtml reads
// the WYSIWYG field of whatever WebContent row is current, so the tests keep that row on the open
// article.
class OpenArticleTest : public ProgramTest {
protected:
    void OpenArticle(const std::string& stored) {
        OpenStoredArticle(stored, Engine::Fake);
        // Each test starts from an unchanged article, so any later change mark comes from the
        // test's own steps.
        ASSERT_FALSE(Main().ArticleChanged);
    }
    std::string StoredHtml() { return Data().WebContent.CoreText("WYSIWYG"); }

    // The question raised by exit and by opening a file or URL over unsaved work, as the path
    // table below shows.
    const QString exitQuestion = QStringLiteral("The Article has changed.  Do you want to save it now?");
};

// An engine without a document of its own to give (loading a page, or its read failed): neither Save
// nor the save on exit stores anything in place of the article, and the writer is told.
TEST_F(OpenArticleTest, SaveStoresNothingWhileTheEngineHasNoDocumentToGive) {
    const std::string stored = "<html><body><p>stored words</p></body></html>";
    OpenArticle(stored);
    Fake().Edit("<html><body><p>new words</p></body></html>");
    // Busy stands for the engine still loading a page, Failed for a read that failed; both must
    // behave the same.
    for (ReadStatus status : {ReadStatus::Busy, ReadStatus::Failed}) {
        SCOPED_TRACE(static_cast<int>(status));
        dialogs.messages.clear();
        Fake().readStatus = status;
        Main().bnSaveClick();
        // Each failed Save shows exactly one message, and the stored HTML and the change mark are
        // untouched.
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.front().startsWith(QStringLiteral("The article cannot be saved")))
            << dialogs.messages.front().toStdString();
        EXPECT_EQ(StoredHtml(), stored);
        EXPECT_TRUE(Main().ArticleChanged);

        // Yes to the exit question tries to save; since the save fails, the close is refused and
        // the window stays.
        dialogs.confirms = {true};
        Main().close();
        EXPECT_TRUE(Main().isVisible()) << "a failed save on exit keeps the window open";
        EXPECT_EQ(StoredHtml(), stored);
    }
    // Once the engine gives its document again, Save stores it.
    Fake().readStatus = ReadStatus::Ok;
    Main().bnSaveClick();
    EXPECT_EQ(StoredHtml(), "<html><body><p>new words</p></body></html>");
    EXPECT_FALSE(Main().ArticleChanged);
}

// A disk that fills up: the writer is told which article was not saved and why; its text stays
// in the editor, still to be saved.
TEST_F(OpenArticleTest, AFullDiskSaysWhichArticleWasNotSaved) {
    OpenArticle("<p>stored</p>");
    // With max_page_count at 1 the database cannot grow, so a write needing new pages fails.
    ASSERT_TRUE(Data().dbProjects.Execute("PRAGMA max_page_count = 1").ok());  // no page beyond what it has
    // 200000 letters need far more room than the pages the database already has, so this save
    // cannot fit.
    Fake().Edit("<p>" + std::string(200'000, 'x') + "</p>");
    dialogs.messages.clear();
    Main().bnSaveClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The message names the open article, here titled "A", and the database file whose disk is
    // full.
    EXPECT_TRUE(dialogs.messages.front().startsWith(
        QStringLiteral("The article \"A\" was not saved. The disk holding database file '")))
        << dialogs.messages.front().toStdString();
    // After the failure the edit is still marked as changed and the stored text is the old one.
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_EQ(StoredHtml(), "<p>stored</p>");
}

// Every command that replaces the document marks the article changed and counts its words again.
TEST_F(OpenArticleTest, CommandsThatReplaceTheDocumentAskBeforeItIsLost) {
    // Each case names itself for the trace, runs one command that replaces the document and gives
    // the word count panel 0 must then show.
    struct Case {
        const char* name;
        std::function<void()> run;
        QString count;
    };
    const std::vector<Case> cases{
        {"open file",
         [this] {
             const auto file = paths.temp / "other.html";
             // The file holds "one two", so the count after opening it is 2.
             ASSERT_TRUE(WriteTextFile(file, "<html><body><p>one two</p></body></html>"));
             dialogs.files = {QString::fromStdString(file.string())};
             Main().Editor().OpenFilefromHardDisk1Click();
         },
         QStringLiteral("Word Count : 2")},
        {"open from URL",
         [this] {
             // Fake().page is what the fake engine hands back for the URL; "a web page here" makes
             // a count of 4.
             Fake().page = "<html><body><p>a web page here</p></body></html>";
             dialogs.inputs = {QStringLiteral("http://127.0.0.1:9/page")};
             Main().Editor().OpenfromURL1Click();
         },
         QStringLiteral("Word Count : 4")},
        {"clear",
         [this] {
             // The clear command asks first; true answers Yes, leaving an empty document with a
             // count of 0.
             dialogs.confirms = {true};
             Main().Editor().ClearWYSIWYGEditor1Click();
         },
         QStringLiteral("Word Count : 0")},
    };
    const std::string stored = "<html><body><p>three stored words</p></body></html>";
    OpenArticle(stored);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Each case reloads row 0, so it starts from the stored three-word text with no change
        // mark.
        LoadArticle(0);
        ASSERT_FALSE(Main().ArticleChanged);
        ASSERT_EQ(Main().StatusPanel(0), QStringLiteral("Word Count : 3"));
        item.run();
        EXPECT_TRUE(Main().ArticleChanged);
        EXPECT_EQ(Main().StatusPanel(0), item.count);
        // Loading the article again asks first; No keeps the stored one.
        dialogs.questions.clear();
        // No at the load question drops the replaced document: the stored text is unchanged and
        // the reload clears the change mark.
        dialogs.confirms = {false};
        LoadArticle(0);
        EXPECT_EQ(dialogs.questions.size(), 1);
        EXPECT_EQ(StoredHtml(), stored);
        EXPECT_FALSE(Main().ArticleChanged);
    }
}

// Every path that would replace or close the open article asks first while anything of it is unsaved:
// Cancel (Escape, the close box) keeps everything as it was, Yes saves before going on. A second load
// from a manager that stays open asks again.
TEST_F(OpenArticleTest, EveryPathThatReplacesTheArticleAsksAndCancelKeepsIt) {
    struct Path {
        const char* name;
        QString question;
        std::function<void()> run;
        std::size_t pickers = 0;  // the file dialogs and input boxes the path opens after the question
    };
    const QString loadQuestion = QStringLiteral("Source Changed - Save Changes?");
    const auto file = paths.temp / "other.html";
    // The first two paths call the same handler; the second checks that a manager left open after
    // the first load still asks again.
    const std::vector<Path> ways{
        {"load selected article", loadQuestion, [this] { Manager().bnLoadFileClick(); }},
        {"load again from the open manager", loadQuestion, [this] { Manager().bnLoadFileClick(); }},
        {"open file from hard disk", exitQuestion,
         [this, &file] {
             dialogs.files = {QString::fromStdString(file.string())};
             Main().Editor().OpenFilefromHardDisk1Click();
         },
         1},
        {"open from URL", exitQuestion,
         [this] {
             Fake().page = "<html><body><p>a web page</p></body></html>";
             dialogs.inputs = {QStringLiteral("http://127.0.0.1:9/page")};
             Main().Editor().OpenfromURL1Click();
         },
         1},
        {"exit", exitQuestion, [this] { Main().close(); }},
    };
    const std::string stored = "<html><body><p>stored</p></body></html>";
    const std::string edited = "<html><body><p>unsaved</p></body></html>";
    OpenArticle(stored);
    ASSERT_TRUE(WriteTextFile(file, "<html><body><p>from a file</p></body></html>"));
    // The manager is shown in Open mode once, before the loop, so both load paths can act on its
    // selection.
    Manager().ShowIn(TfrmLoadNewProject::Mode::Open);
    for (const Path& path : ways) {
        SCOPED_TRACE(path.name);
        Fake().Edit(edited);
        ASSERT_TRUE(Main().HasUnsavedWork());
        dialogs.questions.clear();
        // Cancel must leave the edited document in the engine, the stored text, the change mark
        // and the window as they were.
        dialogs.answers = {Answer::kCancel};
        path.run();
        EXPECT_EQ(dialogs.questions, QStringList{path.question});
        EXPECT_EQ(Fake().document, edited);
        EXPECT_EQ(StoredHtml(), stored);
        EXPECT_TRUE(Main().ArticleChanged);
        EXPECT_TRUE(Main().isVisible());
        // Paths that open a picker after the question must not take its queued answer on Cancel,
        // so the queues still hold exactly pickers entries.
        EXPECT_EQ(dialogs.files.size() + dialogs.inputs.size(), path.pickers) << "nothing is opened after Cancel";
        dialogs.files.clear();
        dialogs.inputs.clear();

        // Yes must save the edit before the path goes on to load, open or close.
        dialogs.answers = {Answer::kYes};
        path.run();
        EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), edited) << "Yes saves before going on";
        // The stored text is put back so the next path starts from the same stored article; the
        // edit at the top of the loop marks it changed again.
        ASSERT_TRUE(Data().WebContent.Edit().ok());
        ASSERT_TRUE(Data().WebContent.SetCoreText("WYSIWYG", stored).ok());
        ASSERT_TRUE(Data().WebContent.Post().ok());
    }
    // The last path is exit, and its Yes saved and then closed the window.
    EXPECT_FALSE(Main().isVisible());
}

// Source edits alone count as unsaved work, however they were made, and every way of leaving the
// view asks: the tabs by keyboard and by the wheel as well as by a click. Cancel stays in the view
// with its text; the status bar and the title show the unsaved change.
TEST_F(OpenArticleTest, EveryWayOfLeavingAnEditedSourceViewAsks) {
    OpenArticle("<html><body><p>stored</p></body></html>");
    // The editor's tab widget is found by its object name; all four ways of leaving act on it or
    // its tab bar.
    QTabWidget* tabs = Main().Editor().findChild<QTabWidget*>(QStringLiteral("opEditorTabs"));
    ASSERT_NE(tabs, nullptr);
    QPlainTextEdit* source = Main().Editor().SourceEditor();
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Way> ways{
        {"click",
         [tabs] { QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center()); }},
        {"Ctrl+Tab", [tabs] { QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier); }},
        {"arrow key", [tabs] { QTest::keyClick(tabs->tabBar(), Qt::Key_Right); }},
        {"wheel",
         [tabs] {
             // One wheel notch (angle delta -120) over the tab bar, which would otherwise switch
             // to the next tab.
             QWheelEvent wheel(QPointF(5, 5), tabs->tabBar()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(tabs->tabBar(), &wheel);
         }},
    };
    const QString question = QStringLiteral("Source Changed - Save Changes?");
    Main().show();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts in the source view with a fresh change, since the previous No left the
        // view.
        Main().Editor().SelectView(EditorPage::kSource);
        ASSERT_EQ(tabs->currentIndex(), EditorPage::kSource);
        // Pasted or undone by mouse, not typed: the view's text changed all the same.
        source->selectAll();
        source->insertPlainText(QStringLiteral("<p>pasted</p>"));
        ASSERT_TRUE(Main().Editor().SourceChanged);
        EXPECT_TRUE(Main().HasUnsavedWork());
        // A source edit alone sets the "Modified" panel and the title's asterisk.
        EXPECT_EQ(Main().StatusPanel(1), QStringLiteral("Modified"));
        EXPECT_EQ(Main().ShownTitle(), QStringLiteral("A* - Scribwell"));
        dialogs.questions.clear();
        dialogs.answers = {Answer::kCancel};
        // Cancel keeps the source view current and its pasted text in place.
        way.leave();
        EXPECT_EQ(dialogs.questions, QStringList{question});
        EXPECT_EQ(tabs->currentIndex(), EditorPage::kSource);
        EXPECT_EQ(source->toPlainText(), QStringLiteral("<p>pasted</p>"));
        // No lets the view change and clears SourceChanged without applying the edit.
        dialogs.answers = {Answer::kNo};
        way.leave();
        EXPECT_NE(tabs->currentIndex(), EditorPage::kSource);
        EXPECT_FALSE(Main().Editor().SourceChanged);
    }
    // Every No dropped the source edit, so the engine still holds the stored document.
    EXPECT_EQ(Fake().document, "<html><body><p>stored</p></body></html>");
}

// Changes of the lists and the pad show "Modified" and the title's mark as edits of the text do;
// Save takes both away.
TEST_F(OpenArticleTest, EveryChangeOfTheArticleShowsModified) {
    OpenArticle("<html><body><p>x</p></body></html>");
    ASSERT_EQ(Main().StatusPanel(1), QString());
    ASSERT_EQ(Main().ShownTitle(), QStringLiteral("A - Scribwell"));
    // Replacing the lists with one theme word and no phrases is a change of the article, as a text
    // edit is.
    Main().Keywords().ReplaceLists({{"bread"}, {}});
    EXPECT_EQ(Main().StatusPanel(1), QStringLiteral("Modified"));
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("A* - Scribwell"));
    Main().bnSaveClick();
    EXPECT_EQ(Main().StatusPanel(1), QString());
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("A - Scribwell"));
    // The pad edit after Save sets the mark again, so Save cleared it rather than stopping it.
    Main().Researcher().Pad()->InsertText(QStringLiteral("note"));
    EXPECT_EQ(Main().StatusPanel(1), QStringLiteral("Modified"));
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("A* - Scribwell"));
}

TEST_F(OpenArticleTest, TypingInTheScratchPadIsSavedOnExit) {
    OpenArticle("<html><body><p>x</p></body></html>");
    // The notes page is shown so the pad's focus proxy can take the typed keys.
    Main().ShowPage(TMainForm::kNotes);
    QTest::keyClicks(Main().Researcher().Pad()->focusProxy(), QStringLiteral("remember this"));
    EXPECT_TRUE(Main().ArticleChanged);
    // Yes answers the exit question, which must be the only question asked; the pad text is saved
    // before closing.
    dialogs.confirms = {true};
    Close();
    EXPECT_EQ(dialogs.questions, QStringList{exitQuestion});
    // After the restart the current WebContent row is the article, whose ScratchPad holds the
    // typed text.
    Start(Engine::Fake);
    EXPECT_EQ(Data().WebContent.CoreText("ScratchPad"), "remember this");
}

// The project of the open article was deleted: Save keeps the text, says so plainly and asks where
// to save it; nothing technical is shown.
TEST_F(OpenArticleTest, SaveAfterItsProjectWasDeletedAsksWhereToSave) {
    OpenArticle("<html><body><p>x</p></body></html>");
    Fake().Edit("<p>precious</p>");
    dialogs.confirms = {true};  // the delete question
    Manager().ShowIn(TfrmLoadNewProject::Mode::Open);
    // This deletes the project of the open article, and with it the article's row.
    Manager().DeleteSelectedProject1Click();
    ASSERT_EQ(Data().Projects.Count(), 0u);
    Manager().close();
    dialogs.messages.clear();
    Main().bnSaveClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.front(), QStringLiteral("The project of this article has been deleted. Choose a "
                                                       "project and an article to save it in."));
    EXPECT_TRUE(Main().ArticleChanged);
    // Save opens the manager in its Save As form so a new place can be chosen.
    ASSERT_TRUE(Manager().isVisible());
    EXPECT_TRUE(Manager().SaveAsButtonShown());

    // Creating an article in that manager saves the kept text there and loads it, clearing the
    // change mark.
    NewProject(QStringLiteral("Rescue"));
    NewArticle(QStringLiteral("Saved"));
    EXPECT_EQ(Main().ShownTitle(), QStringLiteral("Saved - Scribwell"));
    EXPECT_FALSE(Main().ArticleChanged);
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), "<p>precious</p>");
}

// After Save the status bar no longer says "Modified"; a control's long hint leaves the panels alone.
TEST_F(OpenArticleTest, StatusBarFollowsSaveAndKeepsItsPanelsUnderHints) {
    OpenArticle("<html><body><p>four words stand here</p></body></html>");
    Fake().Edit("<html><body><p>four words stand here</p><p>five</p></body></html>");
    // The signal makes the main form read the fake document again, so the extra paragraph sets
    // "Modified".
    Q_EMIT Fake().DisplayChanged();
    ASSERT_EQ(Main().StatusPanel(1), QStringLiteral("Modified"));
    Main().bnSaveClick();
    EXPECT_EQ(Main().StatusPanel(1), QString());

    // The word count fills panel 0: "four words stand here" plus "five" make 5.
    Main().Editor().bnWordCountClick();
    QToolButton* paste = Main().Editor().ToolButton(QStringLiteral("bnPasteFromClipboard"));
    ASSERT_NE(paste, nullptr);
    // Entering the paste button raises its hint, which must go to the hint panel rather than as a
    // status message covering the panels.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(paste, &enter);
    EXPECT_TRUE(Main().StatusPanelShown(0));
    EXPECT_EQ(Main().StatusPanel(0), QStringLiteral("Word Count : 5"));
    EXPECT_EQ(Main().sbar()->currentMessage(), QString());
    EXPECT_EQ(Main().StatusPanel(TMainForm::kHintPanel), QStringLiteral("Inserts Clipboard contents"));

    // The plain-text view's word-wrap button is not a blank button.
    QToolButton* wrap = Main().Editor().ToolButton(QStringLiteral("wordWrapOffButton"));
    ASSERT_NE(wrap, nullptr);
    EXPECT_FALSE(wrap->toolTip().isEmpty());
    EXPECT_FALSE(wrap->icon().isNull());
}

// Letters typed into the paragraph-style box are never completed into a style and applied.
TEST_F(OpenArticleTest, TypingIntoTheStyleBoxAppliesNoStyle) {
    OpenArticle("<html><body><p>x</p></body></html>");
    QComboBox* style = Main().Editor().TextStyleBox();
    ASSERT_NE(style->lineEdit(), nullptr);
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    style->lineEdit()->setFocus();
    // Typing waits for focus so the letters reach the style box's line edit.
    ASSERT_TRUE(WaitFor([style] { return style->lineEdit()->hasFocus(); }));
    QTest::keyClicks(style->lineEdit(), QStringLiteral("Hea"));
    EXPECT_EQ(style->currentText(), QStringLiteral("Hea"));
    // The fake engine logs every command it receives; none may apply a heading style completed
    // from "Hea".
    for (const QString& command : Fake().commands)
        EXPECT_FALSE(command.startsWith(QStringLiteral("FormatBlock=Heading"))) << command.toStdString();
}

}  // namespace
}  // namespace scribwell::test
