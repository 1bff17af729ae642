/*
 * Tests DataModule, which opens the bookmark database and the article database from a temporary
 * folder, plus a template copy once UpdateTemplates has made one, and links their tables as master
 * and detail. Each test starts from InstallEmptyDatabases followed by Open, then adds rows through
 * the fixture's helpers, which call the tables' Insert, Set and Post. The tests cover the order of
 * opening and how a missing or damaged file affects it, the numbering of template modules on
 * insert and delete, the template copy, and the close-and-reopen cycle that backup and repair
 * depend on. UpkeepTest reuses the fixture to damage a file on disk between CloseForMaintenance
 * and Reopen.
 */
#include "store/data_module.h"

#include "store/database_upkeep.h"

#include "../support/temp_folder.h"
#include "store/schema.h"
#include "store/template_upkeep.h"
#include "store/todo_updates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace scribwell {
namespace {

using test::TempFolder;

// Fails the test on a status that is not ok and prints its message. ASSERT_TRUE inside a void
// helper returns only from the helper, so the calling test keeps running after the failure is
// recorded.
void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

class DataModuleTest : public ::testing::Test {
protected:
    // Each test gets fresh empty database files in its own folder. The install has to succeed
    // before Open, because Open reports a missing file instead of creating one.
    void SetUp() override {
        Must(InstallEmptyDatabases(temp_.Path()));
        Must(data_.Open(temp_.Path()));
    }

    Status AddProject(const std::string& name) {
        SCRIBWELL_TRY(data_.projects.Insert());
        SCRIBWELL_TRY(data_.projects.SetText("ProjectName", name));
        return data_.projects.Post();
    }

    Status AddTodo(const std::string& title, bool done) {
        SCRIBWELL_TRY(data_.todolist.Insert());
        SCRIBWELL_TRY(data_.todolist.SetText("Title", title));
        SCRIBWELL_TRY(data_.todolist.SetBoolean("Done", done));
        return data_.todolist.Post();
    }

    // Posts the template row before its modules, so each module is inserted while the new template
    // is the current master and is numbered within it. With modules = 3 the texts are module 1 to
    // module 3, with orders 1 to 3.
    Status AddTemplate(const std::string& name, int modules) {
        SCRIBWELL_TRY(data_.articleTemplate.Insert());
        SCRIBWELL_TRY(data_.articleTemplate.SetText("TemplateName", name));
        SCRIBWELL_TRY(data_.articleTemplate.Post());
        for (int i = 1; i <= modules; ++i) {
            SCRIBWELL_TRY(data_.templateModules.Insert());
            SCRIBWELL_TRY(data_.templateModules.SetText("Text", "module " + std::to_string(i)));
            SCRIBWELL_TRY(data_.templateModules.SetText("Type", "Paragraph"));
            SCRIBWELL_TRY(data_.templateModules.Post());
        }
        return Status::Ok();
    }

    // (Text, order) of the current template's modules in visiting order.
    std::vector<std::pair<std::string, std::int64_t>> Modules() {
        std::vector<std::pair<std::string, std::int64_t>> modules;
        Table& table = data_.templateModules;
        // Rewinds the detail table, which shows only the current template's modules, so the list
        // always starts at the first module. EXPECT is used because ASSERT cannot appear in a
        // function that returns a value.
        EXPECT_TRUE(table.First().ok());
        // The status from Next is dropped, and the loop ends on Eof.
        for (; !table.Eof(); (void)table.Next()) {
            modules.emplace_back(table.Text("Text"), table.Integer("order"));
        }
        return modules;
    }

    // Declared before data_, and members are destroyed in reverse order, so data_ is destroyed
    // while temp_ still exists.
    TempFolder temp_;
    DataModule data_;
};

TEST_F(DataModuleTest, OpensEverythingButTheTemplatesBeforeTheUpdate) {
    // These are the six tables of the bookmark and article databases, and each must be open after
    // SetUp's Open.
    for (Table* table : {&data_.bookmarkFolders, &data_.bookmarkedSites, &data_.projects, &data_.webContent,
                         &data_.notes, &data_.todolist}) {
        EXPECT_TRUE(table->IsOpen()) << table->Name();
    }
    EXPECT_TRUE(data_.qTodolist.IsOpen());
    EXPECT_EQ(data_.qTodolist.Sql(), "SELECT * from todolist");
    EXPECT_FALSE(data_.TemplatesUpdated());
    EXPECT_FALSE(data_.articleTemplate.IsOpen());
    EXPECT_FALSE(data_.templateModules.IsOpen());
    EXPECT_FALSE(data_.articleTemplate.Insert().ok());  // a closed table reports and does nothing
}

TEST_F(DataModuleTest, BookmarksFollowTheirFolder) {
    // Each pass adds a folder with an explicit Pr_id and then, while that folder is current, one
    // site that is linked to it. Folder 20's site is the one set to open in the external browser.
    for (std::int64_t id : {10, 20}) {
        Must(data_.bookmarkFolders.Insert());
        Must(data_.bookmarkFolders.SetInteger("Pr_id", id));
        Must(data_.bookmarkFolders.SetInteger("Pr_Parent", 0));
        Must(data_.bookmarkFolders.SetText("Pr_Name", "folder " + std::to_string(id)));
        Must(data_.bookmarkFolders.Post());
        Must(data_.bookmarkedSites.Insert());
        Must(data_.bookmarkedSites.SetText("URL", "http://site" + std::to_string(id) + ".example/"));
        Must(data_.bookmarkedSites.SetBoolean("ExternalBrowser", id == 20));
        Must(data_.bookmarkedSites.Post());
    }
    // Moving the folder cursor refilters the sites, so on folder 10 only that folder's site is
    // visible, and it carries the folder's Pr_id.
    Must(data_.bookmarkFolders.First());
    EXPECT_EQ(data_.bookmarkedSites.Count(), 1U);
    EXPECT_EQ(data_.bookmarkedSites.Integer("Pr_id"), 10);
    EXPECT_FALSE(data_.bookmarkedSites.Boolean("ExternalBrowser"));
    Must(data_.bookmarkFolders.Next());
    EXPECT_EQ(data_.bookmarkedSites.Text("URL"), "http://site20.example/");
    // Folder identities are unique.
    Must(data_.bookmarkFolders.Insert());
    Must(data_.bookmarkFolders.SetInteger("Pr_id", 10));
    // The duplicate Pr_id is rejected at Post. Cancel then drops the pending insert so the table
    // can be used again.
    EXPECT_FALSE(data_.bookmarkFolders.Post().ok());
    data_.bookmarkFolders.Cancel();
}

TEST_F(DataModuleTest, AMissingFileStopsTheRestOfTheOpening) {
    data_.Close();
    std::filesystem::remove(temp_ / std::string(kMainFile));
    DataModule again;
    const Status status = again.Open(temp_.Path());
    EXPECT_EQ(status.Message(), "Database file '" + (temp_ / std::string(kMainFile)).string() + "' does not exist");
    EXPECT_TRUE(again.bookmarkFolders.IsOpen());  // the earlier step stands
    EXPECT_FALSE(again.projects.IsOpen());
    EXPECT_FALSE(again.qTodolist.IsOpen());
    // Open only reports the missing file and does not create an empty one in its place.
    EXPECT_FALSE(std::filesystem::exists(temp_ / std::string(kMainFile)));
}

TEST_F(DataModuleTest, AMissingBookmarkFileLeavesTheArticlesOpen) {
    // A missing bookmark file does not stop the opening: the article database is still opened and
    // its first project is read back.
    Must(AddProject("kept"));
    data_.Close();
    std::filesystem::remove(temp_ / std::string(kBookmarksFile));
    DataModule again;
    const Status status = again.Open(temp_.Path());
    EXPECT_EQ(status.Message(),
              "Database file '" + (temp_ / std::string(kBookmarksFile)).string() + "' does not exist");
    EXPECT_FALSE(again.bookmarkFolders.IsOpen());
    ASSERT_TRUE(again.projects.IsOpen());
    EXPECT_EQ(again.projects.Text("ProjectName"), "kept");
    EXPECT_TRUE(again.qTodolist.IsOpen());
}

// Overwrites the file's last page, which holds the rows written last.
void DamageLastPage(const std::filesystem::path& file) {
    // Requires a file of at least 4096 bytes. It writes 4096 copies of one byte over the final
    // 4096 bytes and leaves the file size unchanged.
    const auto size = std::filesystem::file_size(file);
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(static_cast<std::streamoff>(size - 4096));
    const std::string junk(4096, '\x5A');
    bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

void ExpectDamaged(const Status& status, const std::filesystem::path& file) {
    ASSERT_FALSE(status.ok());
    // Checks the message at both ends: it must start with the path and "is damaged (" and end with
    // the repair advice, while the engine's text in between is not checked. rfind starting at
    // position 0 can only match at the start.
    EXPECT_EQ(status.Message().rfind("Database file '" + file.string() + "' is damaged (", 0), 0U) << status.Message();
    EXPECT_TRUE(status.Message().ends_with("Use Backup & Repair Database to repair it.")) << status.Message();
}

// How many of the listed texts are "<stem><position>", as they were written.
int Intact(const std::vector<std::string>& texts, const std::string& stem) {
    int intact = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Counts by position, so a surviving text listed at a different index does not count. With
        // the stem "Article ", index 5 must hold "Article 5".
        if (texts[i] == stem + std::to_string(i)) ++intact;
    }
    return intact;
}

// Projects are read sorted, which a damaged page fails as a whole: those stored before it are still listed.
TEST_F(DataModuleTest, ADamagedProjectListKeepsShowingWhatCanBeRead) {
    // 300 names of more than 150 characters spread the table over many pages, so damaging the last
    // page hits only the rows written last.
    constexpr int kProjects = 300;
    for (int i = 0; i < kProjects; ++i) {
        Must(AddProject(std::string(150, 'p') + std::to_string(i)));
    }
    data_.Close();
    const auto file = temp_ / std::string(kMainFile);
    DamageLastPage(file);
    DataModule again;
    ExpectDamaged(again.Open(temp_.Path()), file);
    EXPECT_TRUE(again.bookmarkFolders.IsOpen());
    ASSERT_TRUE(again.projects.IsOpen());
    // After the damage is reported, Open still goes on to open the remaining tables.
    EXPECT_TRUE(again.webContent.IsOpen());  // the other tables are opened all the same
    EXPECT_TRUE(again.qTodolist.IsOpen());
    std::vector<std::string> names;
    (void)again.projects.ColumnTexts("ProjectName", names);
    EXPECT_GE(Intact(names, std::string(150, 'p')), kProjects / 2);
    EXPECT_LT(names.size(), static_cast<std::size_t>(kProjects));
}

// Articles are listed through their project's index; a damaged page leaves the others readable.
TEST_F(DataModuleTest, ADamagedArticleKeepsTheOtherArticlesListed) {
    Must(AddProject("big"));
    constexpr int kArticles = 120;
    for (int i = 0; i < kArticles; ++i) {
        Must(data_.webContent.Insert());
        Must(data_.webContent.SetText("Title", "Article " + std::to_string(i)));
        // Bodies of 1500 characters make the file grow over many pages, so the last page holds
        // only the last few articles.
        Must(data_.webContent.SetText("WYSIWYG", std::string(1500, static_cast<char>('a' + i % 26))));
        Must(data_.webContent.Post());
    }
    data_.Close();
    const auto file = temp_ / std::string(kMainFile);
    DamageLastPage(file);
    DataModule again;
    (void)again.Open(temp_.Path());
    ASSERT_TRUE(again.webContent.IsOpen());
    std::vector<std::string> titles;
    // Here the listing itself reports the damage, with the same file-naming message as Open, and
    // it still fills in the titles it could read.
    ExpectDamaged(again.webContent.ColumnTexts("Title", titles), file);
    EXPECT_GE(Intact(titles, "Article "), kArticles / 2);
    EXPECT_LT(Intact(titles, "Article "), kArticles);  // the damaged page's articles are missing
}

TEST_F(DataModuleTest, CheckAllTouchesOnlyTheCurrentProject) {
    Must(AddProject("first"));
    const std::int64_t first = data_.projects.Integer("ProjectID");
    Must(AddTodo("a", false));
    Must(AddTodo("b", true));
    Must(AddProject("second"));
    const std::int64_t second = data_.projects.Integer("ProjectID");
    Must(AddTodo("c", false));
    Must(AddTodo("d", true));

    // SetProjectTodosDone takes a project ID and writes straight to the database, not through the
    // tables. For the second project, c becomes true, d stays true, and a and b of the first
    // project are untouched.
    Must(SetProjectTodosDone(data_.projectsDatabase, second, true));
    // Reopening the query rereads it after the direct update.
    Must(data_.qTodolist.Open());
    std::map<std::string, bool> done;
    for (; !data_.qTodolist.Eof(); (void)data_.qTodolist.Next()) {
        done[data_.qTodolist.Text("Title")] = data_.qTodolist.Boolean("Done");
    }
    EXPECT_EQ(done, (std::map<std::string, bool>{{"a", false}, {"b", true}, {"c", true}, {"d", true}}));
    // The query returns the table's columns in stored order, from ProjectID first to Status last.
    EXPECT_EQ(data_.qTodolist.FieldNames(), (std::vector<std::string>{"ProjectID", "Key", "Done", "Title", "Priority",
                                                                      "DueDate", "Notes", "Status"}));

    Must(SetProjectTodosDone(data_.projectsDatabase, first, false));
    Must(data_.projects.First());
    Must(data_.todolist.Refresh());
    EXPECT_FALSE(data_.todolist.Boolean("Done"));
    Must(data_.todolist.Next());
    EXPECT_FALSE(data_.todolist.Boolean("Done"));
}

TEST_F(DataModuleTest, ModulesAreNumberedOnInsertAndDelete) {
    // Opens the template tables. The template "main" is added last and stays current, so its three
    // modules are the ones the following lines see.
    Must(data_.UpdateTemplates());
    Must(AddTemplate("other", 2));
    Must(AddTemplate("main", 3));
    Must(data_.templateModules.Insert());
    EXPECT_EQ(data_.templateModules.Integer("order"), 4);  // set before the row is stored
    Must(data_.templateModules.SetText("Text", "module 4"));
    Must(data_.templateModules.Post());

    // Position 1 is the second module. After it is deleted, the other three are renumbered 1, 2, 3
    // in visiting order, so module 4 goes from 4 to 3.
    Must(data_.templateModules.MoveTo(1));
    Must(data_.templateModules.Delete());
    EXPECT_EQ(data_.templateModules.Position(), 0U);  // the first module is current after a delete
    using List = std::vector<std::pair<std::string, std::int64_t>>;
    EXPECT_EQ(Modules(), (List{{"module 1", 1}, {"module 3", 2}, {"module 4", 3}}));

    // The numbering follows the visiting order, not the old numbers: a module renumbered by hand to 9
    // is still visited first and gets 1 again.
    Must(data_.templateModules.Edit());
    // The edit applies to the first module, which is current after the delete. Deleting the last
    // module then renumbers everything, and 9 becomes 1 again.
    Must(data_.templateModules.SetInteger("order", 9));
    Must(data_.templateModules.Post());
    Must(data_.templateModules.Last());
    Must(data_.templateModules.Delete());
    EXPECT_EQ(Modules(), (List{{"module 1", 1}, {"module 3", 2}}));

    // Deleting the only module leaves none; the first module of an empty template gets 1.
    Must(data_.articleTemplate.First());
    EXPECT_EQ(Modules(), (List{{"module 1", 1}, {"module 2", 2}}));
    // Each delete leaves the first module current, so two deletes empty the template.
    Must(data_.templateModules.Delete());
    Must(data_.templateModules.Delete());
    EXPECT_TRUE(Modules().empty());
    Must(data_.templateModules.Insert());
    EXPECT_EQ(data_.templateModules.Integer("order"), 1);
    // Cancel discards the numbered insert so the template stays empty.
    data_.templateModules.Cancel();
}

TEST_F(DataModuleTest, ADeleteAndItsRenumberingAreOneTransaction) {
    Must(data_.UpdateTemplates());
    Must(AddTemplate("main", 5));
    // The third renumbering step fails, as a kill or a full disk midway would stop it.
    Must(data_.templateModules.Db().Execute(
        "CREATE TRIGGER failmidway BEFORE UPDATE OF \"order\" ON TemplateModules WHEN NEW.\"order\" = 3 "
        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    using List = std::vector<std::pair<std::string, std::int64_t>>;
    const List before{{"module 1", 1}, {"module 2", 2}, {"module 3", 3}, {"module 4", 4}, {"module 5", 5}};
    Must(data_.templateModules.First());
    const Status failed = data_.templateModules.Delete();
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.Message().find("injected failure"), std::string::npos) << failed.Message();
    // Rereads the rows so the listing shows what the database holds after the failed delete.
    Must(data_.templateModules.Refresh());
    EXPECT_EQ(Modules(), before);  // the module is still there and the order has no gap

    Must(data_.templateModules.Db().Execute("DROP TRIGGER failmidway"));
    // With the trigger dropped, deleting the third module renumbers modules 4 and 5 as 3 and 4.
    Must(data_.templateModules.MoveTo(2));
    Must(data_.templateModules.Delete());
    EXPECT_EQ(Modules(), (List{{"module 1", 1}, {"module 2", 2}, {"module 4", 3}, {"module 5", 4}}));
    Must(data_.templateModules.Insert());
    EXPECT_EQ(data_.templateModules.Integer("order"), 5);  // no number is used twice
    data_.templateModules.Cancel();
}

TEST_F(DataModuleTest, RenumberingOnItsOwnNumbersInVisitingOrder) {
    Must(data_.UpdateTemplates());
    Must(AddTemplate("main", 3));
    Must(data_.templateModules.Last());
    Must(data_.templateModules.Edit());
    // RenumberModules stores the pending 7 first and then numbers every module in visiting order,
    // so the last module gets 3 again and the cursor ends on the first module.
    Must(data_.templateModules.SetInteger("order", 7));  // pending: stored before the renumbering
    Must(RenumberModules(data_.templateModules));
    EXPECT_EQ(data_.templateModules.Position(), 0U);
    using List = std::vector<std::pair<std::string, std::int64_t>>;
    EXPECT_EQ(Modules(), (List{{"module 1", 1}, {"module 2", 2}, {"module 3", 3}}));
}

TEST_F(DataModuleTest, TemplateUpdateCopiesBothTables) {
    // Rows made before the update (the tables exist in the article database from the installation).
    Must(data_.articleTemplate.Open());
    Must(data_.templateModules.Open());
    // The rows are added to the article database's tables, and UpdateTemplates then copies them
    // into the separate templates file and marks the update as done.
    Must(AddTemplate("Review", 2));
    Must(data_.UpdateTemplates());
    EXPECT_TRUE(data_.TemplatesUpdated());
    EXPECT_TRUE(data_.templatesDatabase.IsOpen());

    // A separate connection to the copy reads it through its own pair of tables, linked from
    // ArticleTemplate to RECID.
    Database copy;
    Must(copy.Open(temp_ / std::string(kTemplatesFile)));
    Table templates(copy, ArticleTemplateDef());
    Table modules(copy, TemplateModulesDef());
    modules.SetMaster(templates, "ArticleTemplate", "RECID");
    Must(templates.Open());
    Must(modules.Open());
    EXPECT_EQ(templates.Text("TemplateName"), "Review");
    // Through the master link only the first template's modules are visible: two rows, the first
    // numbered 1.
    ASSERT_EQ(modules.Count(), 2U);
    EXPECT_EQ(modules.Text("Text"), "module 1");
    EXPECT_EQ(modules.Integer("order"), 1);
    EXPECT_TRUE(copy.CheckIntegrity().ok());

    // The program keeps working on the tables of the article database.
    Must(AddTemplate("After", 1));
    // The copy still holds only "Review", because "After" went to the article database.
    Must(templates.Refresh());
    EXPECT_EQ(templates.Count(), 1U);
}

TEST_F(DataModuleTest, AFailedTemplateUpdateLeavesNoFile) {
    // With TemplateModules dropped, the update fails on that table, and the message names it.
    Must(data_.projectsDatabase.Execute("DROP TABLE TemplateModules"));
    const Status status = data_.UpdateTemplates();
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.Message().find("TemplateModules"), std::string::npos) << status.Message();
    EXPECT_FALSE(data_.TemplatesUpdated());  // offered again at the next start

    // A copy that fails half-way (the first table copied, the second missing) leaves no file either.
    const auto target = temp_ / std::string(kTemplatesFile);
    // Calling CopyTemplateTables directly with the same broken source shows that the copy step
    // itself removes the half-written target.
    EXPECT_FALSE(CopyTemplateTables(data_.projectsDatabase, target).ok());
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()), std::filesystem::directory_iterator()),
              2);  // the two installed databases only
    // The source database stays intact after the failed copy.
    EXPECT_TRUE(data_.projectsDatabase.CheckIntegrity().ok());
}

TEST_F(DataModuleTest, MaintenanceClosesAndReopensAtTheFirstRows) {
    Must(AddProject("one"));
    Must(AddProject("two"));
    Must(data_.webContent.Insert());
    Must(data_.webContent.SetText("Title", "typed but not stored"));
    // CloseForMaintenance closes both tables and databases, and a closed table refuses to
    // navigate.
    Must(data_.CloseForMaintenance());  // the pending article is stored, not lost
    EXPECT_FALSE(data_.projects.IsOpen());
    EXPECT_FALSE(data_.projectsDatabase.IsOpen());
    EXPECT_FALSE(data_.projects.First().ok());

    // Reopen puts every table back on its first row, so projects start at "one".
    Must(data_.Reopen());
    EXPECT_EQ(data_.projects.Text("ProjectName"), "one");
    // The second project is "two", which was current when the article was inserted, so the stored
    // article is listed under it.
    Must(data_.projects.Next());
    EXPECT_EQ(data_.webContent.Text("Title"), "typed but not stored");
    EXPECT_FALSE(data_.templatesDatabase.IsOpen());  // no template copy yet: nothing to open
    EXPECT_TRUE(data_.qTodolist.IsOpen());
}

// A repair or backup that fails part way still opens again whatever it can, so the user can go on working.
class UpkeepTest : public DataModuleTest {
protected:
    // Overwrites 8192 bytes from offset 4096 of the bookmark file while everything is closed, then
    // reopens. Reopen's status is dropped; the tests check what the upkeep call does afterwards.
    void DamageBookmarks() {
        Must(data_.CloseForMaintenance());
        {
            // The inner block closes the stream, so the bytes are written before Reopen reads the
            // file.
            std::fstream out(temp_.Path() / kBookmarksFile, std::ios::binary | std::ios::in | std::ios::out);
            out.seekp(4096);
            const std::string garbage(8192, '\x5A');
            out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        }
        (void)data_.Reopen();
    }
    // Confirms the article database came through upkeep: it is open, its first project is "one",
    // and it still accepts new rows.
    void ExpectArticlesWorking() {
        EXPECT_TRUE(data_.projectsDatabase.IsOpen());
        Must(data_.projects.First());
        EXPECT_EQ(data_.projects.Text("ProjectName"), "one");
        Must(AddProject("after"));
    }
};

TEST_F(UpkeepTest, FailedRepairOfOneFileLeavesTheArticlesOpen) {
    Must(AddProject("one"));
    DamageBookmarks();
    // Repairing the damaged bookmark file fails, so both work and the overall result are not ok,
    // yet the articles stay usable.
    const UpkeepResult result = RepairDatabases(data_, {});
    EXPECT_FALSE(result.work.ok());
    EXPECT_FALSE(result.ok());
    ExpectArticlesWorking();
}

TEST_F(UpkeepTest, BackupThatCannotMakeItsFolderReopensEverything) {
    Must(AddProject("one"));
    // A plain file takes the place of the backup folder's parent, so the folder cannot be created.
    // reopened must still be ok, with both databases open again.
    std::ofstream(temp_.Path() / "not-a-folder") << "x";
    const UpkeepResult result = BackupDatabases(data_, temp_.Path() / "not-a-folder" / "Monday-05-April-2010-9-5-3");
    EXPECT_FALSE(result.work.ok());
    Must(result.reopened);
    ExpectArticlesWorking();
    EXPECT_TRUE(data_.bookmarkFolders.IsOpen());
}

TEST_F(UpkeepTest, RepairAndBackupKeepTheDataAndReopenAtTheFirstRow) {
    Must(AddProject("one"));
    Must(AddProject("two"));
    // A repair and then a backup into a new folder both succeed and reopen, and the backup holds
    // copies of the main and bookmark files.
    const UpkeepResult repaired = RepairDatabases(data_, {});
    Must(repaired.work);
    Must(repaired.reopened);
    const UpkeepResult backedUp = BackupDatabases(data_, temp_.Path() / "copy");
    Must(backedUp.work);
    Must(backedUp.reopened);
    EXPECT_TRUE(std::filesystem::exists(temp_.Path() / "copy" / kMainFile));
    EXPECT_TRUE(std::filesystem::exists(temp_.Path() / "copy" / kBookmarksFile));
    ExpectArticlesWorking();
}

}  // namespace
}  // namespace scribwell
