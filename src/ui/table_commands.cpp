/*
 * Builds the table buttons of the editor toolbar and sends their clicks to the editing engine and
 * the table properties dialog. The constructor makes the "Table" button with its popup menu, then
 * four edit buttons from a static list that pairs each name, drawn icon and slot. Insert Table and
 * Table Properties fill the dialog, run it modally, then copy its table and cell attributes into
 * the engine's TableAttributes and CellAttributes fields before calling the engine. Insert Row and
 * Insert Column try the engine first and explain the size limit only when it refuses.
 */
#include "table_commands.h"

#include "dialogs.h"
#include "editor/editor_engine.h"
#include "qt_text.h"
#include "table_properties.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace scribwell {
namespace {

// Which band of the icon's grid is filled; None is used for the plain "Table" button.
enum class Mark { None, Column, Row };

// A small table of three by three cells; the marked column or row is drawn in green for an insert,
// in red for a delete.
QIcon TableIcon(Mark mark, bool insert) {
    // With cells of 10 and an origin of 3 the grid spans 3 to 33, leaving a 3-pixel margin;
    // AddButton shows it at 18 by 18.
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink = QApplication::palette().color(QPalette::ButtonText);
    const QColor marked = insert ? QColor(0x2e, 0x9d, 0x3a) : QColor(0xc6, 0x28, 0x28);
    const int cell = 10;
    const int origin = 3;
    // The band is filled before the lines are drawn, so the grid lines stay on top; the column
    // band is the middle column, x from 13 to 23.
    if (mark == Mark::Column) painter.fillRect(origin + cell, origin, cell, 3 * cell, marked);
    if (mark == Mark::Row) painter.fillRect(origin, origin + cell, 3 * cell, cell, marked);
    painter.setPen(QPen(ink, 2));
    // Four lines each way, i from 0 to 3, bound three cells.
    for (int i = 0; i <= 3; ++i) {
        painter.drawLine(origin + i * cell, origin, origin + i * cell, origin + 3 * cell);
        painter.drawLine(origin, origin + i * cell, origin + 3 * cell, origin + i * cell);
    }
    return QIcon(pixmap);
}

}  // namespace

TableCommands::TableCommands(Dialogs& dialogs, EditorEngine& engine, TablePropertiesWindow& dialog, QWidget* toolbar)
    : QObject(toolbar), dialogs_(dialogs), engine_(engine), dialog_(dialog) {
    QToolButton* table = AddButton(toolbar, "tableButton", QStringLiteral("Table"), TableIcon(Mark::None, true));
    // The menu is a child of the button and goes with it; menu_ keeps it for Menu().
    menu_ = new QMenu(table);
    menu_->setObjectName(QStringLiteral("popTable"));
    connect(menu_->addAction(QStringLiteral("Insert Table")), &QAction::triggered, this,
            &TableCommands::onInsertTableClicked);
    connect(menu_->addAction(QStringLiteral("Table Properties")), &QAction::triggered, this,
            &TableCommands::onTablePropertiesClicked);
    table->setMenu(menu_);
    // With InstantPopup a click opens the menu, so the button itself needs no clicked handler.
    table->setPopupMode(QToolButton::InstantPopup);
    struct Edit {
        const char* name;
        const char* text;
        Mark mark;
        bool insert;
        void (TableCommands::*handler)();
    };
    // The order of this list is the order of buttons_ after the "Table" button.
    static const Edit kEdits[] = {
        {"insertColumnButton", "Insert Column", Mark::Column, true, &TableCommands::onInsertColumnClicked},
        {"insertRowButton", "Insert Row", Mark::Row, true, &TableCommands::onInsertRowClicked},
        {"deleteColumnButton", "Delete Column", Mark::Column, false, &TableCommands::onDeleteColumnClicked},
        {"deleteRowButton", "Delete Row", Mark::Row, false, &TableCommands::onDeleteRowClicked},
    };
    for (const Edit& edit : kEdits) {
        QToolButton* button =
            AddButton(toolbar, edit.name, QString::fromLatin1(edit.text), TableIcon(edit.mark, edit.insert));
        connect(button, &QToolButton::clicked, this, edit.handler);
    }
}

// Every button is a child of toolbar and is appended to buttons_; the text is also the tooltip
// because only the icon is shown.
QToolButton* TableCommands::AddButton(QWidget* toolbar, const char* name, const QString& text, const QIcon& icon) {
    auto* button = new QToolButton(toolbar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    buttons_.push_back(button);
    return button;
}

void TableCommands::onInsertTableClicked() {
    dialog_.SetButtonCaptions(QStringLiteral("Insert Table"), QStringLiteral("Cancel"));
    dialog_.SetCellGroupEnabled(true);
    // A size of 0 by 0 makes the dialog's size check treat the request as a new table.
    dialog_.SetCurrentSize(0, 0);
    if (!dialog_.Ask()) return;
    const TableValues table = dialog_.Table();
    // The attributes are stored in the engine's fields before InsertTable, which takes only rows,
    // columns and caption.
    engine_.TableAttributes = table.attrs;
    engine_.CellAttributes = dialog_.Cell();
    engine_.InsertTable(table.rows, table.columns, table.caption);
}

void TableCommands::onTablePropertiesClicked() {
    // The engine's TableAttributes are read only after ReadTable, so the dialog shows whatever
    // that call leaves there; with no table, rows and columns stay at their defaults.
    const auto table = engine_.ReadTable();
    TableValues values;
    if (table) values = {table->rows, table->columns, table->caption, {}};
    values.attrs = engine_.TableAttributes;
    dialog_.SetTable(values);
    const bool inCell = table && engine_.InCell();
    dialog_.SetCellGroupEnabled(inCell);
    // When ReadCell fails, the cell controls keep what they showed before.
    if (inCell && engine_.ReadCell()) dialog_.SetCell(engine_.CellAttributes);
    dialog_.SetButtonCaptions(QStringLiteral("Modify"), QStringLiteral("Close"));
    dialog_.SetCurrentSize(values.rows, values.columns);
    // Outside a table the dialog can still be shown, but an accepted dialog then changes nothing.
    if (!dialog_.Ask() || !table) return;
    const TableValues asked = dialog_.Table();
    engine_.TableAttributes = asked.attrs;
    // Cell attributes are replaced only in a cell, and inCell also tells ModifyTable whether to
    // apply them.
    if (inCell) engine_.CellAttributes = dialog_.Cell();
    engine_.ModifyTable(asked.rows, asked.columns, asked.caption, inCell);
}

void TableCommands::Grow(TableEdit edit) {
    if (engine_.EditTable(edit)) return;
    // Reading the table must not change the attributes the engine keeps between uses.
    const TableAttrs kept = engine_.TableAttributes;
    const auto table = engine_.ReadTable();
    engine_.TableAttributes = kept;
    if (!table) return;
    const bool row = edit == TableEdit::InsertRow;
    // For a 5-by-3 table and Insert Row this checks 6 rows and 3 columns against the current 5 and
    // 3; an empty answer means the refusal goes unexplained.
    const std::string problem =
        TableSizeProblem(table->rows + (row ? 1 : 0), table->columns + (row ? 0 : 1), table->rows, table->columns);
    if (!problem.empty()) dialogs_.ShowMessage(ToQt(problem));
}

void TableCommands::onInsertColumnClicked() { Grow(TableEdit::InsertColumn); }
void TableCommands::onInsertRowClicked() { Grow(TableEdit::InsertRow); }
// A refused delete shows no message.
void TableCommands::onDeleteColumnClicked() { engine_.EditTable(TableEdit::DeleteColumn); }
void TableCommands::onDeleteRowClicked() { engine_.EditTable(TableEdit::DeleteRow); }

}  // namespace scribwell
