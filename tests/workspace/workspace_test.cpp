/*
 * Checks the article form's text helpers, the storing and reading of an article's parts in its
 * WebContent row, and the to-do rules. The to-do rules cover due dates, code texts, new-item
 * defaults, deleting finished items and writing the titles file. Pure helpers get values directly.
 * The store tests open fresh empty databases in a temporary folder, and SetUp posts one project so
 * new articles have a current project to join.
 */
#include "workspace/article_form.h"
#include "workspace/todo_rules.h"

#include "../support/temp_folder.h"
#include "base/text_file.h"
#include "store/data_module.h"

#include <gtest/gtest.h>

namespace scribwell {
namespace {

using namespace std::chrono;
using test::TempFolder;

void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

TEST(ArticleForm, ListsAndTheirMemoText) {
    struct Case {
        std::vector<std::string> items;
        const char* memo;
    };
    // A list becomes its items, each followed by CR LF, and MemoToList inverts this exactly. So an
    // empty list gives empty text, and empty items, even at the end, survive the round trip.
    const Case cases[] = {
        {{"alpha", "beta"}, "alpha\r\nbeta\r\n"},
        {{}, ""},
        {{"one"}, "one\r\n"},
        {{"a", "", "c"}, "a\r\n\r\nc\r\n"},  // an empty item in between survives
        {{"", ""}, "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListToMemo(c.items), c.memo);
        EXPECT_EQ(MemoToList(c.memo), c.items) << c.memo;
    }
    // Text written by other tools: any line break, with or without a final one.
    EXPECT_EQ(MemoToList("alpha\nbeta\rgamma"), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    // One final break ends the last item, so only the second break adds an empty item.
    EXPECT_EQ(MemoToList("alpha\r\n\r\n"), (std::vector<std::string>{"alpha", ""}));
}

TEST(ArticleForm, LineBreaksBecomeCrLfWithNothingAdded) {
    // Each lone LF, lone CR or CR LF becomes exactly one CR LF. CR then LF is one break, but LF
    // then CR is two.
    EXPECT_EQ(CrLfLineBreaks("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(CrLfLineBreaks("end\n"), "end\r\n");
    EXPECT_EQ(CrLfLineBreaks("\n\r"), "\r\n\r\n");  // LF then CR: two breaks
    EXPECT_EQ(CrLfLineBreaks("no break"), "no break");
    EXPECT_EQ(CrLfLineBreaks(""), "");
}

class ArticleStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Must(InstallEmptyDatabases(temp_.Path()));
        Must(data_.Open(temp_.Path()));
        Must(data_.projects.Insert());
        Must(data_.projects.SetText("ProjectName", "Project"));
        Must(data_.projects.Post());
    }

    TempFolder temp_;
    DataModule data_;
};

TEST_F(ArticleStoreTest, PartsRoundTripThroughTheRowAsUtf8) {
    Must(data_.webContent.Insert());
    Must(data_.webContent.SetText("Title", "Fresh"));
    Must(data_.webContent.Post());
    // A row made without the form has no saved parts: html is an empty optional, the lists are
    // empty and the pad is empty text.
    const ArticleParts fresh = ReadArticleParts(data_.webContent);
    EXPECT_FALSE(fresh.html.has_value());  // never saved
    EXPECT_TRUE(fresh.themeWords.empty());
    EXPECT_EQ(fresh.scratchPad, "");

    ArticleParts parts;
    parts.html = "<html>\n<body>caf\xE9 \x80 5</body>\n</html>";
    parts.themeWords = {"alpha", "beta"};
    parts.themePhrases = {"na\xEFve phrase", "", "last"};
    parts.scratchPad = "pad line\nsecond line";
    // StoreArticleParts writes to the row with the given id, here the current one.
    Must(StoreArticleParts(data_.webContent, *data_.webContent.RowId(), parts));

    EXPECT_EQ(data_.webContent.Text("ThemeWords"), "alpha\r\nbeta\r\n");
    // The HTML is stored as UTF-8 with CR LF breaks, while the theme words and the pad get CR LF
    // breaks only.
    EXPECT_EQ(data_.webContent.Text("WYSIWYG"), "<html>\r\n<body>caf\xC3\xA9 \xE2\x82\xAC 5</body>\r\n</html>");
    EXPECT_EQ(data_.webContent.Text("ScratchPad"), "pad line\r\nsecond line");

    // Reading back turns the HTML into code-page bytes again, so the only change from what was
    // stored is the CR LF breaks in the html and the scratch pad.
    ArticleParts expected = parts;
    expected.html = "<html>\r\n<body>caf\xE9 \x80 5</body>\r\n</html>";
    expected.scratchPad = "pad line\r\nsecond line";
    EXPECT_EQ(ReadArticleParts(data_.webContent), expected);

    // Empty lists are stored as empty text, not null.
    Must(StoreArticleParts(data_.webContent, *data_.webContent.RowId(), ArticleParts{}));
    EXPECT_FALSE(data_.webContent.IsNull("ThemeWords"));
    EXPECT_EQ(data_.webContent.Text("ThemeWords"), "");
}

TEST_F(ArticleStoreTest, AddingAnArticleForAProjectWithoutOne) {
    ArticleParts parts;
    parts.html = "<p>x</p>";
    parts.themeWords = {"w"};
    // Even with an empty title, the row is added under the current project's ProjectID with all
    // its parts stored.
    Must(AddArticle(data_.webContent, "", parts));
    EXPECT_EQ(data_.webContent.Count(), 1U);
    EXPECT_EQ(data_.webContent.Text("Title"), "");
    EXPECT_EQ(data_.webContent.Integer("ProjectID"), data_.projects.Integer("ProjectID"));
    EXPECT_EQ(ReadArticleParts(data_.webContent), parts);
}

TEST(TodoRules, DueDateIsTenDaysOn) {
    struct Case {
        year_month_day today;
        year_month_day due;
    };
    // The due date is ten calendar days on, so the cases cross a month end, a leap-year February,
    // a February outside a leap year, and a year end.
    const Case cases[] = {{2026y / January / 30d, 2026y / February / 9d},
                          {2024y / February / 25d, 2024y / March / 6d},  // leap year
                          {2023y / February / 25d, 2023y / March / 7d},
                          {2025y / December / 28d, 2026y / January / 7d}};
    for (const Case& c : cases) {
        EXPECT_EQ(NewTodoDueDate(c.today), c.due);
    }
    // Only success is checked here, since the value depends on the clock.
    EXPECT_TRUE(Today().ok());
}

TEST(TodoRules, CodeTexts) {
    // Priority and status codes outside their known range give empty text.
    EXPECT_EQ(PriorityText(0), "Lowest");
    EXPECT_EQ(PriorityText(4), "Highest");
    EXPECT_EQ(PriorityText(5), "");
    EXPECT_EQ(StatusText(2), "In progress");
    EXPECT_EQ(StatusText(-1), "");
}

TEST_F(ArticleStoreTest, NewItemsAndDeletingDoneOnes) {
    Table& todo = data_.todolist;
    for (const char* title : {"a", "b", "c", "d", "e"}) {
        Must(todo.Insert());
        // FillNewTodoItem fills the fresh unposted row, and the title is set after it. The due
        // date is stored as text in day/month/year form.
        Must(FillNewTodoItem(todo, 2026y / January / 30d));
        Must(todo.SetText("Title", title));
        Must(todo.Post());
    }
    EXPECT_EQ(todo.Text("DueDate"), "09/02/2026");
    EXPECT_EQ(todo.Integer("Priority"), 0);
    EXPECT_EQ(todo.Integer("Status"), 0);
    // A new item's Done field is set, not null.
    EXPECT_FALSE(todo.IsNull("Done"));

    auto markDone = [&todo](std::size_t position) {
        Must(todo.MoveTo(position));
        Must(todo.Edit());
        Must(todo.SetBoolean("Done", true));
        Must(todo.Post());
    };
    // Marking positions 0, 2, 3 and 4 leaves only "b". Including the last row checks that deletion
    // reaches the end of the table.
    markDone(0);
    markDone(2);
    markDone(3);
    markDone(4);  // the last one too
    Must(DeleteDoneItems(todo));
    std::vector<std::string> titles;
    Must(TodoTitles(todo, titles));
    EXPECT_EQ(titles, std::vector<std::string>{"b"});

    Must(DeleteDoneItems(todo));  // none done: nothing changes
    Must(TodoTitles(todo, titles));
    EXPECT_EQ(titles, std::vector<std::string>{"b"});
    // With "b" alone marked done, deleting empties the table.
    markDone(0);
    Must(DeleteDoneItems(todo));
    Must(TodoTitles(todo, titles));
    EXPECT_TRUE(titles.empty());
}

TEST(TodoRules, TitlesFile) {
    TempFolder temp;
    const auto file = temp.Path() / "Todolist.txt";
    // Titles are written as bytes with CR LF after each and their quotes unescaped, so an empty
    // last title leaves a final empty line.
    Must(WriteTodoTitles(file, {"say \"hi\"", "caf\xE9", ""}));
    EXPECT_EQ(ReadFileBytes(file), "say \"hi\"\r\ncaf\xE9\r\n\r\n");
    Must(WriteTodoTitles(file, {}));  // an empty list replaces the file with an empty one
    EXPECT_EQ(ReadFileBytes(file), "");

    // A failed write reports both the path and the system's error text.
    const Status refused = WriteTodoTitles(temp.Path() / "no such folder" / "t.txt", {"x"});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.Message().find("no such folder"), std::string::npos);
    EXPECT_NE(refused.Message().find("No such file or directory"), std::string::npos) << refused.Message();
}

}  // namespace
}  // namespace scribwell
