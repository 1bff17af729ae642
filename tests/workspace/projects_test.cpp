// Projects and articles as the Article Manager changes them.
#include "workspace/projects.h"

#include "../support/temp_folder.h"
#include "store/data_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scribwell {
namespace {

void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

std::vector<std::string> Texts(const Table& table, const char* field) {
    std::vector<std::string> texts;
    EXPECT_TRUE(table.ColumnTexts(field, texts).ok());
    return texts;
}

class ProjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Must(InstallEmptyDatabases(temp_.Path()));
        Must(data_.Open(temp_.Path()));
    }
    // Makes the database refuse every insert into or update of a table, as a full or locked file would.
    void Refuse(const char* when, const char* table) {
        Must(data_.projectsDatabase.Execute(std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when + " ON " +
                                            table + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }

    test::TempFolder temp_;
    DataModule data_;
};

TEST_F(ProjectsTest, ProjectsAndArticlesAreMadeRenamedAndDeleted) {
    Must(CreateProject(data_.projects, "Travel"));
    Must(CreateArticle(data_.projects, data_.webContent, "Lisbon"));
    Must(CreateArticle(data_.projects, data_.webContent, "Porto"));
    EXPECT_EQ(data_.webContent.Text("Title"), "Porto");  // the new one is current
    Must(CreateProject(data_.projects, "Food"));
    Must(CreateArticle(data_.projects, data_.webContent, "Bread"));
    EXPECT_EQ(Texts(data_.projects, "ProjectName"), (std::vector<std::string>{"Travel", "Food"}));
    EXPECT_EQ(Texts(data_.webContent, "Title"), (std::vector<std::string>{"Bread"}));

    Must(RenameCurrent(data_.projects, "ProjectName", "Baking"));
    Must(RenameCurrent(data_.webContent, "Title", "Sourdough"));
    EXPECT_EQ(Texts(data_.projects, "ProjectName"), (std::vector<std::string>{"Travel", "Baking"}));
    EXPECT_EQ(Texts(data_.webContent, "Title"), (std::vector<std::string>{"Sourdough"}));

    // Deleting the first project takes its two articles and nothing of the other project.
    Must(data_.projects.First());
    Must(DeleteProject(data_.projects, data_.webContent));
    EXPECT_EQ(Texts(data_.projects, "ProjectName"), (std::vector<std::string>{"Baking"}));
    EXPECT_EQ(Texts(data_.webContent, "Title"), (std::vector<std::string>{"Sourdough"}));
}

TEST_F(ProjectsTest, WithoutACurrentRowNothingIsMadeOrChanged) {
    const Status refused = CreateArticle(data_.projects, data_.webContent, "Orphan");
    EXPECT_EQ(refused.Message(), "Please create or select a project first.");
    EXPECT_EQ(data_.webContent.State(), TableState::Browse);
    Must(RenameCurrent(data_.projects, "ProjectName", "Nothing"));
    Must(DeleteProject(data_.projects, data_.webContent));
    EXPECT_EQ(data_.projects.Count(), 0U);
    EXPECT_EQ(data_.webContent.Count(), 0U);
}

// A change the database refuses is reported and dropped: the cursor is back to browsing the rows it had,
// so the next move or change does not post a half-made row.
TEST_F(ProjectsTest, ARefusedChangeIsReportedAndLeavesNoPendingRow) {
    Must(CreateProject(data_.projects, "Kept"));
    Must(CreateArticle(data_.projects, data_.webContent, "Kept article"));
    Refuse("INSERT", "Projects");
    Refuse("UPDATE", "WebContent");

    EXPECT_FALSE(CreateProject(data_.projects, "Lost").ok());
    EXPECT_EQ(data_.projects.State(), TableState::Browse);
    EXPECT_EQ(Texts(data_.projects, "ProjectName"), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(data_.projects.Text("ProjectName"), "Kept");

    EXPECT_FALSE(RenameCurrent(data_.webContent, "Title", "Lost").ok());
    EXPECT_EQ(data_.webContent.State(), TableState::Browse);
    EXPECT_EQ(data_.webContent.Text("Title"), "Kept article");
    Must(data_.webContent.Refresh());
    EXPECT_EQ(Texts(data_.webContent, "Title"), (std::vector<std::string>{"Kept article"}));
}

}  // namespace
}  // namespace scribwell
