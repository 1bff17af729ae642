// The editor's commands with dialogs, on the real editing engine: colours, pictures, links and the
// link panel, the search dialogs of both views, printing and the META snippets.
#include "program_fixture.h"

#include "base/codepage.h"
#include "base/text_file.h"
#include "ui/find_dialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace scribwell::test {
namespace {

// Fixture over ProgramTest that drives the main window's editor page through its WYSIWYG web view
// and its Source view. Its helpers set the page's selection by script, read the document back as
// HTML and fill the Source view, so each test can run one command against the scripted dialogs
// double and compare the HTML it leaves behind.
class EditorCommandsTest : public ProgramTest {
protected:
    void OpenArticle(const std::string& html) { OpenStoredArticle(html); }
    // Html is the document as the WYSIWYG side returns it; tests compare it byte for byte before
    // and after a command, so any change at all fails an EXPECT_EQ.
    std::string Html() { return Main().Editor().wysiwyg().DocumentHtml(); }
    // Converts the HTML from code page 1252 to UTF-8 and lower-cases it, so a check for a colour
    // matches whether the engine writes #FF0000 or #ff0000.
    QString Lower() { return QString::fromStdString(Cp1252ToUtf8(Html())).toLower(); }

    // Selects the text of the first element the selector names (collapsed to its start with caret),
    // as a click or drag of the writer would.
    void Select(const QString& selector, bool caret = false) {
        // The cast relies on the WYSIWYG view being a QWebEngineView; the script runs in the
        // ApplicationWorld, apart from the page's own scripts, so they cannot interfere with its
        // variables.
        auto* view = static_cast<QWebEngineView*>(Main().Editor().wysiwyg().View());
        bool done = false;
        // runJavaScript is asynchronous: the callback only sets done, and the wait below blocks
        // until it has run. The range takes the element's first child (the element itself if it
        // has none), so for "a" it covers the link text; with caret set it collapses to the start,
        // like a click before the first character.
        view->page()->runJavaScript(
            QStringLiteral("(function(){var e=document.querySelector('%1');var r=document.createRange();"
                           "r.selectNodeContents(e.firstChild||e);if(%2)r.collapse(true);"
                           "var s=window.getSelection();s.removeAllRanges();s.addRange(r);return true;})()")
                .arg(selector, caret ? QStringLiteral("true") : QStringLiteral("false")),
            QWebEngineScript::ApplicationWorld, [&done](const QVariant&) { done = true; });
        // ASSERT_TRUE inside a helper returns from the helper only, not from the test that called
        // it, so the calling test carries on after a failed wait.
        ASSERT_TRUE(WaitFor([&done] { return done; }));
        // The refresh after the selection change runs before the test goes on.
        QTest::qWait(100);
    }
    // Puts the caret at an offset into the text of the first element the selector names.
    void Caret(const QString& selector, int offset) {
        auto* view = static_cast<QWebEngineView*>(Main().Editor().wysiwyg().View());
        bool done = false;
        // The offset counts characters in the element's first child node only: for "linktext",
        // offset 3 puts the caret between "lin" and "ktext", and offset 0 before the first letter.
        view->page()->runJavaScript(QStringLiteral("(function(){var t=document.querySelector('%1').firstChild;"
                                                   "window.getSelection().collapse(t,%2);return true;})()")
                                        .arg(selector)
                                        .arg(offset),
                                    QWebEngineScript::ApplicationWorld, [&done](const QVariant&) { done = true; });
        ASSERT_TRUE(WaitFor([&done] { return done; }));
        // Same pause as in Select, so the editor's response to the new caret (such as showing the
        // link panel) is in place before the test reads it.
        QTest::qWait(100);
    }
    // Reloads a document through a temporary file and LoadFromFile; the table tests call it at the
    // top of each case so that an earlier case's insertion or edit cannot carry over.
    void LoadDocument(const std::string& html) {
        const auto file = paths.temp / "doc.html";
        ASSERT_TRUE(WriteTextFile(file, html));
        ASSERT_TRUE(Main().Editor().wysiwyg().LoadFromFile(file));
    }
    // Returns the text between "<body>" and "</body>"; 6 is the length of "<body>". For
    // "<body>\r\n<p>x</p></body>" it returns "\r\n<p>x</p>". If either tag is missing, including a
    // body tag with attributes, the whole HTML comes back.
    std::string Body() {
        const std::string html = Html();
        const auto start = html.find("<body>");
        const auto end = html.find("</body>");
        if (start == std::string::npos || end == std::string::npos) return html;
        return html.substr(start + 6, end - start - 6);
    }
    // Switches to the Source view before filling it. Clearing SourceChanged matters because the
    // search tests check that opening a search dialog sets it, and that leaving the view then asks
    // to save.
    void SetSource(const QString& text) {
        Main().Editor().SelectView(EditorPage::kSource);
        Main().Editor().SourceEditor()->setPlainText(text);
        Main().Editor().SourceChanged = false;  // as if the view had been filled from the document
    }
    // Reference to the Source view's editor, for QTest key clicks and cursor moves.
    QPlainTextEdit& Source() { return *Main().Editor().SourceEditor(); }
};

// Each colour command takes one queued answer from dialogs.colours; std::nullopt plays the part of
// a cancelled colour dialog.
TEST_F(EditorCommandsTest, ColoursGoThroughTheColourDialogAndCancelChangesNothing) {
    OpenArticle("<html><head></head><body><p>red words</p><p>marked words</p></body></html>");
    Select(QStringLiteral("p"));
    dialogs.colours = {QColor(QStringLiteral("#FF0000"))};
    Main().Editor().bnTextColourClick();
    // The page applies the colour asynchronously, hence the wait; comparing via Lower makes the
    // case of the hex digits irrelevant.
    ASSERT_TRUE(WaitFor([this] { return Lower().contains(QStringLiteral("#ff0000")); })) << Html();
    EXPECT_TRUE(Main().ArticleChanged);

    // A fresh selection on the second paragraph, so the highlight cannot be confused with the red
    // text set above.
    Select(QStringLiteral("p:nth-of-type(2)"));
    const std::string before = Html();
    dialogs.colours = {std::nullopt};
    Main().Editor().bnHighlightColourClick();
    // A cancelled highlight must leave the HTML identical to the snapshot taken just before it.
    EXPECT_EQ(Html(), before);
    dialogs.colours = {QColor(QStringLiteral("#FFFF00"))};
    Main().Editor().bnHighlightColourClick();
    // The engine may write the yellow as hex or as rgb(255, 255, 0), so either spelling passes,
    // but a background-color property must be present.
    ASSERT_TRUE(WaitFor([this] {
        const QString html = Lower();
        return html.contains(QStringLiteral("background-color")) &&
               (html.contains(QStringLiteral("#ffff00")) || html.contains(QStringLiteral("rgb(255, 255, 0)")));
    })) << Html();
    // The queue is empty, so the second highlight click took the yellow that was queued for it.
    EXPECT_TRUE(dialogs.colours.empty());
}

TEST_F(EditorCommandsTest, HorizontalRuleAndPictureAtTheCaretAndAFileThatIsNoPictureRefused) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    Select(QStringLiteral("p"), true);
    // The caret was collapsed by Select(..., true), so the rule goes in at a point rather than
    // replacing selected text.
    Main().Editor().bnHorizontalRuleClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<hr") != std::string::npos; })) << Html();

    // A plain text file named .png: the command must judge the file by its content, not its
    // extension, and refuse it with exactly one message.
    const auto notPicture = paths.temp / "notes.png";
    ASSERT_TRUE(WriteTextFile(notPicture, "just text"));
    dialogs.files = {QString::fromStdString(notPicture.string())};
    const std::string before = Html();
    Main().Editor().bnImageClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("is not a picture")))
        << dialogs.messages.front().toStdString();
    EXPECT_EQ(Html(), before);

    // A cancelled file dialog inserts nothing and shows no message.
    dialogs.files = {std::nullopt};
    Main().Editor().bnImageClick();
    EXPECT_EQ(Html(), before);

    const QString picture = QString::fromStdString((paths.temp / "dot.png").string());
    // A real 4 by 4 PNG, so this time the picture is accepted; the two queued inputs answer the
    // address question and then the alternative text question.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    Select(QStringLiteral("p"), true);
    dialogs.files = {picture};
    dialogs.inputs = {QStringLiteral("dot.png"), QStringLiteral("A dot")};
    Main().Editor().bnImageClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<img") != std::string::npos; })) << Html();
    EXPECT_NE(Html().find("dot.png"), std::string::npos) << Html();
}

// A picture is stored under the address it will have on the published page, never as a file of this
// computer, with its alternative text; an empty address inserts nothing.
TEST_F(EditorCommandsTest, PictureAsksForItsPublishedAddressAndAlternativeText) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    const std::string article = "<html><head></head><body><p>words</p></body></html>";
    const QString picture = QString::fromStdString((paths.temp / "loaf.png").string());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    ASSERT_TRUE(image.save(picture));
    // One row per answer sequence to the picture command: the address given, then the alternative
    // text, and what the HTML must then contain.
    struct Case {
        const char* name;
        std::vector<std::optional<QString>> answers;  // address, then alternative text
        const char* img;                              // the element written; empty: nothing inserted
        bool refused;                                 // a message says why
    };
    // Traced examples: "/images/rye loaf.png" is written with %20 for the space; alt text "\"Rye\"
    // & <b>" becomes &quot;Rye&quot; &amp; <b>, so quotes and ampersands are escaped but angle
    // brackets are not. A file: address is refused even with a leading space and capitals.
    // Cancelling the second question cancels the whole insertion.
    const Case cases[] = {
        {"file name kept",
         {QStringLiteral("loaf.png"), QStringLiteral("A loaf")},
         "<img src=\"loaf.png\" alt=\"A loaf\" />",
         false},
        {"published folder",
         {QStringLiteral("/images/rye loaf.png"), QString()},
         "<img src=\"/images/rye%20loaf.png\" alt=\"\" />",
         false},
        {"text with markup characters",
         {QStringLiteral("https://cdn.example/l.png"), QStringLiteral("\"Rye\" & <b>")},
         "<img src=\"https://cdn.example/l.png\" alt=\"&quot;Rye&quot; &amp; <b>\" />",
         false},
        {"empty address", {QString()}, "", false},
        {"address cancelled", {std::nullopt}, "", false},
        {"alternative text cancelled", {QStringLiteral("loaf.png"), std::nullopt}, "", false},
        {"local file address", {QStringLiteral("file:///home/writer/Pictures/loaf.png")}, "", true},
        {"local file address in capitals", {QStringLiteral(" FILE:loaf.png")}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDocument(article);
        Select(QStringLiteral("p"), true);
        const std::string before = Html();
        // Messages and titles are cleared so that the counts below hold for this case alone.
        dialogs.messages.clear();
        dialogs.inputTitles.clear();
        dialogs.files = {picture};
        // Copies this case's answers into the queue in order; cases that stop after the first
        // answer queue just one.
        dialogs.inputs = {c.answers.begin(), c.answers.end()};
        Main().Editor().bnImageClick();
        // Every queued answer was taken, so the command asked at least as many questions as the
        // case answers.
        EXPECT_TRUE(dialogs.inputs.empty());
        ASSERT_FALSE(dialogs.inputTitles.isEmpty());
        // inputTitles records "title | prompt | pre-filled"; the first question comes pre-filled
        // with the picture's file name.
        EXPECT_TRUE(dialogs.inputTitles.front().endsWith(QStringLiteral("| loaf.png")))
            << dialogs.inputTitles.front().toStdString();
        // Refused addresses produce exactly one message; cancelling or giving an empty address
        // produces none.
        EXPECT_EQ(dialogs.messages.size(), c.refused ? 1 : 0);
        // An empty expected element means nothing may be inserted; the 100 ms pause lets a late
        // asynchronous insertion show up before the comparison.
        if (*c.img == '\0') {
            QTest::qWait(100);
            EXPECT_EQ(Html(), before);
            continue;
        }
        ASSERT_TRUE(WaitFor([this] { return Html().find("<img") != std::string::npos; })) << Html();
        EXPECT_NE(Html().find(c.img), std::string::npos) << Html();
        // Even an accepted picture must never be stored under a file: address.
        EXPECT_EQ(Html().find("file:"), std::string::npos) << Html();
    }
}

TEST_F(EditorCommandsTest, LinkPanelFollowsTheCaretAndSetsTargetAndRel) {
    OpenArticle(
        "<html><head></head><body><p><a href=\"http://example.org/\" target=\"_blank\">the link</a></p>"
        "<p>plain text</p></body></html>");
    // With no caret in a link the panel starts hidden and the rel box empty.
    EXPECT_FALSE(Main().Editor().LinkPanelShown());
    EXPECT_EQ(Main().Editor().RelBox()->currentText(), QString());
    Select(QStringLiteral("a"), true);
    // Putting the caret in the link shows the panel asynchronously, and the target box takes the
    // link's existing target.
    ASSERT_TRUE(WaitFor([this] { return Main().Editor().LinkPanelShown(); }));
    EXPECT_EQ(Main().Editor().TargetBox()->currentText(), QStringLiteral("_blank"));
    EXPECT_EQ(Main().Editor().RelBox()->currentText(), QString());
    EXPECT_EQ(Lower().count(QStringLiteral("rel=")), 0) << Html();  // showing the link changes nothing

    // Choosing an entry in the rel box writes the attribute straight into the link and leaves its
    // target as it was.
    Main().Editor().RelBox()->setCurrentIndex(Main().Editor().RelBox()->findText(QStringLiteral("nofollow")));
    ASSERT_TRUE(WaitFor([this] { return Html().find("rel=\"nofollow\"") != std::string::npos; })) << Html();
    EXPECT_NE(Html().find("target=\"_blank\""), std::string::npos) << Html();
    EXPECT_TRUE(Main().ArticleChanged);

    // Every keystroke in the target box rewrites the target.
    Main().Editor().TargetBox()->setEditText(QString());
    // keyClicks sends one key at a time, so target="_to" appearing before "p" is typed shows the
    // attribute follows each keystroke; the extra key then makes it "_top".
    QTest::keyClicks(Main().Editor().TargetBox()->lineEdit(), QStringLiteral("_to"));
    ASSERT_TRUE(WaitFor([this] { return Html().find("target=\"_to\"") != std::string::npos; })) << Html();
    QTest::keyClicks(Main().Editor().TargetBox()->lineEdit(), QStringLiteral("p"));
    ASSERT_TRUE(WaitFor([this] { return Html().find("target=\"_top\"") != std::string::npos; })) << Html();

    // Outside a link the panel hides; typing into its boxes then changes nothing.
    Select(QStringLiteral("p:nth-of-type(2)"), true);
    // A caret in the plain paragraph hides the panel.
    ASSERT_TRUE(WaitFor([this] { return !Main().Editor().LinkPanelShown(); }));
    const std::string before = Html();
    // With the panel hidden, editing the target box must not touch the document.
    Main().Editor().TargetBox()->setEditText(QStringLiteral("_self"));
    EXPECT_EQ(Html(), before);

    // Insert/Edit Link cancelled in plain text: nothing changes, yet the panel shows as it was.
    dialogs.inputs = {std::nullopt};
    Main().Editor().bnLinkClick();
    // The panel shows again with the "_self" typed while it was hidden, since the box keeps its
    // text.
    EXPECT_TRUE(Main().Editor().LinkPanelShown());
    EXPECT_EQ(Main().Editor().TargetBox()->currentText(), QStringLiteral("_self"));
    EXPECT_EQ(Html(), before);
    EXPECT_EQ(dialogs.inputTitles.back(),
              QStringLiteral("Insert/Edit Link | Link address (empty removes the link): | http://"));
}

// The answer has surrounding spaces and a space and a double quote inside: the spaces around are
// dropped, and the inner ones become %20 and %22 in the stored href.
TEST_F(EditorCommandsTest, InsertLinkEncodesSpacesAndQuotesAndEditsOrRemovesIt) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    Select(QStringLiteral("p"));
    dialogs.inputs = {QStringLiteral(" http://example.org/a b\"c ")};
    Main().Editor().bnLinkClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<a ") != std::string::npos; })) << Html();
    EXPECT_NE(Html().find("href=\"http://example.org/a%20b%22c\""), std::string::npos) << Html();
    // The new link holds the selection, so the panel shows at once.
    EXPECT_TRUE(Main().Editor().LinkPanelShown());

    // With the caret in the link the dialog offers its address; an empty answer removes the link.
    Select(QStringLiteral("a"));
    dialogs.inputs = {QString()};
    Main().Editor().bnLinkClick();
    // The question is pre-filled with the address as stored, already encoded.
    EXPECT_TRUE(dialogs.inputTitles.back().endsWith(QStringLiteral("| http://example.org/a%20b%22c")))
        << dialogs.inputTitles.back().toStdString();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<a ") == std::string::npos; })) << Html();
    // Removing the link keeps its text "words" in the paragraph.
    EXPECT_NE(Html().find("words"), std::string::npos);
}

// Editing the link the caret or the selection is in changes its address only: its text, target and rel stay.
TEST_F(EditorCommandsTest, EditingALinkChangesItsAddressAndKeepsItsText) {
    // A link with target and rel, so each case can check that only the address changes.
    const std::string article =
        "<html><head></head><body><p>see <a href=\"http://a.example/\" target=\"_blank\" rel=\"nofollow\">"
        "linktext</a> after</p></body></html>";
    OpenArticle(article);
    struct Case {
        const char* name;
        int caret;  // the caret's offset into the link text; -1: the whole link text selected
        bool panelButton;
    };
    // Covers both buttons, a caret at offset 0 (which must still count as inside the link) and a
    // selection of the whole link text.
    const Case cases[] = {
        {"caret inside, Insert/Edit Link", 3, false},
        {"caret inside, Edit the Link", 3, true},
        {"caret at the start", 0, false},
        {"link text selected", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDocument(article);
        if (c.caret < 0)
            Select(QStringLiteral("a"));
        else
            Caret(QStringLiteral("a"), c.caret);
        // Reset so that the check further down proves this edit, not loading the document, set
        // ArticleChanged.
        Main().ArticleChanged = false;
        dialogs.inputs = {QStringLiteral("http://b.example/")};
        if (c.panelButton)
            Main().Editor().findChild<QToolButton*>(QStringLiteral("editLinkButton"))->click();
        else
            Main().Editor().bnLinkClick();
        // In every case the question is pre-filled with the link's current address.
        EXPECT_TRUE(dialogs.inputTitles.back().endsWith(QStringLiteral("| http://a.example/")))
            << dialogs.inputTitles.back().toStdString();
        ASSERT_TRUE(WaitFor([this] { return Html().find("b.example") != std::string::npos; })) << Html();
        // The exact body, CRLF and indentation included as serialized, shows that the text,
        // target, rel and their order survive the edit.
        EXPECT_EQ(Body(),
                  "\r\n    <p>see <a href=\"http://b.example/\" target=\"_blank\" rel=\"nofollow\">linktext</a> "
                  "after</p>\r\n  ");
        EXPECT_TRUE(Main().ArticleChanged);
        EXPECT_TRUE(Main().Editor().LinkPanelShown());
        EXPECT_EQ(Main().Editor().TargetBox()->currentText(), QStringLiteral("_blank"));
    }

    // An empty address removes the link around the caret and keeps its text.
    LoadDocument(article);
    Caret(QStringLiteral("a"), 3);
    dialogs.inputs = {QString()};
    Main().Editor().bnLinkClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<a ") == std::string::npos; })) << Html();
    // Removing the link keeps "linktext" in place between the surrounding words.
    EXPECT_EQ(Body(), "\r\n    <p>see linktext after</p>\r\n  ");
}

TEST_F(EditorCommandsTest, MetaAndStylesheetSnippetsGoToTheClipboardByteForByte) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    const std::string article = Html();
    struct Case {
        // Pointer to the EditorPage command under test, called below through ->*.
        void (EditorPage::*command)();
        std::optional<QString> answer;
        QString input;      // title | prompt | pre-filled
        QString clipboard;  // empty: nothing built
        QString message;
    };
    // The messages are compared exactly, spacing included, so the description message must match
    // with its three spaces after the full stop, while the other two have two.
    const QString description =
        QStringLiteral("Description Code saved to Clipboard.   You can now paste it into your source code.");
    // An empty answer still builds a snippet with content=""; a cancelled answer builds nothing; a
    // stylesheet answer equal to the pre-filled "Stylesheet" also builds nothing and shows no
    // message. Quotes, ampersands and angle brackets in a description are escaped to entities, and
    // a quote in a stylesheet name becomes &quot;.
    const Case cases[] = {
        {&EditorPage::METADescription1Click, QStringLiteral("best widgets"),
         QStringLiteral(
             "Enter the description you want to insert into your source code | META Description: | Description"),
         QStringLiteral("<meta name=\"Description\" content=\"best widgets\" />"), description},
        {&EditorPage::METADescription1Click, QString(), QString(),
         QStringLiteral("<meta name=\"Description\" content=\"\" />"), description},
        {&EditorPage::METADescription1Click, QStringLiteral("A \"simple\" loaf & <rye>"), QString(),
         QStringLiteral("<meta name=\"Description\" content=\"A &quot;simple&quot; loaf &amp; &lt;rye&gt;\" />"),
         description},
        {&EditorPage::METAKeywords1Click, QStringLiteral("red, blue"),
         QStringLiteral("Enter the Keyword list (comma separated) you want to insert into your source code | META "
                        "Description: | Keywords"),
         QStringLiteral("<meta name=\"keywords\" content=\"red, blue\" />"),
         QStringLiteral("Keywords Code saved to Clipboard.  You can now paste it into your source code.")},
        {&EditorPage::METAKeywords1Click, std::nullopt, QString(), QString(), QString()},
        {&EditorPage::Stylesheet1Click, QStringLiteral("styles.css"),
         QStringLiteral(
             "Enter the stylesheet filename you want to insert into your source code | Style Sheet: | Stylesheet"),
         QStringLiteral("<link rel=\"stylesheet\" href=\"styles.css\" type=\"text/css\">"),
         QStringLiteral("Stylesheet Code saved to Clipboard.  You can now paste it into your source code.")},
        {&EditorPage::Stylesheet1Click, QStringLiteral("a\"b.css"), QString(),
         QStringLiteral("<link rel=\"stylesheet\" href=\"a&quot;b.css\" type=\"text/css\">"),
         QStringLiteral("Stylesheet Code saved to Clipboard.  You can now paste it into your source code.")},
        {&EditorPage::Stylesheet1Click, QStringLiteral("Stylesheet"), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        // The clipboard is primed with "before" so a command that builds nothing is seen to leave
        // it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        dialogs.messages.clear();
        dialogs.inputs = {c.answer};
        (Main().Editor().*c.command)();
        // Cases with an empty expected prompt don't check the prompt.
        if (!c.input.isEmpty()) {
            EXPECT_EQ(dialogs.inputTitles.back(), c.input);
        }
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard.isEmpty() ? QStringLiteral("before") : c.clipboard);
        EXPECT_EQ(dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // None of the snippet commands changes the article itself.
    EXPECT_EQ(Html(), article);
}

TEST_F(EditorCommandsTest, SourceFindStartsAtTheCaretAndSaysWhenNothingMoreIsFound) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    // Offsets: "alpha beta\n" spans 0 to 10, "ALPHA gamma\n" 11 to 22, and the last "alpha" starts
    // at 23.
    SetSource(QStringLiteral("alpha beta\nALPHA gamma\nalpha"));
    QTextCursor cursor = Source().textCursor();
    cursor.setPosition(6);                            // after the first alpha
    cursor.setPosition(10, QTextCursor::KeepAnchor);  // "beta" selected
    Source().setTextCursor(cursor);
    EXPECT_FALSE(Main().Editor().SourceChanged);
    // Opening the search dialog marks the Source view as changed and takes the selected "beta" as
    // its search text.
    Main().Editor().onSourceFindClicked();
    EXPECT_TRUE(Main().Editor().SourceChanged);
    TfrmFind& find = Main().Editor().AdvMemoFindDialog1();
    EXPECT_EQ(find.FindText(), QStringLiteral("beta"));
    find.SetFindText(QStringLiteral("alpha"));
    find.SetMatchCase(true);
    // The search runs forward from the end of the selection (10); with match case on it skips
    // "ALPHA" at 11 and stops at 23.
    find.onFindNextClicked();
    EXPECT_EQ(Source().textCursor().selectionStart(), 23);  // the last line: ALPHA differs in case
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Nothing follows offset 23: the search does not wrap and reports in a single message instead.
    find.onFindNextClicked();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Finished searching the document. The search item was not found.")});
    find.close();
    // Leaving the Source view while SourceChanged is set asks the save question once; the queued
    // false answers No.
    dialogs.confirms = {false};
    Main().Editor().SelectView(EditorPage::kWysiwyg);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Source Changed - Save Changes?")});
}

TEST_F(EditorCommandsTest, SourceFindReplaceStartsAtTheTop) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    SetSource(QStringLiteral("one two\none three\none"));
    // The caret is at the end, yet the first match found is at offset 0, so this dialog starts at
    // the top.
    Source().moveCursor(QTextCursor::End);
    Main().Editor().onSourceFindReplaceClicked();
    EXPECT_TRUE(Main().Editor().SourceChanged);
    TfrmFind& replace = Main().Editor().AdvMemoFindReplaceDialog1();
    replace.SetFindText(QStringLiteral("one"));
    replace.SetReplaceText(QStringLiteral("1"));
    replace.onFindNextClicked();
    EXPECT_EQ(Source().textCursor().selectionStart(), 0);
    // Replace changes the selected match and moves on to select the next one.
    replace.onReplaceClicked();  // replaces the first and selects the next
    EXPECT_EQ(Source().toPlainText(), QStringLiteral("1 two\none three\none"));
    EXPECT_EQ(Source().textCursor().selectedText(), QStringLiteral("one"));
    replace.onReplaceAllClicked();
    EXPECT_EQ(Source().toPlainText(), QStringLiteral("1 two\n1 three\n1"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    replace.SetFindText(QStringLiteral("four"));
    // With no match, both Replace All and Find Next report "Text not found", giving two messages.
    replace.onReplaceAllClicked();
    replace.onFindNextClicked();
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("Text not found"), QStringLiteral("Text not found")}));
    replace.close();
}

// Tab walks the fields first, then the buttons, in both Source view dialogs.
TEST_F(EditorCommandsTest, SourceSearchDialogsTabThroughTheFieldsBeforeTheButtons) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    SetSource(QStringLiteral("one"));
    struct Case {
        void (EditorPage::*open)();
        TfrmFind& (EditorPage::*dialog)() const;
        QStringList order;
    };
    // Each order ends with "edFind" again, proving that Tab wraps from the close button back to
    // the first field.
    const Case cases[] = {
        {&EditorPage::onSourceFindReplaceClicked, &EditorPage::AdvMemoFindReplaceDialog1,
         Strings({"edFind", "edReplace", "cbMatchCase", "bnFindNext", "bnFindPrevious", "bnReplace", "bnReplaceAll",
                  "bnClose", "edFind"})},
        {&EditorPage::onSourceFindClicked, &EditorPage::AdvMemoFindDialog1,
         Strings({"edFind", "cbMatchCase", "bnFindNext", "bnFindPrevious", "bnClose", "edFind"})},
    };
    for (const Case& c : cases) {
        (Main().Editor().*c.open)();
        TfrmFind& dialog = (Main().Editor().*c.dialog)();
        QStringList visited;
        // Records the focused widget's object name and then presses Tab, once per expected entry,
        // so the last entry checks the wrap.
        for (int i = 0; i < c.order.size(); ++i) {
            QWidget* focused = dialog.focusWidget();
            ASSERT_NE(focused, nullptr);
            visited << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        // Joined into one string so a failure prints the whole visited order.
        EXPECT_EQ(visited.join(QLatin1Char(' ')).toStdString(), c.order.join(QLatin1Char(' ')).toStdString());
        dialog.close();
    }
}

// The replacement typed after a Tab goes into the replacement field; Replace All is undone in one step.
TEST_F(EditorCommandsTest, SourceReplaceAllTakesTheTypedReplacementAndUndoesInOneStep) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    const QString original = QStringLiteral("one two\none three\none");
    SetSource(original);
    Main().Editor().onSourceFindReplaceClicked();
    TfrmFind& replace = Main().Editor().AdvMemoFindReplaceDialog1();
    // Focus starts in the find field; Tab moves it to the replacement, which keeps its leading
    // space.
    QTest::keyClicks(replace.focusWidget(), QStringLiteral("one"));
    QTest::keyClick(replace.focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(replace.focusWidget(), QStringLiteral(" 1"));
    replace.onReplaceAllClicked();
    EXPECT_EQ(Source().toPlainText(), QStringLiteral(" 1 two\n 1 three\n 1"));
    // A single Ctrl+Z undoes all three replacements, and Ctrl+Y redoes them in one step.
    QTest::keyClick(&Source(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Source().toPlainText(), original);
    QTest::keyClick(&Source(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Source().toPlainText(), QStringLiteral(" 1 two\n 1 three\n 1"));
    replace.close();
}

// The Source view keeps at least a hundred steps of undo, by key and by its context menu.
TEST_F(EditorCommandsTest, SourceViewUndoesAtLeastAHundredSteps) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    const QString original = QStringLiteral("<p>text</p>");
    SetSource(original);
    // Moving the caret back to the start before each key gives every insertion its own undo step
    // instead of merging them into one run of typing.
    for (int i = 0; i < 120; ++i) {  // each insertion a step of its own: a new place every time
        Source().moveCursor(QTextCursor::Start);
        QTest::keyClick(&Source(), Qt::Key_X);
    }
    EXPECT_EQ(Source().toPlainText(), QString(120, QLatin1Char('x')) + original);
    // 119 undos leave one x, and the 120th step is left for the context menu.
    for (int i = 0; i < 119; ++i) QTest::keyClick(&Source(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Source().toPlainText(), QStringLiteral("x") + original);
    // The standard context menu belongs to the caller, hence the unique_ptr; its undo entry is
    // found by object name.
    std::unique_ptr<QMenu> menu(Source().createStandardContextMenu());
    QAction* undo = nullptr;
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("edit-undo")) undo = action;
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    // The menu's undo removes the last x, so all 120 steps were kept.
    EXPECT_EQ(Source().toPlainText(), original);
}

TEST_F(EditorCommandsTest, WysiwygFindFindsWrapsAndReportsNoMatch) {
    OpenArticle("<html><head></head><body><p>Sourdough bread</p><p>more sourdough</p></body></html>");
    // The WYSIWYG find dialog reports through its Status text, empty when a match was found and
    // "Not found" when there was none, and never through message boxes.
    Main().Editor().onFindClicked();
    TfrmFind& find = Main().Editor().WysiwygFindDialog();
    EXPECT_TRUE(find.isVisible());
    find.SetFindText(QStringLiteral("sourdough"));
    for (int i = 0; i < 3; ++i) {  // two matches, and the third search wraps to the first
        find.onFindNextClicked();
        EXPECT_EQ(find.Status(), QString());
    }
    find.onFindPreviousClicked();
    EXPECT_EQ(find.Status(), QString());
    // With match case on, upper-case text finds nothing in the lower-case document.
    find.SetMatchCase(true);
    find.SetFindText(QStringLiteral("SOURDOUGH"));
    find.onFindNextClicked();
    EXPECT_EQ(find.Status(), QStringLiteral("Not found"));
    find.SetMatchCase(false);
    find.onFindNextClicked();
    EXPECT_EQ(find.Status(), QString());
    find.close();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Concatenates the text of every page; a file that does not load gives "(no PDF)", so a failed
// print shows up plainly in the failure output.
QString PdfText(const QString& file) {
    QPdfDocument pdf;
    if (pdf.load(file) != QPdfDocument::Error::None) return QStringLiteral("(no PDF)");
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text();
    return text;
}

TEST_F(EditorCommandsTest, PrintAndPreviewPrintTheArticlesPages) {
    OpenArticle(
        "<html><head></head><body><h1>Sourdough starter</h1><p>Feed it flour and water daily.</p>"
        "</body></html>");
    const QString pdf = QString::fromStdString((paths.temp / "printed.pdf").string());
    // A cancelled print file choice writes nothing; the second choice sends the print to a PDF
    // whose text is checked below.
    dialogs.printFiles = {std::nullopt};
    Main().Editor().bnPrintClick();
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.printFiles = {pdf};
    Main().Editor().bnPrintClick();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    // simplified() collapses line breaks and runs of spaces, so text wrapped across lines in the
    // PDF still matches.
    const QString printed = PdfText(pdf).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Sourdough starter"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Feed it flour and water daily."))) << printed.toStdString();

    // Preview goes through the dialogs double, which counts previews and the pages shown, at least
    // one here.
    Main().Editor().bnPrintPreviewClick();
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_GE(dialogs.previewPages, 1);
}

}  // namespace
}  // namespace scribwell::test
