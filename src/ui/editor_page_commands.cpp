// The editor's commands that open a dialog: pictures, links and the link panel, the search dialogs
// of both views, printing, and the META and stylesheet snippets of the Source view.
#include "editor_page.h"

#include "ui_editor_page.h"

#include "dialogs.h"
#include "find_dialog.h"
#include "html/source_tags.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolButton>
#include <QUrl>

namespace scribwell {
namespace {

// Returns the first element named "a" in the selection's element chain. It returns nothing while
// the engine is not ready or is busy, or when there is no chain, so callers act as if no link is
// present.
std::optional<EngineElement> CurrentLink(EditorEngine& engine) {
    if (!engine.IsReady() || engine.IsBusy()) return std::nullopt;
    auto chain = engine.SelectionElement();
    if (!chain) return std::nullopt;
    for (const EngineElement& element : *chain)
        if (element.tag == QLatin1String("a")) return element;
    return std::nullopt;
}

// Builds an auto-raised, text-only button for the Source view's tool strip.
QToolButton* SourceButton(QWidget* parent, const char* name, const QString& hint, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setText(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

// Wires the link panel, prepares its two combo boxes, creates the three search dialogs (WYSIWYG
// find, Source find, Source find/replace) and then builds the Source view's tool strip.
void EditorPage::SetupCommands() {
    connect(ui->closeLinkPanelButton, &QToolButton::clicked, this, &EditorPage::onCloseLinkPanelClicked);
    ui->closeLinkPanelButton->setToolTip(QStringLiteral("Close this panel"));
    auto* editLink = new QToolButton(ui->plinkProperties);
    editLink->setObjectName(QStringLiteral("editLinkButton"));
    editLink->setToolTip(QStringLiteral("Edit the Link"));
    editLink->setText(QStringLiteral("Edit Link"));
    editLink->setAutoRaise(true);
    // Inserted at count() - 1, so the Edit Link button sits just before the layout's last item.
    ui->linkLayout->insertWidget(ui->linkLayout->count() - 1, editLink);
    connect(editLink, &QToolButton::clicked, this, &EditorPage::bnLinkClick);
    connect(ui->cboTarget, &QComboBox::editTextChanged, this, &EditorPage::cboTargetChange);
    connect(ui->cboRel, &QComboBox::editTextChanged, this, &EditorPage::cboRelChange);
    // Signals are blocked while each box is emptied, so cboTargetChange and cboRelChange do not
    // fire and write empty attributes into a link.
    for (QComboBox* box : {ui->cboTarget, ui->cboRel}) {
        // Empty until a link is shown: the first item is a choice, not a value.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        // With NoInsert, a value typed into the box is not added to its list of choices.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(10);
    }

    FindTarget engineTarget;
    // An empty search text returns false without reaching the engine, so the dialog reports it as
    // not found.
    engineTarget.find = [this](const QString& text, bool backward, bool matchCase) {
        return !text.isEmpty() && engine_->FindText(text, backward, matchCase);
    };
    // No replace widgets, and an empty not-found text, so a miss shows "Not found" in the dialog's
    // status label.
    findWysiwyg_ = new TfrmFind(dialogs_, QStringLiteral("Find"), engineTarget, false, QString(), this);
    findWysiwyg_->setObjectName(QStringLiteral("frmFindWysiwyg"));
    // Closing the dialog takes the highlight off the document.
    connect(findWysiwyg_, &QDialog::finished, this, [this] { engine_->FindText(QString(), false, false); });
    // Both Source dialogs search ui->mSource through PlainTextTarget. They report a miss in a
    // message box because their not-found texts are not empty.
    findSource_ = new TfrmFind(dialogs_, QStringLiteral("Find"), PlainTextTarget(*ui->mSource), false,
                               QStringLiteral("Finished searching the document. The search item was not found."), this);
    findSource_->setObjectName(QStringLiteral("AdvMemoFindDialog1"));
    // Passing true makes this the only one of the three dialogs that shows the Replace and Replace
    // All controls.
    replaceSource_ = new TfrmFind(dialogs_, QStringLiteral("Find / Replace"), PlainTextTarget(*ui->mSource), true,
                                  QStringLiteral("Text not found"), this);
    replaceSource_->setObjectName(QStringLiteral("AdvMemoFindReplaceDialog1"));
    SetupSourceTools();
}

void EditorPage::SetupSourceTools() {
    auto* bar = new QWidget(ui->tabSource);
    bar->setObjectName(QStringLiteral("sourceTools"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* find = SourceButton(bar, "sourceFindButton", QStringLiteral("Find"), QStringLiteral("Find"));
    auto* replace = SourceButton(bar, "sourceFindReplaceButton", QStringLiteral("Find / Replace"),
                                 QStringLiteral("Find / Replace"));
    auto* meta = SourceButton(bar, "metaTagsButton", QStringLiteral("Copy META tag data to Clipboard"),
                              QStringLiteral("META Tags"));
    popMetaTags = new QMenu(meta);
    popMetaTags->setObjectName(QStringLiteral("popMetaTags"));
    popMetaTags->addAction(QStringLiteral("META Description"), this, &EditorPage::METADescription1Click);
    popMetaTags->addAction(QStringLiteral("META Keywords"), this, &EditorPage::METAKeywords1Click);
    popMetaTags->addSeparator();
    popMetaTags->addAction(QStringLiteral("Stylesheet"), this, &EditorPage::Stylesheet1Click);
    meta->setMenu(popMetaTags);
    meta->setPopupMode(QToolButton::InstantPopup);
    connect(find, &QToolButton::clicked, this, &EditorPage::onSourceFindClicked);
    connect(replace, &QToolButton::clicked, this, &EditorPage::onSourceFindReplaceClicked);
    for (QWidget* widget : {static_cast<QWidget*>(find), static_cast<QWidget*>(replace), static_cast<QWidget*>(meta)})
        layout->addWidget(widget);
    layout->addStretch(1);
    ui->sourceLayout->insertWidget(0, bar);
    // A hidden line edit that CopyTag uses to stage the built tag before it goes to the clipboard.
    edMETA = new QLineEdit(this);
    edMETA->setObjectName(QStringLiteral("edMETA"));
    edMETA->hide();
}

QComboBox* EditorPage::TargetBox() const { return ui->cboTarget; }
QComboBox* EditorPage::RelBox() const { return ui->cboRel; }
// isHidden reflects only the panel's own hide/show state, not whether its ancestors are visible.
bool EditorPage::LinkPanelShown() const { return !ui->plinkProperties->isHidden(); }
QPlainTextEdit* EditorPage::SourceEditor() const { return ui->mSource; }
QTextEdit* EditorPage::PlainTextView() const { return ui->mPlainText; }

// --- Pictures and links ------------------------------------------------------------------------

void EditorPage::bnImageClick() {
    // An empty optional means the file dialog was cancelled.
    auto chosen = dialogs_.OpenFileName(
        QStringLiteral("Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.svg);;All Files (*)"), QString());
    if (!chosen) return;
    // QImageReader checks whether the file's format can be read as an image; anything else is
    // refused with a message.
    if (!QImageReader(*chosen).canRead()) {
        dialogs_.ShowMessage(QStringLiteral("\"%1\" is not a picture.").arg(*chosen));
        return;
    }
    // The article keeps the address the picture will have on the published page, never a file of this
    // computer, which no reader of the page could load.
    const QString title = QStringLiteral("Insert picture");
    const auto typed = dialogs_.AskText(title, QStringLiteral("The picture's address on the published page:"),
                                        QFileInfo(*chosen).fileName());
    // Cancelling, or typing only spaces, ends the command without inserting anything.
    if (!typed || typed->trimmed().isEmpty()) return;
    const QString address = typed->trimmed();
    const QUrl url(address, QUrl::TolerantMode);
    // A relative address such as images/photo.png has no scheme and passes. An address that does
    // not parse, or uses the file scheme, is refused with an example built from the chosen file's
    // name.
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
        dialogs_.ShowMessage(QStringLiteral("\"%1\" is not an address on the published page. Give the address "
                                            "the picture will have there, such as images/%2.")
                                 .arg(address, QFileInfo(*chosen).fileName()));
        return;
    }
    const auto alt =
        dialogs_.AskText(title, QStringLiteral("Alternative text (read when the picture is not shown):"), QString());
    // Only cancelling stops the command here; empty alternative text is accepted and written as
    // alt="".
    if (!alt) return;
    // The address is percent-encoded and then HTML-escaped, and the alt text is escaped, so
    // neither can close the attribute's quotes.
    RunCommand(QStringLiteral("InsertHTML"),
               QStringLiteral("<img src=\"%1\" alt=\"%2\">")
                   .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), alt->toHtmlEscaped()));
}

void EditorPage::bnLinkClick() {
    const auto link = CurrentLink(*engine_);
    const QString address = link ? link->Attribute(QStringLiteral("href")) : QString();
    const QString prefilled = address.isEmpty() ? QStringLiteral("http://") : address;
    const QString answer = dialogs_
                               .InputBox(QStringLiteral("Insert/Edit Link"),
                                         QStringLiteral("Link address (empty removes the link):"), prefilled)
                               .trimmed();
    // An empty answer removes the link only when the caret is in one; with no link, an empty
    // answer does nothing.
    if (answer.isEmpty() && link) {
        // The whole link goes, wherever in it the caret stands; its text stays.
        engine_->SelectLink();
        RunCommand(QStringLiteral("Unlink"));
    } else if (answer != prefilled && !answer.isEmpty() && answer != QLatin1String("http://")) {
        SetLinkAddress(answer, link.has_value());
    }
    // The panel is refilled from the link now at the caret. It is shown even when there is no
    // link, in which case the combos keep their previous text.
    if (const auto changed = CurrentLink(*engine_)) ShowLink(*changed);
    ui->plinkProperties->show();
}

// A link around the selection keeps its text and attributes and only changes its address; elsewhere
// the selection becomes a link.
void EditorPage::SetLinkAddress(const QString& answer, bool inLink) {
    // Spaces and quotes in a typed address are written percent-encoded, never as they are.
    const QUrl url(answer, QUrl::TolerantMode);
    // Tolerant parsing accepts most typed text; an address that still does not parse is reported
    // and nothing changes.
    if (!url.isValid()) {
        dialogs_.ShowMessage(QStringLiteral("\"%1\" is not a link address.").arg(answer));
        return;
    }
    const QString encoded = url.toString(QUrl::FullyEncoded);
    // Inside a link, only the engine's link address is replaced. Otherwise CreateLink wraps the
    // selection in a new link.
    if (inLink)
        engine_->SetLinkAddress(encoded);
    else
        RunCommand(QStringLiteral("CreateLink"), encoded);
}

void EditorPage::ShowLink(const EngineElement& link) {
    // The blockers keep the edit-text signals from writing these values straight back into the
    // link.
    const QSignalBlocker target(ui->cboTarget);
    const QSignalBlocker rel(ui->cboRel);
    ui->cboTarget->setEditText(link.Attribute(QStringLiteral("target")));
    ui->cboRel->setEditText(link.Attribute(QStringLiteral("rel")));
    ui->plinkProperties->show();
}

void EditorPage::cboTargetChange() {
    // Both combo values are written together, so editing either box sets both the target and rel
    // attributes.
    engine_->SetLinkAttributes(ui->cboTarget->currentText(), ui->cboRel->currentText());
}

void EditorPage::onCloseLinkPanelClicked() { ui->plinkProperties->hide(); }

// --- Search ------------------------------------------------------------------------------------

void EditorPage::onFindClicked() { findWysiwyg_->Open(findWysiwyg_->FindText()); }

void EditorPage::onSourceFindClicked() {
    // SourceChanged is set before the dialog opens, as the Source view's cut and paste paths also
    // set it.
    SourceChanged = true;
    // The selection in the Source view becomes the search text, or clears the field when nothing
    // is selected.
    findSource_->Open(ui->mSource->textCursor().selectedText());
}

void EditorPage::onSourceFindReplaceClicked() {
    // The selection is read before the caret moves, because moving to the start drops it.
    const QString selected = ui->mSource->textCursor().selectedText();
    // With the caret at the start, the first Find Next or Replace click searches from the top of
    // the document.
    ui->mSource->moveCursor(QTextCursor::Start);
    SourceChanged = true;
    replaceSource_->Open(selected);
}

// --- Printing ----------------------------------------------------------------------------------

namespace {

// While the pages are made: a busy cursor and a word in the status bar, both gone again afterwards.
class BusyPrinting {
public:
    // The override cursor set here is undone in the destructor, so each BusyPrinting object sets
    // and restores it exactly once.
    BusyPrinting(EditorPage& page, const QString& status) : page_(page) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Q_EMIT page_.StatusChanged(kHintPanel, status);
        // The cursor and the text are drawn before the work starts.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~BusyPrinting() {
        // An empty status text clears the panel that the constructor wrote to.
        Q_EMIT page_.StatusChanged(kHintPanel, QString());
        QGuiApplication::restoreOverrideCursor();
    }
    // Copying is deleted so that no second object can restore the cursor again.
    BusyPrinting(const BusyPrinting&) = delete;
    BusyPrinting& operator=(const BusyPrinting&) = delete;

private:
    static constexpr int kHintPanel = 3;
    EditorPage& page_;
};

}  // namespace

void EditorPage::bnPrintClick() {
    // A cancelled printer setup returns before any page is made.
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs_.SetUpPrinter(printer)) return;
    bool printed = false;
    {
        const BusyPrinting busy(*this, QStringLiteral("Printing..."));
        printed = engine_->Print(printer);
    }
    if (!printed) dialogs_.ShowMessage(QStringLiteral("The article could not be printed."));
}

// The preview asks for its pages when it opens and again after every change of its page setup.
void EditorPage::bnPrintPreviewClick() {
    // The preview's callback ignores Print's result, so a failed page run shows no message here.
    dialogs_.PrintPreview([this](QPrinter& printer) {
        const BusyPrinting busy(*this, QStringLiteral("Preparing the print preview..."));
        engine_->Print(printer);
    });
}

// --- META tags and stylesheet ------------------------------------------------------------------

// The typed text goes into the tag with & " < and > as references, so it cannot end the attribute.
void EditorPage::CopyTag(const QString& title, const QString& prompt, const QString& prefilled, SourceTag tag,
                         const QString& message) {
    // An answer identical to the prefilled text (for example, the untouched placeholder) copies
    // nothing and shows no message.
    const QString answer = dialogs_.InputBox(title, prompt, prefilled);
    if (answer == prefilled) return;
    // The answer passes through std::string as UTF-8 to BuildSourceTag, and the result is
    // converted back.
    edMETA->setText(QString::fromStdString(BuildSourceTag(tag, answer.toStdString())));
    edMETA->selectAll();
    // After selectAll, the selected text is the whole tag, and it goes to the system clipboard.
    QGuiApplication::clipboard()->setText(edMETA->selectedText());
    dialogs_.ShowMessage(message);
}

// Prefilled with the placeholder "Description"; accepting it unchanged copies nothing.
void EditorPage::METADescription1Click() {
    CopyTag(QStringLiteral("Enter the description you want to insert into your source code"),
            QStringLiteral("META Description:"), QStringLiteral("Description"), SourceTag::Description,
            QStringLiteral("Description Code saved to Clipboard.   You can now paste it into your source code."));
}

// Same flow as the description command, using the Keywords tag and the placeholder "Keywords".
void EditorPage::METAKeywords1Click() {
    CopyTag(QStringLiteral("Enter the Keyword list (comma separated) you want to insert into your source code"),
            QStringLiteral("META Description:"), QStringLiteral("Keywords"), SourceTag::Keywords,
            QStringLiteral("Keywords Code saved to Clipboard.  You can now paste it into your source code."));
}

// Same flow again, with the Stylesheet tag; the answer is the stylesheet's file name.
void EditorPage::Stylesheet1Click() {
    CopyTag(QStringLiteral("Enter the stylesheet filename you want to insert into your source code"),
            QStringLiteral("Style Sheet:"), QStringLiteral("Stylesheet"), SourceTag::Stylesheet,
            QStringLiteral("Stylesheet Code saved to Clipboard.  You can now paste it into your source code."));
}

}  // namespace scribwell
