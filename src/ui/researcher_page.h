#pragma once
// The Researcher page: a research browser with its address box and home page, the Strip HTML menu,
// and the scratch pad with its grabber, line commands and Send To button.

#include "workspace/scratch_pad.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QLineEdit;
class QToolButton;
class QWebEngineProfile;
class QWebEngineView;

namespace Ui {
class ResearcherPage;
}

namespace scribwell {

class BookmarksPanel;
class PadEdit;
class Dialogs;
class UrlOpener;

// Whether the research browser follows a navigation. The program's own qrc: resources and local file:
// addresses are reached only by the writer (an address typed or loaded, a move in the history, a reload
// of the page); a web page can lead neither its frames nor the browser to them.
bool ResearchNavigationAllowed(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);

class ResearcherPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResearcherPage)

public:
    enum Tab { kWebBrowser = 0, kScratchPad = 1 };

    explicit ResearcherPage(Dialogs& dialogs, QWidget* parent = nullptr);
    ~ResearcherPage() override;

    PadEdit* Pad() const;
    QToolButton* SendToButton() const;
    QLineEdit* HomepageEdit() const;  // edHomepage, kept in the settings file
    QWebEngineView* Browser() const { return browser_; }

    QString Address() const;
    void SetAddress(const QString& text);
    QStringList AddressList() const;
    int CurrentTab() const;
    void SelectTab(int index);
    QString GrabberCaption() const;
    bool Grabbing() const { return poll_.isActive(); }
    // The bookmarks panel, made once the bookmark tables are open; nothing before that.
    void SetBookmarks(BookmarksPanel* panel);
    BookmarksPanel* Bookmarks() const { return bookmarks_; }
    bool BookmarksShown() const;
    // Where external bookmarks go (the desktop's browser unless replaced).
    void SetUrlOpener(UrlOpener& opener) { opener_ = &opener; }
    // A note's text put into the pad (the Notes page's "Save To Scratchpad" commands).
    void PlaceInPad(const QString& noteText, PadPlace place);
    // The pad's lines become these (the floating pad saved).
    void ReplacePad(const QString& text);

public Q_SLOTS:
    // The main window shows this page: the home page opens when the address box is empty.
    void PageShown();
    // Opens an address in the research browser with the "Web Browser" tab in front.
    void OpenInBrowser(const QString& address);

    void onLoadWebPageClicked();
    void URLsEnterPressed();
    void onBackClicked();
    void onForwardClicked();
    void onRefreshClicked();
    void onStopClicked();
    void bnSaveAsHomeClick();
    void bnGoHomeClick();
    // Strip HTML for one element name (a, h1 .. h6, body); the pad changes when the page answers.
    void StripHtml(const QString& element);

    void bnGrabberClick();
    void CheckBox4MouseUp();
    // Ticks or clears the pad's word-wrap box, as a click on it does.
    void SetPadWrapped(bool wrapped);
    void onClearScratchPadClicked();
    void RemoveLinesContaining1Click();
    void RemoveLinesExact1Click();
    void RemoveNumbers1Click();
    void Onlyincludelinesthathave1Click();
    void SortScratchpad1Click();
    void onBookmarksTabClicked();
    // A bookmark chosen in the panel: opened here or in the desktop's browser.
    void OpenBookmark(const QString& url, bool external);
    void onSendToNewNoteClicked();
    void onSendToCurrentNoteClicked();
    void onSendToTodoListClicked();

Q_SIGNALS:
    // A Strip HTML command has put its text into the pad.
    void Stripped();
    // The Send To commands: the pad's text for the Notes page.
    void SendToNewNote(const QString& padText);
    void SendToCurrentNote(const QString& padText);
    void SendToTodoList(const QString& padText);

public:
    // The second half of a Strip HTML command, once the browser has handed over its page: the element's
    // text goes to the end of the pad, cleaned, and the pad comes forward.
    void ApplyStripped(const QString& element, const QString& pageHtml);

private:
    void SetupBrowser();
    void SetupMenus();
    void OpenAddress();
    void AddressFollows(const QUrl& url);
    void PollClipboard();
    void Blink();
    template <typename Filter>
    void FilterPad(Filter filter);
    // The pad as the core's lines, and back: a rewrite of the whole pad.
    PadLines ReadPadLines() const;
    void WritePadLines(const PadLines& lines);
    // The answer to a line filter's question; nothing when cancelled.
    std::optional<std::string> AskForText(const QString& title);
    // Says how many characters arriving in the pad were replaced by "?".
    void SayReplaced(int count);

    std::unique_ptr<Ui::ResearcherPage> ui;
    Dialogs& dialogs_;
    QWebEngineProfile* profile_ = nullptr;
    QWebEngineView* browser_ = nullptr;
    std::unique_ptr<UrlOpener> desktopOpener_;
    UrlOpener* opener_ = nullptr;
    BookmarksPanel* bookmarks_ = nullptr;
    QTimer poll_;       // polls the clipboard for the grabber
    QTimer blink_;      // blinks the grabber button
    QString lastSeen_;  // mLast: the last clipboard text seen, as the clipboard held it
    bool lit_ = false;
};

}  // namespace scribwell
