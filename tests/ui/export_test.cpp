// The "Export Article" menu on the real editing engine: the three file exports against what
// scribwell-cli export writes for the same document, the clipboard exports and their messages.
#include "program_fixture.h"

#include "base/codepage.h"
#include "base/text_file.h"
#include "html/article_html.h"
#include "ui/article_export_menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

namespace scribwell::test {
namespace {

// The command-line tests' input document and expected outputs, shared here so that each menu
// export is compared byte for byte with what the command line writes for the same file.
const std::filesystem::path kCliFixtures = std::filesystem::path(SCRIBWELL_SOURCE_DIR) / "tests/html/cli";

// Each test starts on a new project "P" with one article "A" loaded, then swaps in the
// command-line fixture document through the engine itself.
class ExportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Start();
        NewProject(QStringLiteral("P"));
        NewArticle(QStringLiteral("A"));
        LoadArticle(0);
        // The raw bytes are kept in document so tests can derive expected clipboard text from
        // exactly the file the engine loaded.
        auto fixture = ReadFileBytes(kCliFixtures / "article.html");
        ASSERT_TRUE(fixture);
        document = *fixture;
        ASSERT_TRUE(Main().Editor().wysiwyg().LoadFromFile(kCliFixtures / "article.html"));
        // Cleared after the load, so each test's closing check of ArticleChanged measures only
        // what the export commands did.
        Main().ArticleChanged = false;
    }
    ArticleExportMenu& Menu() { return Main().Editor().ExportMenu(); }
    std::filesystem::path Out(const char* name) const { return paths.temp / name; }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

    std::string document;
};

TEST_F(ExportTest, FileExportsWriteWhatTheCommandLineWrites) {
    struct Case {
        // A pointer to the menu handler under test, invoked on Menu() inside the loop so all three
        // exports run through the same checks.
        void (ArticleExportMenu::*handler)();
        const char* expected;  // the command-line test's expected output for the same file
        const char* filter;
        const char* suffix;
        const char* name;
    };
    const Case cases[] = {
        {&ArticleExportMenu::onJustTheArticleClicked, "export-article.expected",
         "HTML (*.html);;HTM (*.htm);;Text (*.txt);;All (*.*)", "html", "article.html"},
        {&ArticleExportMenu::onFullHtmlFileClicked, "export-full.expected", "HTML (*.html);;HTM (*.htm);;All (*.*)",
         "html", "article.html"},
        {&ArticleExportMenu::onPlainTextFileClicked, "export-text.expected", "TXT (*.txt);;All (*.*)", "txt",
         "article.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto out = Out(c.expected);
        // A longer file already at the target: if the export overwrote only a prefix instead of
        // replacing the file, the leftover tail would make the byte comparison fail.
        ASSERT_TRUE(WriteTextFile(out, "an older file that is longer than nothing"));
        // Cleared per case so that request 0 is the one this export made.
        dialogs.fileRequests.clear();
        dialogs.files = {QString::fromStdString(out.string())};
        (Menu().*c.handler)();
        ASSERT_EQ(dialogs.fileRequests.size(), 1u);
        EXPECT_EQ(dialogs.fileRequests[0].filter, QString::fromLatin1(c.filter));
        EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, QString::fromLatin1(c.suffix));
        EXPECT_EQ(dialogs.fileRequests[0].proposedName, QString::fromLatin1(c.name));
        // value_or gives a missing fixture a placeholder that cannot equal the written file, so an
        // unreadable fixture fails instead of comparing two empty optionals as equal.
        EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(kCliFixtures / c.expected).value_or("<unreadable>"));
    }
    // A successful export shows no message and marks neither the article nor the engine's document
    // as modified.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Main().ArticleChanged);
    EXPECT_FALSE(Main().Editor().wysiwyg().IsModified());
}

TEST_F(ExportTest, CancelWritesNothingAndAFolderNameShowsTheSystemsError) {
    // An empty answer stands for Cancel in the file dialog: nothing is written and nothing is
    // reported.
    dialogs.files = {std::nullopt};
    Menu().onFullHtmlFileClicked();
    EXPECT_TRUE(dialogs.messages.isEmpty());

    const auto folder = Out("a folder");
    std::filesystem::create_directory(folder);
    const auto missing = Out("missing") / "article.txt";
    // Answers are consumed in call order: the folder goes to the article export, the path in a
    // folder that does not exist to the plain-text export.
    dialogs.files = {QString::fromStdString(folder.string()), QString::fromStdString(missing.string())};
    Menu().onJustTheArticleClicked();
    Menu().onPlainTextFileClicked();
    ASSERT_EQ(dialogs.messages.size(), 2);
    // The message carries the system's own error text, so the wording checked is that of the
    // platform's file errors.
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("Is a directory"))) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("No such file or directory")));
    EXPECT_TRUE(dialogs.messages[1].contains(QString::fromStdString(missing.string())));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The failed export creates no missing parent folder.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
    EXPECT_FALSE(Main().ArticleChanged);
}

TEST_F(ExportTest, ClipboardExportsCopyPlainTextAndSaySo) {
    // The copied text must equal the library's text form of the fixture body, converted from the
    // code page to UTF-8 because the clipboard holds Unicode.
    Menu().onCopyTextClicked();
    EXPECT_EQ(Clipboard(),
              QString::fromStdString(Cp1252ToUtf8(ExportClipboardText(ExportForm::Text, BodyText(document)))));
    EXPECT_TRUE(Clipboard().startsWith(QStringLiteral("Sourdough & rye\n\nA starter needs flour.\n")));

    Menu().onCopyFullHtmlClicked();
    // Full HTML on the clipboard uses bare line feeds and ends at </html> with no final line
    // break.
    EXPECT_TRUE(Clipboard().startsWith(QStringLiteral("<html>\n  <head>\n"))) << Clipboard().toStdString();
    EXPECT_TRUE(Clipboard().endsWith(QStringLiteral("</body>\n</html>")));

    // The same lines as "Just the Article" writes, joined by line breaks.
    Menu().onCopyArticleHtmlClicked();
    const auto file = ReadFileBytes(kCliFixtures / "export-article.expected");
    ASSERT_TRUE(file);
    // The expected file ends each line with CRLF, so splitting leaves an empty last entry that is
    // dropped; for example "a\r\nb\r\n" gives a, b and "", and joining the first two gives "a\nb".
    QStringList lines = QString::fromStdString(Cp1252ToUtf8(*file)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    EXPECT_EQ(Clipboard(), lines.join(QLatin1Char('\n')));
    // A code-page character beyond ASCII survives the round trip from code page to clipboard.
    EXPECT_TRUE(Clipboard().contains(QStringLiteral("24\u00b0C")));

    // Each clipboard command reports exactly once, in the order the commands ran.
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("Text has been copied to the Clipboard."),
                                             QStringLiteral("Full HTML has been copied to the Clipboard."),
                                             QStringLiteral("Article HTML has been copied to the Clipboard.")}));
    EXPECT_FALSE(Main().ArticleChanged);
}

TEST_F(ExportTest, EditorCopyPutsTheRichSelectionOnTheClipboardAndLeavesNothingSelected) {
    // Plain text seeded first, so the wait below succeeds only once the editor's HTML copy has
    // reached the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Menu().onCopyEditorClicked();
    ASSERT_TRUE(WaitFor([] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data != nullptr && data->hasHtml() && data->html().contains(QStringLiteral("starter"));
    }));
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    EXPECT_TRUE(html.contains(QStringLiteral("<h1")) && html.contains(QStringLiteral("<table"))) << html.toStdString();
    EXPECT_TRUE(Clipboard().contains(QStringLiteral("Sourdough & rye")));
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Contents of the Editor have been copied to the Clipboard.")});
    // Nothing stays selected, so the next key cannot replace the article.
    EXPECT_FALSE(Main().Editor().wysiwyg().QueryEnabled(QStringLiteral("Copy")));
    EXPECT_FALSE(Main().ArticleChanged);
}

// Source edits left pending (SourceChanged still true) do not reach the exports: the file still
// matches the fixture and the text copy lacks the typed words.
TEST_F(ExportTest, TypedSourceIsNotExported) {
    Main().Editor().SelectView(EditorPage::kSource);
    QPlainTextEdit* source = Main().Editor().SourceEditor();
    ASSERT_NE(source, nullptr);
    source->moveCursor(QTextCursor::End);
    QTest::keyClicks(source, QStringLiteral("<p>typed only</p>"));
    ASSERT_TRUE(Main().Editor().SourceChanged);
    const auto out = Out("full.html");
    dialogs.files = {QString::fromStdString(out.string())};
    Main().Editor().ExportMenu().onFullHtmlFileClicked();
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(kCliFixtures / "export-full.expected").value_or("<unreadable>"));
    Menu().onCopyTextClicked();
    EXPECT_FALSE(Clipboard().contains(QStringLiteral("typed only")));
}

// The plain text is in the code page; what it lacks would become "?": the file is written only
// after the writer agreed, the clipboard copy says so, and the HTML forms keep every character.
TEST_F(ExportTest, PlainTextSaysBeforeCharactersOutsideTheCodePageBecomeQuestionMarks) {
    const auto lossy = Out("lossy.html");
    // UTF-8 bytes with a charset declaration so the engine decodes them as UTF-8; two of these
    // characters have no place in the code page, which is the count the question must state.
    const std::string bytes =
        "<html><head><meta charset=\"utf-8\"></head><body><p>\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE2\x82\xAC</p></body></html>";
    ASSERT_TRUE(WriteTextFile(lossy, bytes));
    ASSERT_TRUE(Main().Editor().wysiwyg().LoadFromFile(lossy));
    const QString question = QStringLiteral(
        "2 characters of the article are not in the Windows-1252 code page and will be written as "
        "\"?\". Write \"%1\" anyway?");
    const auto out = Out("article.txt");
    // Two file answers and two confirmations for two runs: the first run is refused at the
    // question, the second is accepted.
    dialogs.files = {QString::fromStdString(out.string()), QString::fromStdString(out.string())};
    dialogs.confirms = {false, true};
    Menu().onPlainTextFileClicked();  // No: nothing written
    EXPECT_EQ(dialogs.questions, QStringList{question.arg(QString::fromStdString(out.string()))});
    EXPECT_FALSE(std::filesystem::exists(out));
    Menu().onPlainTextFileClicked();  // Yes
    // The written file equals the library's own text export of the same bytes.
    EXPECT_EQ(ReadFileBytes(out), ExportDocument(ExportForm::Text, bytes));
    // rfind at position 0 tests that the file begins with the paragraph, where each character the
    // code page lacks has become "?".
    EXPECT_EQ(ReadFileBytes(out).value_or("").rfind("?\xF3"
                                                    "d? \x80\r\n",
                                                    0),
              0u);

    Menu().onCopyTextClicked();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Text has been copied to the Clipboard. 2 characters of the article are not "
                                         "in the Windows-1252 code page and were copied as \"?\".")});
    // Cleared so the HTML checks see only the messages their own commands produce.
    dialogs.messages.clear();
    const auto html = Out("article.html");
    dialogs.files = {QString::fromStdString(html.string())};
    Menu().onFullHtmlFileClicked();
    Menu().onCopyArticleHtmlClicked();
    // Still the two questions from the two plain-text file runs; neither the text copy nor the
    // HTML forms asked anything.
    EXPECT_EQ(dialogs.questions.size(), 2);  // the HTML forms ask nothing
    // In HTML a character the code page lacks is written as a numeric reference instead of "?".
    EXPECT_NE(ReadFileBytes(html).value_or("").find("&#321;"), std::string::npos);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Article HTML has been copied to the Clipboard.")});
}

}  // namespace
}  // namespace scribwell::test
