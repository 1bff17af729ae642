/*
 * Builds the toolbar's export button with a File submenu (article HTML, full HTML, plain text) and
 * a Clipboard submenu, and routes each menu action to a slot. File and clipboard exports take the
 * chosen form's text from the editing engine through EngineText and convert it with the export
 * helpers. When plain text would lose characters to the Windows-1252 code page, a file export asks
 * before writing, and a clipboard export says so after copying. The WYSIWYG clipboard entry uses
 * the engine's own Copy command instead of these helpers.
 */
#include "article_export_menu.h"

#include "dialogs.h"
#include "editor/editor_engine.h"
#include "html/article_html.h"
#include "qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace scribwell {
namespace {

// The hint is set as both status tip and tool tip, so it shows in the status bar and, because the
// menus enable tooltips, on hover.
QAction* AddItem(QMenu* menu, const QString& text, const QString& hint) {
    QAction* action = menu->addAction(text);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    return action;
}

// A page with an arrow leaving it.
QIcon ExportIcon() {
    // The theme's icon wins when there is one. The drawn fallback takes its outline colour from
    // the palette so it follows light or dark themes, and it adds a fixed blue arrow.
    const QIcon themed = QIcon::fromTheme(QStringLiteral("document-export"));
    if (!themed.isNull()) return themed;
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 2));
    painter.drawRect(4, 4, 20, 28);
    painter.setPen(QPen(QColor(0x1e, 0x6f, 0xd0), 3));
    painter.drawLine(14, 18, 32, 18);
    painter.drawLine(26, 12, 32, 18);
    painter.drawLine(26, 24, 32, 18);
    return QIcon(pixmap);
}

const QString kHtmlName = QStringLiteral("article.html");

// "2 characters of the article are not in the Windows-1252 code page and will be written as "?"."
QString LostCharactersText(std::size_t lost, const QString& what) {
    // The wording follows the count: lost 1 gives "1 character ... is not", and lost 3 gives "3
    // characters ... are not"; what ends the sentence.
    return QStringLiteral("%1 %2 of the article %3 not in the Windows-1252 code page and %4 as \"?\".")
        .arg(lost)
        .arg(lost == 1 ? QStringLiteral("character") : QStringLiteral("characters"))
        .arg(lost == 1 ? QStringLiteral("is") : QStringLiteral("are"))
        .arg(what);
}

}  // namespace

ArticleExportMenu::ArticleExportMenu(EditorEngine& engine, Dialogs& dialogs, QWidget* toolbar)
    : QObject(toolbar), engine_(engine), dialogs_(dialogs) {
    // The button is a child of the toolbar and the menu a child of the button, so Qt deletes both
    // with their parents.
    button_ = new QToolButton(toolbar);
    button_->setObjectName(QStringLiteral("exportArticleButton"));
    button_->setText(QStringLiteral("Export Article"));
    button_->setToolTip(QStringLiteral("Export options for the article"));
    button_->setAutoRaise(true);
    // InstantPopup makes a click open the menu at once; the button has no action of its own.
    button_->setPopupMode(QToolButton::InstantPopup);
    button_->setIconSize(QSize(18, 18));
    button_->setIcon(ExportIcon());
    button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The menu has to exist before setMenu attaches it to the button.
    BuildMenu();
    button_->setMenu(menu_);
}

void ArticleExportMenu::BuildMenu() {
    menu_ = new QMenu(button_);
    menu_->setObjectName(QStringLiteral("popExportArticles"));
    menu_->setToolTipsVisible(true);
    QMenu* file = menu_->addMenu(QStringLiteral("File"));
    file->setToolTipsVisible(true);
    QMenu* html = file->addMenu(QStringLiteral("HTML"));
    html->setToolTipsVisible(true);
    connect(AddItem(html, QStringLiteral("Just the Article"),
                    QStringLiteral("This will just save the article HTML and not HEAD, BODY sections etc.")),
            &QAction::triggered, this, &ArticleExportMenu::onJustTheArticleClicked);
    connect(AddItem(html, QStringLiteral("Full HTML"),
                    QStringLiteral("This will save the entire HTML including HEAD, BODY etc")),
            &QAction::triggered, this, &ArticleExportMenu::onFullHtmlFileClicked);
    connect(AddItem(file, QStringLiteral("Plain Text"), QStringLiteral("Saves a plain text version of this article")),
            &QAction::triggered, this, &ArticleExportMenu::onPlainTextFileClicked);
    menu_->addSeparator();
    QMenu* clipboard = menu_->addMenu(QStringLiteral("Clipboard"));
    clipboard->menuAction()->setStatusTip(QStringLiteral("Copies the editor contents to the clipboard."));
    clipboard->menuAction()->setToolTip(QStringLiteral("Copies the editor contents to the clipboard."));
    connect(clipboard->addAction(QStringLiteral("WYSIWYG Editor")), &QAction::triggered, this,
            &ArticleExportMenu::onCopyEditorClicked);
    connect(clipboard->addAction(QStringLiteral("Text File")), &QAction::triggered, this,
            &ArticleExportMenu::onCopyTextClicked);
    connect(clipboard->addAction(QStringLiteral("Full HTML")), &QAction::triggered, this,
            &ArticleExportMenu::onCopyFullHtmlClicked);
    connect(clipboard->addAction(QStringLiteral("Article HTML")), &QAction::triggered, this,
            &ArticleExportMenu::onCopyArticleHtmlClicked);
}

std::string ArticleExportMenu::EngineText(ExportForm form) {
    switch (form) {
        case ExportForm::Article:
            return engine_.BodyHtml();
        case ExportForm::Full:
            return engine_.DocumentHtml();
        case ExportForm::Text:
            return engine_.BodyText();
    }
    // Reached only for a value outside the three forms, and gives an empty text.
    return {};
}

// The plain text is in the code page: characters it lacks become "?". The HTML forms keep them as
// numeric references and lose nothing.
std::size_t ArticleExportMenu::LostCharacters(ExportForm form) {
    // The count is taken from the document HTML read fresh from the engine, not from the BodyText
    // string. A failed read returns 0, so it gives no warning.
    if (form != ExportForm::Text) return 0;
    const EngineRead read = engine_.ReadDocumentHtml();
    return read.ok() ? BodyTextLostCharacters(read.text) : 0;
}

void ArticleExportMenu::ExportToFile(ExportForm form, const QString& filter, const QString& suffix,
                                     const QString& name) {
    // A cancelled save dialog gives no path and ends the export before anything is read from the
    // engine.
    const auto path = dialogs_.SaveFile({filter, suffix, name, QString()});
    if (!path) return;
    const std::string text = EngineText(form);
    // A count above zero can only come from the Text form. Declining the question writes nothing.
    if (const std::size_t lost = LostCharacters(form); lost > 0) {
        const QString question = LostCharactersText(lost, QStringLiteral("will be written")) +
                                 QStringLiteral(" Write \"%1\" anyway?").arg(*path);
        if (!dialogs_.Confirm(question)) return;
    }
    // ExportFileBytes encodes the text for its form. A write failure is shown in a message and not
    // retried.
    const Status saved = SaveExportFile(path->toStdString(), ExportFileBytes(form, text));
    if (!saved) dialogs_.ShowMessage(QString::fromStdString(saved.Message()));
}

void ArticleExportMenu::ExportToClipboard(ExportForm form, const QString& message) {
    // The clipboard is filled before the count is taken, so losses only change the message. For
    // example, 2 lost characters append "2 characters of the article are not ... and were copied
    // as "?".".
    QGuiApplication::clipboard()->setText(ToQt(ExportClipboardText(form, EngineText(form))));
    const std::size_t lost = LostCharacters(form);
    dialogs_.ShowMessage(
        lost == 0 ? message : message + QLatin1Char(' ') + LostCharactersText(lost, QStringLiteral("were copied")));
}

void ArticleExportMenu::onJustTheArticleClicked() {
    // Article HTML can also be saved with the Text filter. The default name is article.html, as
    // for the full form.
    ExportToFile(ExportForm::Article, QStringLiteral("HTML (*.html);;HTM (*.htm);;Text (*.txt);;All (*.*)"),
                 QStringLiteral("html"), kHtmlName);
}

void ArticleExportMenu::onFullHtmlFileClicked() {
    ExportToFile(ExportForm::Full, QStringLiteral("HTML (*.html);;HTM (*.htm);;All (*.*)"), QStringLiteral("html"),
                 kHtmlName);
}

// A name typed without an extension gets ".txt".
void ArticleExportMenu::onPlainTextFileClicked() {
    ExportToFile(ExportForm::Text, QStringLiteral("TXT (*.txt);;All (*.*)"), QStringLiteral("txt"),
                 QStringLiteral("article.txt"));
}

// The engine's own copy: the clipboard receives what the engine puts there, rich HTML among it.
// Then the selection shrinks to a caret, so the next key typed cannot replace the whole article.
void ArticleExportMenu::onCopyEditorClicked() {
    engine_.ExecCommand(QStringLiteral("SelectAll"));
    engine_.ExecCommand(QStringLiteral("Copy"));
    engine_.CollapseSelection();
    dialogs_.ShowMessage(QStringLiteral("Contents of the Editor have been copied to the Clipboard."));
}

void ArticleExportMenu::onCopyTextClicked() {
    ExportToClipboard(ExportForm::Text, QStringLiteral("Text has been copied to the Clipboard."));
}

void ArticleExportMenu::onCopyFullHtmlClicked() {
    ExportToClipboard(ExportForm::Full, QStringLiteral("Full HTML has been copied to the Clipboard."));
}

void ArticleExportMenu::onCopyArticleHtmlClicked() {
    ExportToClipboard(ExportForm::Article, QStringLiteral("Article HTML has been copied to the Clipboard."));
}

}  // namespace scribwell
