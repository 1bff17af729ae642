/*
 * Builds the editor's menus from static tables and wires each entry to the Editor page. There are
 * two kinds of entry. A ButtonEntry reuses the action the page gives for a named tool button,
 * renames it and gives it keys, so the menu and the button run the same handler. A ViewEntry makes
 * a new action that calls an EditorPage member on the current view. In both tables an entry with a
 * null name adds a separator. SetKeys ties each key to a widget, so a key works only while the
 * focus is inside that widget. AddEditorMenus fills the File menu first, then creates the four
 * menus, hands them to the bar and returns them.
 */
#include "editor_menus.h"

#include "article_export_menu.h"
#include "editor_page.h"
#include "table_commands.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <functional>

namespace scribwell {
namespace {

// Where an entry's keys work: anywhere in the Editor page, or only in its WYSIWYG view (formatting
// keys must not change the hidden document while the writer types in the Source view).
enum class Reach { Page, Wysiwyg };

// One row of a menu table for a tool-bar command. A null button adds a separator. reach defaults
// to Wysiwyg, so the keys are tied to the WYSIWYG tab unless Page is given.
struct ButtonEntry {
    const char* button;
    const char* text;
    QList<QKeySequence> keys;
    Reach reach = Reach::Wysiwyg;
};

// One row for a command of the current view. command is an EditorPage member run on the page when
// the entry is triggered. A null name adds a separator.
struct ViewEntry {
    const char* name;
    const char* text;
    void (EditorPage::*command)();
    QList<QKeySequence> keys;
};

// With WidgetWithChildrenShortcut a key fires only while the focus is in reach or one of its
// children, so the action is also added to reach. An empty key list leaves the action without keys
// and attached to no widget.
void SetKeys(QAction* action, const QList<QKeySequence>& keys, QWidget* reach) {
    if (keys.isEmpty()) return;
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    reach->addAction(action);
}

// An entry whose button the page does not know (ButtonCommand gives null) is skipped without a
// word, so a menu can hold fewer items than its table. Separators are added in any case.
void AddButtons(QMenu* menu, EditorPage& page, std::initializer_list<ButtonEntry> entries) {
    for (const ButtonEntry& entry : entries) {
        if (entry.button == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* action = page.ButtonCommand(QString::fromLatin1(entry.button));
        if (action == nullptr) continue;
        action->setText(QString::fromUtf8(entry.text));
        SetKeys(action, entry.keys, entry.reach == Reach::Page ? &page : page.WysiwygTab());
        menu->addAction(action);
    }
}

// The member pointer is bound to the page, and the page is also the connection's context, so the
// connection ends when the page is destroyed.
void AddViewCommands(QMenu* menu, EditorPage& page, std::initializer_list<ViewEntry> entries) {
    for (const ViewEntry& entry : entries) {
        if (entry.name == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QString::fromLatin1(entry.name));
        QObject::connect(action, &QAction::triggered, &page, std::bind(entry.command, &page));
        SetKeys(action, entry.keys, &page);
    }
}

// Undo, clipboard and search go to whichever view is current, with the platform's standard keys.
// Redo takes both Ctrl+Y and Ctrl+Shift+Z, and Find / Replace always works on the Source view.
QMenu* EditMenu(EditorPage& page) {
    auto* menu = new QMenu(QStringLiteral("&Edit"));
    menu->setObjectName(QStringLiteral("EditMenu"));
    AddViewCommands(
        menu, page,
        {
            {"UndoAction", "&Undo", &EditorPage::UndoInView, QKeySequence::keyBindings(QKeySequence::Undo)},
            {"RedoAction",
             "&Redo",
             &EditorPage::RedoInView,
             {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
            {nullptr, nullptr, nullptr, {}},
            {"CutAction", "Cu&t", &EditorPage::CutInView, QKeySequence::keyBindings(QKeySequence::Cut)},
            {"CopyAction", "&Copy", &EditorPage::CopyInView, QKeySequence::keyBindings(QKeySequence::Copy)},
            {"PasteAction", "&Paste", &EditorPage::PasteInView, QKeySequence::keyBindings(QKeySequence::Paste)},
            {nullptr, nullptr, nullptr, {}},
            {"FindAction", "&Find...", &EditorPage::FindInView, {QKeySequence(Qt::CTRL | Qt::Key_F)}},
            {"FindNextAction", "Find &Next", &EditorPage::FindNextInView, {QKeySequence(Qt::Key_F3)}},
            {"FindReplaceAction",
             "Find / &Replace in the Source View...",
             &EditorPage::FindReplaceInSource,
             {QKeySequence(Qt::CTRL | Qt::Key_H)}},
            {nullptr, nullptr, nullptr, {}},
        });
    // The scratch pad entry has no keys, so SetKeys returns at once and the action stays out of
    // the WYSIWYG tab's actions.
    AddButtons(menu, page, {{"bnPopupScratch", "Popup Scratch Pad", {}}});
    return menu;
}

// Ctrl+K keeps the default Wysiwyg reach, so in the Source view it does not open the link dialog
// on the hidden document.
QMenu* InsertMenu(EditorPage& page) {
    auto* menu = new QMenu(QStringLiteral("&Insert"));
    menu->setObjectName(QStringLiteral("InsertMenu"));
    AddButtons(menu, page,
               {
                   {"bnLink", "&Link...", {QKeySequence(Qt::CTRL | Qt::Key_K)}},
                   {"bnImage", "&Picture...", {}},
                   {"bnHorizontalRule", "&Horizontal Rule", {}},
                   {nullptr, nullptr, {}},
                   {"useTemplateButton", "Article &Template...", {}},
               });
    return menu;
}

QMenu* FormatMenu(EditorPage& page) {
    auto* menu = new QMenu(QStringLiteral("F&ormat"));
    menu->setObjectName(QStringLiteral("FormatMenu"));
    // Bold, Italic and Underline use the platform's standard keys with the default Wysiwyg reach,
    // so typing those keys in the Source view leaves the document alone.
    AddButtons(menu, page,
               {
                   {"bnBold", "&Bold", QKeySequence::keyBindings(QKeySequence::Bold)},
                   {"bnItalic", "&Italic", QKeySequence::keyBindings(QKeySequence::Italic)},
                   {"bnUnderline", "&Underline", QKeySequence::keyBindings(QKeySequence::Underline)},
                   {nullptr, nullptr, {}},
                   {"bnTextColour", "Text &Colour...", {}},
                   {"bnHighlightColour", "Text &Highlight Colour...", {}},
                   {nullptr, nullptr, {}},
                   {"bnNumbers", "&Numbered Points", {}},
                   {"bnBullets", "Bullet P&oints", {}},
                   {"bnIncreaseIndent", "Increase In&dent", {}},
                   {"bnDecreaseIndent", "&Reduce Indent", {}},
                   {nullptr, nullptr, {}},
                   {"bnAlignLeft", "Align &Left", {}},
                   {"bnAlignCentre", "Align C&entre", {}},
                   {"bnAlignRight", "Align Ri&ght", {}},
                   {"bnAlignJustify", "&Justify", {}},
                   {nullptr, nullptr, {}},
                   {"showFormattingButton", "&Show Formatting", {}},
                   {"wordWrapOffButton", "&Word Wrap Off in the Plain Text View", {}},
               });
    return menu;
}

QMenu* TableMenu(EditorPage& page) {
    auto* menu = new QMenu(QStringLiteral("&Table"));
    menu->setObjectName(QStringLiteral("TableMenu"));
    // The Table menu shares the very action objects of the table commands' own menu, so their
    // enabled and checked states and their handlers are the same in both places.
    menu->addActions(page.Tables().Menu()->actions());
    menu->addSeparator();
    AddButtons(menu, page,
               {
                   {"insertColumnButton", "Insert &Column", {}},
                   {"insertRowButton", "Insert &Row", {}},
                   {"deleteColumnButton", "&Delete Column", {}},
                   {"deleteRowButton", "D&elete Row", {}},
               });
    return menu;
}

}  // namespace

// Each insertion goes just before fileBefore, so the File menu ends up in call order above it: the
// export submenu, a separator, Print, Print Preview, then a separator.
QList<QMenu*> AddEditorMenus(QMenuBar& bar, QAction* before, QMenu& file, QAction* fileBefore, EditorPage& page) {
    QMenu* exportMenu = page.ExportMenu().Menu();
    exportMenu->setTitle(QStringLiteral("&Export Article"));
    file.insertMenu(fileBefore, exportMenu);
    file.insertSeparator(fileBefore);
    for (const auto& [button, text] :
         {std::pair{"bnPrint", "&Print..."}, std::pair{"bnPrintPreview", "Print Pre&view"}}) {
        // Print and Print Preview reuse the tool bar's actions, with only their text changed for
        // the menu.
        QAction* action = page.ButtonCommand(QString::fromLatin1(button));
        action->setText(QString::fromLatin1(text));
        file.insertAction(fileBefore, action);
    }
    // The standard Print key is tied to the whole page, so it prints from any of the three views.
    if (QAction* print = page.ButtonCommand(QStringLiteral("bnPrint")))
        SetKeys(print, QKeySequence::keyBindings(QKeySequence::Print), &page);
    file.insertSeparator(fileBefore);
    QList<QMenu*> menus{EditMenu(page), InsertMenu(page), FormatMenu(page), TableMenu(page)};
    for (QMenu* menu : menus) {
        // The menus are created without a parent. Parenting them to the bar while keeping their
        // own window flags leaves them popups, and the bar then owns and deletes them.
        menu->setParent(&bar, menu->windowFlags());
        bar.insertMenu(before, menu);
    }
    // The four new menus first, then the export menu, which now sits in File.
    return menus << exportMenu;
}

}  // namespace scribwell
