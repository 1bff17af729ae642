/*
 * Tests Table, a cursor over one stored table that browses rows, edits the current row through
 * Insert or Edit followed by Post or Cancel, and can follow a master table. The fixture installs
 * the empty main and bookmarks databases in a temporary folder and opens both, and DatabaseOf
 * picks the right one for each table definition. The tests cover installation and open errors,
 * round trips of every field type, typed accessors, size limits on strings, cursor moves, master
 * and detail links, listeners, and row numbers across compaction.
 */
#include "store/table.h"

#include "../support/temp_folder.h"
#include "store/field_value.h"
#include "store/schema.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace scribwell {
namespace {

using namespace std::chrono;
using test::TempFolder;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InstallEmptyDatabases(temp_.Path()).ok());
        ASSERT_TRUE(main_.Open(temp_ / std::string(kMainFile)).ok());
        ASSERT_TRUE(bookmarks_.Open(temp_ / std::string(kBookmarksFile)).ok());
    }

    // Tables whose names start with "Bookmark" live in the bookmarks database. All others live in
    // the main database.
    Database& DatabaseOf(const TableDef& def) { return def.name.starts_with("Bookmark") ? bookmarks_ : main_; }

    // Records a failure that carries the status message, so a broken step shows why it failed.
    static void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

    // Adds one project in the order a new row needs: Insert, set the name, then Post.
    Status AddProject(Table& projects, const std::string& name) {
        SCRIBWELL_TRY(projects.Insert());
        SCRIBWELL_TRY(projects.SetText("ProjectName", name));
        return projects.Post();
    }

    Status AddRow(Table& table, std::string_view field, const std::string& text) {
        SCRIBWELL_TRY(table.Insert());
        SCRIBWELL_TRY(table.SetText(field, text));
        return table.Post();
    }

    // Reads one field of each row from the first to Eof. This moves the shared cursor, which is
    // left on the last row.
    std::vector<std::string> Column(Table& table, std::string_view field) {
        std::vector<std::string> values;
        EXPECT_TRUE(table.First().ok());
        while (!table.Eof()) {
            values.push_back(table.Text(field));
            EXPECT_TRUE(table.Next().ok());
        }
        return values;
    }

    TempFolder temp_;
    Database main_;
    Database bookmarks_;
};

TEST_F(StoreTest, InstallationCreatesBothDatabasesWithEmptyTables) {
    for (const TableDef* def : MainTables()) {
        Table table(main_, *def);
        Must(table.Open());
        EXPECT_EQ(table.Count(), 0U) << def->name;
        EXPECT_TRUE(table.Eof());
        EXPECT_FALSE(table.HasRow());
    }
    for (const TableDef* def : BookmarksTables()) {
        Table table(bookmarks_, *def);
        Must(table.Open());
        EXPECT_EQ(table.Count(), 0U) << def->name;
    }
    // Installation does not create the templates database file.
    EXPECT_FALSE(std::filesystem::exists(temp_ / std::string(kTemplatesFile)));

    // A second installation leaves existing files and their rows alone.
    Table projects(main_, ProjectsDef());
    Must(projects.Open());
    Must(AddProject(projects, "Kept"));
    // The project posted before the second installation must still be there afterwards.
    Must(InstallEmptyDatabases(temp_.Path()));
    Must(projects.Refresh());
    EXPECT_EQ(projects.Count(), 1U);
}

// Open reports a missing file by name and never creates it. A file that is not a database leaves
// the connection closed, and a table on a closed connection cannot open or move.
TEST_F(StoreTest, MissingAndForeignFilesAreReported) {
    Database db;
    const auto missing = temp_ / "nothere" / "MainQuarto.ABS";
    const Status status = db.Open(missing);
    EXPECT_EQ(status.Message(), "Database file '" + missing.string() + "' does not exist");
    EXPECT_FALSE(std::filesystem::exists(missing));  // opening never creates the file

    std::ofstream(temp_ / "junk.ABS") << "this is not a database file at all, just some text........";
    const Status junk = db.Open(temp_ / "junk.ABS");
    EXPECT_FALSE(junk.ok());
    EXPECT_FALSE(db.IsOpen());

    Table table(db, ProjectsDef());
    const Status closed = table.Open();
    EXPECT_FALSE(closed.ok());
    EXPECT_FALSE(table.IsOpen());
    EXPECT_FALSE(table.First().ok());

    // Create fails because installation already made the main file.
    EXPECT_EQ(db.Create(temp_ / std::string(kMainFile)).Message(), "Cannot create database");
}

// Every field of every table is stored and read back as it was set.
TEST_F(StoreTest, EveryTableRoundTripsEveryField) {
    // Each value is chosen by field type. Integers are -7 plus the field's position, so any two
    // integer fields differ, and text carries multibyte UTF-8 so an encoding fault would show.
    for (const TableDef* def : {&BookmarkFoldersDef(), &BookmarkedSitesDef(), &ProjectsDef(), &WebContentDef(),
                                &NotesDef(), &TodolistDef(), &ArticleTemplateDef(), &TemplateModulesDef()}) {
        SCOPED_TRACE(std::string(def->name));
        std::vector<FieldValue> expected;
        {
            Table table(DatabaseOf(*def), *def);
            Must(table.Open());
            Must(table.Insert());
            for (const FieldDef& field : def->fields) {
                FieldValue value;
                switch (field.type) {
                    case FieldType::Integer:
                        value = std::int64_t{-7 + static_cast<int>(expected.size())};
                        break;
                    case FieldType::AutoInc:
                        // The engine assigns the key, so nothing is set. The empty value keeps
                        // expected aligned with the field positions.
                        value = FieldValue();
                        break;
                    case FieldType::String:
                        value = std::string("caf\xC3\xA9 ") + std::string(field.name);
                        break;
                    case FieldType::Memo:
                        value = std::string("line one\r\nline \xE2\x82\xAC two\r\n");
                        break;
                    case FieldType::FormattedMemo:
                        // The length 14 is given explicitly, so the embedded NUL byte and the text
                        // after it stay in the blob.
                        value = Blob{std::string("{\\rtf1 \0 bold}", 14)};
                        break;
                    case FieldType::Boolean:
                        value = std::int64_t{1};
                        break;
                    case FieldType::Date:
                        value = StoredDate(2010y / April / 5d);
                        break;
                }
                if (field.type != FieldType::AutoInc) {
                    Must(table.SetValue(field.name, value));
                }
                expected.push_back(value);
            }
            Must(table.Post());
            EXPECT_EQ(table.Count(), 1U);
        }
        // Read back through a fresh connection, so nothing comes from a cache.
        Database again;
        Must(again.Open(DatabaseOf(*def).File()));
        Table table(again, *def);
        Must(table.Open());
        ASSERT_EQ(table.Count(), 1U);
        for (std::size_t i = 0; i < def->fields.size(); ++i) {
            const FieldDef& field = def->fields[i];
            if (field.type == FieldType::AutoInc) {
                // The first row of a fresh table gets key 1, and that key is also its row id.
                EXPECT_EQ(table.Integer(field.name), 1) << field.name;
                EXPECT_EQ(table.RowId(), 1);
            } else {
                EXPECT_EQ(table.Value(field.name), expected[i]) << field.name;
            }
        }
    }
}

// Each typed setter and getter is checked on a to-do row, including how null fields read and how
// dates and Booleans read as text.
TEST_F(StoreTest, TypedAccessors) {
    Table todo(main_, TodolistDef());
    Must(todo.Open());
    Must(todo.Insert());
    Must(todo.SetInteger("ProjectID", 3));
    Must(todo.SetBoolean("Done", true));
    Must(todo.SetDate("DueDate", 2012y / February / 9d));
    // The core text setter takes Windows-1252 bytes, so 0x80 becomes the three-byte UTF-8 euro
    // sign when stored, and CoreText converts back.
    Must(todo.SetCoreText("Title", "na\xEFve \x80"));  // Windows-1252 in, UTF-8 stored
    // 2011 has no 29 February, so the date is rejected and the date set before is kept.
    EXPECT_FALSE(todo.SetDate("DueDate", 2011y / February / 29d).ok());
    Must(todo.Post());
    EXPECT_EQ(todo.Text("Title"), "na\xC3\xAFve \xE2\x82\xAC");
    EXPECT_EQ(todo.CoreText("Title"), "na\xEFve \x80");
    // Dates read as text in day/month/year order with two-digit day and month.
    EXPECT_EQ(todo.Text("DueDate"), "09/02/2012");
    EXPECT_EQ(todo.Date("DueDate"), 2012y / February / 9d);
    EXPECT_EQ(todo.Text("Done"), "True");
    EXPECT_TRUE(todo.Boolean("Done"));
    EXPECT_TRUE(todo.IsNull("Notes"));
    // A null integer field reads as 0, and a null field read as a date gives no value.
    EXPECT_EQ(todo.Integer("Priority"), 0);
    EXPECT_FALSE(todo.Date("Notes").has_value());
    EXPECT_EQ(todo.Integer("projectid"), 3);  // names in any letter case
    EXPECT_THROW((void)todo.Text("NoSuchField"), std::invalid_argument);

    // Text that is not UTF-8 is taken as the program's code page rather than stored broken.
    Must(todo.Edit());
    // 0xE9 alone is not valid UTF-8, so it is read as the program's code page and stored as the
    // two-byte é.
    Must(todo.SetText("Notes", "caf\xE9"));
    Must(todo.Post());
    EXPECT_EQ(todo.Text("Notes"), "caf\xC3\xA9");
}

// The limits are counted in characters. Example: Type holds 15, so 20 two-byte é characters (40
// bytes) are cut to 15 characters, which is 30 bytes.
TEST_F(StoreTest, StringFieldsAreCutToTheirSize) {
    struct Case {
        const TableDef& def;
        std::string_view field;
        std::size_t size;
    };
    const Case cases[] = {{ProjectsDef(), "ProjectName", 200}, {WebContentDef(), "Title", 200},
                          {NotesDef(), "Title", 50},           {TodolistDef(), "Title", 50},
                          {TemplateModulesDef(), "Type", 15},  {ArticleTemplateDef(), "TemplateName", 100},
                          {BookmarkedSitesDef(), "URL", 500},  {BookmarkFoldersDef(), "Pr_Name", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.def.name) + "." + std::string(c.field));
        Table table(DatabaseOf(c.def), c.def);
        Must(table.Open());
        std::string value;
        // Builds a plain-letter value 50 characters longer than the limit, so the cut always
        // applies.
        for (std::size_t i = 0; value.size() < c.size + 50; ++i) {
            value += static_cast<char>('a' + i % 26);
        }
        Must(AddRow(table, c.field, value));
        EXPECT_EQ(table.Text(c.field), value.substr(0, c.size));
        // Characters, not bytes: a cut never splits a character.
        Must(table.Edit());
        std::string accented;
        for (std::size_t i = 0; i < c.size + 5; ++i) {
            accented += "\xC3\xA9";
        }
        Must(table.SetText(c.field, accented));
        Must(table.Post());
        EXPECT_EQ(table.Text(c.field), accented.substr(0, 2 * c.size));
    }
    // The same cut applies to a value stored by row number.
    Table projects(main_, ProjectsDef());
    Must(projects.Open());
    // The row id of the current row is updated directly, without Edit, and the 250 characters are
    // still cut to 200.
    Must(projects.UpdateRow(*projects.RowId(), {{"ProjectName", std::string(250, 'x')}}));
    EXPECT_EQ(projects.Text("ProjectName"), std::string(200, 'x'));
}

TEST_F(StoreTest, CursorMovesAndEditsTheCurrentRow) {
    Table projects(main_, ProjectsDef());
    Must(projects.Open());
    for (const char* name : {"one", "two", "three"}) {
        Must(AddProject(projects, name));
    }
    EXPECT_EQ(projects.Text("ProjectName"), "three");  // a posted row becomes current
    EXPECT_EQ(Column(projects, "ProjectName"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(projects.Eof());
    EXPECT_EQ(projects.Text("ProjectName"), "three");  // Next past the end stays on the last row

    // MoveTo counts rows from 0, so 1 is the row named "two".
    Must(projects.MoveTo(1));
    EXPECT_FALSE(projects.Eof());
    EXPECT_FALSE(projects.SetText("ProjectName", "x").ok());  // not in edit mode
    Must(projects.Edit());
    Must(projects.SetText("ProjectName", "TWO"));
    EXPECT_EQ(projects.Text("ProjectName"), "TWO");
    projects.Cancel();
    EXPECT_EQ(projects.Text("ProjectName"), "two");

    // Moving while editing stores the edit first.
    Must(projects.Edit());
    Must(projects.SetText("ProjectName", "Two"));
    // Moving while in edit mode posts the pending change and returns the table to Browse.
    Must(projects.First());
    EXPECT_EQ(projects.State(), TableState::Browse);
    EXPECT_EQ(Column(projects, "ProjectName"), (std::vector<std::string>{"one", "Two", "three"}));

    // The AutoInc key is the engine's.
    Must(projects.First());
    Must(projects.Edit());
    // Writing the AutoInc key by hand is refused, even in edit mode.
    EXPECT_FALSE(projects.SetInteger("ProjectID", 99).ok());
    projects.Cancel();

    // Delete: the next row becomes current; deleting the last row sets Eof on the new last row.
    Must(projects.MoveTo(1));
    Must(projects.Delete());
    EXPECT_EQ(projects.Text("ProjectName"), "three");
    EXPECT_FALSE(projects.Eof());
    Must(projects.Delete());
    EXPECT_TRUE(projects.Eof());
    EXPECT_EQ(projects.Text("ProjectName"), "one");
    EXPECT_EQ(projects.Count(), 1U);

    // Keys of deleted rows are never given again.
    Must(AddProject(projects, "four"));
    EXPECT_EQ(projects.Integer("ProjectID"), 4);
    EXPECT_FALSE(projects.UpdateRow(2, {{"ProjectName", std::string("ghost")}}).ok());
    EXPECT_FALSE(projects.Locate(2).ok());
}

// A detail shows only the rows whose link field equals the master's current value, and it follows
// each master move.
TEST_F(StoreTest, DetailsFollowTheirMaster) {
    Table projects(main_, ProjectsDef());
    Table articles(main_, WebContentDef());
    Table notes(main_, NotesDef());
    articles.SetMaster(projects, "ProjectID", "ProjectID");
    notes.SetMaster(projects, "ProjectID", "ProjectID");
    Must(projects.Open());
    Must(articles.Open());
    Must(notes.Open());
    EXPECT_EQ(articles.Count(), 0U);

    Must(AddProject(projects, "A"));
    Must(AddRow(articles, "Title", "a1"));
    Must(AddRow(articles, "Title", "a2"));
    Must(AddRow(notes, "Title", "note of A"));
    Must(AddProject(projects, "B"));
    EXPECT_EQ(articles.Count(), 0U);  // the new project has none
    Must(AddRow(articles, "Title", "b1"));
    // Inserting into a detail fills the link field from the master's current project.
    EXPECT_EQ(articles.Integer("ProjectID"), projects.Integer("ProjectID"));  // link filled on insert

    Must(projects.First());
    EXPECT_EQ(Column(articles, "Title"), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(notes.Count(), 1U);
    Must(projects.Next());
    EXPECT_EQ(Column(articles, "Title"), std::vector<std::string>{"b1"});
    EXPECT_EQ(notes.Count(), 0U);

    // An article being typed in is stored before the master moves away from its project.
    Must(articles.Insert());
    Must(articles.SetText("Title", "b2"));
    Must(projects.First());
    Must(projects.Last());
    EXPECT_EQ(Column(articles, "Title"), (std::vector<std::string>{"b1", "b2"}));

    // Renaming the project keeps the article selection where it was.
    Must(articles.MoveTo(1));
    Must(projects.Edit());
    Must(projects.SetText("ProjectName", "B renamed"));
    Must(projects.Post());
    EXPECT_EQ(articles.Text("Title"), "b2");

    // A list view reads every row's title without moving the shared cursor.
    std::vector<std::string> titles;
    Must(articles.ColumnTexts("Title", titles));
    EXPECT_EQ(titles, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(articles.Text("Title"), "b2");

    // Deleting a master row deletes nothing in its details.
    Must(projects.First());
    Must(projects.Delete());
    Table allArticles(main_, WebContentDef());
    Must(allArticles.Open());
    EXPECT_EQ(allArticles.Count(), 4U);
    Table allNotes(main_, NotesDef());
    Must(allNotes.Open());
    EXPECT_EQ(allNotes.Count(), 1U);

    // With the master closed or empty the detail shows nothing.
    Must(projects.Close());
    EXPECT_EQ(articles.Count(), 0U);
    EXPECT_TRUE(articles.Eof());
}

TEST_F(StoreTest, ListenersHearMovesAndChanges) {
    Table projects(main_, ProjectsDef());
    std::vector<TableEvent> events;
    // The id that AddListener returns is what RemoveListener takes. After removal, moves give no
    // events.
    const int id = projects.AddListener([&events](TableEvent e) { events.push_back(e); });
    Must(projects.Open());
    Must(AddProject(projects, "x"));
    EXPECT_NE(std::find(events.begin(), events.end(), TableEvent::Opened), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), TableEvent::DataChanged), events.end());
    events.clear();
    projects.RemoveListener(id);
    Must(projects.First());
    EXPECT_TRUE(events.empty());
}

// The open article is stored by its row number even when another project is selected.
TEST_F(StoreTest, UpdateRowWritesARowOutsideTheCurrentLink) {
    Table projects(main_, ProjectsDef());
    Table articles(main_, WebContentDef());
    articles.SetMaster(projects, "ProjectID", "ProjectID");
    Must(projects.Open());
    Must(articles.Open());
    Must(AddProject(projects, "A"));
    Must(AddRow(articles, "Title", "open one"));
    const std::int64_t open = *articles.RowId();
    Must(AddProject(projects, "B"));
    Must(articles.UpdateRow(open, {{"WYSIWYG", std::string("<html></html>")}}));
    Must(projects.First());
    EXPECT_EQ(articles.Text("WYSIWYG"), "<html></html>");

    // Once the row is deleted, UpdateRow fails with a message naming the table.
    Must(articles.Delete());
    EXPECT_EQ(articles.UpdateRow(open, {{"WYSIWYG", std::string("x")}}).Message(),
              "The row to be stored no longer exists in table WebContent");
}

// Row numbers of rows without a key of their own survive compaction.
TEST_F(StoreTest, RowNumbersSurviveCompaction) {
    Table articles(main_, WebContentDef());
    Must(articles.Open());
    for (int i = 0; i < 6; ++i) {
        Must(AddRow(articles, "Title", "article " + std::to_string(i)));
    }
    // Deleting index 0 removes article 0. Index 2 then refers to article 3, so articles 1, 2, 4
    // and 5 remain.
    Must(articles.MoveTo(0));
    Must(articles.Delete());
    Must(articles.MoveTo(2));
    Must(articles.Delete());
    const std::vector<std::int64_t> before = articles.RowIds();
    // The table is closed before compaction, and the same row ids must come back afterwards, so
    // article 5 is still found by its id.
    Must(articles.Close());
    Must(main_.Compact());
    Must(articles.Open());
    EXPECT_EQ(articles.RowIds(), before);
    Must(articles.Locate(before.back()));
    EXPECT_EQ(articles.Text("Title"), "article 5");
}

}  // namespace
}  // namespace scribwell
