// The bookmark folder tree over its table: adding, moving up, deleting with the folders below, and
// what it shows of rows it did not write itself.
#include "workspace/bookmark_folders.h"

#include "../support/temp_folder.h"
#include "store/data_module.h"

#include <gtest/gtest.h>

#include <sstream>

namespace scribwell {
namespace {

using test::TempFolder;

void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

class BookmarkFolders : public ::testing::Test {
protected:
    void SetUp() override {
        Must(InstallEmptyDatabases(temp_.Path()));
        Must(data_.Open(temp_.Path()));
    }

    FolderId Add(std::optional<FolderId> selected, const char* name) {
        FolderId id = 0;
        EXPECT_TRUE(tree_.AddFolder(selected, name, &id).ok());
        return id;
    }
    FolderId AddInside(FolderId parent, const char* name) {
        FolderId id = 0;
        EXPECT_TRUE(tree_.AddSubFolder(parent, name, &id).ok());
        return id;
    }

    // The tree as text: "name(child,child)" for each top-level folder, in order.
    std::string Shape(const BookmarkFolderTree& tree, std::optional<FolderId> parent = std::nullopt) {
        std::ostringstream out;
        bool first = true;
        for (FolderId id : tree.Children(parent)) {
            out << (first ? "" : ",") << tree.Find(id)->name;
            if (!tree.Children(id).empty()) out << "(" << Shape(tree, id) << ")";
            first = false;
        }
        return out.str();
    }

    // A tree read afresh from the table after reopening the file.
    std::string StoredShape() {
        data_.Close();
        Must(data_.Open(temp_.Path()));
        BookmarkFolderTree fresh(data_.bookmarkFolders);
        EXPECT_TRUE(fresh.Load().ok());
        return Shape(fresh);
    }

    void AddRow(std::int64_t id, std::optional<std::int64_t> parent, const char* name) {
        Must(data_.bookmarkFolders.Insert());
        Must(data_.bookmarkFolders.SetInteger("Pr_id", id));
        if (parent) Must(data_.bookmarkFolders.SetInteger("Pr_Parent", *parent));
        Must(data_.bookmarkFolders.SetText("Pr_Name", name));
        Must(data_.bookmarkFolders.Post());
    }

    void AddBookmark(FolderId folder, const char* name) {
        Must(tree_.Select(folder));
        Must(data_.bookmarkedSites.Insert());
        Must(data_.bookmarkedSites.SetText("Name", name));
        Must(data_.bookmarkedSites.SetText("URL", "http://example.com/"));
        Must(data_.bookmarkedSites.Post());
    }

    TempFolder temp_;
    DataModule data_;
    BookmarkFolderTree tree_{data_.bookmarkFolders};
};

TEST_F(BookmarkFolders, FoldersAreAddedAtTheLevelOfTheSelectedOne) {
    const FolderId news = Add(std::nullopt, "News");
    const FolderId tools = Add(news, "Tools");  // next to News
    const FolderId local = AddInside(news, "Local");
    Add(local, "Sport");  // next to Local, inside News
    AddInside(tools, "");
    EXPECT_EQ(Shape(tree_), "News(Local,Sport),Tools( )");

    FolderId none = -1;
    Must(tree_.AddSubFolder(std::nullopt, "Nowhere", &none));
    EXPECT_EQ(none, -1);
    EXPECT_EQ(tree_.Size(), 5U);

    EXPECT_EQ(StoredShape(), "News(Local,Sport),Tools( )");
    // Every key is new; the rows carry their parents' keys.
    std::vector<std::string> ids;
    Must(data_.bookmarkFolders.ColumnTexts("Pr_id", ids));
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(BookmarkFolders, RenameStoresTheNameAndAnEmptyNameAsASpace) {
    const FolderId id = Add(std::nullopt, "Old");
    Must(tree_.Rename(id, "Research \xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(StoredShape(), "Research \xC3\xA9t\xC3\xA9");
    BookmarkFolderTree tree(data_.bookmarkFolders);
    Must(tree.Load());
    Must(tree.Rename(id, ""));
    EXPECT_EQ(data_.bookmarkFolders.Text("Pr_Name"), " ");
}

TEST_F(BookmarkFolders, MovingUpGoesOneLevelAtATimeAndLast) {
    const FolderId a = Add(std::nullopt, "A");
    const FolderId b = AddInside(a, "B");
    const FolderId c = AddInside(b, "C");
    AddInside(b, "D");
    Add(a, "E");
    ASSERT_EQ(Shape(tree_), "A(B(C,D)),E");

    Must(tree_.MoveUpALevel(c));
    EXPECT_EQ(Shape(tree_), "A(B(D),C),E");  // the last folder inside its grandparent
    Must(tree_.MoveUpALevel(c));
    EXPECT_EQ(Shape(tree_), "A(B(D)),E,C");  // the last folder of the top level
    Must(tree_.MoveUpALevel(c));
    Must(tree_.MoveUpALevel(a));
    EXPECT_EQ(Shape(tree_), "A(B(D)),E,C");  // top-level folders stay
    // The moves are stored (the order within a level is this session's).
    EXPECT_EQ(StoredShape(), "A(B(D)),C,E");
    EXPECT_NE(b, 0);
}

TEST_F(BookmarkFolders, DeleteTakesTheFoldersBelowAndLeavesTheBookmarks) {
    const FolderId keep = Add(std::nullopt, "Keep");
    const FolderId gone = Add(std::nullopt, "Gone");
    const FolderId inner = AddInside(gone, "Inner");
    AddInside(inner, "Deeper");
    AddBookmark(gone, "under gone");
    AddBookmark(inner, "under inner");
    AddBookmark(keep, "under keep");

    Must(tree_.Delete(gone));
    EXPECT_EQ(Shape(tree_), "Keep");
    EXPECT_EQ(StoredShape(), "Keep");
    EXPECT_EQ(data_.bookmarkFolders.Count(), 1U);

    // A folder that receives a deleted folder's key shows the bookmarks stored under it.
    BookmarkFolderTree tree(data_.bookmarkFolders);
    Must(tree.Load());
    FolderId reused = 0;
    Must(tree.AddFolder(std::nullopt, "Reused", &reused));
    EXPECT_EQ(reused, gone);
    Must(tree.Select(reused));
    ASSERT_EQ(data_.bookmarkedSites.Count(), 1U);
    EXPECT_EQ(data_.bookmarkedSites.Text("Name"), "under gone");
}

TEST_F(BookmarkFolders, DeepTreesAreDeletedWhole) {
    Add(std::nullopt, "Keep");
    const FolderId top = Add(std::nullopt, "Top");
    FolderId at = top;
    for (int level = 0; level < 100; ++level) at = AddInside(at, "Level");
    Must(tree_.Delete(top));
    EXPECT_EQ(Shape(tree_), "Keep");
    EXPECT_EQ(data_.bookmarkFolders.Count(), 1U);
}

TEST_F(BookmarkFolders, RowsWithoutAReachableParentAreShownAtTheTop) {
    AddRow(1, std::nullopt, "Root");
    AddRow(2, 1, "Child");
    AddRow(3, 99, "Orphan");  // its parent is missing
    AddRow(4, 3, "Under orphan");
    AddRow(5, 6, "Loop A");  // 5 and 6 are each other's parent
    AddRow(6, 5, "Loop B");
    AddRow(7, 7, "Own parent");
    Must(tree_.Load());
    EXPECT_EQ(Shape(tree_), "Root(Child),Orphan(Under orphan),Loop A,Loop B,Own parent");
    Must(tree_.MoveUpALevel(4));
    EXPECT_EQ(Shape(tree_), "Root(Child),Orphan,Loop A,Loop B,Own parent,Under orphan");
    Must(tree_.Delete(5));
    EXPECT_EQ(Shape(tree_), "Root(Child),Orphan,Loop B,Own parent,Under orphan");
}

}  // namespace
}  // namespace scribwell
