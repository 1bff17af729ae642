// Start-up and shutdown: folders, first-start installation, the template update window, the settings
// file and the exit question.
#include "program_fixture.h"

#include "base/text_file.h"
#include "store/settings_file.h"
#include "ui/dialogs.h"
#include "ui/keywords_page.h"
#include "ui/save_as_help.h"
#include "ui/update_database.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <fstream>

#include <unistd.h>
#include <QListWidget>
#include <QScreen>

namespace scribwell::test {
namespace {

namespace fs = std::filesystem;

// A start in empty folders creates the three folders, both databases, the ignore list, the style
// sheet and a one-line country file. The flag keeps the template update window showing. No
// settings file exists until the first close.
TEST_F(ProgramTest, FirstStartInstallsFoldersDatabasesCountryFileAndAsksForTheTemplateUpdate) {
    Start(Engine::Fake, /*keepUpdateWindow=*/true);
    for (const fs::path& folder : {paths.app, paths.data, paths.temp}) EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_TRUE(fs::exists(paths.data / "Bookmarks.ABS"));
    EXPECT_TRUE(fs::exists(paths.data / "MainQuarto.ABS"));
    EXPECT_FALSE(fs::exists(paths.SettingsFile()));
    EXPECT_TRUE(fs::exists(paths.app / "ignorelist.txt"));
    EXPECT_TRUE(fs::exists(paths.app / "styles.css"));
    // The country file is written with CRLF line ends, and the country box selects its only line.
    EXPECT_EQ(ReadFileBytes(paths.CountryFile()), "www.google.com\r\n");
    EXPECT_EQ(Main().KeywordsTab().CountryIndex(), 0);
    EXPECT_TRUE(program->UpdateDatabase()->isVisible());
    EXPECT_EQ(program->UpdateDatabase()->windowTitle(), QStringLiteral("Update Article Templates Database"));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Scribwell"));
    EXPECT_EQ(Main().CurrentPage(), TMainForm::kHome);
    EXPECT_FALSE(Main().PageShown(TMainForm::kEditor));
    EXPECT_FALSE(Main().PageShown(TMainForm::kNotes));
    EXPECT_FALSE(Main().SaveEnabled());
    EXPECT_TRUE(Data().Projects.IsOpen());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();

    // Dismissed without updating: shown again at the next start, the template tables stay closed.
    program->UpdateDatabase()->close();
    Close();
    Start(Engine::Fake, /*keepUpdateWindow=*/true);
    EXPECT_TRUE(program->UpdateDatabase()->isVisible());
    EXPECT_FALSE(Data().ArticleTemplate.IsOpen());
    EXPECT_FALSE(Data().TemplateModules.IsOpen());
    EXPECT_TRUE(fs::exists(paths.SettingsFile()));
}

// A first start creates the databases; MainQuarto.ABS is then deleted before the second start. The
// message names its full path. The bookmark table stays open while the projects table does not.
TEST_F(ProgramTest, MissingArticleDatabaseIsReportedAndItsTablesStayClosed) {
    Start(Engine::Fake);
    Close();
    fs::remove(paths.data / "MainQuarto.ABS");
    Start(Engine::Fake);
    const QString expected = QStringLiteral("Database file '%1' does not exist")
                                 .arg(QString::fromStdString((paths.data / "MainQuarto.ABS").string()));
    EXPECT_TRUE(dialogs.messages.contains(expected)) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Data().BookmarkFolders.IsOpen());
    EXPECT_FALSE(Data().Projects.IsOpen());
}

// The stored text holds a SaveAsHelp section, a LoadProject section and an unknown section. None
// of these windows is shown, and every value must survive the close.
TEST_F(ProgramTest, SettingsOfWindowsNeverShownAreWrittenBackUnchanged) {
    const std::string stored =
        "[SaveAsHelp]\r\nShowCmd=1\r\nFlags=0\r\nPixelsPerInch=96\r\nMinMaxPos=-1,-1,-1,-1\r\n"
        "NormPos=100,120,600,460\r\nFormVersion=0\r\nCheckBox1_Checked=Yes\r\n"
        "[LoadProject]\r\nShowCmd=1\r\nNormPos=50,60,850,560\r\n"
        "[Unknown]\r\nSomething=kept\r\n";
    fs::create_directories(paths.app);
    ASSERT_TRUE(WriteTextFile(paths.SettingsFile(), stored));
    Start(Engine::Fake);
    // The stored "Yes" is read at start, before the window is ever shown.
    EXPECT_TRUE(program->SaveAsHelp()->DontShowAgain());  // applied before the window was ever shown
    Close();
    const SettingsFile written = SettingsFile::Load(paths.SettingsFile());
    // Still "Yes", not rewritten, because the window was never shown. Compare "TRUE" below for a
    // window that was shown.
    EXPECT_EQ(written.Value("SaveAsHelp", "CheckBox1_Checked"), "Yes");
    EXPECT_EQ(written.Value("SaveAsHelp", "NormPos"), "100,120,600,460");
    EXPECT_EQ(written.Value("LoadProject", "NormPos"), "50,60,850,560");
    EXPECT_EQ(written.Value("Unknown", "Something"), "kept");
    // The main window's placement is added to the file at close.
    EXPECT_TRUE(written.Placement("Main").has_value());
}

// A shown window's geometry and checkbox are taken at program end even though the window was never
// closed.
TEST_F(ProgramTest, ShownWindowKeepsItsPlacementAndValueForTheNextRun) {
    Start(Engine::Fake);
    TfrmSaveAsHelp& help = *program->SaveAsHelp();
    help.show();
    help.setGeometry(140, 150, 530, 350);
    help.SetDontShowAgain(true);
    // Shown and never closed: taken when the program ends.
    Restart();
    EXPECT_TRUE(program->SaveAsHelp()->DontShowAgain());
    program->SaveAsHelp()->show();
    // Only the size is compared, not the position, on the next run.
    EXPECT_EQ(program->SaveAsHelp()->size(), QSize(530, 350));
    const SettingsFile written = SettingsFile::Load(paths.SettingsFile());
    EXPECT_EQ(written.Value("SaveAsHelp", "CheckBox1_Checked"), "TRUE");
}

// OpenEditedArticle creates a project and an article only when none are stored, so it works on a
// first start and on later starts. The fake engine's edit marks the article as changed.
class ExitQuestionTest : public ProgramTest {
protected:
    void OpenEditedArticle() {
        Start(Engine::Fake);
        if (Data().Projects.Count() == 0) {
            NewProject(QStringLiteral("P"));
            NewArticle(QStringLiteral("A"));
        }
        LoadArticle(0);
        Fake().Edit("<html><body><p>edited</p></body></html>");
        ASSERT_TRUE(Main().ArticleChanged);
    }
    // Reads the saved WYSIWYG field of the web content table.
    std::string StoredHtml() { return Data().WebContent.CoreText("WYSIWYG"); }

    const QString question = QStringLiteral("The Article has changed.  Do you want to save it now?");
};

// Yes to the exit question saves; the edit is found after the next start. Only one question is
// asked.
TEST_F(ExitQuestionTest, YesSavesTheArticle) {
    OpenEditedArticle();
    dialogs.confirms = {true};
    Close();
    EXPECT_EQ(dialogs.questions, QStringList{question});
    Start(Engine::Fake);
    EXPECT_EQ(StoredHtml(), "<html><body><p>edited</p></body></html>");
}

// No discards the edit: the stored field stays null. A reloaded, unedited article then closes
// without any question.
TEST_F(ExitQuestionTest, NoDiscardsTheChangesAndAnUnchangedArticleAsksNothing) {
    OpenEditedArticle();
    dialogs.confirms = {false};
    Close();
    EXPECT_EQ(dialogs.questions, QStringList{question});
    Start(Engine::Fake);
    EXPECT_TRUE(Data().WebContent.IsNull("WYSIWYG"));
    LoadArticle(0);
    dialogs.questions.clear();
    Close();
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

}  // namespace
}  // namespace scribwell::test

namespace scribwell::test {
namespace {

// The update button reports "Update Complete.", hides the window, copies the template database and
// opens its table. The next start neither shows the window nor leaves the template tables closed.
TEST_F(ProgramTest, TemplateUpdateIsDoneOnceAndItsWindowStaysAwayAfterwards) {
    Start(Engine::Fake, /*keepUpdateWindow=*/true);
    TfrmUpdateDatabase& update = *program->UpdateDatabase();
    EXPECT_TRUE(update.Explanation().startsWith(
        QStringLiteral("You are seeing this screen because a change is needed to your database system.")));
    update.onUpdateDatabaseClicked();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Update Complete.")});
    EXPECT_FALSE(update.isVisible());
    EXPECT_TRUE(std::filesystem::exists(paths.TemplateCopy()));
    EXPECT_TRUE(Data().ArticleTemplate.IsOpen());
    Close();
    Start(Engine::Fake, /*keepUpdateWindow=*/true);
    EXPECT_FALSE(program->UpdateDatabase()->isVisible());
    EXPECT_TRUE(Data().TemplateModules.IsOpen());
}

}  // namespace
}  // namespace scribwell::test

namespace scribwell::test {
namespace {

// A file put where the transfer folder belongs makes the save fail. Answering Yes then keeps the
// main window open and the article marked as changed, with one message.
TEST_F(ExitQuestionTest, AFailedSaveKeepsTheWindowOpen) {
    OpenEditedArticle();
    // The transfer folder is gone and cannot be written: the save fails.
    std::filesystem::remove_all(paths.temp);
    ASSERT_TRUE(WriteTextFile(paths.temp, "not a folder"));
    dialogs.confirms = {true};
    // The window's own close is called, so its refusal can be seen as the window staying visible.
    Main().close();
    EXPECT_TRUE(Main().isVisible());
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_EQ(dialogs.messages.size(), 1);
    // Putting the folder back lets the second Yes save, and the edit is there after the next
    // start.
    std::filesystem::remove(paths.temp);
    std::filesystem::create_directory(paths.temp);
    dialogs.confirms = {true};
    Close();
    Start(Engine::Fake);
    EXPECT_EQ(StoredHtml(), "<html><body><p>edited</p></body></html>");
}

}  // namespace
}  // namespace scribwell::test

namespace scribwell::test {
namespace {

// The paths are replaced before Start, so the program must create home, .local and share itself.
TEST_F(ProgramTest, FirstStartCreatesAMissingDataFolderForItsOwnerOnly) {
    // An account without ~/.local/share: the folders above the application folder are missing too.
    const fs::path home = paths.app.parent_path() / "home";
    paths = AppPaths::ForFolder(home / ".local" / "share" / "scribwell");
    Start(Engine::Fake);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    for (const fs::path& folder : {home, home / ".local", home / ".local" / "share"}) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        // Masking with perms::all drops any special bits, so each created folder must be exactly
        // rwx for its owner and nothing for others.
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    }
    EXPECT_TRUE(fs::is_directory(paths.temp));
    EXPECT_TRUE(Data().Projects.IsOpen());
}

// A file stands where a parent folder should be, so Start returns false, and the first message
// names that file's path rather than the full application path.
TEST_F(ProgramTest, AFolderThatCannotBeCreatedIsStillReported) {
    const fs::path blocker = paths.app.parent_path() / "blocker";
    ASSERT_TRUE(WriteTextFile(blocker, "a file, not a folder"));
    paths = AppPaths::ForFolder(blocker / "share" / "scribwell");
    // The program is built directly, with a factory that makes the fake engine owned by the given
    // object, so the false return of Start can be checked.
    DesktopProgram failing(
        dialogs, [](QWidget*, QObject* owner) -> EditorEngine* { return new FakeEditorEngine(owner); }, paths);
    EXPECT_FALSE(failing.Start());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.front().startsWith(
        QStringLiteral("Cannot create folder \"%1\"").arg(QString::fromStdString(blocker.string()))))
        << dialogs.messages.front().toStdString();
}

// Until the window manager has framed the main window its title bar is unknown: a first start fits the
// window below room for one, so the title bar is never pushed above the screen.
TEST_F(ProgramTest, AFirstStartLeavesRoomForTheTitleBarAboveTheWindow) {
    Start(Engine::Fake);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int titleBar = Main().style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // A zero title-bar metric would make the check below always pass, so it is asserted first.
    ASSERT_GT(titleBar, 0);
    EXPECT_GE(Main().geometry().top(), screen.top() + titleBar);
}

TEST_F(ProgramTest, APlacementStoredOnALargerScreenIsFittedToThisOne) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored right and bottom edges lie 400 and 300 pixels past the available screen.
    const int right = screen.right() + 400;
    const int bottom = screen.bottom() + 300;
    fs::create_directories(paths.app);
    ASSERT_TRUE(
        WriteTextFile(paths.SettingsFile(), QStringLiteral("[SaveAsHelp]\r\nShowCmd=1\r\nNormPos=%1,%2,%3,%4\r\n")
                                                .arg(screen.left() + 300)
                                                .arg(screen.top() + 200)
                                                .arg(right)
                                                .arg(bottom)
                                                .toStdString()));
    Start(Engine::Fake);
    TfrmSaveAsHelp& help = *program->SaveAsHelp();
    help.show();
    // The frame, title bar included, must lie wholly within the available geometry once shown.
    EXPECT_TRUE(screen.contains(help.frameGeometry()))
        << help.frameGeometry().x() << "," << help.frameGeometry().y() << " " << help.width() << "x" << help.height();
    // The main window, stored larger than the screen, comes back whole on it as well.
    Close();
    SettingsFile stored = SettingsFile::Load(paths.SettingsFile());
    ASSERT_TRUE(stored.Placement("Main").has_value());
    WindowPlacement big = *stored.Placement("Main");
    // The main window's stored placement starts 50 pixels left of and 40 above the screen and
    // keeps the oversized right and bottom edges.
    big.normPos = {screen.left() - 50, screen.top() - 40, right, bottom};
    stored.SetPlacement("Main", big);
    ASSERT_TRUE(stored.Save(paths.SettingsFile()));
    Start(Engine::Fake);
    // Its top and bottom (the status bar) are on the screen; it is never wider than it must be.
    const QRect frame = Main().frameGeometry();
    EXPECT_GE(frame.top(), screen.top());
    EXPECT_LE(frame.bottom(), screen.bottom());
    EXPECT_GE(frame.left(), screen.left());
    // The width may exceed the screen only when the minimum size hint demands it.
    EXPECT_LE(Main().width(), std::max(screen.width(), Main().minimumSizeHint().width()));
}

// A data folder that cannot be written is named at start, once, before any load fails.
TEST_F(ProgramTest, AReadOnlyDataFolderIsWarnedAboutAtStart) {
    // root ignores permission bits, so the read-only folder would still be writable and the test
    // is skipped.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Start(Engine::Fake);
    Close();
    // The owner keeps read and search rights but loses write, so the start can still list the
    // folder.
    fs::permissions(paths.data, fs::perms::owner_read | fs::perms::owner_exec);
    dialogs.messages.clear();
    Start(Engine::Fake);
    const QString warning = QStringLiteral(
                                "The data folder \"%1\" cannot be written, so nothing you change can be "
                                "saved. Check that the folder and its disk may be written, then start the "
                                "program again.")
                                .arg(QString::fromStdString(paths.data.string()));
    // The warning appears exactly once per start, not once per table that fails to load.
    EXPECT_EQ(dialogs.messages.count(warning), 1) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    Close();
    // Write rights are restored, so the third start shows no warning and the temp folder can be
    // cleaned up.
    fs::permissions(paths.data, fs::perms::owner_all);
    dialogs.messages.clear();
    Start(Engine::Fake);
    EXPECT_FALSE(dialogs.messages.contains(warning));
}

// Where the temp folder cannot be written (here its name is taken by a file, which stops root too), the
// working files go to a private folder made for the run, so articles still load; it goes at the end.
TEST_F(ProgramTest, AnUnwritableTempFolderGivesWayToAPrivateOne) {
    // A project and an article are created first so there is something to load with the working
    // files moved.
    Start(Engine::Fake);
    NewProject(QStringLiteral("Travel"));
    NewArticle(QStringLiteral("Lisbon"));
    Close();
    fs::remove_all(paths.temp);
    std::ofstream(paths.temp) << "in the way";
    dialogs.messages.clear();
    Start(Engine::Fake);
    ASSERT_NE(program, nullptr);
    const fs::path privateTemp = program->Paths().temp;
    // The program reports the private folder through its paths; it differs from the configured one
    // and is a real folder.
    EXPECT_NE(privateTemp, paths.temp);
    EXPECT_TRUE(fs::is_directory(privateTemp));
    LoadArticle(0);
    EXPECT_TRUE(Main().EditorPagesShown());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    Close();
    // At close the private folder is removed while the blocking file is left as it was.
    EXPECT_FALSE(fs::exists(privateTemp));
    EXPECT_TRUE(fs::is_regular_file(paths.temp));
}

// Text from pages, files and servers reaches the desktop's message boxes with its control
// characters escaped, as on the command line; the message's own line breaks stay.
TEST(ShownTextTest, ControlCharactersEscapedLineBreaksKept) {
    // ESC becomes \x1B and BEL \x07, in uppercase hex; a tab becomes \t; CRLF is reduced to a
    // single \n, which stays a real line break.
    EXPECT_EQ(ShownText(QStringLiteral("Cannot open file a\x1b[2J\x07.txt\r\nTry\tagain")),
              QStringLiteral("Cannot open file a\\x1B[2J\\x07.txt\nTry\\tagain"));
    // Non-ASCII letters, quotes and blank lines pass through unchanged.
    const QString plain = QStringLiteral("Caf\u00e9 \u03a9 \"quoted\"\n\nSecond paragraph");
    EXPECT_EQ(ShownText(plain), plain);
}

// The zero-delay timer fires inside the message box's modal loop, reads its text and accepts it.
// Without a modal box, shown stays empty and the comparison fails.
TEST(ShownTextTest, TheDesktopMessageBoxShowsTheEscapedText) {
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shown = box->text();
        box->accept();
    });
    QtDialogs().ShowMessage(QStringLiteral("Page #1 cut: http://a/\x1b]0;title\x07"));
    EXPECT_EQ(shown, QStringLiteral("Page #1 cut: http://a/\\x1B]0;title\\x07"));
}

}  // namespace
}  // namespace scribwell::test
