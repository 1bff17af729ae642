// Start-up and shutdown: folders, first-start installation, the template update window, the settings
// file and the exit question.
#include "program_fixture.h"

#include "analysis/stringlib/text_file.h"
#include "app/settings_file.h"
#include "ui/keywords_page.h"
#include "ui/save_as_help.h"
#include "ui/update_database.h"
#include "ui_main_form.h"
#include "ui_update_database.h"

#include <QListWidget>

namespace scribwell::test {
namespace {

namespace fs = std::filesystem;

TEST_F(ProgramTest, FirstStartInstallsFoldersDatabasesCountryFileAndAsksForTheTemplateUpdate) {
    Start(Engine::Fake, /*keepUpdateWindow=*/true);
    for (const fs::path& folder : {paths.app, paths.data, paths.temp}) EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_TRUE(fs::exists(paths.data / "Bookmarks.ABS"));
    EXPECT_TRUE(fs::exists(paths.data / "MainQuarto.ABS"));
    EXPECT_FALSE(fs::exists(paths.SettingsFile()));
    EXPECT_TRUE(fs::exists(paths.app / "ignorelist.txt"));
    EXPECT_TRUE(fs::exists(paths.app / "styles.css"));
    EXPECT_EQ(ReadFileBytes(paths.CountryFile()), "www.google.com\r\n");
    EXPECT_EQ(Main().Keywords().CountryIndex(), 0);
    EXPECT_TRUE(program->UpdateDatabase()->isVisible());
    EXPECT_EQ(program->UpdateDatabase()->windowTitle(), QStringLiteral("Update Article Templates Database"));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Scribwell"));
    EXPECT_EQ(Main().Controls().AdvOfficePager1->currentIndex(), TMainForm::kHome);
    EXPECT_FALSE(Main().Controls().AdvOfficePager1->isTabVisible(TMainForm::kEditor));
    EXPECT_FALSE(Main().Controls().AdvOfficePager1->isTabVisible(TMainForm::kNotes));
    EXPECT_FALSE(Main().Controls().Save1->isEnabled());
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

TEST_F(ProgramTest, SettingsOfWindowsNeverShownAreWrittenBackUnchanged) {
    const std::string stored =
        "[SaveAsHelp]\r\nShowCmd=1\r\nFlags=0\r\nPixelsPerInch=96\r\nMinMaxPos=-1,-1,-1,-1\r\n"
        "NormPos=100,120,600,460\r\nFormVersion=0\r\nCheckBox1_Checked=Yes\r\n"
        "[LoadProject]\r\nShowCmd=1\r\nNormPos=50,60,850,560\r\n"
        "[Unknown]\r\nSomething=kept\r\n";
    fs::create_directories(paths.app);
    ASSERT_TRUE(WriteTextFile(paths.SettingsFile(), stored));
    Start(Engine::Fake);
    EXPECT_TRUE(program->SaveAsHelp()->DontShowAgain());  // applied before the window was ever shown
    Close();
    const SettingsFile written = SettingsFile::Load(paths.SettingsFile());
    EXPECT_EQ(written.Value("SaveAsHelp", "CheckBox1_Checked"), "Yes");
    EXPECT_EQ(written.Value("SaveAsHelp", "NormPos"), "100,120,600,460");
    EXPECT_EQ(written.Value("LoadProject", "NormPos"), "50,60,850,560");
    EXPECT_EQ(written.Value("Unknown", "Something"), "kept");
    EXPECT_TRUE(written.Placement("Main").has_value());
}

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
    EXPECT_EQ(program->SaveAsHelp()->size(), QSize(530, 350));
    const SettingsFile written = SettingsFile::Load(paths.SettingsFile());
    EXPECT_EQ(written.Value("SaveAsHelp", "CheckBox1_Checked"), "TRUE");
}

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
    std::string StoredHtml() { return Data().WebContent.CoreText("WYSIWYG"); }

    const QString question = QStringLiteral("The Article has changed.  Do you want to save it now?");
};

TEST_F(ExitQuestionTest, YesSavesTheArticle) {
    OpenEditedArticle();
    dialogs.confirms = {true};
    Close();
    EXPECT_EQ(dialogs.questions, QStringList{question});
    Start(Engine::Fake);
    EXPECT_EQ(StoredHtml(), "<html><body><p>edited</p></body></html>");
}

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

TEST_F(ProgramTest, TemplateUpdateIsDoneOnceAndItsWindowStaysAwayAfterwards) {
    Start(Engine::Fake, /*keepUpdateWindow=*/true);
    TfrmUpdateDatabase& update = *program->UpdateDatabase();
    EXPECT_TRUE(update.Controls().lblExplanation->text().startsWith(
        QStringLiteral("You are seeing this screen because a change is needed to your database system.")));
    update.AdvGlowButton1Click();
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

TEST_F(ExitQuestionTest, AFailedSaveKeepsTheWindowOpen) {
    OpenEditedArticle();
    // The transfer folder is gone and cannot be written: the save fails.
    std::filesystem::remove_all(paths.temp);
    ASSERT_TRUE(WriteTextFile(paths.temp, "not a folder"));
    dialogs.confirms = {true};
    Main().close();
    EXPECT_TRUE(Main().isVisible());
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_EQ(dialogs.messages.size(), 1);
    std::filesystem::remove(paths.temp);
    std::filesystem::create_directory(paths.temp);
    dialogs.confirms = {true};
    Close();
    Start(Engine::Fake);
    EXPECT_EQ(StoredHtml(), "<html><body><p>edited</p></body></html>");
}

}  // namespace
}  // namespace scribwell::test
