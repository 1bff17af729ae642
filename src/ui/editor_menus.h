#pragma once
// The main window's Edit, Insert, Format and Table menus and the editor entries of its File menu:
// every command of the editor tool bar reached by menu too, with the usual keys. Each entry runs the
// tool button's own handler, or the command of the current view (undo, clipboard, search).

#include <QList>

class QAction;
class QMenu;
class QMenuBar;

namespace scribwell {

class EditorPage;

// Adds the menus to the bar before the menu entry `before` and the print and export entries to the
// File menu before `fileBefore`; gives the menus that act on the open article.
QList<QMenu*> AddEditorMenus(QMenuBar& bar, QAction* before, QMenu& file, QAction* fileBefore, EditorPage& page);

}  // namespace scribwell
