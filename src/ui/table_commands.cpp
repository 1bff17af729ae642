#include "table_commands.h"

#include "editor/editor_engine.h"
#include "table_properties.h"

#include <QMenu>
#include <QToolButton>

namespace scribwell {

TableCommands::TableCommands(EditorEngine& engine, TablePropertiesWindow& dialog, QWidget* toolbar)
    : QObject(toolbar), engine_(engine), dialog_(dialog) {
    QToolButton* table = AddButton(toolbar, "AdvGlowButton5", QStringLiteral("Table"), QStringLiteral("insert-table"));
    menu_ = new QMenu(table);
    menu_->setObjectName(QStringLiteral("popTable"));
    connect(menu_->addAction(QStringLiteral("Insert Table")), &QAction::triggered, this,
            &TableCommands::onInsertTableClicked);
    connect(menu_->addAction(QStringLiteral("Table Properties")), &QAction::triggered, this,
            &TableCommands::onTablePropertiesClicked);
    table->setMenu(menu_);
    table->setPopupMode(QToolButton::InstantPopup);
    struct Edit {
        const char* name;
        const char* text;
        void (TableCommands::*handler)();
    };
    static const Edit kEdits[] = {
        {"AdvGlowButton8", "Insert Column", &TableCommands::onInsertColumnClicked},
        {"AdvGlowButton9", "Insert Row", &TableCommands::onInsertRowClicked},
        {"AdvGlowButton10", "Delete Column", &TableCommands::onDeleteColumnClicked},
        {"AdvGlowButton11", "Delete Row", &TableCommands::onDeleteRowClicked},
    };
    for (const Edit& edit : kEdits) {
        QToolButton* button = AddButton(toolbar, edit.name, QString::fromLatin1(edit.text), QString());
        connect(button, &QToolButton::clicked, this, edit.handler);
    }
}

QToolButton* TableCommands::AddButton(QWidget* toolbar, const char* name, const QString& text, const QString& icon) {
    auto* button = new QToolButton(toolbar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    const QIcon themed = QIcon::fromTheme(icon);
    if (!icon.isEmpty() && !themed.isNull()) button->setIcon(themed);
    button->setToolButtonStyle(themed.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    buttons_.push_back(button);
    return button;
}

void TableCommands::onInsertTableClicked() {
    dialog_.SetButtonCaptions(QStringLiteral("Insert Table"), QStringLiteral("Cancel"));
    dialog_.SetCellGroupEnabled(true);
    if (!dialog_.Ask()) return;
    const TableValues table = dialog_.Table();
    engine_.TableAttributes = table.attrs;
    engine_.CellAttributes = dialog_.Cell();
    engine_.InsertTable(table.rows, table.columns, table.caption);
}

void TableCommands::onTablePropertiesClicked() {
    const auto table = engine_.ReadTable();
    TableValues values;
    if (table) values = {table->rows, table->columns, table->caption, {}};
    values.attrs = engine_.TableAttributes;
    dialog_.SetTable(values);
    const bool inCell = table && engine_.InCell();
    dialog_.SetCellGroupEnabled(inCell);
    if (inCell && engine_.ReadCell()) dialog_.SetCell(engine_.CellAttributes);
    dialog_.SetButtonCaptions(QStringLiteral("Modify"), QStringLiteral("Close"));
    if (!dialog_.Ask() || !table) return;
    const TableValues asked = dialog_.Table();
    engine_.ResizeTable(asked.rows, asked.columns, asked.caption);
    engine_.TableAttributes = asked.attrs;
    engine_.ApplyTableAttributes();
    if (!inCell) return;
    engine_.CellAttributes = dialog_.Cell();
    engine_.ApplyCellAttributes();
}

void TableCommands::onInsertColumnClicked() { engine_.EditTable(TableEdit::InsertColumn); }
void TableCommands::onInsertRowClicked() { engine_.EditTable(TableEdit::InsertRow); }
void TableCommands::onDeleteColumnClicked() { engine_.EditTable(TableEdit::DeleteColumn); }
void TableCommands::onDeleteRowClicked() { engine_.EditTable(TableEdit::DeleteRow); }

}  // namespace scribwell
