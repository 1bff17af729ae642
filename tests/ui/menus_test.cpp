// Every command of the editor tool bar reached by menu and keyboard: the tool bar's extension menu,
// the main window's menus with their keys, and the keys of each view with the real engine focused.
#include "program_fixture.h"

#include "base/codepage.h"
#include "ui/article_export_menu.h"
#include "ui/article_templates.h"
#include "ui/find_dialog.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace scribwell::test {
namespace {

// Every entry under a menu, submenus included, with its path ("Format/Bold").
void CollectEntries(QMenu* menu, const QString& path, QMap<QString, QAction*>& entries) {
    // Separators are skipped. Each entry's path is its parent's path plus its text with every '&'
    // removed, so mnemonics never enter a key. Submenus recurse with the longer path. QMap::insert
    // replaces an existing value, so when two entries share a path, the one found later is kept.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString name = path + QLatin1Char('/') + action->text().remove(QLatin1Char('&'));
        entries.insert(name, action);
        if (action->menu() != nullptr) CollectEntries(action->menu(), name, entries);
    }
}

// Adds shortcuts to the editor page and to lookups of the main window's menus and tool bar, which
// every test below uses.
class MenusTest : public ProgramTest {
protected:
    void OpenArticle(const std::string& html) { OpenStoredArticle(html); }
    EditorPage& Page() { return Main().Editor(); }
    std::string Html() { return Page().wysiwyg().DocumentHtml(); }
    // Gathers entries under each top-level menu of the menu bar, keyed from the menu title with
    // '&' stripped, such as "Format/Bold". Top-level actions without a menu are skipped.
    QMap<QString, QAction*> MenuEntries() {
        QMap<QString, QAction*> entries;
        for (QAction* top : Main().menuBar()->actions())
            if (top->menu() != nullptr) CollectEntries(top->menu(), top->text().remove(QLatin1Char('&')), entries);
        return entries;
    }
    // Only tool bar actions whose widget is a QToolButton are returned. Other widgets on the bar
    // are left out, so the coverage check below considers only buttons.
    QList<QToolButton*> ToolBarButtons() {
        QList<QToolButton*> buttons;
        for (QAction* item : Page().ToolBar()->actions())
            if (auto* button = qobject_cast<QToolButton*>(Page().ToolBar()->widgetForAction(item))) buttons << button;
        return buttons;
    }
};

TEST_F(MenusTest, EveryToolBarCommandIsInAMenuOfTheMainWindowWithItsKeys) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    // A row ties a tool bar button's object name to its menu path and shortcut. The last field
    // says whether triggering the entry should click the button.
    struct Case {
        const char* button;
        const char* entry;  // the menu path
        const char* keys;   // the first key sequence, empty for none
        bool clicks;        // the entry clicks the button (false: the same command in its own way)
    };
    // Of these 36 rows, 26 have clicks true. For the other 10, only the entry's existence and
    // shortcut are checked; both New and Open map to the same entry.
    const Case cases[] = {
        {"bnNew", "File/Open / New Article", "", false},
        {"bnOpen", "File/Open / New Article", "", false},
        {"bnSave", "File/Save", "Ctrl+S", false},
        {"bnSaveAs", "File/Save As..", "", false},
        {"bnPrint", "File/Print...", "Ctrl+P", true},
        {"bnPrintPreview", "File/Print Preview", "", true},
        {"bnCutFromEditor", "Edit/Cut", "Ctrl+X", false},
        {"bnCopyToClipboard", "Edit/Copy", "Ctrl+C", false},
        {"bnPasteFromClipboard", "Edit/Paste", "Ctrl+V", false},
        {"bnUndo", "Edit/Undo", "Ctrl+Z", false},
        {"bnRedo", "Edit/Redo", "Ctrl+Y", false},
        {"findButton", "Edit/Find...", "Ctrl+F", false},
        {"bnPopupScratch", "Edit/Popup Scratch Pad", "", true},
        {"bnBold", "Format/Bold", "Ctrl+B", true},
        {"bnItalic", "Format/Italic", "Ctrl+I", true},
        {"bnUnderline", "Format/Underline", "Ctrl+U", true},
        {"bnTextColour", "Format/Text Colour...", "", true},
        {"bnHighlightColour", "Format/Text Highlight Colour...", "", true},
        {"bnNumbers", "Format/Numbered Points", "", true},
        {"bnBullets", "Format/Bullet Points", "", true},
        {"bnDecreaseIndent", "Format/Reduce Indent", "", true},
        {"bnIncreaseIndent", "Format/Increase Indent", "", true},
        {"bnAlignLeft", "Format/Align Left", "", true},
        {"bnAlignCentre", "Format/Align Centre", "", true},
        {"bnAlignRight", "Format/Align Right", "", true},
        {"bnAlignJustify", "Format/Justify", "", true},
        {"showFormattingButton", "Format/Show Formatting", "", true},
        {"wordWrapOffButton", "Format/Word Wrap Off in the Plain Text View", "", true},
        {"bnHorizontalRule", "Insert/Horizontal Rule", "", true},
        {"bnImage", "Insert/Picture...", "", true},
        {"bnLink", "Insert/Link...", "Ctrl+K", true},
        {"useTemplateButton", "Insert/Article Template...", "", true},
        {"insertColumnButton", "Table/Insert Column", "", true},
        {"insertRowButton", "Table/Insert Row", "", true},
        {"deleteColumnButton", "Table/Delete Column", "", true},
        {"deleteRowButton", "Table/Delete Row", "", true},
    };
    // The caret in the text, as a click of the writer puts it, so the formatting commands are offered.
    QWidget* view = Page().wysiwyg().View();
    // The engine's focus proxy appears some time after the article opens. Clicking before it
    // exists would pass a null widget to mouseClick.
    ASSERT_TRUE(WaitFor([view] { return view->focusProxy() != nullptr; }));
    Main().activateWindow();
    view->setFocus();
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(30, 20));
    // The formatting buttons enable only once the caret is in the text, so the loop below can
    // compare enabled states and trigger commands.
    ASSERT_TRUE(WaitFor([this] { return Page().ToolButton(QStringLiteral("bnBold"))->isEnabled(); }));
    // The dialogs the commands open, each cancelled.
    dialogs.printFiles = {std::nullopt};
    dialogs.colours = {std::nullopt, std::nullopt};
    dialogs.files = {std::nullopt};
    dialogs.inputs = {std::nullopt};
    // The menus are read once. Entries are compared by QAction pointer, so the same actions must
    // still be in place when they are triggered.
    const QMap<QString, QAction*> entries = MenuEntries();
    QStringList covered;
    int triggered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        covered << QString::fromLatin1(c.button);
        QToolButton* button = Page().ToolButton(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        QAction* entry = entries.value(QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr) << "no menu entry " << c.entry;
        // An empty key sequence gives an empty string, so rows with "" assert that the entry has
        // no shortcut at all.
        EXPECT_EQ(entry->shortcut().toString(), QString::fromLatin1(c.keys));
        if (!c.clicks) continue;
        // The editor refreshes its buttons after each command, later on a busy machine: wait for it.
        EXPECT_TRUE(WaitFor([button] { return button->isEnabled(); }, 10'000));
        // The menu entry must mirror the button's enabled state; a disabled entry would make
        // trigger() do nothing and leave the spy at zero.
        EXPECT_EQ(entry->isEnabled(), button->isEnabled());
        // The spy counts clicks of the button itself, so a count of 1 shows the entry went through
        // the button rather than around it.
        QSignalSpy clicked(button, &QToolButton::clicked);
        entry->trigger();
        EXPECT_EQ(clicked.count(), 1);
        if (clicked.count() == 1) ++triggered;
    }
    // The two buttons with menus: the same menus.
    EXPECT_EQ(entries.value(QStringLiteral("File/Export Article"))->menu(), Page().ExportMenu().Menu());
    covered << QStringLiteral("exportArticleButton");
    const QMenu* tableMenu = Page().ToolButton(QStringLiteral("tableButton"))->menu();
    // Each action in the table button's menu must also be the Table/<text> entry of the menu bar,
    // so the two menus share their actions.
    for (QAction* action : tableMenu->actions())
        EXPECT_EQ(entries.value(QStringLiteral("Table/") + action->text()), action) << action->text().toStdString();
    covered << QStringLiteral("tableButton");
    // And nothing on the tool bar is left out.
    for (QToolButton* button : ToolBarButtons())
        EXPECT_TRUE(covered.contains(button->objectName())) << button->objectName().toStdString();
    // Of the 36 rows, 26 have clicks true; this count is reached only if each of them raised
    // exactly one click.
    EXPECT_EQ(triggered, 26);  // every command that clicks its button ran
    EXPECT_TRUE(dialogs.printFiles.empty() && dialogs.colours.empty() && dialogs.files.empty());
}

TEST_F(MenusTest, EditorMenusWaitForAnOpenArticle) {
    // No article is opened, so the editor menus and the export entry are expected disabled.
    Start();
    const QMap<QString, QAction*> entries = MenuEntries();
    for (const char* menu : {"Edit", "Insert", "Format", "Table"}) {
        QAction* title = nullptr;
        for (QAction* top : Main().menuBar()->actions())
            if (top->text().remove(QLatin1Char('&')) == QLatin1String(menu)) title = top;
        ASSERT_NE(title, nullptr) << menu;
        EXPECT_FALSE(title->isEnabled()) << menu;
    }
    EXPECT_FALSE(entries.value(QStringLiteral("File/Export Article"))->isEnabled());
}

// A narrow window leaves buttons off the tool bar; its extension button offers exactly those.
TEST_F(MenusTest, ExtensionButtonOpensAMenuOfTheButtonsThatDoNotFit) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    // At 700 pixels wide, the tool bar cannot show all its buttons, so Qt shows its extension
    // button.
    Main().resize(700, 600);
    QToolBar* bar = Page().ToolBar();
    // qt_toolbar_ext_button is the object name QToolBar gives its own extension button.
    auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(WaitFor([extension] { return extension->isVisible(); }));
    QStringList hidden;
    // A hidden button is named by its menu's title when it has a menu, otherwise by its tooltip.
    // The test expects the overflow menu to label entries the same way, so the two lists can be
    // compared.
    for (QToolButton* button : ToolBarButtons())
        if (button->isHidden())
            hidden << (button->menu() != nullptr ? button->menu()->title().remove(QLatin1Char('&'))
                                                 : button->toolTip());
    ASSERT_TRUE(hidden.contains(QStringLiteral("Export Article"))) << hidden.join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(hidden.contains(QStringLiteral("Use Article Template")));
    QStringList offered;
    QMenu* menu = Page().OverflowMenu();
    ASSERT_NE(menu, nullptr);
    // The extension menu runs while the click below is being handled, so its entries are read from
    // a timer 200 ms later. The menu is closed first, then the Article Template entry is triggered
    // to show that an entry runs its button's command.
    QTimer::singleShot(200, &Main(), [&] {
        if (!menu->isVisible()) return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) offered << action->text().remove(QLatin1Char('&'));
        menu->close();
        // An entry runs its button's command.
        for (QAction* action : menu->actions())
            if (action->text().remove(QLatin1Char('&')) == QLatin1String("Article Template...")) action->trigger();
    });
    QTest::mouseClick(extension, Qt::LeftButton);
    // If the menu never became visible, the timer returned early and offered stays empty, so the
    // wait fails with the message.
    ASSERT_TRUE(WaitFor([&offered] { return !offered.isEmpty(); }, 3'000)) << "the extension menu did not open";
    // One offered entry per hidden button: no button that still fits is repeated in the menu, and
    // none that does not fit is missing.
    EXPECT_EQ(offered.size(), hidden.size()) << offered.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Export Article")));
    EXPECT_TRUE(WaitFor([this] { return program->ArticleTemplates()->isVisible(); }, 3'000));
}

// Opens a two-paragraph article and waits for the main window to be active, since key clicks go to
// the focused widget only in an active window.
class ViewKeysTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        OpenArticle("<html><head></head><body><p>alpha one</p><p>alpha two</p></body></html>");
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }
    // Gives the view the keyboard as a click of the writer would, and gives back what has it.
    QWidget* FocusView(int view) {
        // The view is selected and the window activated again before focusing, because an earlier
        // step may have shown a dialog that took activation.
        Page().SelectView(view);
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        QWidget* target = nullptr;
        // In the WYSIWYG view, keys go to the engine's focus proxy, not to the view widget. That
        // proxy is returned so key clicks reach the engine.
        if (view == EditorPage::kWysiwyg) {
            QWidget* engine = Page().wysiwyg().View();
            EXPECT_TRUE(WaitFor([engine] { return engine->focusProxy() != nullptr; }));
            engine->setFocus();
            target = engine->focusProxy();
        } else {
            target = view == EditorPage::kSource ? static_cast<QWidget*>(Page().SourceEditor())
                                                 : static_cast<QWidget*>(Page().PlainTextView());
            target->setFocus();
        }
        // The focus change is waited for, since a key sent to a widget that does not yet have
        // focus would not test the view's own shortcut.
        EXPECT_TRUE(WaitFor([target] { return QApplication::focusWidget() == target; }));
        return target;
    }
};

// Each view owns a separate Find dialog, so Ctrl+F must open the one belonging to the focused
// view.
TEST_F(ViewKeysTest, FindAndFindNextKeysOpenTheFindOfTheViewWithTheKeyboardInIt) {
    struct Case {
        int view;
        TfrmFind* dialog;
    };
    const Case cases[] = {
        {EditorPage::kWysiwyg, &Page().WysiwygFindDialog()},
        {EditorPage::kSource, &Page().AdvMemoFindDialog1()},
        {EditorPage::kPlainText, &Page().PlainTextFindDialog()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        QWidget* focused = FocusView(c.view);
        QTest::keyClick(focused, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([&c] { return c.dialog->isVisible(); }, 3'000)) << "Ctrl+F did not open the Find";
        // This text is in neither paragraph, so the F3 search below must end in a status text or a
        // message saying nothing was found.
        c.dialog->SetFindText(QStringLiteral("zzz-not-there"));
        c.dialog->close();
        // The Source view's messages so far are cleared, so the wait after F3 sees only what F3
        // itself produced.
        if (c.view == EditorPage::kSource) dialogs.messages.clear();
        focused = FocusView(c.view);
        QTest::keyClick(focused, Qt::Key_F3);
        // F3 searched again for the text the dialog holds, and found nothing.
        ASSERT_TRUE(WaitFor([&c, this] { return !c.dialog->Status().isEmpty() || !dialogs.messages.isEmpty(); }, 3'000))
            << "F3 did not search";
        dialogs.messages.clear();
        Page().SourceChanged = false;  // the Source view's Find marks it changed
    }
}

TEST_F(ViewKeysTest, CtrlHOpensTheSourceFindReplaceFromEveryView) {
    // Source comes last. From every view Ctrl+H opens the Source view's Find-Replace and switches
    // the page to Source.
    for (int view : {EditorPage::kWysiwyg, EditorPage::kPlainText, EditorPage::kSource}) {
        SCOPED_TRACE(view);
        QTest::keyClick(FocusView(view), Qt::Key_H, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([this] { return Page().AdvMemoFindReplaceDialog1().isVisible(); }, 3'000));
        EXPECT_EQ(Page().CurrentView(), EditorPage::kSource);
        Page().AdvMemoFindReplaceDialog1().close();
        // Cleared so that later steps and closing do not treat the Source view as edited.
        Page().SourceChanged = false;
    }
}

TEST_F(ViewKeysTest, SaveUndoAndRedoKeysWorkInEveryView) {
    // Typed in the WYSIWYG view, undone there and from the Plain Text view, redone, then saved.
    QWidget* view = FocusView(EditorPage::kWysiwyg);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 20));
    QTest::keyClicks(view, QStringLiteral("Q"));
    // The engine updates its document asynchronously, so the HTML is polled until Q appears.
    ASSERT_TRUE(WaitFor([this] { return Html().find('Q') != std::string::npos; })) << Html();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([this] { return Html().find('Q') == std::string::npos; })) << Html();
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([this] { return Html().find('Q') != std::string::npos; })) << Html();

    // Undo from the Plain Text view removes the Q typed in the WYSIWYG view, so both views share
    // one undo history.
    QTest::keyClick(FocusView(EditorPage::kPlainText), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([this] { return Html().find('Q') == std::string::npos; })) << Html();
    QTest::keyClick(FocusView(EditorPage::kPlainText), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([this] { return Html().find('Q') != std::string::npos; })) << Html();

    struct Case {
        int view;
        const char* mark;
    };
    // In the WYSIWYG and Plain Text views, the Q typed above must be saved. In Source, an HTML
    // comment is typed at the end, and its text must appear in the stored WYSIWYG content.
    for (const Case& c : {Case{EditorPage::kWysiwyg, "Q"}, Case{EditorPage::kPlainText, "Q"},
                          Case{EditorPage::kSource, "typed in the source"}}) {
        SCOPED_TRACE(c.view);
        QWidget* focused = FocusView(c.view);
        if (c.view == EditorPage::kSource) {
            QTest::keyClick(focused, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(focused, QStringLiteral("<!-- typed in the source -->"));
        }
        // Forced true so that Ctrl+S has a change to save; its return to false is how the wait
        // below knows the save ran.
        Main().ArticleChanged = true;
        QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([this] { return !Main().ArticleChanged; }, 5'000)) << "Ctrl+S did not save";
        EXPECT_NE(Data().WebContent.CoreText("WYSIWYG").find(c.mark), std::string::npos);
    }
}

TEST_F(ViewKeysTest, FormattingKeysWorkInTheWysiwygViewOnly) {
    QWidget* view = FocusView(EditorPage::kWysiwyg);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 20));
    // Home and then Shift+End select the first line, alpha one, so Ctrl+B bolds it.
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([this] { return Html().find("<b>") != std::string::npos; })) << Html();
    const std::string bold = Html();
    // In the Source view the key types nothing into the hidden document.
    QTest::keyClick(FocusView(EditorPage::kSource), Qt::Key_I, Qt::ControlModifier);
    // There is nothing to wait for when a key does nothing, so a fixed 300 ms pause lets any late
    // change arrive before the HTML is compared.
    QTest::qWait(300);
    EXPECT_EQ(Html(), bold);
    // Cleared so that the Source focus does not leave the article treated as edited.
    Page().SourceChanged = false;
}

}  // namespace
}  // namespace scribwell::test
