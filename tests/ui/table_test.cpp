// Tables on the real editing engine: Insert Table through the dialog, Table Properties reading and
// changing the table at the caret, the four row and column buttons, and the dialog's fields.
#include "program_fixture.h"

#include "base/text_file.h"
#include "ui/table_commands.h"
#include "ui/table_properties.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <functional>

namespace scribwell::test {
namespace {

// Starts the real engine, not the fake, and loads a fresh article, so every test edits a live
// page.
class TableTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Start();
        NewProject(QStringLiteral("P"));
        NewArticle(QStringLiteral("A"));
        LoadArticle(0);
    }
    // Replaces the page with the given body via a temp file. It then clears ArticleChanged, so a
    // test sees only the changes its own commands make.
    void Load(const std::string& body) {
        const auto file = paths.temp / "doc.html";
        ASSERT_TRUE(WriteTextFile(file, "<html><head></head><body>" + body + "</body></html>"));
        ASSERT_TRUE(Main().Editor().wysiwyg().LoadFromFile(file));
        Main().ArticleChanged = false;
    }
    // Runs a script in the editor's page, the way a click places the caret.
    QVariant Script(const QString& script) {
        auto* view = static_cast<QWebEngineView*>(Main().Editor().wysiwyg().View());
        QVariant result;
        bool done = false;
        // runJavaScript is asynchronous: the callback stores the value and sets done, and WaitFor
        // keeps events flowing until it runs. The application world shares the page's DOM.
        view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        // If the callback never runs, the failure is recorded and an empty QVariant is returned.
        EXPECT_TRUE(WaitFor([&done] { return done; }));
        return result;
    }
    // The caret at the start of the first element that matches the selector.
    void CaretIn(const char* selector) {
        // collapse(true) puts the caret at the element's start; the script returns false when
        // nothing matches, so the ASSERT names the selector.
        ASSERT_TRUE(Script(QStringLiteral("(function(){var e=document.querySelector('%1');if(!e)return false;"
                                          "var r=document.createRange();r.selectNodeContents(e);r.collapse(true);"
                                          "var s=getSelection();s.removeAllRanges();s.addRange(r);return true;})()")
                               .arg(QString::fromLatin1(selector)))
                        .toBool())
            << selector;
    }
    // Each row as its cells' texts, a cell's spans after a colon when it has any: "a:2x1 b|c d".
    QString Shape() {
        // Empty cells show as '_'. For kSpans this gives "a:2x1 b|c d:1x2 e|f g", where a spans
        // two columns and d spans two rows.
        return Script(QStringLiteral(
                          "(function(){var t=document.querySelector('table');if(!t)return 'no table';"
                          "return Array.from(t.rows).map(function(r){return Array.from(r.cells).map(function(c){"
                          "var s=c.colSpan>1||c.rowSpan>1?':'+c.colSpan+'x'+c.rowSpan:'';"
                          "return (c.textContent||'_')+s;}).join(' ');}).join('|');})()"))
            .toString();
    }
    std::string Html() { return Main().Editor().wysiwyg().BodyHtml(); }
    TablePropertiesWindow& Dialog() { return Main().Editor().TableProperties(); }
    // Changes the dialog's values as a writer editing its fields does.
    void EditTable(const std::function<void(TableValues&)>& edit) {
        // Read, change, write back: fields the edit leaves alone keep what the dialog showed.
        TableValues values = Dialog().Table();
        edit(values);
        Dialog().SetTable(values);
    }
    void EditCell(const std::function<void(TableCellAttrs&)>& edit) {
        TableCellAttrs cell = Dialog().Cell();
        edit(cell);
        Dialog().SetCell(cell);
    }
    // Runs a command that shows the dialog; once it is shown, look() sees it, then OK or Cancel.
    // (The command reads the engine in short nested loops before it shows the dialog.)
    void WithDialog(const std::function<void()>& command, const std::function<void()>& look, bool ok) {
        // The command blocks in the dialog's modal loop, yet the 10 ms timer still fires there.
        // Once the dialog is visible, the timer stops, so look runs once. Accept or reject then
        // ends the loop, and the command returns. shown stays false if the dialog never appeared.
        bool shown = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, &Dialog(), [&] {
            if (!Dialog().isVisible()) return;
            poll.stop();
            shown = true;
            look();
            if (ok)
                Dialog().accept();
            else
                Dialog().reject();
        });
        poll.start();
        command();
        poll.stop();
        EXPECT_TRUE(shown);
    }
    TableCommands& Tables() { return Main().Editor().Tables(); }

    // The first row's first cell spans two columns, and d spans rows two and three, so the last
    // row holds only two cells.
    const std::string kSpans =
        "<table><tbody><tr><td colspan=\"2\">a</td><td>b</td></tr>"
        "<tr><td id=\"c\">c</td><td rowspan=\"2\">d</td><td>e</td></tr>"
        "<tr><td>f</td><td>g</td></tr></tbody></table>";
};

// Untouched, the dialog inserts two rows of five empty cells: border 1, spacing 1, padding 1 and a
// 75% width, with no caption.
TEST_F(TableTest, InsertTableWithTheDialogUntouchedGivesFiveByTwo) {
    Load("<p id=\"p\">x</p>");
    CaretIn("#p");
    WithDialog([this] { Tables().onInsertTableClicked(); },
               [this] {
                   EXPECT_EQ(Dialog().OkCaption(), QStringLiteral("Insert Table"));
                   EXPECT_EQ(Dialog().CancelCaption(), QStringLiteral("Cancel"));
                   EXPECT_TRUE(Dialog().CellGroupEnabled());
               },
               true);
    ASSERT_TRUE(WaitFor([this] { return Html().find("<table") != std::string::npos; })) << Html();
    const std::string html = Html();
    EXPECT_NE(html.find("<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\" width=\"75%\">"), std::string::npos)
        << html;
    EXPECT_EQ(html.find("<caption"), std::string::npos);
    EXPECT_EQ(Shape(), QStringLiteral("_ _ _ _ _|_ _ _ _ _"));
    // Inserted cells carry no attributes at all, not even empty ones.
    EXPECT_EQ(html.find("<td "), std::string::npos) << "cells carry no attributes";
    EXPECT_TRUE(Main().ArticleChanged);
}

TEST_F(TableTest, CancelInsertsNothingAndACaptionComesRightAfterTheStartTag) {
    Load("<p id=\"p\">x</p>");
    CaretIn("#p");
    const std::string before = Html();
    // A cancelled Insert Table leaves the body exactly as it was.
    WithDialog([this] { Tables().onInsertTableClicked(); }, [] {}, false);
    EXPECT_EQ(Html(), before);
    CaretIn("#p");
    WithDialog([this] { Tables().onInsertTableClicked(); },
               [this] {
                   EditTable([](TableValues& table) {
                       table.caption = "Prices";
                       table.rows = 1;
                       table.columns = 2;
                       table.attrs.Width = 0;
                       table.attrs.WidthInPercent = false;
                   });
                   EditCell([](TableCellAttrs& cell) { cell.NoWrap = true; });
               },
               true);
    ASSERT_TRUE(WaitFor([this] { return Html().find("<table") != std::string::npos; })) << Html();
    const std::string html = Html();
    // A zero width is still written on insert, with the start tag followed by CRLF.
    EXPECT_NE(html.find("width=\"0\">\r\n"), std::string::npos) << html;
    EXPECT_NE(html.find("<caption>Prices</caption>"), std::string::npos) << html;
    EXPECT_LT(html.find("<table"), html.find("<caption>"));
    // tbody follows the caption line at a fixed offset, so nothing else is written between them.
    EXPECT_EQ(html.find("<tbody"), html.find("</caption>") + std::string("</caption>\r\n").size() + 4) << html;
    EXPECT_NE(html.find("<td nowrap=\"nowrap\"></td>"), std::string::npos) << html;

    // The same width through Table Properties removes the attribute.
    CaretIn("td");
    // Accepting the properties of that same table unchanged drops the zero width attribute.
    WithDialog([this] { Tables().onTablePropertiesClicked(); }, [] {}, true);
    EXPECT_NE(Html().find("<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\">"), std::string::npos) << Html();
}

// The columns come from the widest row (3), not the short second row (1). In this table, align
// right reads as 2 and valign bottom as 3. With no bordercolor attribute, the border colour is
// empty.
TEST_F(TableTest, PropertiesReadTheTableAtTheCaretAndInsertTableProposesItsColumns) {
    Load(
        "<table border=\"2\" cellspacing=\"3\" cellpadding=\"4\" width=\"300\" align=\"right\" bgcolor=\"#00ff00\">"
        "<caption>Prices</caption><tr><td id=\"x\" valign=\"bottom\" bgcolor=\"#FF0000\" nowrap width=\"20%\">1</td>"
        "<td>2</td><td>3</td></tr><tr><td>4</td></tr></table>");
    CaretIn("#x");
    TableValues read;
    TableCellAttrs cell;
    WithDialog([this] { Tables().onTablePropertiesClicked(); },
               [&] {
                   read = Dialog().Table();
                   cell = Dialog().Cell();
                   EXPECT_EQ(Dialog().OkCaption(), QStringLiteral("Modify"));
                   EXPECT_EQ(Dialog().CancelCaption(), QStringLiteral("Close"));
                   EXPECT_TRUE(Dialog().CellGroupEnabled());
               },
               false);
    EXPECT_EQ(read.columns, 3);
    EXPECT_EQ(read.rows, 2);
    EXPECT_EQ(read.caption, "Prices");
    EXPECT_EQ(read.attrs.BorderSize, 2);
    EXPECT_EQ(read.attrs.CellSpacing, 3);
    EXPECT_EQ(read.attrs.CellPadding, 4);
    EXPECT_EQ(read.attrs.Width, 300);
    EXPECT_FALSE(read.attrs.WidthInPercent);
    EXPECT_EQ(read.attrs.Align, 2);
    EXPECT_EQ(read.attrs.BgColor, 0x00FF00u);
    EXPECT_EQ(read.attrs.BorderColor, std::nullopt);
    EXPECT_EQ(cell.VAlign, 3);
    EXPECT_EQ(cell.BgColor, 0xFF0000u);
    EXPECT_TRUE(cell.NoWrap);
    EXPECT_EQ(cell.Width, 20);
    EXPECT_TRUE(cell.WidthInPercent);
    // Close leaves the article unchanged.
    EXPECT_FALSE(Main().ArticleChanged) << "Close changes nothing";

    int proposed = 0;
    // Inside a table, Insert Table proposes that table's column count instead of the default five.
    WithDialog([this] { Tables().onInsertTableClicked(); }, [&] { proposed = Dialog().Table().columns; }, false);
    EXPECT_EQ(proposed, 3);
}

// A 4x2 table becomes 2x3: rows three and four go, and each remaining row gains an empty cell. The
// cleared caption is removed.
TEST_F(TableTest, ModifyResizesAndAppliesTableAndCellAttributes) {
    Load(
        "<table width=\"50%\" align=\"left\"><caption>Old</caption>"
        "<tr><td id=\"x\" align=\"left\">1</td><td>2</td></tr><tr><td>3</td><td>4</td></tr>"
        "<tr><td>5</td><td>6</td></tr><tr><td>7</td><td>8</td></tr></table>");
    CaretIn("#x");
    WithDialog([this] { Tables().onTablePropertiesClicked(); },
               [this] {
                   EditTable([](TableValues& table) {
                       table.rows = 2;
                       table.columns = 3;
                       table.caption.clear();
                       table.attrs.BorderSize = 0;
                   });
                   // The scripted colour picker answers the button's request with the queued
                   // colour.
                   dialogs.colours = {QColor(0x12, 0x34, 0x56)};
                   Dialog().onCellBgColorClicked();
                   EditCell([](TableCellAttrs& cell) { cell.Height = 40; });
               },
               true);
    EXPECT_EQ(Shape(), QStringLiteral("1 2 _|3 4 _"));
    const std::string html = Html();
    EXPECT_EQ(html.find("<caption"), std::string::npos) << html;
    // The new border, spacing and padding are appended after the existing attributes, which stay
    // in place.
    EXPECT_NE(html.find("<table width=\"50%\" align=\"left\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td id=\"x\" align=\"left\" bgcolor=\"#123456\" height=\"40\">1</td>"), std::string::npos)
        << html;
    EXPECT_TRUE(Main().ArticleChanged);
}

// With the caret in a paragraph, the dialog's preset values are replaced by zero rows and columns
// and an empty caption. The cell group is off. OK with seven rows and all four buttons do nothing,
// yet the buttons stay enabled.
TEST_F(TableTest, OutsideATableNothingChanges) {
    Load("<p id=\"p\">x</p>" + kSpans);
    CaretIn("#p");
    const std::string before = Html();
    TableValues read{9, 9, "x", {}};
    WithDialog([this] { Tables().onTablePropertiesClicked(); },
               [&] {
                   read = Dialog().Table();
                   EXPECT_FALSE(Dialog().CellGroupEnabled());
                   EditTable([](TableValues& table) { table.rows = 7; });
               },
               true);
    EXPECT_EQ(read.rows, 0);
    EXPECT_EQ(read.columns, 0);
    EXPECT_EQ(read.caption, "");
    Tables().onInsertRowClicked();
    Tables().onInsertColumnClicked();
    Tables().onDeleteRowClicked();
    Tables().onDeleteColumnClicked();
    EXPECT_EQ(Html(), before);
    EXPECT_FALSE(Main().ArticleChanged);
    for (QToolButton* button : Tables().Buttons())
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(TableTest, RowAndColumnCommandsOnATableWithSpans) {
    Load(kSpans);
    ASSERT_EQ(Shape(), QStringLiteral("a:2x1 b|c d:1x2 e|f g"));
    CaretIn("#c");
    // The row inserted above c's row copies its shape, and its middle cell spans two rows like d.
    Tables().onInsertRowClicked();
    EXPECT_EQ(Shape(), QStringLiteral("a:2x1 b|_ _:1x2 _|c d:1x2 e|f g"));
    EXPECT_TRUE(Main().ArticleChanged);
    CaretIn("#c");
    // Each row gains an empty leading cell; a keeps its two-column span.
    Tables().onInsertColumnClicked();
    EXPECT_EQ(Shape(), QStringLiteral("_ a:2x1 b|_ _ _:1x2 _|_ c d:1x2 e|_ f g"));
    CaretIn("#c");
    // c's column goes, and a, which covers that column, goes with it, leaving the first row with
    // two cells.
    Tables().onDeleteColumnClicked();
    EXPECT_EQ(Shape(), QStringLiteral("_ b|_ _:1x2 _|_ d:1x2 e|_ g"));
    // The first cell without a rowspan is the first row's leading cell, so that whole row is
    // removed.
    CaretIn("td:not([rowspan])");
    Tables().onDeleteRowClicked();
    EXPECT_EQ(Shape(), QStringLiteral("_ _:1x2 _|_ d:1x2 e|_ g"));
}

TEST_F(TableTest, DeletingTheLastRowRemovesTheEmptyTable) {
    Load("<p>x</p><table><tr><td id=\"only\">1</td></tr></table>");
    CaretIn("#only");
    // Deleting the only row removes the table; the paragraph before it stays.
    Tables().onDeleteRowClicked();
    EXPECT_EQ(Shape(), QStringLiteral("no table"));
    EXPECT_NE(Html().find("<p>x</p>"), std::string::npos);
}

// Each table command is one step of the engine's undo: one Undo brings the article back as it was,
// and Redo makes the change again.
TEST_F(TableTest, EveryTableCommandIsUndoneInOneStep) {
    // Two paragraphs surround a 2x2 table with a caption, a border and a width, so each command
    // has something to change.
    const std::string table =
        "<p id=\"p\">x</p><table border=\"1\" width=\"50%\"><caption>Old</caption>"
        "<tbody><tr><td id=\"a\">a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></tbody></table><p>y</p>";
    struct Case {
        const char* name;
        const char* caret;
        std::function<void()> command;
    };
    const std::vector<Case> cases = {
        {"insert row", "#a", [this] { Tables().onInsertRowClicked(); }},
        {"insert column", "#a", [this] { Tables().onInsertColumnClicked(); }},
        {"delete row", "#a", [this] { Tables().onDeleteRowClicked(); }},
        {"delete column", "#a", [this] { Tables().onDeleteColumnClicked(); }},
        {"properties", "#a",
         [this] {
             WithDialog([this] { Tables().onTablePropertiesClicked(); },
                        [this] {
                            EditTable([](TableValues& t) {
                                t.rows = 1;
                                t.columns = 3;
                                t.caption = "New";
                                t.attrs.BorderSize = 4;
                            });
                            EditCell([](TableCellAttrs& c) { c.NoWrap = true; });
                        },
                        true);
         }},
        {"insert table", "#p", [this] { WithDialog([this] { Tables().onInsertTableClicked(); }, [] {}, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reloads the same HTML, so before is the same starting point for every command.
        Load(table);
        CaretIn(c.caret);
        const std::string before = Html();
        c.command();
        // Commands apply asynchronously, so the check waits for any change before one Undo and one
        // Redo are compared in full.
        ASSERT_TRUE(WaitFor([&] { return Html() != before; })) << "the command changed nothing";
        const std::string after = Html();
        EXPECT_TRUE(Main().ArticleChanged);
        Main().Editor().wysiwyg().ExecCommand(QStringLiteral("Undo"));
        EXPECT_TRUE(WaitFor([&] { return Html() == before; })) << Html() << "\n---- expected ----\n" << before;
        Main().Editor().wysiwyg().ExecCommand(QStringLiteral("Redo"));
        EXPECT_TRUE(WaitFor([&] { return Html() == after; })) << Html() << "\n---- expected ----\n" << after;
    }
}

// At most 1,000 rows and 100 columns: the dialog refuses more with a message and stays open, and the
// engine's operations refuse to build or grow a table beyond that.
TEST_F(TableTest, TablesBeyondTheLimitsAreRefused) {
    Load("<p id=\"p\">x</p>");
    CaretIn("#p");
    WithDialog([this] { Tables().onInsertTableClicked(); },
               [this] {
                   EditTable([](TableValues& t) {
                       t.rows = 65535;
                       t.columns = 65535;
                   });
                   // Accepting inside look with 65535 by 65535 is refused: the dialog stays open
                   // with one message. The size is then set to 1000x2, and the outer OK builds it.
                   Dialog().accept();
                   EXPECT_TRUE(Dialog().isVisible());
                   EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral(
                                                   "A table can have at most 1000 rows and 100 columns; 65535 rows "
                                                   "and 65535 columns were asked for.")});
                   EditTable([](TableValues& t) {
                       t.rows = 1000;
                       t.columns = 2;
                   });
               },
               true);
    // 1000 rows give 999 row separators in Shape().
    ASSERT_TRUE(WaitFor([this] { return Shape().count(u'|') == 999; })) << "the largest table is built";

    EditorEngine& engine = Main().Editor().wysiwyg();
    CaretIn("td");
    const std::string before = Html();
    // Each engine call over a limit returns false: 1001 rows, 101 columns, a row added to 1000,
    // and a new 2x101 table.
    EXPECT_FALSE(engine.ResizeTable(1001, 2, ""));
    EXPECT_FALSE(engine.ResizeTable(1000, 101, ""));
    EXPECT_FALSE(engine.ModifyTable(1001, 2, "", true));
    EXPECT_FALSE(engine.EditTable(TableEdit::InsertRow));
    EXPECT_FALSE(engine.InsertTable(2, 101, ""));
    // The page's own table operation refuses too, whatever calls it.
    EXPECT_FALSE(Script(QStringLiteral("window.scribwellTables.resizeTable(1001,2,'')")).toBool());
    EXPECT_EQ(Html(), before);
    // The buttons say why nothing happens.
    dialogs.messages.clear();
    // The button's message names the size the insert would have made, 1001 rows.
    Tables().onInsertRowClicked();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("A table can have at most 1000 rows and 100 columns; 1001 "
                                                           "rows and 2 columns were asked for.")});
    EXPECT_EQ(Html(), before);
    // Exactly 100 columns is allowed: 3 rows give 2 separators. A 101st column is then refused
    // with a second message, while a fourth row still fits, giving 3 separators.
    EXPECT_TRUE(engine.ResizeTable(3, 100, ""));
    EXPECT_EQ(Shape().count(u'|'), 2);
    EXPECT_FALSE(engine.EditTable(TableEdit::InsertColumn));
    Tables().onInsertColumnClicked();
    EXPECT_EQ(dialogs.messages.value(1), QStringLiteral("A table can have at most 1000 rows and 100 columns; 3 rows "
                                                        "and 101 columns were asked for."));
    Tables().onInsertRowClicked();
    EXPECT_EQ(dialogs.messages.size(), 2) << "a row can still be added";
    EXPECT_EQ(Shape().count(u'|'), 3);

    // Table Properties refuses growing past the limits; a table loaded larger may keep its size.
    std::string large = "<table>";
    for (int r = 0; r < 1001; ++r) large += "<tr><td>x</td></tr>";
    Load(large + "</table>");
    CaretIn("td");
    dialogs.messages.clear();
    WithDialog([this] { Tables().onTablePropertiesClicked(); },
               [this] {
                   EditTable([](TableValues& t) { t.rows = 1002; });
                   Dialog().accept();
                   EXPECT_TRUE(Dialog().isVisible());
                   EXPECT_EQ(dialogs.messages.size(), 1);
                   EditTable([](TableValues& t) { t.columns = 2; });
                   EditTable([](TableValues& t) { t.rows = 1001; });
               },
               true);
    EXPECT_TRUE(WaitFor([this] { return Shape().startsWith(QStringLiteral("x _|")); }))
        << Shape().left(40).toStdString();
    EXPECT_EQ(Shape().count(u'|'), 1000);
}

// New rows and columns get cells a line high; Insert Table writes its cells empty, as before.
TEST_F(TableTest, NewCellsKeepTheHeightOfALine) {
    Load("<table border=\"1\"><tbody><tr><td id=\"a\">a</td><td>b</td></tr></tbody></table>");
    const auto height = [this](int row) {
        return Script(QStringLiteral("document.querySelector('table').rows[%1].offsetHeight").arg(row)).toInt();
    };
    // An empty row that collapsed would come out far shorter than a text line; the line's height
    // must be over 10 pixels for this check to mean anything.
    const int line = height(0);
    ASSERT_GT(line, 10);
    CaretIn("#a");
    // The inserted row goes above a's row, so it becomes row 0.
    Tables().onInsertRowClicked();
    EXPECT_EQ(height(0), line) << "the inserted row";
    CaretIn("#a");
    // ResizeTable adds the third row at index 2; its cells hold a <br /> so they keep a line's
    // height.
    EXPECT_TRUE(Main().Editor().wysiwyg().ResizeTable(3, 2, ""));
    EXPECT_EQ(height(2), line) << "a row added by Table Properties";
    EXPECT_NE(Html().find("<td><br /></td>"), std::string::npos) << Html();
}

// Tab moves to the next cell and Shift+Tab to the previous one, across rows; nothing is typed, and
// in the last cell the caret stays (no row is added).
TEST_F(TableTest, TabMovesBetweenCells) {
    Load(
        "<p>x</p><table><tbody><tr><td id=\"a\">a</td><td id=\"b\">b</td></tr>"
        "<tr><td id=\"c\">c</td><td id=\"d\">d</td></tr></tbody></table>");
    auto* view = static_cast<QWebEngineView*>(Main().Editor().wysiwyg().View());
    Main().Editor().wysiwyg().Focus();
    // A text node is replaced by its parent before closest('td'); the caret's cell id, or ''
    // outside a cell.
    const auto caret = [this] {
        return Script(QStringLiteral("(function(){var n=getSelection().anchorNode;n=n&&n.nodeType!==1?n.parentNode:n;"
                                     "var c=n&&n.closest('td');return c?c.id:'';})()"))
            .toString();
    };
    CaretIn("#a");
    const std::string before = Html();
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    } steps[] = {{Qt::NoModifier, "b"},    {Qt::NoModifier, "c"},    {Qt::NoModifier, "d"},
                 {Qt::NoModifier, "d"},    {Qt::ShiftModifier, "c"}, {Qt::ShiftModifier, "b"},
                 {Qt::ShiftModifier, "a"}, {Qt::ShiftModifier, "a"}};
    for (const auto& step : steps) {
        const QString from = caret();
        QTest::keyClick(view->focusProxy(), Qt::Key_Tab, step.modifiers);
        EXPECT_TRUE(WaitFor([&] { return caret() == QLatin1String(step.expected); }, 3'000))
            << "from " << from.toStdString() << " to " << caret().toStdString() << ", expected " << step.expected;
    }
    // The HTML is unchanged and the article unmarked, so no tab character was typed and no row was
    // added.
    EXPECT_EQ(Html(), before) << "a Tab was typed";
    EXPECT_FALSE(Main().ArticleChanged);
}

TEST_F(TableTest, NumberFieldsTakeDigitsOnlyAndCellSizesCountLettersAsZero) {
    QLineEdit* rows = Dialog().RowsField();
    QLineEdit* cellWidth = Dialog().CellWidthField();
    rows->clear();
    // The rows field drops everything but digits: "a1-b2 x" becomes "12".
    QTest::keyClicks(rows, QStringLiteral("a1-b2 x"));
    EXPECT_EQ(rows->text(), QStringLiteral("12"));
    QTest::keyClick(rows, Qt::Key_Backspace);
    EXPECT_EQ(rows->text(), QStringLiteral("1"));
    cellWidth->clear();
    // The cell width field accepts letters but reads them as 0.
    QTest::keyClicks(cellWidth, QStringLiteral("ab"));
    EXPECT_EQ(cellWidth->text(), QStringLiteral("ab"));
    EXPECT_EQ(Dialog().Cell().Width, 0);
    rows->clear();
    EXPECT_EQ(Dialog().Table().rows, 0);
    // Twenty digits overflow an int, and the rows value reads 0, as for an empty field.
    rows->setText(QStringLiteral("99999999999999999999"));
    EXPECT_EQ(Dialog().Table().rows, 0);
}

TEST_F(TableTest, ColourAndPictureButtons) {
    // Queued answers: red for the first pick, then none, as a cancelled picker.
    dialogs.colours = {QColor(Qt::red), std::nullopt};
    Dialog().onBorderColorClicked();
    EXPECT_EQ(Dialog().Table().attrs.BorderColor, 0xFF0000u);
    // The swatch image is redrawn in the chosen colour; its centre pixel shows it.
    const QImage drawn = Dialog().BorderSwatchImage();
    EXPECT_EQ(drawn.pixelColor(drawn.rect().center()), QColor(Qt::red));
    // Cancel keeps the colour; the picker starts at the swatch's colour.
    Dialog().onBorderColorClicked();
    EXPECT_EQ(Dialog().Table().attrs.BorderColor, 0xFF0000u);
    ASSERT_EQ(dialogs.colourRequests.size(), 2u);
    EXPECT_EQ(dialogs.colourRequests[1], QColor(Qt::red));

    const auto picture = paths.temp / "p.png";
    ASSERT_TRUE(WriteTextFile(picture, "png"));
    // The scripted file dialog returns the picture; the request records the image filter and the
    // dialog's picture folder.
    dialogs.files = {QString::fromStdString(picture.string())};
    Dialog().onCellBackgroundPictureClicked();
    EXPECT_EQ(Dialog().Cell().Background, picture.string());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("*.jpg;*.png;*.gif (*.jpg *.png *.gif)"));
    EXPECT_EQ(dialogs.fileRequests[0].folder, Dialog().PictureFolder());
}

}  // namespace
}  // namespace scribwell::test
