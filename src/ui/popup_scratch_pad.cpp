/*
 * Runs the floating copy of the scratch pad. Open puts text into the PadEdit while loading_ is
 * set, so that loading does not mark the copy as changed; any TextChanged after that sets
 * changed_. Folding hides the editor and the status bar and shrinks the window to
 * kCollapsedHeight, remembering the height to go back to, and unfolding restores it. Closing asks
 * about saving only when changed_ is set: Yes emits SaveRequested before Closed, and Cancel keeps
 * the window open.
 */
#include "popup_scratch_pad.h"

#include "ui_popup_scratch_pad.h"

#include "dialogs.h"
#include "pad_edit.h"
#include "qt_text.h"
#include "window_settings.h"

#include <QCloseEvent>
#include <QLayout>
#include <QStyle>

namespace scribwell {

PopupScratchPad::PopupScratchPad(Dialogs& dialogs, SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::PopupScratchPad>()),
      dialogs_(dialogs),
      settings_(settings) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("popupscratch"));
    ui->statusBar->setSizeGripEnabled(true);
    ui->Memo1->SetWrapped(true);
    // Folded, the window is only as high as its caption: the layout must not hold it open.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    connect(ui->bnSave, &QPushButton::clicked, this, &PopupScratchPad::onSaveClicked);
    // One button toggles; the collapsed_ guards in both slots make a repeated call do nothing.
    connect(ui->collapseButton, &QToolButton::clicked, this, [this] {
        if (collapsed_)
            onExpandClicked();
        else
            onCollapseClicked();
    });
    // Text put in by Open is not a change; only edits made after loading_ clears count.
    connect(ui->Memo1, &PadEdit::TextChanged, this, [this] {
        if (!loading_) changed_ = true;
    });
    // Each arrival of characters the code page lacks gets its own message.
    connect(ui->Memo1, &PadEdit::CharactersReplaced, this, [this](int count) {
        dialogs_.ShowMessage(ReplacedCharactersMessage(count, QStringLiteral("the scratch pad")));
    });
    ShowCollapseButton();
    // The section name matches the object name set above.
    settings_.Register(this, "popupscratch", {});
}

PopupScratchPad::~PopupScratchPad() { settings_.Release(this); }

void PopupScratchPad::Open(const QString& padText) {
    // TextChanged raised while the text is put in does not count as a change, and an earlier
    // change is forgotten.
    loading_ = true;
    changed_ = false;
    ui->Memo1->SetText(padText);
    show();
    raise();
    activateWindow();
    loading_ = false;
}

QString PopupScratchPad::Text() const { return ui->Memo1->Text(); }

void PopupScratchPad::TypeText(const QString& text) {
    ui->Memo1->MoveCaretToEnd();
    ui->Memo1->InsertText(text);
}

void PopupScratchPad::onSaveClicked() { Q_EMIT SaveRequested(ui->Memo1->Text()); }

void PopupScratchPad::onCollapseClicked() {
    if (collapsed_) return;
    // Kept so that unfolding returns to the writer's height; setMinimumHeight(0) lets the window
    // go below what its content asks for.
    expandedHeight_ = height();
    collapsed_ = true;
    ui->Memo1->hide();
    ui->statusBar->hide();
    setMinimumHeight(0);
    resize(width(), kCollapsedHeight);
    ShowCollapseButton();
}

void PopupScratchPad::onExpandClicked() {
    if (!collapsed_) return;
    collapsed_ = false;
    ui->Memo1->show();
    ui->statusBar->show();
    // expandedHeight_ is set only by folding, and the guard above means this runs only after a
    // fold.
    resize(width(), expandedHeight_);
    ShowCollapseButton();
}

void PopupScratchPad::ShowCollapseButton() {
    // The icon shows what a press will do next: unshade when folded, shade when open.
    const auto icon = collapsed_ ? QStyle::SP_TitleBarUnshadeButton : QStyle::SP_TitleBarShadeButton;
    ui->collapseButton->setIcon(style()->standardIcon(icon));
    ui->collapseButton->setToolTip(collapsed_ ? QStringLiteral("Maximise") : QStringLiteral("Minimise"));
}

// Changes are offered for saving first; Cancel keeps the window and its text open.
void PopupScratchPad::closeEvent(QCloseEvent* event) {
    const Answer answer =
        changed_ ? dialogs_.AskToSave(QStringLiteral("Scratchpad has Changed - Save Changes?")) : Answer::kNo;
    if (answer == Answer::kCancel) {
        event->ignore();
        return;
    }
    if (answer == Answer::kYes) onSaveClicked();
    // The window is unfolded before it closes, so its editor and status bar are shown the next
    // time it opens.
    onExpandClicked();
    event->accept();
    Q_EMIT Closed();
}

}  // namespace scribwell
