#pragma once
// The main window's Editor page: the editor toolbar, the three views of the article (WYSIWYG, Source,
// Plain Text) and their synchronisation, the link panel, the search dialogs, the context menu and the
// place of the keyword bar beside the views. What belongs to the open article as a whole (saving it,
// the other windows) is asked of the main window through signals.

#include "app_paths.h"
#include "editor/editor_engine.h"
#include "html/source_tags.h"

#include <QColor>
#include <QHash>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace Ui {
class EditorPage;
}

namespace scribwell {

class ArticleExportMenu;
class Dialogs;
class SettingsStore;
class TableCommands;
class TablePropertiesWindow;
class TfrmFind;

using EngineFactory = std::function<EditorEngine*(QWidget* viewParent, QObject* owner)>;

class EditorPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorPage)

public:
    // Page indexes of opEditorTabs.
    enum View { kWysiwyg = 0, kSource = 1, kPlainText = 2 };

    EditorPage(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, const EngineFactory& makeEngine,
               QWidget* parent = nullptr);
    ~EditorPage() override;

    EditorEngine& wysiwyg() { return *engine_; }
    // The keyword bar goes beside the views.
    void EmbedKeywordBar(QWidget* bar);
    // Where the page stands in the main window: shown (an article is open) and the current page.
    void SetPageShown(bool shown) { pageShown_ = shown; }
    void SetPageCurrent(bool current) { pageCurrent_ = current; }

    // The Source view holds edits not yet given back to the document.
    bool SourceChanged = false;
    // Asked before a command replaces the open article (a file, a page); false keeps it.
    void SetReplaceGuard(std::function<bool()> mayReplace) { mayReplace_ = std::move(mayReplace); }

    // The views after an article was loaded into the engine.
    void ShowLoadedArticle();
    // The article's HTML into the transfer file: the Source view's text when it is the current view,
    // else the engine's document. False when it failed (its message was shown).
    bool TakeArticleHtml();
    // Replaces the article with this HTML through the source view and temp.html (a skeleton article).
    bool ReplaceSourceWith(const QString& html);
    void ShowModified();

    // Commands.
    void ClearWYSIWYGEditor1Click();
    void OpenFilefromHardDisk1Click();
    void OpenfromURL1Click();
    void bnWordCountClick();
    void onWordWrapOffClicked();

    // Editor toolbar and context menu.
    void bnNewClick() { Q_EMIT NewRequested(); }
    void bnOpenClick() { Q_EMIT NewRequested(); }
    void bnSaveClick() { Q_EMIT SaveRequested(); }
    void bnSaveAsClick() { Q_EMIT SaveAsRequested(); }
    void onUseArticleTemplateClicked() { Q_EMIT TemplateRequested(); }
    void onPopupScratchClicked() { Q_EMIT PopupPadRequested(); }
    void onThesaurusClicked() { Q_EMIT ThesaurusRequested(); }
    void bnBoldClick();
    void bnItalicClick();
    void bnUnderlineClick();
    void bnNumbersClick() { RunCommand(QStringLiteral("InsertOrderedList")); }
    void bnBulletsClick() { RunCommand(QStringLiteral("InsertUnorderedList")); }
    void bnIncreaseIndentClick() { RunCommand(QStringLiteral("Indent")); }
    void bnDecreaseIndentClick() { RunCommand(QStringLiteral("Outdent")); }
    void bnAlignLeftClick() { RunCommand(QStringLiteral("JustifyLeft")); }
    void bnAlignCentreClick() { RunCommand(QStringLiteral("JustifyCenter")); }
    void bnAlignRightClick() { RunCommand(QStringLiteral("JustifyRight")); }
    void bnAlignJustifyClick() { RunCommand(QStringLiteral("JustifyFull")); }
    void bnTextColourClick() { RunColour(QStringLiteral("ForeColor")); }
    void bnHighlightColourClick() { RunColour(QStringLiteral("BackColor")); }
    void bnHorizontalRuleClick() { RunCommand(QStringLiteral("InsertHorizontalRule")); }
    void bnUndoClick() { RunCommand(QStringLiteral("Undo")); }
    void bnRedoClick() { RunCommand(QStringLiteral("Redo")); }
    void bnCutFromEditorClick() { RunFocusedCommand(QStringLiteral("Cut")); }
    void bnCopyToClipboardClick() { RunFocusedCommand(QStringLiteral("Copy")); }
    void bnPasteFromClipboardClick() { RunFocusedCommand(QStringLiteral("Paste")); }
    void onShowFormattingClicked() { engine_->ShowDetails(!engine_->DetailsShown()); }
    void Copy1Click() { RunCommand(QStringLiteral("Copy")); }
    void Paste1Click() { RunCommand(QStringLiteral("Paste")); }
    void Cut1Click() { RunCommand(QStringLiteral("Cut")); }
    // Opens popWYSIWYG at a point of the screen, headed by the engine's corrections when the click
    // was on a misspelled word.
    void ShowEditorMenu(const QPoint& globalPos);
    void bnImageClick();
    void bnLinkClick();
    void cboTargetChange();
    void cboRelChange() { cboTargetChange(); }
    void onCloseLinkPanelClicked();
    void onFindClicked();
    void onSourceFindClicked();
    void onSourceFindReplaceClicked();
    void METADescription1Click();
    void METAKeywords1Click();
    void Stylesheet1Click();
    void bnPrintClick();
    void bnPrintPreviewClick();
    // The search dialogs: over the WYSIWYG view, and Find and Find / Replace over the Source view.
    TfrmFind& WysiwygFindDialog() const { return *findWysiwyg_; }
    TfrmFind& AdvMemoFindDialog1() const { return *findSource_; }
    TfrmFind& AdvMemoFindReplaceDialog1() const { return *replaceSource_; }
    QComboBox* TargetBox() const;
    QComboBox* RelBox() const;
    bool LinkPanelShown() const;
    QToolButton* ToolButton(const QString& name) const;
    ArticleExportMenu& ExportMenu() { return *exportMenu_; }
    TableCommands& Tables() { return *tables_; }
    TablePropertiesWindow& TableProperties() { return *tableProperties_; }
    QComboBox* TextStyleBox() const { return cboTextStyle; }
    QMenu* EditorMenu() const { return popWYSIWYG; }
    // The Source and Plain Text views, where the writer types and reads.
    QPlainTextEdit* SourceEditor() const;
    QTextEdit* PlainTextView() const;
    // The editor's view switch; leaving an edited Source view asks first, whichever way it is left.
    void SelectView(int index);
    int CurrentView() const;

    // The commands of the current view, for the Edit menu and its keys.
    void UndoInView();
    void RedoInView();
    void CutInView();
    void CopyInView();
    void PasteInView();
    void FindInView();
    void FindNextInView();
    // Shows the Source view and its Find / Replace dialog.
    void FindReplaceInSource();
    // A menu entry that clicks the tool button of that name and follows its states; nullptr when none.
    QAction* ButtonCommand(const QString& name);
    QToolBar* ToolBar() const { return toolBar_; }
    // The extension menu of the tool bar: the buttons that do not fit.
    QMenu* OverflowMenu() const { return overflow_; }
    TfrmFind& PlainTextFindDialog() const { return *findPlain_; }
    QWidget* WysiwygTab() const;

Q_SIGNALS:
    // The article was changed here.
    void Edited();
    // What the status bar says of unsaved changes may have changed.
    void ModifiedChanged();
    // The engine's text changed: typed, or a file or page loaded.
    void TextChanged();
    // A text for one of the main window's status panels.
    void StatusChanged(int panel, const QString& text);
    // Commands of the open article and of other windows.
    void NewRequested();
    void SaveRequested();
    void SaveAsRequested();
    void TemplateRequested();
    void PopupPadRequested();
    void ThesaurusRequested();
    // "Add to Dictionary" on a word the spell checker flagged.
    void AddToDictionaryRequested(const QString& word);

private:
    struct ToolDef;

    void SetupEditor();
    void SetupToolbar();
    void SetupContextMenu();
    void SetupCommands();
    void SetupSourceTools();
    void ShowLink(const EngineElement& link);
    void SetLinkAddress(const QString& answer, bool inLink);
    void CopyTag(const QString& title, const QString& prompt, const QString& prefilled, SourceTag tag,
                 const QString& message);
    QToolButton* AddToolButton(const ToolDef& def);
    void SetupOverflowMenu(QToolBar* bar);
    bool OverflowPressed(QEvent* event);
    void FillOverflowMenu();

    void onViewChanged(int index);
    bool LeaveSourceView(int index);
    void ShowView(int index);
    void FillSource(const QString& text);
    void opEditorTabsChange(int index);
    void wysiwygChange();
    void wysiwygDisplayChanged();
    void RefreshLinkPanel();
    void onWordCountTimer();
    void mSourceKeyPress();

    void RunCommand(const QString& command, const QString& value = QString());
    void RunFocusedCommand(const QString& command);
    void RunToggle(QToolButton* button, const QString& command);
    void RunColour(const QString& command);
    void cboTextStyleChange(const QString& text);
    void SetStatusPanel(int index, const QString& text) { Q_EMIT StatusChanged(index, text); }
    QString ReadEngineText(const std::string& cp1252) const;
    bool TakeEngineHtml();
    void DocumentReplaced();
    bool Fail(const QString& message);

    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui::EditorPage> ui;
    Dialogs& dialogs_;
    AppPaths paths_;
    SettingsStore& settings_;
    EditorEngine* engine_ = nullptr;
    QTimer wordCountTimer;
    QMenu* popWYSIWYG = nullptr;
    QList<QAction*> spellingActions_;  // the corrections heading popWYSIWYG, made anew for each click
    QComboBox* cboTextStyle = nullptr;
    QPlainTextEdit* mTextFile = nullptr;
    QPushButton* bnWordCount = nullptr;
    ArticleExportMenu* exportMenu_ = nullptr;
    TableCommands* tables_ = nullptr;
    std::unique_ptr<TablePropertiesWindow> tableProperties_;
    QLineEdit* edMETA = nullptr;
    QMenu* popMetaTags = nullptr;
    TfrmFind* findWysiwyg_ = nullptr;
    TfrmFind* findSource_ = nullptr;
    TfrmFind* replaceSource_ = nullptr;
    TfrmFind* findPlain_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolButton* extension_ = nullptr;  // the tool bar's own extension button
    QMenu* overflow_ = nullptr;
    QHash<QString, QAction*> buttonCommands_;
    int currentView_ = kWysiwyg;
    QColor lastColour_ = Qt::black;
    bool refreshing_ = false;
    bool fillingSource_ = false;  // the view is filled from the document, not edited
    std::function<bool()> mayReplace_;
    bool pageShown_ = false;
    bool pageCurrent_ = false;
};

}  // namespace scribwell
