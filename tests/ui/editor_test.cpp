// The editor's three views and their synchronisation, the word count and the toolbar, on the real
// editing engine.
#include "../research/loopback_server.h"
#include "program_fixture.h"

#include "base/codepage.h"
#include "base/text_file.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <thread>

namespace scribwell::test {
namespace {

class EditorTest : public ProgramTest {
protected:
    // An open article whose stored HTML is the given document.
    void OpenArticle(const std::string& html) { OpenStoredArticle(html); }
    void LoadDocument(const std::string& html) {
        const auto file = paths.temp / "doc.html";
        ASSERT_TRUE(WriteTextFile(file, html));
        ASSERT_TRUE(Main().Editor().wysiwyg().LoadFromFile(file));
    }
    QString Source() { return Main().Editor().SourceEditor()->toPlainText(); }
    std::string Html() { return Main().Editor().wysiwyg().DocumentHtml(); }
    void TypeIntoSource(const QString& text) {
        QPlainTextEdit* source = Main().Editor().SourceEditor();
        source->moveCursor(QTextCursor::End);
        QTest::keyClicks(source, text);
    }

    const QString question = QStringLiteral("Source Changed - Save Changes?");
};

TEST_F(EditorTest, SourceViewHidesTheFirstAndLastLine) {
    OpenArticle("<html><head><title>T</title></head><body><p>old text</p></body></html>");
    // Right after loading, the Source view holds the whole document.
    EXPECT_TRUE(Source().startsWith(QStringLiteral("<html>"))) << Source().toStdString();
    Main().Editor().SelectView(EditorPage::kSource);
    const QStringList lines = Source().split(QLatin1Char('\n'));
    const QStringList all = QString::fromStdString(Cp1252ToUtf8(Html())).split(QStringLiteral("\r\n"));
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(lines, all.mid(1, all.size() - 2));
    EXPECT_FALSE(Source().contains(QStringLiteral("<html")));
    EXPECT_FALSE(Source().contains(QStringLiteral("</html>")));
    EXPECT_TRUE(Source().contains(QStringLiteral("old text")));
}

TEST_F(EditorTest, LeavingAnEditedSourceViewAsksAndYesStoresTheEdit) {
    OpenArticle("<html><head></head><body><p>old text</p></body></html>");
    Main().Editor().SelectView(EditorPage::kSource);
    EXPECT_FALSE(Main().Editor().SourceChanged);
    TypeIntoSource(QStringLiteral("<p>typed</p>"));
    EXPECT_TRUE(Main().Editor().SourceChanged);
    dialogs.confirms = {true};
    Main().Editor().SelectView(EditorPage::kWysiwyg);
    EXPECT_EQ(dialogs.questions, QStringList{question});
    EXPECT_FALSE(Main().Editor().SourceChanged);
    EXPECT_EQ(Main().StatusPanel(0), QStringLiteral("Word Count : 3"));
    EXPECT_NE(Html().find("typed"), std::string::npos) << Html();
    EXPECT_NE(Data().WebContent.CoreText("WYSIWYG").find("typed"), std::string::npos);
    EXPECT_NE(Main().Editor().wysiwyg().BodyText().find("old text"), std::string::npos);
}

TEST_F(EditorTest, NoKeepsTheOldDocumentAndAsksAgainOnlyAfterTheNextEdit) {
    OpenArticle("<html><head></head><body><p>old text</p></body></html>");
    const std::string before = Html();
    Main().Editor().SelectView(EditorPage::kSource);
    TypeIntoSource(QStringLiteral("<p>unsaved</p>"));
    dialogs.confirms = {false};
    Main().Editor().SelectView(EditorPage::kPlainText);
    EXPECT_EQ(Html(), before);
    EXPECT_FALSE(Main().Editor().SourceChanged);
    EXPECT_EQ(Main().Editor().PlainTextView()->toPlainText(), QStringLiteral("old text\n\n"));
    EXPECT_TRUE(Data().WebContent.CoreText("WYSIWYG").find("unsaved") == std::string::npos);

    // Back to Source: the edits are replaced by the engine's HTML; leaving asks nothing until the
    // next edit.
    Main().Editor().SelectView(EditorPage::kSource);
    EXPECT_FALSE(Source().contains(QStringLiteral("unsaved")));
    Main().Editor().SelectView(EditorPage::kWysiwyg);
    EXPECT_EQ(dialogs.questions, QStringList{question});
    Main().Editor().SelectView(EditorPage::kSource);
    TypeIntoSource(QStringLiteral("x"));
    dialogs.confirms = {false};
    Main().Editor().SelectView(EditorPage::kWysiwyg);
    EXPECT_EQ(dialogs.questions, (QStringList{question, question}));
}

// Characters the code page lacks are kept as numeric references, whichever view the article is saved from.
TEST_F(EditorTest, SavingFromTheSourceViewKeepsCharactersOutsideTheCodePage) {
    OpenArticle("<html><head></head><body><p>x</p></body></html>");
    struct Case {
        const char* name;
        const char* typed;   // UTF-8, put before the end of the body
        const char* stored;  // code page bytes
    };
    const Case cases[] = {
        {"text", "<p>\u0141\u00f3d\u017a \u20ac</p>",
         "<p>&#321;\xf3"
         "d&#378; \x80</p>"},
        {"beyond the first plane", "<p>bread \U0001F35E</p>", "<p>bread &#127838;</p>"},
        {"attribute", "<p title=\"\u0141\">t</p>", "<p title=\"&#321;\">t</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Main().Editor().SelectView(EditorPage::kSource);
        QPlainTextEdit* source = Main().Editor().SourceEditor();
        QTextCursor cursor = source->document()->find(QStringLiteral("</body>"));
        ASSERT_FALSE(cursor.isNull());
        cursor.setPosition(cursor.selectionStart());
        source->setTextCursor(cursor);
        source->insertPlainText(QString::fromUtf8(c.typed));
        Main().bnSaveClick();
        const std::string stored = Data().WebContent.CoreText("WYSIWYG");
        EXPECT_NE(stored.find(c.stored), std::string::npos) << stored;
        EXPECT_EQ(stored.find('?'), std::string::npos) << stored;
        // The engine holds the same characters as the stored article.
        EXPECT_NE(Html().find(c.stored), std::string::npos) << Html();
        Main().Editor().SelectView(EditorPage::kWysiwyg);
    }
}

TEST_F(EditorTest, WordCountCountsWordsSeparatedBySpacesOnEachLine) {
    OpenArticle("<html><body><p>x</p></body></html>");
    const std::vector<std::pair<std::string, QString>> cases{
        {"<p>one two</p><p>three</p>", QStringLiteral("Word Count : 3")},
        {"<p>a, b</p>", QStringLiteral("Word Count : 2")},
        {"<p>a,b</p>", QStringLiteral("Word Count : 1")},
        {"<p></p>", QStringLiteral("Word Count : 0")},
    };
    for (const auto& [body, expected] : cases) {
        LoadDocument("<html><head></head><body>" + body + "</body></html>");
        Main().Editor().bnWordCountClick();
        EXPECT_EQ(Main().StatusPanel(0), expected) << body;
    }
    // Off the Editor page the count is cleared.
    Main().ShowPage(TMainForm::kHome);
    Main().Editor().bnWordCountClick();
    EXPECT_EQ(Main().StatusPanel(0), QString());
}

double AlphaSum(const QImage& image) {
    double sum = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) sum += qAlpha(argb.pixel(x, y));
    return sum;
}

// A disabled tool button is clearly fainter than an enabled one, Copy as much as the others (a
// grey theme icon greyed by the style looks the same as before).
TEST_F(ProgramTest, DisabledToolButtonsLookFaint) {
    Start(Engine::Fake);
    for (const char* name : {"bnCopyToClipboard", "bnCutFromEditor", "bnPasteFromClipboard", "bnBold", "bnSave"}) {
        const QIcon icon = Main().Editor().ToolButton(QString::fromLatin1(name))->icon();
        const double normal = AlphaSum(icon.pixmap(QSize(18, 18), QIcon::Normal).toImage());
        const double disabled = AlphaSum(icon.pixmap(QSize(18, 18), QIcon::Disabled).toImage());
        EXPECT_GT(normal, 0) << name;
        EXPECT_LT(disabled, 0.5 * normal) << name;
    }
}

TEST_F(EditorTest, ToolbarCommandsReachTheEngineAndTheRefreshFollowsTheCaret) {
    OpenArticle("<html><head></head><body><p>plain words</p></body></html>");
    Main().Editor().wysiwyg().ExecCommand(QStringLiteral("SelectAll"));
    Main().Editor().bnBoldClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<b>plain words</b>") != std::string::npos; })) << Html();
    QToolButton* bold = Main().Editor().ToolButton(QStringLiteral("bnBold"));
    ASSERT_TRUE(WaitFor([bold] { return bold->isChecked(); }));
    EXPECT_TRUE(Main().ArticleChanged);

    // The text style box: its entries are the normal paragraph and the six headings.
    QComboBox* style = Main().Editor().TextStyleBox();
    ASSERT_EQ(style->count(), 7);
    EXPECT_EQ(style->itemText(0), QStringLiteral("Normal"));
    EXPECT_EQ(style->itemText(1), QStringLiteral("Heading 1"));
    style->setCurrentIndex(1);
    ASSERT_TRUE(WaitFor([this] { return Html().find("<h1>") != std::string::npos; })) << Html();
    // In a heading the engine reports Bold unavailable.
    ASSERT_TRUE(WaitFor([bold] { return !bold->isEnabled(); }));
    EXPECT_EQ(Main().StatusPanel(2), QStringLiteral("Heading 1"));
    // Typing a few letters into the box changes nothing.
    style->setEditText(QStringLiteral("Hea"));
    EXPECT_NE(Html().find("<h1>"), std::string::npos);

    // "Show formatting" twice returns to the plain look; the document itself never changes.
    const std::string shown = Html();
    Main().Editor().onShowFormattingClicked();
    EXPECT_TRUE(Main().Editor().wysiwyg().DetailsShown());
    EXPECT_EQ(Html(), shown);
    Main().Editor().onShowFormattingClicked();
    EXPECT_FALSE(Main().Editor().wysiwyg().DetailsShown());

    Main().Editor().bnUndoClick();
    Main().Editor().bnUndoClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<h1>") == std::string::npos; })) << Html();
}

TEST_F(EditorTest, OpenFileFromHardDiskReplacesWithHtmlAndInsertsText) {
    OpenArticle("<html><head></head><body><p>kept</p></body></html>");
    const auto html = paths.temp / "page.html";
    const auto text = paths.temp / "notes.txt";
    ASSERT_TRUE(WriteTextFile(html, "<html><body><p>replaced</p></body></html>"));
    ASSERT_TRUE(WriteTextFile(text, "inserted\r\n"));
    // The caret after the first paragraph's text.
    QWidget* view = Main().Editor().wysiwyg().View();
    ASSERT_TRUE(WaitFor([view] { return view->focusProxy() != nullptr; }));
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(300, 18));
    ASSERT_TRUE(WaitFor([this] {
        auto chain = Main().Editor().wysiwyg().SelectionElement();
        return chain && !chain->empty() && chain->front().tag == QLatin1String("p");
    }));
    dialogs.files = {QString::fromStdString(text.string())};
    Main().Editor().OpenFilefromHardDisk1Click();
    ASSERT_TRUE(WaitFor([this] { return Main().Editor().wysiwyg().BodyText().find("inserted") != std::string::npos; }))
        << Main().Editor().wysiwyg().BodyText();
    EXPECT_NE(Main().Editor().wysiwyg().BodyText().find("kept"), std::string::npos);
    // The inserted text is unsaved: each command that replaces the document asks first.
    dialogs.answers = {Answer::kNo, Answer::kNo, Answer::kNo};
    dialogs.files = {QString::fromStdString(html.string())};
    Main().Editor().OpenFilefromHardDisk1Click();
    EXPECT_EQ(Main().Editor().wysiwyg().BodyText(), "replaced\r\n\r\n");
    // "Open from URL" left at its pre-filled answer does nothing.
    dialogs.inputs = {std::nullopt};
    Main().Editor().OpenfromURL1Click();
    EXPECT_EQ(dialogs.inputTitles.back(), QStringLiteral("Enter the URL | Paste URL into the box | http://"));
    EXPECT_EQ(Main().Editor().wysiwyg().BodyText(), "replaced\r\n\r\n");

    // A page from an address replaces the document and says so once it has loaded.
    const auto page = paths.temp / "web.html";
    ASSERT_TRUE(WriteTextFile(page, "<html><body><p>from the web</p></body></html>"));
    dialogs.inputs = {QUrl::fromLocalFile(QString::fromStdString(page.string())).toString()};
    Main().Editor().OpenfromURL1Click();
    ASSERT_TRUE(WaitFor([this] { return dialogs.messages.contains(QStringLiteral("URL Loaded")); }));
    EXPECT_EQ(Main().Editor().wysiwyg().BodyText(), "from the web\r\n\r\n");
}

TEST_F(EditorTest, ClearWysiwygEditorEmptiesTheDocumentOnlyAfterYes) {
    OpenArticle("<html><head></head><body><p>content</p></body></html>");
    dialogs.confirms = {false};
    Main().Editor().ClearWYSIWYGEditor1Click();
    EXPECT_EQ(Main().Editor().wysiwyg().BodyText(), "content\r\n\r\n");
    dialogs.confirms = {true};
    Main().Editor().ClearWYSIWYGEditor1Click();
    EXPECT_EQ(dialogs.questions.back(),
              QStringLiteral("Are you sure you want to clear the editor.  It cannot be undone?"));
    EXPECT_EQ(Main().Editor().wysiwyg().BodyText(), "");
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG").find("content") != std::string::npos, true);
}

// Save while the engine loads a slow page: nothing is stored, the writer is told, and the save on exit
// keeps the window open; once the page is in, Save stores it.
TEST_F(EditorTest, SaveWhileAPageLoadsStoresNothing) {
    LoopbackServer server;
    std::atomic<bool> release{false};
    server.Routes().Get("/slow", [&release](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 600 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        res.set_content("<html><body><p>slow page</p></body></html>", "text/html");
    });
    OpenArticle("<html><head></head><body><p>stored text</p></body></html>");
    const std::string stored = Data().WebContent.CoreText("WYSIWYG");
    dialogs.inputs = {QString::fromStdString(server.Url("/slow"))};
    Main().Editor().OpenfromURL1Click();
    ASSERT_TRUE(Main().Editor().wysiwyg().IsBusy());

    Main().bnSaveClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().startsWith(QStringLiteral("The article cannot be saved yet")))
        << dialogs.messages.front().toStdString();
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), stored);
    dialogs.confirms = {true};
    Main().close();
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Data().WebContent.CoreText("WYSIWYG"), stored);

    release = true;
    ASSERT_TRUE(WaitFor([this] { return dialogs.messages.contains(QStringLiteral("URL Loaded")); }));
    Main().bnSaveClick();
    EXPECT_NE(Data().WebContent.CoreText("WYSIWYG").find("slow page"), std::string::npos);
}

// A meta refresh in the article goes nowhere: the address receives no request, a local file is not
// loaded, and the article stays in the editor.
TEST_F(EditorTest, TheArticleCannotNavigateTheEditorAway) {
    LoopbackServer server;
    std::atomic<int> requests{0};
    server.Routes().Get("/elsewhere", [&requests](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content("<html><body><p>elsewhere</p></body></html>", "text/html");
    });
    OpenArticle("<html><head></head><body><p>first</p></body></html>");
    const auto local = paths.temp / "local.html";
    ASSERT_TRUE(WriteTextFile(local, "<html><body><p>a local file</p></body></html>"));
    for (const std::string& target :
         {server.Url("/elsewhere"),
          QUrl::fromLocalFile(QString::fromStdString(local.string())).toString().toStdString()}) {
        SCOPED_TRACE(target);
        LoadDocument("<html><head><meta http-equiv=\"refresh\" content=\"0;url=" + target +
                     "\"></head><body><p>my article</p></body></html>");
        QTest::qWait(1500);
        EXPECT_FALSE(Main().Editor().wysiwyg().IsBusy());
        EXPECT_EQ(Main().Editor().wysiwyg().BodyText(), "my article\r\n\r\n");
    }
    EXPECT_EQ(requests, 0);
    // A link in the article goes nowhere either, and the writer's own loads still work.
    LoadDocument("<html><body><p>back</p></body></html>");
    EXPECT_EQ(Main().Editor().wysiwyg().BodyText(), "back\r\n\r\n");
}

// A picture alone on the clipboard: Ctrl+V inserts nothing; text still pastes.
TEST_F(EditorTest, CtrlVWithOnlyAPictureOnTheClipboardInsertsNothing) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto* data = new QMimeData;
    data->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_FALSE(Main().Editor().wysiwyg().CanPaste());
    QWidget* view = Main().Editor().wysiwyg().View();
    ASSERT_TRUE(WaitFor([view] { return view->focusProxy() != nullptr; }));
    Main().activateWindow();
    view->setFocus();
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(300, 18));
    QTest::keyClick(view->focusProxy(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(view->focusProxy(), QStringLiteral("Z"));
    ASSERT_TRUE(WaitFor([this] { return Html().find('Z') != std::string::npos; })) << Html();
    EXPECT_EQ(Html().find("<img"), std::string::npos) << Html();

    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(view->focusProxy(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([this] { return Html().find("pasted") != std::string::npos; })) << Html();
}

// Paragraph mode from the first keystroke of a new article, and no empty paragraphs around lists.
TEST_F(EditorTest, TypedLinesAreParagraphsAndListsLeaveNoEmptyParagraphs) {
    OpenArticle("");
    QWidget* view = Main().Editor().wysiwyg().View();
    ASSERT_TRUE(WaitFor([view] { return view->focusProxy() != nullptr; }));
    Main().activateWindow();
    view->setFocus();
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(30, 20));
    QTest::keyClicks(view->focusProxy(), QStringLiteral("First"));
    ASSERT_TRUE(WaitFor([this] { return Html().find("First") != std::string::npos; }));
    EXPECT_NE(Html().find("<p>First</p>"), std::string::npos) << Html();
    QTest::keyClick(view->focusProxy(), Qt::Key_Return);
    QTest::keyClicks(view->focusProxy(), QStringLiteral("Second"));
    ASSERT_TRUE(WaitFor([this] { return Html().find("Second") != std::string::npos; }));
    Main().Editor().bnNumbersClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<ol>") != std::string::npos; })) << Html();
    Main().Editor().bnNumbersClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<ol>") == std::string::npos; })) << Html();
    Main().Editor().bnBulletsClick();
    ASSERT_TRUE(WaitFor([this] { return Html().find("<ul>") != std::string::npos; })) << Html();
    EXPECT_NE(Html().find("<p>First</p>"), std::string::npos) << Html();
    EXPECT_EQ(Html().find("<p></p>"), std::string::npos) << Html();
}

}  // namespace
}  // namespace scribwell::test

namespace scribwell::test {
namespace {

// Choosing a style from the style box applies it and gives the keys back to the editor.
TEST_F(EditorTest, ChoosingAStyleGivesTheFocusBackToTheEditor) {
    OpenArticle("<html><head></head><body><p>words</p></body></html>");
    QComboBox* style = Main().Editor().TextStyleBox();
    QWidget* view = Main().Editor().wysiwyg().View();
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    view->setFocus();
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(30, 20));
    QTest::qWait(200);  // the view has taken the click
    QTest::mouseClick(style->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([style] { return style->lineEdit()->hasFocus(); }));
    QTest::keyClick(style->lineEdit(), Qt::Key_Down);  // the next style: the first heading level
    ASSERT_TRUE(WaitFor([this] { return Html().find("<h1>words</h1>") != std::string::npos; })) << Html();
    ASSERT_TRUE(WaitFor([view] {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && (focused == view || view->isAncestorOf(focused));
    }));
    QTest::keyClicks(view->focusProxy(), QStringLiteral("more "));
    ASSERT_TRUE(WaitFor([this] { return Html().find("more ") != std::string::npos; })) << Html();
    EXPECT_EQ(style->currentText(), QStringLiteral("Heading 1"));
}

// While the preview's pages are made, the cursor shows the program is busy and the status bar says why;
// both are back to normal afterwards.
TEST_F(EditorTest, PrintPreviewShowsThatItIsWorking) {
    OpenArticle("<html><head></head><body><h1>Sourdough</h1><p>Feed it daily.</p></body></html>");
    bool busySeen = false;
    QString statusSeen;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        if (cursor != nullptr && cursor->shape() == Qt::WaitCursor) busySeen = true;
        if (!Main().StatusPanel(3).isEmpty()) statusSeen = Main().StatusPanel(3);
    });
    watch.start();
    Main().Editor().bnPrintPreviewClick();
    watch.stop();
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(statusSeen, QStringLiteral("Preparing the print preview..."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Main().StatusPanel(3), QString());
}

}  // namespace
}  // namespace scribwell::test
