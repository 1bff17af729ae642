// The Researcher page against a loopback web server: the address box and its list, the home page,
// back and forward, Strip HTML, the scratch pad's line commands and the clipboard grabber.
#include "../research/loopback_server.h"
#include "program_fixture.h"
#include "typing.h"
#include "ui/pad_edit.h"
#include "ui/researcher_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QWebEngineView>

#include <atomic>
#include <optional>

namespace scribwell::test {
namespace {

// Turns the server's std::string hosts and URLs into QStrings so they can be compared with the
// page's address box, list and browser URL.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Each test gets a new program on the fake engine and a loopback server. The server has page /a,
// whose element with id go links to /b, page /b, and a /home route that counts its requests. The
// home page box points at /home.
class ResearcherTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        server.Page("/a", "<html><body><p>Page A</p><a id='go' href='/b'>to b</a></body></html>");
        server.Page("/b", "<html><body><p>Page B</p></body></html>");
        // /home is served by a handler rather than a fixed page, so homeHits counts real fetches
        // and can tell a reload from a view that only shows the page already loaded.
        server.Routes().Get("/home", [this](const httplib::Request&, httplib::Response& res) {
            ++homeHits;
            res.set_content("<html><body>home</body></html>", "text/html");
        });
        // The fake engine spares the setup the wait Start does for the real editor to become
        // ready; these tests drive only the Researcher page.
        Start(Engine::Fake);
        // Set after Start, so this value replaces whatever the started program put in the home
        // page box.
        Page().HomepageEdit()->setText(Q(server.Url("/home")));
    }

    ResearcherPage& Page() { return Main().Researcher(); }
    QString Pad() { return Page().Pad()->Text(); }
    // Loaded needs both the exact URL and a non-empty title. The URL alone can change before the
    // new document has a title to show.
    bool Loaded(const QString& address) {
        return WaitFor(
            [&] { return Page().Browser()->url().toString() == address && !Page().Browser()->title().isEmpty(); });
    }
    // Switching to Home first makes the Researcher a fresh selection each time. Its on-show
    // handling, including the home page check, therefore runs even when it was already the current
    // page.
    void ShowResearcher() {
        Main().ShowPage(TMainForm::kHome);
        Main().ShowPage(TMainForm::kResearcher);
    }
    // Open waits for the URL to change first, then for loadFinished. The spy is created only after
    // the URL matches, so the load may already be over. In that case the isLoading check takes the
    // place of the missed signal.
    void Open(const QString& address) {
        Page().SetAddress(address);
        Page().onLoadWebPageClicked();
        ASSERT_TRUE(WaitFor([&] { return Page().Browser()->url().toString() == address; }));
        QSignalSpy loaded(Page().Browser(), &QWebEngineView::loadFinished);
        ASSERT_TRUE(loaded.wait(20'000) || Page().Browser()->page()->isLoading() == false);
    }

    LoopbackServer server;
    // Written by the /home handler and read by the test's waits.
    std::atomic<int> homeHits{0};
};

TEST_F(ResearcherTest, LoadAndEnterAddHttpAddressesOnce) {
    const QString withScheme = Q(server.Url("/a"));
    const QString without = Q(server.Host() + "/a");

    Page().SetAddress(without);
    Page().URLsEnterPressed();
    EXPECT_TRUE(Page().AddressList().isEmpty());

    for (const QString& typed : {withScheme, withScheme, Q(server.Url("/A"))}) {
        Page().SetAddress(typed);
        Page().onLoadWebPageClicked();
    }
    EXPECT_EQ(Page().AddressList(), QStringList{withScheme});
    EXPECT_EQ(Page().CurrentTab(), ResearcherPage::kWebBrowser);
    EXPECT_TRUE(WaitFor([&] { return Page().Browser()->url().toString() == Q(server.Url("/A")); }));
}

// Typed without a scheme, an address is completed as browsers do; a text that makes no address shows a
// page saying so. Neither joins the list, which keeps the addresses typed with http://.
TEST_F(ResearcherTest, AddressesWithoutASchemeOpenAndOthersShowAnErrorPage) {
    const std::string port = server.Host().substr(server.Host().find(':'));
    struct Case {
        QString typed;
        QString opened;  // empty: the error page
    };
    // The cases cover a bare host and path, the localhost form, leading spaces that must not stop
    // the completion, and plain words that make no address.
    const Case cases[] = {
        {Q(server.Host() + "/a"), Q(server.Url("/a"))},
        {Q("localhost" + port + "/b"), Q("http://localhost" + port + "/b")},
        {QStringLiteral("  ") + Q(server.Host() + "/b"), Q(server.Url("/b"))},
        {QStringLiteral("not an address"), QString()},
    };
    for (const Case& c : cases) {
        Page().SetAddress(c.typed);
        Page().URLsEnterPressed();
        // The error page is recognised by its title alone.
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(WaitFor([&] { return Page().Browser()->title() == QLatin1String("Not a web address"); }))
                << c.typed.toStdString();
        } else {
            EXPECT_TRUE(Loaded(c.opened)) << c.typed.toStdString();
        }
    }
    EXPECT_TRUE(Page().AddressList().isEmpty());
}

// Clicking the link on /a moves the box to /b, and the list keeps only the typed /a. A later https
// navigation must leave the box at /b.
TEST_F(ResearcherTest, AddressBoxFollowsHttpNavigationsButNotHttps) {
    Open(Q(server.Url("/a")));
    Page().Browser()->page()->runJavaScript(QStringLiteral("document.getElementById('go').click()"));
    ASSERT_TRUE(WaitFor([&] { return Page().Address() == Q(server.Url("/b")); }));
    EXPECT_TRUE(Page().AddressList().contains(Q(server.Url("/a"))));
    EXPECT_FALSE(Page().AddressList().contains(Q(server.Url("/b"))));  // followed, not typed

    // Only the URL's switch to the https scheme is awaited, not a successful load.
    Page().Browser()->setUrl(QUrl(QStringLiteral("https://127.0.0.1:1/secure")));
    ASSERT_TRUE(WaitFor([&] { return Page().Browser()->url().scheme() == QLatin1String("https"); }));
    // This pause gives any address box update time to arrive before the check that none did.
    QTest::qWait(300);
    EXPECT_EQ(Page().Address(), Q(server.Url("/b")));
}

// With no history, both buttons report through ShowMessage in click order. After two opens, Back
// moves to /a with no message.
TEST_F(ResearcherTest, BackAndForwardWithoutHistoryShowTheirMessages) {
    Page().onBackClicked();
    Page().onForwardClicked();
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("No Previous Webpage Found"), QStringLiteral("No Next Webpage Found")}));

    Open(Q(server.Url("/a")));
    Open(Q(server.Url("/b")));
    // Cleared so that the final check sees only what Back itself shows.
    dialogs.messages.clear();
    Page().onBackClicked();
    EXPECT_TRUE(WaitFor([&] { return Page().Browser()->url().toString() == Q(server.Url("/a")); }));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The first view fetches /home once. Showing the page again must not fetch it again. Emptying the
// address box makes the next view load it again, which brings the count to 2.
TEST_F(ResearcherTest, HomePageOpensOnFirstViewAndWhenTheBoxWasEmptied) {
    ShowResearcher();
    EXPECT_EQ(Page().Address(), Q(server.Url("/home")));
    ASSERT_TRUE(WaitFor([&] { return homeHits == 1; }));

    ShowResearcher();
    // The 300 ms pause gives a wrongly triggered reload time to reach the server before the count
    // is checked.
    QTest::qWait(300);
    EXPECT_EQ(homeHits, 1);  // shown again: not reloaded

    Page().SetAddress(QString());
    ShowResearcher();
    EXPECT_TRUE(WaitFor([&] { return homeHits == 2; }));
}

// Save as Home takes the text in the box although it was never loaded. The value must survive
// Restart, which closes the program and starts a new one with new windows.
TEST_F(ResearcherTest, TypedAddressBecomesTheStoredHomePage) {
    const QString typed = Q(server.Url("/b"));
    Page().SetAddress(typed);  // typed, never opened
    Page().bnSaveAsHomeClick();
    EXPECT_EQ(Page().HomepageEdit()->text(), typed);

    Restart();
    EXPECT_EQ(Main().Researcher().HomepageEdit()->text(), typed);
    Main().Researcher().bnGoHomeClick();
    EXPECT_EQ(Main().Researcher().Address(), typed);
    EXPECT_TRUE(WaitFor([&] { return Main().Researcher().Browser()->url().toString() == typed; }));
}

// The page is served as windows-1252, with é as the byte 0xE9. One link holds nested bold markup,
// and a heading is added by script after the load. Only text read from the live page can therefore
// include Added.
TEST_F(ResearcherTest, StripHtmlAppendsTheLiveTextAndCleansThePad) {
    server.Page("/strip",
                "<html><head><meta charset='windows-1252'><title>t</title></head><body>"
                "<a href='/a'>Home</a> text <a href='/b'>Ab<b>out</b></a>"
                "<h2> First \xE9t\xE9 </h2><p>body</p><h2>Second</h2></body></html>",
                200, "text/html; charset=windows-1252");
    Open(Q(server.Url("/strip")));
    // The page as the browser holds it now, not as it was downloaded.
    Page().Browser()->page()->runJavaScript(
        QStringLiteral("document.body.insertAdjacentHTML('beforeend','<h2>Added</h2>')"));
    // Padded text and blank lines show that a strip also tidies the pad: "  old line \n\n   \n"
    // becomes "old line".
    Page().Pad()->SetText(QStringLiteral("  old line \n\n   \n"));

    // The test waits on the Stripped signal because the pad changes only after the page has
    // answered the strip.
    QSignalSpy stripped(&Page(), &ResearcherPage::Stripped);
    Page().StripHtml(QStringLiteral("a"));
    ASSERT_TRUE(stripped.wait(10'000));
    // The a tag gives Home and About, with the bold "out" joined to "Ab". The items follow the
    // pad's remaining text, one per line.
    EXPECT_EQ(Pad(), QStringLiteral("old line\nHome\nAbout"));
    EXPECT_EQ(Page().CurrentTab(), ResearcherPage::kScratchPad);

    Page().onClearScratchPadClicked();
    EXPECT_TRUE(Pad().isEmpty());
    // h2 texts are trimmed (" First été " becomes "First été") and come in document order, so the
    // heading added by script comes last.
    Page().StripHtml(QStringLiteral("h2"));
    ASSERT_TRUE(stripped.wait(10'000));
    EXPECT_EQ(Pad(), QStringLiteral("First \u00e9t\u00e9\nSecond\nAdded"));
}

// The first item starts a line of its own whatever the pad's last line; characters the code page lacks
// are replaced as the text arrives, and the writer is told once.
TEST_F(ResearcherTest, StripHtmlStartsOnANewLineAndSaysWhatItReplaced) {
    // Four characters fall outside the code page: the two ō and the two CJK characters. The pad
    // gets "?" for each, and one message counts all 4.
    const QString page = QStringLiteral("<h2>Next guide</h2><h2>T\u014dky\u014d \u6771\u4eac</h2>");
    struct Case {
        QString pad;
        QString result;
    };
    // The pad may be empty, may end without a newline, or may end with one. In each case exactly
    // one line break comes before the first item.
    const Case cases[] = {
        {QString(), QStringLiteral("Next guide\nT?ky? ??")},
        {QStringLiteral("Stretch And Fold"), QStringLiteral("Stretch And Fold\nNext guide\nT?ky? ??")},
        {QStringLiteral("Stretch And Fold\n"), QStringLiteral("Stretch And Fold\nNext guide\nT?ky? ??")},
    };
    for (const Case& c : cases) {
        Page().Pad()->SetText(c.pad);
        dialogs.messages.clear();
        // ApplyStripped is given the HTML directly and is checked right after the call, with no
        // browser page involved.
        Page().ApplyStripped(QStringLiteral("h2"), page);
        EXPECT_EQ(Pad(), c.result) << c.pad.toStdString();
        EXPECT_EQ(dialogs.messages,
                  QStringList{QStringLiteral("4 characters cannot be kept in the scratch pad and were replaced by ?")});
    }
}

// Text arriving in the pad holds only what the pad can store, and the writer hears of it once.
TEST_F(ResearcherTest, CharactersThePadCannotKeepBecomeQuestionMarksAsTheyArrive) {
    // Each case empties the pad and the messages, brings text in by one path, then checks the "?"
    // forms and a single counting message. Text that fits the code page gives no message.
    struct Case {
        const char* name;
        std::function<void()> arrive;
        QString pad;
        QStringList messages;
    };
    // In "put in", é and the en dash are kept. The two CJK characters and the emoji make 3: the
    // emoji is one character, though it takes two UTF-16 units.
    const Case cases[] = {
        {"typed",
         [&] { Type(Page().Pad()->focusProxy(), QStringLiteral("a\u0141b")); },
         QStringLiteral("a?b"),
         {QStringLiteral("1 character cannot be kept in the scratch pad and was replaced by ?")}},
        {"put in",
         [&] { Page().Pad()->InsertText(QStringLiteral("caf\u00e9 \u2013 \u6771\u4eac \U0001F600")); },
         QStringLiteral("caf\u00e9 \u2013 ?? ?"),
         {QStringLiteral("3 characters cannot be kept in the scratch pad and were replaced by ?")}},
        {"from a note",
         [&] { Page().PlaceInPad(QStringLiteral("\u0141\u00f3d\u017a"), PadPlace::End); },
         QStringLiteral("?\u00f3d?"),
         {QStringLiteral("2 characters cannot be kept in the scratch pad and were replaced by ?")}},
        {"all in the code page",
         [&] { Page().Pad()->InsertText(QStringLiteral("\u20ac \u00e9t\u00e9 \u0152")); },
         QStringLiteral("\u20ac \u00e9t\u00e9 \u0152"),
         {}},
    };
    for (const Case& c : cases) {
        Page().Pad()->SetText(QString());
        dialogs.messages.clear();
        c.arrive();
        // Processes pending events so that queued edits and messages from the typing land before
        // the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(Pad(), c.pad) << c.name;
        EXPECT_EQ(dialogs.messages, c.messages) << c.name;
    }
}

// With no page loaded, StripHtml emits no Stripped within 500 ms and leaves the pad untouched,
// without the tidying seen in a real strip.
TEST_F(ResearcherTest, StripHtmlWithNoPageDoesNothing) {
    Page().Pad()->SetText(QStringLiteral(" keep \n\n"));
    QSignalSpy stripped(&Page(), &ResearcherPage::Stripped);
    Page().StripHtml(QStringLiteral("body"));
    EXPECT_FALSE(stripped.wait(500));
    EXPECT_EQ(Pad(), QStringLiteral(" keep \n\n"));
}

// Every command starts from the same five-line pad. A command that asks opens exactly one input
// box, recorded as title | prompt | pre-filled answer.
TEST_F(ResearcherTest, LineCommandsAskAndReplaceThePad) {
    const QString pad = QStringLiteral("Cat food\ndog\ncat and cat\nRoom 101\nenter string");
    struct Case {
        void (ResearcherPage::*command)();
        std::optional<QString> answer;  // nothing: Cancel
        QString title;
        QString result;
    };
    // Containing drops both cat lines and Cat food, so it ignores case. Exact removes dog for "
    // DOG ". Remove Numbers turns "Room 101" into "Room". Sort places "cat and cat" before "Cat
    // food" and "enter string" before "Room 101".
    const Case cases[] = {
        {&ResearcherPage::RemoveLinesContaining1Click, QStringLiteral("cat"),
         QStringLiteral("What text do you want to remove? | Enter string | Enter String"),
         QStringLiteral("dog\nRoom 101\nenter string")},
        {&ResearcherPage::RemoveLinesExact1Click, QStringLiteral(" DOG "),
         QStringLiteral("What text do you want to remove? | Enter string | Enter String"),
         QStringLiteral("Cat food\ncat and cat\nRoom 101\nenter string")},
        {&ResearcherPage::Onlyincludelinesthathave1Click, QStringLiteral("cat"),
         QStringLiteral("What MUST be in the line? | Enter string | Enter String"), QStringLiteral("Cat food")},
        {&ResearcherPage::RemoveNumbers1Click, std::nullopt, QString(),
         QStringLiteral("Cat food\ndog\ncat and cat\nRoom\nenter string")},
        {&ResearcherPage::SortScratchpad1Click, std::nullopt, QString(),
         QStringLiteral("cat and cat\nCat food\ndog\nenter string\nRoom 101")},
    };
    for (const Case& c : cases) {
        Page().Pad()->SetText(pad);
        dialogs.inputTitles.clear();
        // Answers are scripted only for commands that ask. A leftover answer would be taken by the
        // next case's box.
        if (!c.title.isEmpty()) dialogs.inputs.push_back(c.answer);
        (Page().*c.command)();
        EXPECT_EQ(Pad(), c.result) << c.title.toStdString();
        EXPECT_EQ(dialogs.inputTitles, c.title.isEmpty() ? QStringList{} : QStringList{c.title});
    }
    // No article is loaded in this fixture, so ArticleChanged stays false.
    EXPECT_FALSE(Main().ArticleChanged);  // no article open: the pad's changes mark nothing
}

// Cancel leaves the pad as it was (the input box gives back its pre-filled answer on Cancel, so that
// answer cancels too).
TEST_F(ResearcherTest, CancellingAFilterChangesNothing) {
    // The pre-filled answer appears in several cases and places in the pad. Any filter that
    // applied it would change the pad.
    const QString pad = QStringLiteral("Enter String\ndog\nenter string twice enter string\n  ENTER STRING  ");
    for (void (ResearcherPage::*command)() :
         {&ResearcherPage::RemoveLinesContaining1Click, &ResearcherPage::RemoveLinesExact1Click,
          &ResearcherPage::Onlyincludelinesthathave1Click}) {
        // Six runs in all: three commands, each with Cancel and with the pre-filled answer, each
        // taking one scripted input.
        for (const std::optional<QString>& answer :
             {std::optional<QString>(), std::optional(QStringLiteral("Enter String"))}) {
            Page().Pad()->SetText(pad);
            dialogs.inputs.push_back(answer);
            (Page().*command)();
            EXPECT_EQ(Pad(), pad);
        }
    }
    // An empty queue shows that each command asked exactly once. No messages shows that cancelling
    // raised no complaint.
    EXPECT_TRUE(dialogs.inputs.empty());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // An answer the pad cannot hold is not taken as its "?" form.
    Page().Pad()->SetText(QStringLiteral("a?b\ndog"));
    // 東 would become "?" in the pad and then match "a?b". The command must refuse it, keep both
    // lines and say why.
    dialogs.inputs.push_back(QStringLiteral("\u6771"));
    Page().RemoveLinesContaining1Click();
    EXPECT_EQ(Pad(), QStringLiteral("a?b\ndog"));
    EXPECT_EQ(
        dialogs.messages,
        QStringList{QStringLiteral("\"\u6771\" holds characters the scratch pad cannot keep; the pad is unchanged.")});
}

// Every line command, and every text the page puts into the pad, is taken back by one Undo.
TEST_F(ResearcherTest, EveryLineCommandIsUndoneInOneStep) {
    // The pad has digits, repeats and a whitespace-only line, so each command changes something.
    // ASSERT_NE stops a command that changed nothing from passing the Undo check for free.
    const QString pad = QStringLiteral("b 1\ncat\na 2\n  \ncat cat");
    const std::function<void()> commands[] = {
        [&] {
            dialogs.inputs.push_back(QStringLiteral("cat"));
            Page().RemoveLinesContaining1Click();
        },
        [&] {
            dialogs.inputs.push_back(QStringLiteral("cat"));
            Page().RemoveLinesExact1Click();
        },
        [&] {
            dialogs.inputs.push_back(QStringLiteral("cat"));
            Page().Onlyincludelinesthathave1Click();
        },
        [&] { Page().RemoveNumbers1Click(); },
        [&] { Page().SortScratchpad1Click(); },
        [&] { Page().PlaceInPad(QStringLiteral("note"), PadPlace::Start); },
        [&] { Page().ApplyStripped(QStringLiteral("p"), QStringLiteral("<p>stripped</p>")); },
    };
    for (const auto& command : commands) {
        Page().Pad()->SetText(pad);
        command();
        ASSERT_NE(Pad(), pad);
        // Ctrl+Z is sent to the focus proxy, the inner widget that receives keys for the pad.
        QTest::keyClick(Page().Pad()->focusProxy(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Pad(), pad);
    }
}

// A filter that leaves lines out gives the same pad whatever shape the pad has.
TEST_F(ResearcherTest, LeavingLinesOutKeepsTheRest) {
    struct Case {
        QString pad;
        QString answer;  // for Remove Lines (Containing)
        QString result;
    };
    // Removing every line leaves an empty pad. Removed runs, removed leading lines and a break at
    // the end leave no empty lines behind. When nothing matches, the pad's own empty line stays.
    const Case cases[] = {
        {QStringLiteral("x1\nx2\nx3"), QStringLiteral("x"), QString()},
        {QStringLiteral("a\nx\nb\nx\nx"), QStringLiteral("x"), QStringLiteral("a\nb")},
        {QStringLiteral("x\nx\na\nb"), QStringLiteral("x"), QStringLiteral("a\nb")},
        {QStringLiteral("a\nx\n"), QStringLiteral("x"), QStringLiteral("a")},  // a break at the end
        {QStringLiteral("a\nnothing here\n\nb"), QStringLiteral("zz"), QStringLiteral("a\nnothing here\n\nb")},
    };
    for (const Case& c : cases) {
        Page().Pad()->SetText(c.pad);
        dialogs.inputs.push_back(c.answer);
        Page().RemoveLinesContaining1Click();
        EXPECT_EQ(Pad(), c.result) << c.pad.toStdString();
    }
}

// Wrapping hides the horizontal scroll bar, and unwrapping shows it. The vertical bar is shown in
// both states.
TEST_F(ResearcherTest, WrapFollowsTheCheckBox) {
    Page().SetPadWrapped(true);
    EXPECT_TRUE(Page().Pad()->Wrapped());
    EXPECT_FALSE(Page().Pad()->HorizontalScrollBarShown());
    EXPECT_TRUE(Page().Pad()->VerticalScrollBarShown());
    Page().SetPadWrapped(false);
    EXPECT_FALSE(Page().Pad()->Wrapped());
    EXPECT_TRUE(Page().Pad()->HorizontalScrollBarShown());
    EXPECT_TRUE(Page().Pad()->VerticalScrollBarShown());
}

TEST_F(ResearcherTest, GrabberTakesWhatIsCopiedAfterItStarts) {
    QClipboard* clipboard = QApplication::clipboard();
    // A is on the clipboard before the grabber starts, so it must never reach the pad.
    clipboard->setText(QStringLiteral("A"));
    EXPECT_EQ(Page().GrabberCaption(), QStringLiteral("Grabber"));
    Page().bnGrabberClick();
    EXPECT_EQ(Page().GrabberCaption(), QStringLiteral("Stop Grabbing"));
    QTest::qWait(600);
    EXPECT_TRUE(Pad().isEmpty());  // A was there before the start

    // setMimeData makes the clipboard own the QMimeData, so the test does not delete it.
    auto* rich = new QMimeData;
    rich->setText(QStringLiteral("B"));
    rich->setHtml(QStringLiteral("<b>B</b>"));
    clipboard->setMimeData(rich);
    ASSERT_TRUE(WaitFor([&] { return !Pad().isEmpty(); }, 3000));
    QTest::qWait(600);  // B stays on the clipboard: grabbed once
    // Each grab is followed by a blank line: "B" becomes "B\n\n". Waiting while B stays on the
    // clipboard proves it is not taken twice.
    EXPECT_EQ(Pad(), QStringLiteral("B\n\n"));
    // The clipboard stays as the other program left it.
    EXPECT_EQ(clipboard->text(), QStringLiteral("B"));
    EXPECT_TRUE(clipboard->mimeData()->hasHtml());

    clipboard->setText(QStringLiteral("C\nsecond"));
    // Text of several lines is kept whole, with the same two-newline tail.
    ASSERT_TRUE(WaitFor([&] { return Pad() == QStringLiteral("B\n\nC\nsecond\n\n"); }, 3000));
    clipboard->setText(QStringLiteral("C"));                  // the first line of what was just grabbed
    clipboard->setImage(QImage(4, 4, QImage::Format_RGB32));  // an image only
    // This pause gives the grabber time to act on the repeated first line and on the image, so the
    // unchanged pad shows it added neither.
    QTest::qWait(600);
    EXPECT_EQ(Pad(), QStringLiteral("B\n\nC\nsecond\n\n"));

    // Stopping sets the caption back to Start Grabbing. D is copied while the grabber is stopped,
    // and after the restart it is treated like A was at the first start.
    Page().bnGrabberClick();
    EXPECT_EQ(Page().GrabberCaption(), QStringLiteral("Start Grabbing"));
    clipboard->setText(QStringLiteral("D"));
    Page().bnGrabberClick();
    QTest::qWait(600);
    EXPECT_EQ(Pad(), QStringLiteral("B\n\nC\nsecond\n\n"));  // D was copied while stopped
    // This last click stops the grabber before the test ends.
    Page().bnGrabberClick();
}

// What the page's script gives, once it has answered.
QVariant Evaluate(QWebEnginePage* page, const QString& script) {
    std::optional<QVariant> result;
    page->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    WaitFor([&] { return result.has_value(); });
    return result.value_or(QVariant());
}

// file: addresses pass only in the main frame and only when typed, reached by back or forward, or
// reloaded. qrc: passes only when typed in the main frame. The http and https cases pass, one of
// them from a subframe.
TEST(ResearchNavigation, OnlyTheWriterReachesQrcAndFileAddresses) {
    using Page = QWebEnginePage;
    struct Case {
        const char* url;
        Page::NavigationType type;
        bool mainFrame;
        bool allowed;
    };
    const Case cases[] = {
        {"http://example.com/", Page::NavigationTypeLinkClicked, false, true},
        {"https://example.com/", Page::NavigationTypeRedirect, true, true},
        {"file:///etc/passwd", Page::NavigationTypeTyped, true, true},
        {"file:///tmp/page.html", Page::NavigationTypeBackForward, true, true},
        {"file:///tmp/page.html", Page::NavigationTypeReload, true, true},
        {"qrc:/scribwell/styles.css", Page::NavigationTypeTyped, true, true},
        {"file:///etc/passwd", Page::NavigationTypeLinkClicked, true, false},
        {"file:///etc/passwd", Page::NavigationTypeRedirect, true, false},
        {"FILE:///etc/passwd", Page::NavigationTypeOther, true, false},
        {"file:///etc/passwd", Page::NavigationTypeTyped, false, false},
        {"qrc:/scribwell/styles.css", Page::NavigationTypeOther, false, false},
        {"qrc:/scribwell/styles.css", Page::NavigationTypeLinkClicked, true, false},
        {"qrc:/scribwell/styles.css", Page::NavigationTypeFormSubmitted, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResearchNavigationAllowed(QUrl(QString::fromLatin1(c.url)), c.type, c.mainFrame), c.allowed)
            << c.url << " type " << c.type << (c.mainFrame ? " main frame" : " frame");
    }
}

TEST_F(ResearcherTest, AWebPageCannotFrameOrOpenTheProgramsResources) {
    server.Page("/framer",
                "<html><head><title>framer</title></head><body>"
                "<iframe id='f' src='qrc:/scribwell/styles.css'></iframe></body></html>");
    Open(Q(server.Url("/framer")));
    // The 1.5 s waits give a forbidden load time to happen, so nothing having changed is not just
    // a slow load.
    QTest::qWait(1500);  // time for the frame to load, were it allowed
    // A frame that stayed empty shares the page's origin; one showing the resource would not.
    EXPECT_EQ(
        Evaluate(Page().Browser()->page(), QStringLiteral("(function(){try{return String(frames[0].location.href);}"
                                                          "catch(e){return 'cross-origin';}})()"))
            .toString(),
        QStringLiteral("about:blank"));

    // Navigation started by the page's script toward qrc: must be refused, so the browser stays on
    // /framer.
    Page().Browser()->page()->runJavaScript(QStringLiteral("location.href='qrc:/scribwell/styles.css'"));
    QTest::qWait(1500);
    EXPECT_EQ(Page().Browser()->url().toString(), Q(server.Url("/framer")));
}

// A grab leaves the clipboard as it was, characters outside the code page included; the pad takes
// them as "?" and says so.
TEST_F(ResearcherTest, GrabbingLeavesTheClipboardAsTheOtherProgramLeftIt) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("start"));
    Page().bnGrabberClick();
    // Ł, ź and the two CJK characters are outside the code page, 4 in all. ó, é and the en dash
    // stay.
    const QString copied = QStringLiteral("\u0141\u00f3d\u017a caf\u00e9 \u2013 \u6771\u4eac");
    clipboard->setText(copied);
    ASSERT_TRUE(WaitFor([&] { return !Pad().isEmpty(); }, 3000));
    QTest::qWait(600);
    EXPECT_EQ(Pad(), QStringLiteral("?\u00f3d? caf\u00e9 \u2013 ??\n\n"));
    EXPECT_EQ(clipboard->text(), copied);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("4 characters cannot be kept in the scratch pad and were replaced by ?")});

    // Two texts that differ only outside the code page are two copies.
    clipboard->setText(QStringLiteral("\u6771"));
    // 東 and 京 both appear as "?" in the pad but differ on the clipboard. Repeats are judged on the
    // clipboard text, so each is grabbed.
    ASSERT_TRUE(WaitFor([&] { return Pad().endsWith(QStringLiteral("??\n\n?\n\n")); }, 3000));
    clipboard->setText(QStringLiteral("\u4eac"));
    EXPECT_TRUE(WaitFor([&] { return Pad().endsWith(QStringLiteral("??\n\n?\n\n?\n\n")); }, 3000));
    Page().bnGrabberClick();
}

}  // namespace
}  // namespace scribwell::test
