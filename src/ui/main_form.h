#pragma once
// The main window: the hub with its five pages, the editor with its three views, the menus and the
// open article.

#include "app_paths.h"
#include "editor/editor_engine.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class TMainForm;
}

namespace scribwell {

class Dialogs;
class SettingsStore;
class TDataModule1;
class TfrmLoadNewProject;
class TfrmSaveAsHelp;
class TfrmSplashScreen;
class TfrmUpdateDatabase;

using EngineFactory = std::function<EditorEngine*(QWidget* viewParent, QObject* owner)>;

// The windows the main window opens; set once by start-up after every window exists.
struct MainFormLinks {
    TDataModule1* data = nullptr;
    TfrmLoadNewProject* articleManager = nullptr;
    TfrmSaveAsHelp* saveAsHelp = nullptr;
    TfrmUpdateDatabase* updateDatabase = nullptr;
};

class TMainForm final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    // Page indexes of AdvOfficePager1 and opEditorTabs.
    enum Page { kHome = 0, kResearcher = 1, kEditor = 2, kKeywords = 3, kNotes = 4 };
    enum View { kWysiwyg = 0, kSource = 1, kPlainText = 2 };

    TMainForm(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, const EngineFactory& makeEngine,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    void SetLinks(const MainFormLinks& links) { links_ = links; }
    Ui::TMainForm& Controls() { return *ui; }
    EditorEngine& wysiwyg() { return *engine_; }
    QStatusBar* sbar() const;
    QString StatusPanel(int index) const;

    bool ArticleChanged = false;
    bool SourceChanged = false;

    // The open article: the WebContent row it was loaded from or last saved as.
    std::optional<std::int64_t> OpenArticleRow() const { return openRow_; }
    void LoadArticle(std::int64_t row);  // steps 2-12 of Load Selected Article, row already read
    void SetOpenArticle(std::int64_t row, const QString& title);

    // Commands.
    void NewArticle1Click();
    void bnSaveClick();
    void bnSaveAsClick();
    void ClearWYSIWYGEditor1Click();
    void OpenFilefromHardDisk1Click();
    void OpenfromURL1Click();
    void AdvPanel5AnchorClick(const QString& link);
    void About1Click();
    void PDFManual1Click();
    void bnWordCountClick();
    void SpeedButton12Click();
    void ShowEditorPages(bool shown);
    // Start-up step S1/S2 run from the first show; public so start-up can run them in order.
    void FormShow();

private:
    struct ToolDef;

    void FormCreate();
    void CreateCountryFile();
    void SetupHomePage();
    void SetupMenus();
    void SetupEditor();
    void SetupToolbar();
    void SetupStatusBar();
    void SetupContextMenu();
    QToolButton* AddToolButton(const ToolDef& def);

    void opEditorTabsChanging(int leaving);
    void opEditorTabsChange(int index);
    void wysiwygChange();
    void wysiwygDisplayChanged();
    void RefreshLinkPanel();
    void Timer3Timer();
    void mSourceKeyPress();

    void RunCommand(const QString& command, const QString& value = QString());
    void RunFocusedCommand(const QString& command);
    void RunToggle(QToolButton* button, const QString& command);
    void RunColour(const QString& command);
    void cboTextStyleChange(const QString& text);
    void SetStatusPanel(int index, const QString& text);
    void SetCaption(const QString& title);
    QString ReadEngineText(const std::string& cp1252) const;

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui::TMainForm> ui;
    Dialogs& dialogs_;
    AppPaths paths_;
    SettingsStore& settings_;
    MainFormLinks links_;
    EditorEngine* engine_ = nullptr;
    QTimer Timer3;
    QMenu* popWYSIWYG = nullptr;
    QComboBox* cboTextStyle = nullptr;
    QPlainTextEdit* mTextFile = nullptr;
    QPushButton* bnWordCount = nullptr;
    std::vector<QLabel*> panels_;
    std::optional<std::int64_t> openRow_;
    int currentView_ = kWysiwyg;
    QColor lastColour_ = Qt::black;
    bool shownOnce_ = false;
    bool refreshing_ = false;
};

}  // namespace scribwell
