// The Editor page's commands as menu entries: the tool bar's extension menu, which offers the
// buttons that do not fit, one entry for each tool button that the main window's menus share, and
// the editing and search commands of whichever view is current, for the Edit menu and its keys.
#include "editor_page.h"

#include "ui_editor_page.h"

#include "dialogs.h"
#include "find_dialog.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace scribwell {
namespace {

// A menu entry for a tool button: it clicks the button, so the button's own handler runs, and it
// follows the button's enabled and pressed states.
class ButtonAction final : public QAction {
public:
    ButtonAction(QAbstractButton* button, QObject* parent) : QAction(button->icon(), button->toolTip(), parent) {
        setObjectName(button->objectName() + QStringLiteral("Action"));
        setCheckable(button->isCheckable());
        setChecked(button->isChecked());
        setEnabled(button->isEnabled());
        setStatusTip(button->statusTip());
        connect(this, &QAction::triggered, button, [button] { button->click(); });
        connect(button, &QAbstractButton::toggled, this, &QAction::setChecked);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        return QAction::eventFilter(watched, event);
    }
};

FindTarget TextViewTarget(QTextEdit& view) {
    FindTarget target;
    target.find = [&view](const QString& text, bool backward, bool matchCase) {
        QTextDocument::FindFlags flags;
        if (backward) flags |= QTextDocument::FindBackward;
        if (matchCase) flags |= QTextDocument::FindCaseSensitively;
        return !text.isEmpty() && view.find(text, flags);
    };
    return target;
}

}  // namespace

QAction* EditorPage::ButtonCommand(const QString& name) {
    if (QAction* made = buttonCommands_.value(name)) return made;
    QToolButton* button = ToolButton(name);
    if (button == nullptr) return nullptr;
    auto* action = new ButtonAction(button, this);
    buttonCommands_.insert(name, action);
    return action;
}

// Outside a main window's tool bar area QToolBar's extension button does nothing useful: the menu
// it makes at every layout holds the hidden buttons as widget actions without text or effect. Its
// press opens a menu of working entries for the buttons that did not fit instead.
void EditorPage::SetupOverflowMenu(QToolBar* bar) {
    toolBar_ = bar;
    overflow_ = new QMenu(this);
    overflow_->setObjectName(QStringLiteral("toolBarOverflow"));
    extension_ = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (extension_ != nullptr) {
        extension_->setToolTip(QStringLiteral("More commands"));
        extension_->installEventFilter(this);
    }
    findPlain_ = new TfrmFind(dialogs_, QStringLiteral("Find"), TextViewTarget(*ui->mPlainText), false,
                              QStringLiteral("Finished searching the document. The search item was not found."), this);
    findPlain_->setObjectName(QStringLiteral("frmFindPlainText"));
}

// The extension button's press (mouse, or Space or Return) opens the menu; true when it was one.
bool EditorPage::OverflowPressed(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) return true;
    bool press = event->type() == QEvent::MouseButtonPress;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (!press) return false;
    FillOverflowMenu();
    overflow_->popup(extension_->mapToGlobal(QPoint(0, extension_->height())));
    return true;
}

void EditorPage::FillOverflowMenu() {
    QMenu* overflow = overflow_;
    overflow->clear();
    bool separate = false;
    for (QAction* item : toolBar_->actions()) {
        QWidget* widget = toolBar_->widgetForAction(item);
        auto* button = qobject_cast<QToolButton*>(widget);
        if (widget == nullptr || !widget->isHidden()) continue;
        if (button == nullptr) {
            separate = !overflow->isEmpty();
            continue;
        }
        if (separate) overflow->addSeparator();
        separate = false;
        if (QMenu* menu = button->menu()) {
            if (menu->title().isEmpty()) menu->setTitle(button->toolTip());
            menu->setIcon(button->icon());
            overflow->addMenu(menu);
        } else {
            overflow->addAction(ButtonCommand(button->objectName()));
        }
    }
}

int EditorPage::CurrentView() const { return ui->opEditorTabs->currentIndex(); }
QWidget* EditorPage::WysiwygTab() const { return ui->tabWysiwyg; }

void EditorPage::UndoInView() {
    if (CurrentView() == kSource)
        ui->mSource->undo();
    else
        bnUndoClick();
}

void EditorPage::RedoInView() {
    if (CurrentView() == kSource)
        ui->mSource->redo();
    else
        bnRedoClick();
}

// The Plain Text view is read only: it gives copies and takes nothing.
void EditorPage::CutInView() {
    if (CurrentView() == kSource) {
        ui->mSource->cut();
        SourceChanged = true;
    } else if (CurrentView() == kWysiwyg) {
        bnCutFromEditorClick();
    }
}

void EditorPage::CopyInView() {
    if (CurrentView() == kSource)
        ui->mSource->copy();
    else if (CurrentView() == kPlainText)
        ui->mPlainText->copy();
    else
        bnCopyToClipboardClick();
}

void EditorPage::PasteInView() {
    if (CurrentView() == kSource) {
        ui->mSource->paste();
        SourceChanged = true;
    } else if (CurrentView() == kWysiwyg) {
        bnPasteFromClipboardClick();
    }
}

void EditorPage::FindInView() {
    if (CurrentView() == kSource)
        onSourceFindClicked();
    else if (CurrentView() == kPlainText)
        findPlain_->Open(ui->mPlainText->textCursor().selectedText());
    else
        onFindClicked();
}

// The next match of what the view's Find dialog last searched for; the dialog when nothing was.
void EditorPage::FindNextInView() {
    TfrmFind& dialog = CurrentView() == kSource      ? *findSource_
                       : CurrentView() == kPlainText ? *findPlain_
                                                     : *findWysiwyg_;
    if (dialog.FindText().isEmpty())
        FindInView();
    else
        dialog.onFindNextClicked();
}

void EditorPage::FindReplaceInSource() {
    SelectView(kSource);
    if (CurrentView() == kSource) onSourceFindReplaceClicked();
}

}  // namespace scribwell
