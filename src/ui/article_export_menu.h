#pragma once
// The editor toolbar's "Export Article" button and its menu: the open article to a file or the
// clipboard as article HTML, full HTML or plain text. Exports read the editing engine's document
// only; they never read the Source view and never change the article.

#include "html/article_export.h"

#include <QObject>

class QMenu;
class QToolButton;
class QWidget;

namespace scribwell {

class Dialogs;
class EditorEngine;

class ArticleExportMenu final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArticleExportMenu)

public:
    // The button is created as a child of toolbar, for the caller to place.
    ArticleExportMenu(EditorEngine& engine, Dialogs& dialogs, QWidget* toolbar);

    QToolButton* Button() const { return button_; }
    QMenu* Menu() const { return menu_; }

public Q_SLOTS:
    void onJustTheArticleClicked();
    void onFullHtmlFileClicked();
    void onPlainTextFileClicked();
    void onCopyEditorClicked();
    void onCopyTextClicked();
    void onCopyFullHtmlClicked();
    void onCopyArticleHtmlClicked();

private:
    void BuildMenu();
    std::string EngineText(ExportForm form);
    void ExportToFile(ExportForm form, const QString& filter, const QString& suffix, const QString& name);
    void ExportToClipboard(ExportForm form, const QString& message);
    // How many characters of the article the form turns into "?".
    std::size_t LostCharacters(ExportForm form);

    EditorEngine& engine_;
    Dialogs& dialogs_;
    QToolButton* button_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace scribwell
