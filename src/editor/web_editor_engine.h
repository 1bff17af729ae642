#pragma once
// The editing engine on Qt WebEngine: a view in design mode whose page scripts are off; our own
// script runs in a separate world and reports to C++ over QWebChannel. Reads that the program treats
// as immediate wait for the engine in a bounded nested event loop.

#include "editor_engine.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

namespace scribwell {

// Decides navigation: only the loads the engine starts itself. Links, form submits, a page's meta
// refresh and every other navigation the document asks for go nowhere.
class EditorWebPage final : public QWebEnginePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorWebPage)

public:
    EditorWebPage(QWebEngineProfile* profile, QObject* parent);

    // Lets the next main-frame navigation through (the one the engine is about to start); with
    // followRedirects, the redirects of that load too, until FinishLoad.
    void ExpectLoad(bool followRedirects);
    void FinishLoad();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

private:
    bool expected_ = false;
    bool redirects_ = false;
    bool started_ = false;
};

// The object our script reaches over the channel.
class EditorBridge final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorBridge)

public:
    using QObject::QObject;

public Q_SLOTS:
    void changed() { Q_EMIT Changed(); }
    void displayChanged() { Q_EMIT DisplayChanged(); }
    void ready() { Q_EMIT Ready(); }

Q_SIGNALS:
    void Changed();
    void DisplayChanged();
    void Ready();
};

class WebEditorEngine final : public EditorEngine {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebEditorEngine)

public:
    static constexpr int kLoadTimeoutMs = 30'000;

    // The view is created as a child of viewParent.
    explicit WebEditorEngine(QWidget* viewParent, QObject* parent = nullptr);
    ~WebEditorEngine() override;

    QWidget* View() const override;
    EngineRead ReadDocumentHtml() override;
    std::string BodyHtml() override;
    std::string BodyText() override;
    bool LoadFromFile(const std::filesystem::path& path) override;
    void LoadUrl(const QString& url) override;
    SaveResult SaveToFile(const std::filesystem::path& path) override;
    bool IsReady() const override { return ready_; }
    bool IsBusy() const override { return loading_; }
    bool IsModified() const override { return modified_; }
    bool WaitUntilIdle(int timeoutMs) override;
    bool ExecCommand(const QString& command, const QString& value = QString()) override;
    std::vector<QVariant> Query(const std::vector<EngineQuery>& queries) override;
    QStringList BlockFormats() const override;
    bool CanPaste() const override;
    std::optional<std::vector<EngineElement>> SelectionElement() override;
    void ShowDetails(bool on) override;
    bool DetailsShown() const override { return details_; }
    void Focus() override;
    bool InsertTable(int rows, int columns, const std::string& caption) override;
    std::optional<EngineTable> ReadTable() override;
    bool InCell() override;
    bool ReadCell() override;
    bool ResizeTable(int rows, int columns, const std::string& caption) override;
    bool ApplyTableAttributes() override;
    bool ApplyCellAttributes() override;
    bool ModifyTable(int rows, int columns, const std::string& caption, bool withCell) override;
    bool EditTable(TableEdit edit) override;
    bool SetLinkAttributes(const QString& target, const QString& rel) override;
    bool SetLinkAddress(const QString& href) override;
    bool SelectLink() override;
    void CollapseSelection() override;
    bool FindText(const QString& text, bool backward, bool matchCase) override;
    bool Print(QPrinter& printer) override;
    void SetSpellChecking(bool on, const QStringList& languages) override;
    MenuSpelling SpellingAtMenu() const override;
    bool ReplaceMisspelledWord(const QString& correction) override;
    QString WordAtCaret() override;
    bool ReplaceWord(const QString& word, const QString& replacement) override;

    // Waits (bounded) until the engine has started; true when it is ready.
    bool WaitUntilReady(int timeoutMs = kLoadTimeoutMs);

private:
    enum class LoadKind { Start, File, Url };

    std::optional<QVariant> RunScript(const QString& script);
    // The live document as UTF-8 bytes marked by a byte-order mark, for the HTML layer.
    std::optional<std::string> LiveDocumentBytes();
    void StartLoad(const QUrl& url, LoadKind kind);
    void OnLoadFinished(bool ok);
    void OnLoadTimeout();
    void ApplyDetails();
    void InstallScript();
    QString TableAttributesJson() const;
    QString CellAttributesJson() const;
    // Runs one of the table operations of our script; true when it changed the document.
    bool RunTableEdit(const QString& call);
    // A change our own script made: the engine raises no input event for it, so report it here.
    void ReportScriptChange();

    QWebEngineProfile* profile_ = nullptr;
    QPointer<QWebEngineView> view_;
    EditorWebPage* page_ = nullptr;
    QWebChannel* channel_ = nullptr;
    EditorBridge* bridge_ = nullptr;
    QTimer loadTimer_;
    QTimer displayTimer_;
    LoadKind loadKind_ = LoadKind::Start;
    bool ready_ = false;
    bool loading_ = false;
    bool modified_ = false;
    bool details_ = false;
};

}  // namespace scribwell
