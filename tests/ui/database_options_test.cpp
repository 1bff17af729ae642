// The backup and repair window: the folder check on show, Repair and Backup with their questions, the
// dated backup folder in the desktop's language, and a failed backup that leaves the program working.
#include "program_fixture.h"

#include "store/database.h"
#include "store/schema.h"
#include "ui/database_options.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

#include <unistd.h>
#include <fstream>

namespace scribwell::test {
namespace {

using namespace std::chrono;
using Window = DatabaseOptionsWindow;

std::int64_t CountProjects(const std::filesystem::path& file) {
    Database db;
    if (!db.Open(file).ok()) return -1;
    Statement statement(db, "SELECT COUNT(*) FROM Projects");
    Status status = Status::Ok();
    return statement.Prepared() && statement.Step(&status) ? statement.ColumnInteger(0) : -1;
}

class DatabaseOptionsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(backups_.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        ProgramTest::TearDown();
    }

    Window& Options() { return *program->DatabaseOptions(); }
    std::filesystem::path Backups() const { return std::filesystem::path(backups_.path().toStdString()); }

    // A project with one loaded article whose text was changed and not saved.
    void OpenChangedArticle(const std::string& html = "<p>not saved yet</p>") {
        NewProject(QStringLiteral("Travel"));
        NewArticle(QStringLiteral("Lisbon"));
        LoadArticle(0);
        Fake().Edit(html);
        ASSERT_TRUE(Main().ArticleChanged);
        ASSERT_TRUE(Main().EditorPagesShown());
    }

    QTemporaryDir backups_;
};

TEST_F(DatabaseOptionsTest, ShowWithAMissingFolderAsksForANewOneAndTheChoiceIsKept) {
    Start(Engine::Fake);
    Main().BackupRepair1Click();
    ASSERT_TRUE(Options().isVisible());
    EXPECT_EQ(Options().windowTitle(), QStringLiteral("Scribwell Database Repair & Backup"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.messages.isEmpty());  // no folder chosen yet: nothing to check
    Options().close();

    Options().SetBackupFolder(backups_.filePath(QStringLiteral("deleted")));
    dialogs.files = {backups_.path()};
    Options().show();
    ASSERT_TRUE(WaitFor([this] { return dialogs.files.empty(); }));
    EXPECT_EQ(dialogs.messages, QStringList{Window::kMissingBackupFolder});
    EXPECT_EQ(Options().BackupFolder(), backups_.path());

    // A cancelled picker leaves the location as it was; the location survives a restart.
    dialogs.files = {std::nullopt};
    Options().bnChooseBackupLocationClick();
    EXPECT_EQ(Options().BackupFolder(), backups_.path());
    Options().close();
    Restart();
    EXPECT_EQ(Options().BackupFolder(), backups_.path());
}

TEST_F(DatabaseOptionsTest, RepairWithNoBoxCheckedDoesNothing) {
    Start(Engine::Fake);
    OpenChangedArticle();
    Options().SetRepairChoice(false, false, false);
    Options().onRepairClicked();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(Main().EditorPagesShown());
    EXPECT_TRUE(Data().Projects.IsOpen());
}

TEST_F(DatabaseOptionsTest, NoBackupLocationOnlySaysSo) {
    Start(Engine::Fake);
    OpenChangedArticle();
    for (const QString& location : {QString(), backups_.filePath(QStringLiteral("gone"))}) {
        dialogs.messages.clear();
        Options().SetBackupFolder(location);
        Options().onBackupClicked();
        EXPECT_EQ(dialogs.messages, QStringList{Window::kNoBackupFolder});
    }
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(Main().EditorPagesShown());
    EXPECT_TRUE(Data().Projects.IsOpen());
}

// Both commands ask their own question about the unsaved article, save it on Yes, hide the editor and
// notes pages, and reopen every table at its first row.
TEST_F(DatabaseOptionsTest, RepairAndBackupSaveTheArticleOnYesAndHideTheEditorPages) {
    struct Case {
        void (Window::*command)();
        QString question;
        QString done;
    };
    const Case cases[] = {
        {&Window::onRepairClicked, Window::kRepairQuestion, Window::kRepaired},
        {&Window::onBackupClicked, Window::kBackupQuestion, Window::kBackedUp},
    };
    Start(Engine::Fake);
    Options().SetBackupFolder(backups_.path());
    NewProject(QStringLiteral("Cooking"));
    std::size_t project = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        const std::string saved = "<p>saved by " + c.done.toStdString() + "</p>";
        OpenChangedArticle(saved);
        ++project;
        dialogs.questions.clear();
        dialogs.messages.clear();
        dialogs.confirms = {true};
        (Options().*c.command)();
        EXPECT_EQ(dialogs.questions, QStringList{c.question});
        EXPECT_EQ(dialogs.messages, QStringList{c.done});
        EXPECT_FALSE(Main().EditorPagesShown());
        EXPECT_EQ(Main().CurrentPage(), TMainForm::kHome);
        ASSERT_TRUE(Data().Projects.IsOpen());
        EXPECT_EQ(Data().Projects.CoreText("ProjectName"), "Cooking");  // the first row again
        ASSERT_TRUE(Data().Projects.MoveTo(project).ok());
        ASSERT_TRUE(Data().WebContent.MoveTo(0).ok());
        EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), saved);
        EXPECT_TRUE(Data().data.projectsDatabase.CheckIntegrity().ok());
        Fake().Edit("<p>dropped</p>");
        dialogs.confirms = {false};  // No goes on without saving
        (Options().*c.command)();
        EXPECT_EQ(dialogs.messages.back(), c.done);
        ASSERT_TRUE(Data().Projects.MoveTo(project).ok());
        ASSERT_TRUE(Data().WebContent.MoveTo(0).ok());
        EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), saved);
        ASSERT_TRUE(Data().Projects.First().ok());
        Main().ArticleChanged = false;  // the dropped edit is abandoned before the next article is loaded
    }
}

TEST_F(DatabaseOptionsTest, BackupMakesTheDatedFolderInTheDesktopLanguage) {
    struct Case {
        QLocale locale;
        local_seconds when;
        const char* folder;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), local_days{2010y / April / 5d} + 9h + 5min + 3s,
         "Monday-05-April-2010-9-5-3"},
        {QLocale(QLocale::German, QLocale::Germany), local_days{2010y / March / 5d} + 17h + 40min,
         "Freitag-05-M\xC3\xA4rz-2010-17-40-0"},
    };
    Start(Engine::Fake);
    ASSERT_TRUE(Data().UpdateTemplates().ok());
    NewProject(QStringLiteral("Kept"));
    Options().SetBackupFolder(backups_.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        QLocale::setDefault(c.locale);
        Options().SetClock([&c] { return c.when; });
        Options().onBackupClicked();
        EXPECT_EQ(dialogs.messages.back(), Window::kBackedUp);
        const std::filesystem::path folder = Backups() / c.folder;
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Bookmarks.ABS", "MainQuarto.ABS", "articletemplates.ABS"}));
        EXPECT_EQ(CountProjects(folder / kMainFile), 1);
    }
}

// A backup that cannot write its folder reports the failure, reopens the databases, and the program goes
// on working; nothing is left under the dated name.
TEST_F(DatabaseOptionsTest, FailedBackupLeavesTheProgramWorking) {
    Start(Engine::Fake);
    NewProject(QStringLiteral("Kept"));
    const local_seconds when = local_days{2010y / April / 5d} + 9h + 5min + 3s;
    Options().SetClock([when] { return when; });

    // The dated name is taken by a file; and, where permissions apply, a read-only location.
    std::ofstream(Backups() / "Monday-05-April-2010-9-5-3") << "in the way";
    QDir(backups_.path()).mkdir(QStringLiteral("readonly"));
    std::filesystem::permissions(Backups() / "readonly",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    QStringList locations{backups_.path()};
    if (geteuid() != 0) locations << backups_.filePath(QStringLiteral("readonly"));
    for (const QString& location : locations) {
        SCOPED_TRACE(location.toStdString());
        dialogs.messages.clear();
        Options().SetBackupFolder(location);
        Options().onBackupClicked();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.front().startsWith(Window::kBackupFailed));
        EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("opened again, so you can go on working")));
        EXPECT_TRUE(Data().Projects.IsOpen());
        EXPECT_EQ(Data().Projects.CoreText("ProjectName"), "Kept");
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Backups() / "Monday-05-April-2010-9-5-3"));
    EXPECT_FALSE(std::filesystem::exists(Backups() / "readonly" / "Monday-05-April-2010-9-5-3"));
    std::filesystem::permissions(Backups() / "readonly", std::filesystem::perms::owner_all);

    // The databases work after the failure: a new project is stored and the open data is unharmed.
    NewProject(QStringLiteral("After"));
    EXPECT_EQ(CountProjects(paths.data / kMainFile), 2);
}

}  // namespace
}  // namespace scribwell::test
