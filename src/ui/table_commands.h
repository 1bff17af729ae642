#pragma once
// The editor toolbar's table commands: the "Table" button with Insert Table and Table Properties,
// and the four buttons that insert and delete rows and columns at the caret. The table work is the
// editing engine's; outside a table every command does nothing.

#include "editor/editor_engine.h"

#include <QObject>

#include <vector>

class QIcon;
class QMenu;
class QToolButton;
class QWidget;

namespace scribwell {

class Dialogs;
class EditorEngine;
class TablePropertiesWindow;

class TableCommands final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableCommands)

public:
    // The buttons are created as children of toolbar, for the caller to place.
    TableCommands(Dialogs& dialogs, EditorEngine& engine, TablePropertiesWindow& dialog, QWidget* toolbar);

    // "Table", then "Insert Column", "Insert Row", "Delete Column", "Delete Row".
    const std::vector<QToolButton*>& Buttons() const { return buttons_; }
    QMenu* Menu() const { return menu_; }

public Q_SLOTS:
    void onInsertTableClicked();
    void onTablePropertiesClicked();
    void onInsertColumnClicked();
    void onInsertRowClicked();
    void onDeleteColumnClicked();
    void onDeleteRowClicked();

private:
    QToolButton* AddButton(QWidget* toolbar, const char* name, const QString& text, const QIcon& icon);
    // Insert Row or Insert Column; at the largest table the writer is told why nothing happens.
    void Grow(TableEdit edit);

    Dialogs& dialogs_;
    EditorEngine& engine_;
    TablePropertiesWindow& dialog_;
    QMenu* menu_ = nullptr;
    std::vector<QToolButton*> buttons_;
};

}  // namespace scribwell
