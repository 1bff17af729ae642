// The keyword bar and the theme analysis windows: figures, the list editor, Generate theme words, the
// three reports with the Missing Keywords Helper, Setup, the Theme Checker, the top-ten check with
// Auto-Delete, and Cancel. Downloads come from a loopback server.
#include "program_fixture.h"
#include "typing.h"

#include "../research/loopback_server.h"
#include "analysis/report_page.h"
#include "analysis/theme_report.h"
#include "analysis/theme_stats.h"
#include "base/text_file.h"
#include "competitors/theme_checker.h"
#include "research/ignore_list.h"
#include "store/settings_file.h"
#include "ui/auto_delete_window.h"
#include "ui/ignore_list_window.h"
#include "ui/job_runner.h"
#include "ui/keyword_bar.h"
#include "ui/keywords_page.h"
#include "ui/list_editor_window.h"
#include "ui/missing_theme_words_window.h"
#include "ui/qt_text.h"
#include "ui/report_window.h"
#include "ui/setup_window.h"
#include "ui/theme_checker_window.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <atomic>
#include <chrono>
#include <thread>

namespace scribwell::test {
namespace {

using Lines = std::vector<std::string>;

// Wraps the given HTML in a bare document. Both the article put into the editor and every page the
// loopback server answers are built with it.
std::string Page(const std::string& paragraphs) { return "<html><body>" + paragraphs + "</body></html>"; }

// Every test starts the program with the fake engine and creates and loads the "Baking" project's
// one article, "Apple pie". Bar and Main always refer to that article's keyword bar and main
// window.
class AnalysisTest : public ProgramTest {
protected:
    void SetUp() override {
        // The base setup runs before anything else here uses the program. After it, the project
        // and article are created and then loaded at index 0, in that order, because an article
        // must exist before it can be loaded.
        ProgramTest::SetUp();
        Start(Engine::Fake);
        NewProject(QStringLiteral("Baking"));
        NewArticle(QStringLiteral("Apple pie"));
        LoadArticle(0);
    }

    // The article as the user left it in the editor; the change flag starts clear.
    void Write(const std::string& body) {
        // Goes through the fake engine's editor, so the HTML reaches the same body text the
        // reports read.
        Fake().Edit(Page(body));
        // Clearing the flag here means a later true value can only come from the action under
        // test, not from writing the article.
        Main().ArticleChanged = false;
    }
    // Sets both theme lists in one call. A later call with an empty list leaves that list empty,
    // which the generate test relies on.
    void Lists(const Lines& words, const Lines& phrases) { Bar().LoadLists({words, phrases}); }
    KeywordBar& Bar() { return Main().Keywords(); }
    std::string Temp(const char* name) const { return (paths.temp / name).string(); }
    // Makes the loopback server's host the only line of the country file, so top-ten searches go
    // to it. An ASSERT in a void helper only returns from the helper, so the test itself keeps
    // running after a failure here.
    void UseSearchHost(const LoopbackServer& server) { ASSERT_TRUE(WriteLines(paths.CountryFile(), {server.Host()})); }
    bool WaitForJob() {
        // Polls until the job runner is idle. The result is WaitFor's, so callers assert it to
        // stop when a job never ends.
        return WaitFor([this] { return !program->Jobs()->Busy(); });
    }
};

TEST_F(AnalysisTest, ClickingAnItemShowsItsFiguresAndBadSelectionsKeepThem) {
    // The plain text ends the paragraph with a blank line: the tokens are The cat sat The cat ran and
    // three empty ones (N = 9), so a match at token q scores 100 * (1 - q / 7).
    Write("<p>The cat sat. The cat ran.</p>");
    // The lists hold a blank item and two phrases that differ only by a doubled space. The first
    // three words are checked against the case table.
    Lists({"cat", "dog", "   ", "category"}, {"cat sat", "cat  sat"});
    struct Case {
        int row;
        KeywordFigures expected;
    };
    // Worked from the existing formula: cat sits at tokens q = 1 and q = 4, so first occurrence is
    // 100 * (1 - 1/7) = 85.71, and average is (85.71 + 42.86) / 2 = 64.29. Density 33.33% equals 2
    // matches in 6 words. A missing word and the blank item show 0.00% with whole-number zeros.
    const Case cases[] = {
        {0, {QStringLiteral("33.33%"), QStringLiteral("85.71%"), QStringLiteral("64.29%"), QStringLiteral("0%")}},
        {1, {QStringLiteral("0.00%"), QStringLiteral("0%"), QStringLiteral("0%"), QStringLiteral("0%")}},
        {2, {QStringLiteral("0.00%"), QStringLiteral("0%"), QStringLiteral("0%"), QStringLiteral("0%")}},  // blank
    };
    // Each row is selected and then its figures are read back. The row number is streamed into
    // every check, so a failure names the case.
    for (const Case& item : cases) {
        Bar().SelectThemeWord(item.row);
        const KeywordFigures shown = Bar().Figures();
        EXPECT_EQ(shown.density, item.expected.density) << item.row;
        EXPECT_EQ(shown.firstOccurrence, item.expected.firstOccurrence) << item.row;
        EXPECT_EQ(shown.average, item.expected.average) << item.row;
    }
    Bar().SelectThemePhrase(0);
    // "cat sat" occurs once, and 16.67% equals 1 in 6.
    EXPECT_EQ(Bar().Figures().phraseDensity, QStringLiteral("16.67%"));
    Bar().SelectThemePhrase(1);  // two spaces: not counted
    EXPECT_EQ(Bar().Figures().phraseDensity, QStringLiteral("0.00%"));

    // One word in the article: nothing changes.
    Write("<p>cat</p>");
    // With a one-word article, selecting still leaves every figure at 0.00%, even though "cat"
    // matches. Selection must also leave the change flag untouched.
    Bar().SelectThemeWord(0);
    Bar().SelectThemePhrase(0);
    EXPECT_EQ(Bar().Figures().density, QStringLiteral("0.00%"));
    EXPECT_EQ(Bar().Figures().phraseDensity, QStringLiteral("0.00%"));
    EXPECT_FALSE(Main().ArticleChanged);
}

TEST_F(AnalysisTest, ListEditorRoutesWordsAndPhrasesAndMarksTheArticleChanged) {
    Lists({"old"}, {"red apple", "sweet pie"});
    ListEditorWindow& editor = *program->ListEditor();
    // Words mode opens with the stored words on the lines page and the title that names keywords.
    editor.Open(ListEditMode::Words);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Add/Edit Keywords"));
    EXPECT_EQ(editor.LinesText(), QStringLiteral("old"));
    // The text mixes a duplicate that differs only in case, a phrase, an empty line and a phrase
    // with a doubled space. The expected lists show how Update routes them. Apple is dropped as a
    // copy of apple, multi-word lines go to the phrases with their inner spacing kept, and "old"
    // is replaced.
    editor.SetLinesText(QStringLiteral("apple\nApple\nred apple\n\npie\ngreen  tea"));
    // Update stores the lists, hides the editor, sets the change flag and refreshes the status
    // panel's counts.
    editor.onUpdateClicked();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "pie"}));
    EXPECT_EQ(Bar().ThemePhrases(), (Lines{"red apple", "sweet pie", "green  tea"}));
    EXPECT_TRUE(Main().ArticleChanged);
    // Panel 4 counts theme words and theme phrases after the update: 2 words and 3 phrases.
    EXPECT_EQ(Main().StatusPanel(4), QStringLiteral("TW:2 | TP:3"));

    // Phrases mode, edited on the comma page: a one-word item goes to the theme words.
    editor.Open(ListEditMode::Phrases);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Add/Edit Phrases"));
    // Switching to the comma page rebuilds its text from the lines, joined with ", ".
    editor.SelectPage(ListEditorWindow::kComma);
    EXPECT_EQ(editor.CommaText(), QStringLiteral("red apple, sweet pie, green  tea"));
    // Items are trimmed and empty ones are dropped. "tomato" is one word, so it is appended to the
    // theme words, and the phrases list becomes just "apple crumble".
    editor.SetCommaText(QStringLiteral(" tomato ,, apple crumble,  "));
    editor.onUpdateClicked();
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "pie", "tomato"}));
    EXPECT_EQ(Bar().ThemePhrases(), (Lines{"apple crumble"}));
}

TEST_F(AnalysisTest, ListEditorConvertsBetweenItsPagesAndReopensOnTheLinesPage) {
    Lists({"apple", "", "pie"}, {"red apple"});
    ListEditorWindow& editor = *program->ListEditor();
    editor.Open(ListEditMode::Words);
    // Before the comma page is shown, its text still holds the empty item. Selecting the page
    // rebuilds it and drops the empty item.
    EXPECT_EQ(editor.CommaText(), QStringLiteral("apple, , pie"));
    editor.SelectPage(ListEditorWindow::kComma);
    EXPECT_EQ(editor.CommaText(), QStringLiteral("apple, pie"));
    // The comma text has an uneven space and no space after one comma. Both split the same way
    // when going back to lines.
    editor.SetCommaText(QStringLiteral("pie, Apple,apricot"));
    editor.SelectPage(ListEditorWindow::kLines);
    EXPECT_EQ(editor.LinesText(), QStringLiteral("pie\nApple\napricot"));
    // Sort orders without regard to case: Apple, apricot, pie.
    editor.onSortClicked();
    EXPECT_EQ(editor.LinesText(), QStringLiteral("Apple\napricot\npie"));
    editor.SelectPage(ListEditorWindow::kComma);
    editor.close();  // closing without Update changes nothing
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "", "pie"}));
    EXPECT_FALSE(Main().ArticleChanged);

    // Reopening starts on the lines page whatever page was last shown. Both pages are filled from
    // the stored phrases, not from the abandoned edits.
    editor.Open(ListEditMode::Phrases);
    EXPECT_EQ(editor.CurrentPage(), ListEditorWindow::kLines);
    EXPECT_EQ(editor.LinesText(), QStringLiteral("red apple"));
    EXPECT_EQ(editor.CommaText(), QStringLiteral("red apple"));
}

TEST_F(AnalysisTest, GenerateThemeWordsSkipsTheIgnoreListAndReportsAMissingOne) {
    Lists({}, {"red apple", "apple pie"});
    // The ignore file holds "PIE" in capitals, while the phrases hold "pie", so the match ignores
    // case.
    ASSERT_TRUE(WriteLines(paths.app / kIgnoreListFileName, {"PIE"}));
    // The words come from splitting the phrases. "red apple" and "apple pie" give red, apple,
    // apple and pie; apple is kept once, and pie is skipped by the ignore list.
    Bar().onGenerateThemeWordsClicked();
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"red", "apple"}));
    EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("List of generated theme words have been added!"));
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_EQ(Main().StatusPanel(4), QStringLiteral("TW:2 | TP:2"));

    Main().ArticleChanged = false;
    Lists({}, {"red apple"});
    // With no ignore file and no new word to add, the click adds nothing and leaves the flag
    // clear. It still shows a second message, different from the success one.
    std::filesystem::remove(paths.app / kIgnoreListFileName);
    Bar().onGenerateThemeWordsClicked();
    EXPECT_TRUE(Bar().ThemeWords().empty());
    EXPECT_FALSE(Main().ArticleChanged);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_NE(dialogs.messages.at(1), QStringLiteral("List of generated theme words have been added!"));
}

TEST_F(AnalysisTest, AddingFromTheResearchPagesMarksTheArticleChanged) {
    Lists({"apple"}, {});
    // " Apple " is trimmed and matches the stored "apple" regardless of case, so only "pear" is
    // added.
    Bar().AddThemeWords({" Apple ", "pear"});
    Bar().AddThemePhrases({"apple pie"});
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "pear"}));
    EXPECT_EQ(Bar().ThemePhrases(), (Lines{"apple pie"}));
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_EQ(Main().StatusPanel(4), QStringLiteral("TW:2 | TP:1"));
    Main().ArticleChanged = false;
    Bar().AddThemeWords({"PEAR"});  // nothing new
    EXPECT_FALSE(Main().ArticleChanged);
}

TEST_F(AnalysisTest, ReportsRefuseAShortArticleOrNoThemeWords) {
    // Nine words fall below what the reports need. The second part shows that ten are enough, so
    // the limit lies between nine and ten.
    Write("<p>one two three four five six seven eight nine</p>");
    Lists({"one"}, {"two three"});
    // Pointers to the three report slots, so each is called through the same loop below.
    void (KeywordBar::*reports[])() = {&KeywordBar::onThemeReportClicked, &KeywordBar::onCheckKeywordsClicked,
                                       &KeywordBar::onKeywordMapClicked};
    for (auto report : reports) (Bar().*report)();
    EXPECT_EQ(dialogs.messages, QStringList(3, QStringLiteral("Not enough content in the article to run this report")));
    // A refused report writes no page file.
    EXPECT_FALSE(std::filesystem::exists(paths.app / "temp.html"));

    Write("<p>one two three four five six seven eight nine ten</p>");
    // Ten words pass the length check, so the empty word list is what is refused now, with its own
    // message. The report window stays hidden.
    Lists({}, {"two three"});
    Bar().onThemeReportClicked();
    EXPECT_EQ(dialogs.messages.value(3), ToQt(kNoThemeWords));
    EXPECT_FALSE(program->Reports()->isVisible());
}

TEST_F(AnalysisTest, ThemeReportFillsTheHelperAndTheHelperCopiesAndDeletes) {
    const std::string body = "<p>Apple pie needs apples, a crust and a hot oven for the pie to bake well.</p>";
    Write(body);
    // The list has an empty item, and "pear" and "plum" are words the body never uses. Only "plum
    // jam" among the phrases is absent from the body.
    Lists({"apple", "", "pear", "plum"}, {"apple pie", "plum jam"});
    Bar().onThemeReportClicked();
    // Prints every queued message if any appeared, so an unexpected refusal is visible.
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();

    ReportWindow& reports = *program->Reports();
    EXPECT_TRUE(reports.isVisible());
    EXPECT_TRUE(reports.MissingKeywordsButtonShown());
    EXPECT_EQ(reports.LastPage(), paths.app / "temp.html");
    // The report is rebuilt directly from the editor's body text, the same lists and the
    // first-start setup values. The page file must match it byte for byte.
    const auto expected = ThemeReport(ArticleLines(Main().Editor().wysiwyg().BodyText()), {"apple", "", "pear", "plum"},
                                      {"apple pie", "plum jam"}, FirstStartSetupValues(), '.');
    EXPECT_EQ(ReadFileBytes(paths.app / "temp.html"), JoinLines(expected.lines));
    // The list loses its empty item, as the report measured it.
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "pear", "plum"}));

    MissingThemeWordsWindow& helper = *program->MissingWords();
    // Longest first; equal lengths in the reverse of their list order.
    EXPECT_EQ(helper.Words(), (QStringList{QStringLiteral("plum"), QStringLiteral("pear")}));
    // Only the phrase the article lacks is listed; "apple pie" appears in the body.
    EXPECT_EQ(helper.Phrases(), QStringList{QStringLiteral("plum jam")});
    helper.show();
    // Without Delete on Double Click, a double-click copies the word and keeps it in the helper.
    helper.onWordDoubleClicked(1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pear"));
    EXPECT_EQ(helper.Words().size(), 2);
    helper.SetDeleteOnDoubleClick(true);
    // Row 0 is "plum". With deleting on, it is copied and then removed from the helper's list
    // only.
    helper.onWordDoubleClicked(0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("plum"));
    EXPECT_EQ(helper.Words(), QStringList{QStringLiteral("pear")});
    helper.close();
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "pear", "plum"}));  // the article's lists stay

    // The button stays for the quick reports until the window is closed.
    Bar().onKeywordMapClicked();
    EXPECT_TRUE(reports.MissingKeywordsButtonShown());
    // Closing the window hides the button. A quick report opened afterwards does not bring it
    // back.
    reports.close();
    EXPECT_FALSE(reports.MissingKeywordsButtonShown());
    Bar().onCheckKeywordsClicked();
    EXPECT_FALSE(reports.MissingKeywordsButtonShown());
    EXPECT_TRUE(reports.isVisible());

    // Delete on Double Click is kept across a restart.
    dialogs.confirms.push_back(false);  // the save question: the list lost its empty item
    // Restart goes through the save question queued above, answered No.
    Restart();
    EXPECT_TRUE(program->MissingWords()->DeleteOnDoubleClick());
}

TEST_F(AnalysisTest, SetupResetAndItsValuesSurviveARestart) {
    // The setup window opens with the values a first start gives.
    Main().Keywords().ShowSetup();
    SetupWindow& setup = *program->Setup();
    EXPECT_TRUE(setup.isVisible());
    EXPECT_EQ(setup.Values(), FirstStartSetupValues());
    SetupValues changed;
    changed.wordDensity = 1;
    changed.phraseDensity = 9;
    changed.levels = {30, 29, 28, 27, 26, 25, 24, 23, 22};
    setup.SetValues(changed);
    // Reset replaces the shown values with the reset set. Its phrase density of 2 is checked on
    // its own below.
    setup.onResetClicked();
    EXPECT_EQ(setup.Values(), ResetSetupValues());
    EXPECT_EQ(setup.Values().phraseDensity, 2);

    // Values set and then the window closed are written out. They come back after a restart and
    // are read straight from the settings file.
    setup.SetValues(changed);
    setup.close();
    Restart();
    EXPECT_EQ(program->Setup()->Values(), changed);
    const StoredSetupValues stored = ReadSetupValues(SettingsFile::Load(paths.SettingsFile()));
    EXPECT_EQ(stored.wordDensity, 1);
    EXPECT_EQ(stored.phraseDensity, 9);
    EXPECT_EQ(stored.levels, changed.levels);
}

// --- Downloads -----------------------------------------------------------------------------------

class DownloadTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        // Three pages whose words differ. Later tests count on these texts: apple forms on /a and
        // /c, pear forms on /b and /c, plums only on /b.
        server.Page("/a", Page("<p>Fresh apples and apple pie for every apple lover in the orchard town today</p>"));
        server.Page("/b", Page("<p>Pears and plums only, no fruit of the other kind here at all</p>"));
        server.Page("/c", Page("<p>apples apples apples and a pear</p>"));
        server.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Holds the answer up to 300 × 100 ms, that is 30 seconds, unless release is set. This
            // keeps a download in progress long enough to cancel it.
            for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            response.set_content(Page("<p>late</p>"), "text/html");
        });
    }
    void TearDown() override {
        // Release is set before the base teardown, so a pending slow handler ends at its next 100
        // ms check instead of holding its thread.
        release = true;
        AnalysisTest::TearDown();
    }

    // Runs a script in the report window's page once the page has loaded.
    QVariant ReportScript(const QString& script) {
        // runJavaScript answers through the callback later. The wait below pumps events until the
        // callback has stored the value.
        QWebEngineView* view = program->Reports()->View();
        QVariant result;
        bool done = false;
        view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(WaitFor([&done] { return done; }));
        return result;
    }
    bool WaitForReport(const char* text) {
        // Waits until the page has loaded and its visible text contains TEXT. The text is placed
        // inside a single-quoted script string, so it must not contain a quote or backslash.
        const QString probe = QStringLiteral(
                                  "document.readyState === 'complete' && document.body !== null && "
                                  "document.body.innerText.indexOf('%1') >= 0")
                                  .arg(QString::fromLatin1(text));
        return WaitFor([&] { return ReportScript(probe).toBool(); });
    }
    // The keyword bar's rectangle on the screen.
    QRect BarOnScreen() { return {Bar().mapToGlobal(QPoint(0, 0)), Bar().size()}; }

    // Each DownloadTest has its own loopback server, so routes added in one test are not seen by
    // the others.
    LoopbackServer server;
    // Atomic because the slow handler reads it on the server's thread while the test thread sets
    // it.
    std::atomic<bool> release{false};
};

TEST_F(DownloadTest, ThemeCheckerWritesTheEnginesReportAndKeepsItsBatchesAcrossARestart) {
    Lists({"apple", "apples", "pear"}, {"apple pie"});
    // This slot opens the Theme Checker window.
    Bar().onEasterEggClicked();
    ThemeCheckerWindow& checker = *program->ThemeChecker();
    ASSERT_TRUE(checker.isVisible());
    UrlBatches batches;
    batches.title = "fruit";
    // Batch 0 has a blank position and a blank address in the middle. Batch 2, the third batch,
    // uses position 301.
    batches.batches[0] = {{"1", "", "5"}, {server.Url("/a"), "", server.Url("/b")}};
    batches.batches[2] = {{"301"}, {server.Url("/c")}};
    checker.SetBatches(batches);
    // The run goes to the job runner, so the window already reports running before any download
    // ends.
    checker.onGetThemeReportClicked();
    EXPECT_TRUE(checker.Running());
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();

    // The same run by the engine alone, into a folder of its own.
    const auto alone = paths.app / "alone";
    std::filesystem::create_directories(alone);
    ThemeCheckerRequest request;
    request.batches = batches;
    request.themeWords = {"apple", "apples", "pear"};
    request.themePhrases = {"apple pie"};
    request.setup = FirstStartSetupValues();
    request.workFolder = alone;
    // The engine runs synchronously here with the same batches, lists and setup, for a
    // byte-for-byte comparison.
    const auto engine = ThemeChecker().Run(request);
    ASSERT_TRUE(engine.Ok()) << engine.status.Message();
    // The window's report is named after the batch title and placed in the temp folder.
    const auto report = paths.temp / "fruit-theme-report.html";
    EXPECT_EQ(ReadFileBytes(report), ReadFileBytes(engine.reportFile).value_or("<unreadable>"));
    EXPECT_EQ(program->Reports()->LastPage(), report);
    EXPECT_TRUE(program->Reports()->isVisible());
    EXPECT_TRUE(std::filesystem::exists(paths.temp / "styles.css"));  // the page links it by relative name
    EXPECT_EQ(checker.ProgressText(), QString());
    EXPECT_EQ(checker.Batches().batches[0].urls, (Lines{server.Url("/a"), server.Url("/b")}));  // blank lines gone

    checker.close();
    Restart();
    const UrlBatches restored = program->ThemeChecker()->Batches();
    EXPECT_EQ(restored.title, "fruit");
    // The blank position is gone after the restart too, so the cleaned batches are what was saved.
    EXPECT_EQ(restored.batches[0].positions, (Lines{"1", "5"}));
    EXPECT_EQ(restored.batches[2].urls, (Lines{server.Url("/c")}));
    EXPECT_TRUE(restored.batches[1].urls.empty());
}

// Each batch's averages heading stands on a line of its own, at the page's left edge, and the pages
// that answered an error status are named in the run's closing progress text.
TEST_F(DownloadTest, ThemeCheckerAveragesStartTheirOwnLineAndErrorPagesAreNamed) {
    server.Routes().Get("/gone", [](const httplib::Request&, httplib::Response& response) {
        // An error status that still carries a page body. The run measures that body and names the
        // page afterwards.
        response.status = 404;
        response.set_content(Page("<p>Not here</p>"), "text/html");
    });
    Lists({"apple"}, {});
    ThemeCheckerWindow& checker = *program->ThemeChecker();
    UrlBatches batches;
    batches.title = "fruit";
    batches.batches[0] = {{"1", "2"}, {server.Url("/a"), server.Url("/gone")}};
    batches.batches[1] = {{"301"}, {server.Url("/c")}};
    checker.SetBatches(batches);
    checker.onGetThemeReportClicked();
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    // Batch and page are counted from 1 in the message: batches[0] is Batch 1, and its second
    // address is page #2.
    EXPECT_EQ(checker.ProgressText(), QStringLiteral("1 page answered an error status and was measured as it came: "
                                                     "Batch 1, page #2 answered the error status 404: ") +
                                          ToQt(server.Url("/gone")));

    // batches[1] appears as Section 2. The checks wait for it, since it is the later of the two
    // averages headings.
    ASSERT_TRUE(WaitForReport("Section 2 Averages"));
    // The script takes the body's content edge as its left side plus its left padding. It then
    // lists each yellow averages heading's distance from that edge, rounded. "0,0" means two such
    // headings, both at the edge.
    const QVariant lefts = ReportScript(QStringLiteral(
        "(function(){var body=document.body.getBoundingClientRect().left+parseFloat(getComputedStyle(document.body)."
        "paddingLeft);var out=[];document.querySelectorAll('p.inverseyellow').forEach(function(p){"
        "if(p.textContent.indexOf('Averages')>=0)out.push(Math.round(p.getBoundingClientRect().left-body));});"
        "return out.join(',');})()"));
    EXPECT_EQ(lefts.toString(), QStringLiteral("0,0"));
}

TEST_F(DownloadTest, ThemeCheckerRefusesABadTitle) {
    ThemeCheckerWindow& checker = *program->ThemeChecker();
    UrlBatches batches;
    // The slash in the title is refused before anything starts, so no job runs and one message
    // names the title.
    batches.title = "a/b";
    batches.batches[1] = {{"1"}, {server.Url("/a")}};
    checker.SetBatches(batches);
    checker.onGetThemeReportClicked();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.at(0).contains(QStringLiteral("title")));
    EXPECT_FALSE(program->Jobs()->Busy());
}

// Only an address without a position is refused; a batch with positions but no addresses is skipped,
// and positions beyond the addresses are not used.
TEST_F(DownloadTest, ThemeCheckerRefusesOnlyAddressesWithoutAPosition) {
    Lists({"apple"}, {});
    ThemeCheckerWindow& checker = *program->ThemeChecker();
    struct Case {
        const char* name;
        Lines positions;
        Lines urls;
        const char* refusal;  // the start of the message, or nothing when the run goes ahead
    };
    // Batch 1 is varied while batch 0 stays a valid pair. Positions without addresses and extra
    // positions both run, while two addresses with one position are refused.
    const Case cases[] = {
        {"positions without addresses", {"1"}, {}, nullptr},
        {"more positions than addresses", {"301", "302", "303"}, {"/b"}, nullptr},
        {"addresses without positions", {"301"}, {"/b", "/c"}, "Batch 2 has 1 positions for 2 addresses"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // The old report and messages are cleared first, so each case's checks see only its own
        // run.
        std::filesystem::remove(paths.temp / "pairs-theme-report.html");
        dialogs.messages.clear();
        UrlBatches batches;
        batches.title = "pairs";
        batches.batches[0] = {{"1"}, {server.Url("/a")}};
        batches.batches[1].positions = item.positions;
        // The paths become addresses on this test's server.
        for (const std::string& path : item.urls) batches.batches[1].urls.push_back(server.Url(path));
        checker.SetBatches(batches);
        checker.onGetThemeReportClicked();
        ASSERT_TRUE(WaitForJob());
        // A refusal leaves one message, starting with the batch counted from 1, and writes no
        // report.
        if (item.refusal) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.at(0).startsWith(QString::fromLatin1(item.refusal)));
            EXPECT_FALSE(std::filesystem::exists(paths.temp / "pairs-theme-report.html"));
            continue;
        }
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
        const std::string report = ReadFileBytes(paths.temp / "pairs-theme-report.html").value_or("");
        EXPECT_NE(report.find("<h1>First Batch of Pages</h1>"), std::string::npos);
        // The second batch's heading appears only when that batch has addresses; with positions
        // alone it is skipped.
        EXPECT_EQ(report.find("<h1>Second Batch of Web Pages</h1>") != std::string::npos, !item.urls.empty());
    }
}

TEST_F(DownloadTest, ClearAllAsksFirstAndIsOffWhileARunUsesTheBatches) {
    ThemeCheckerWindow& checker = *program->ThemeChecker();
    // The button is found by its object name, which the window must keep.
    auto* clearAll = checker.findChild<QPushButton*>(QStringLiteral("clearAllButton"));
    ASSERT_NE(clearAll, nullptr);
    UrlBatches batches;
    batches.title = "fruit";
    // /slow comes first, so the run is still downloading when Clear All is tried.
    batches.batches[0] = {{"1", "2"}, {server.Url("/slow"), server.Url("/a")}};
    batches.batches[3] = {{"7"}, {server.Url("/b")}};
    checker.SetBatches(batches);

    dialogs.confirms.push_back(false);
    checker.onClearAllClicked();
    ASSERT_EQ(dialogs.questions.size(), 1);
    // The question quotes the title and counts addresses across all batches: 2 in batch 0 plus 1
    // in batch 3 gives 3.
    EXPECT_TRUE(dialogs.questions.at(0).contains(QStringLiteral("\"fruit\""))) << dialogs.questions.at(0).toStdString();
    EXPECT_TRUE(dialogs.questions.at(0).contains(QStringLiteral("3 addresses")))
        << dialogs.questions.at(0).toStdString();
    EXPECT_EQ(checker.Batches().batches[3].urls, Lines{server.Url("/b")});  // No keeps everything
    EXPECT_EQ(checker.Batches().title, "fruit");

    Lists({"apple"}, {});
    checker.onGetThemeReportClicked();
    // Waits until the run is in its first download, where the button is turned off.
    ASSERT_TRUE(WaitFor([&] { return checker.ProgressText().startsWith(QStringLiteral("Downloading Batch 1")); }));
    EXPECT_FALSE(clearAll->isEnabled());
    checker.onClearAllClicked();  // a stray call asks nothing and clears nothing
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(checker.Batches().batches[3].urls, Lines{server.Url("/b")});
    checker.onCancelClicked();
    // Up to 5000 ms, well short of the slow page's 30 seconds, so Cancel must stop the transfer
    // itself.
    ASSERT_TRUE(WaitFor([this] { return !program->Jobs()->Busy(); }, 5000));
    EXPECT_TRUE(clearAll->isEnabled());

    // Yes empties the title and every batch's positions and addresses.
    dialogs.confirms.push_back(true);
    checker.onClearAllClicked();
    const UrlBatches cleared = checker.Batches();
    EXPECT_EQ(cleared.title, "");
    for (const UrlBatch& batch : cleared.batches) {
        EXPECT_TRUE(batch.positions.empty());
        EXPECT_TRUE(batch.urls.empty());
    }
}

TEST_F(DownloadTest, TopTenThenAutoDeleteRemovesTheWordsFoundOnTooFewPages) {
    UseSearchHost(server);
    // The search page links the three fruit pages, which become the top results.
    server.Routes().Get("/search", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("<a href=\"" + server.Url("/a") + "\">a</a><a href=\"" + server.Url("/b") +
                                  "\">b</a><a href=\"" + server.Url("/c") + "\">c</a>"),
                             "text/html");
    });
    Lists({"apple", "", "pear", "plum", "kiwi"}, {"apple pie"});
    auto* spiderProgress = Main().KeywordsTab().findChild<QLabel*>(QStringLiteral("lblProgress"));
    ASSERT_NE(spiderProgress, nullptr);
    // Old text in the spider page's progress label. The check must clear it when it starts, as
    // checked below.
    spiderProgress->setText(QStringLiteral("left by an earlier spider run"));
    // The queued answer is taken as the main theme phrase when the check asks for it.
    dialogs.inputs.push_back(QStringLiteral("apple pie"));
    Bar().onCheckAgainstTopTenClicked();
    EXPECT_EQ(Main().KeywordsTab().ProgressText(), QString());
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.inputTitles.last(),
              QStringLiteral("What is the main theme phrase? | Enter Main Phrase | Theme Phrase Here"));
    // The count of pages using each word, from low to high, with lines ending in CRLF. Kiwi is on
    // none, plum on one, and apple and pear on two each; the tie keeps list order.
    EXPECT_EQ(ReadFileBytes(paths.temp / "sortedtheme.html"), "0: kiwi\r\n1: plum\r\n2: apple\r\n2: pear\r\n");
    EXPECT_EQ(program->Reports()->LastPage(), paths.temp / "combi.html");
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "pear", "plum", "kiwi"}));  // without the empty item
    EXPECT_EQ(Bar().ProgressText(), QString());

    AutoDeleteWindow& autoDelete = *program->AutoDelete();
    ASSERT_TRUE(autoDelete.isVisible());
    // In front of the report that stays on top, and the report beside the keyword bar on the screen.
    EXPECT_TRUE(WaitFor([&autoDelete] { return QApplication::activeWindow() == &autoDelete; }, 2000));
    const QRect screen = Bar().screen()->availableGeometry();
    EXPECT_FALSE(program->Reports()->frameGeometry().intersects(BarOnScreen()));
    EXPECT_TRUE(screen.contains(program->Reports()->frameGeometry()));
    // With a minimum of 2 pages, kiwi (0) and plum (1) are deleted, while apple and pear (2 each)
    // stay.
    autoDelete.SetMinimumPages(2);
    Main().ArticleChanged = false;
    autoDelete.onOkClicked();
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "pear"}));
    EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("Theme Words Deleted"));
    EXPECT_FALSE(autoDelete.isVisible());
    // The deletion sets the change flag and updates the counts to 2 words and 1 phrase.
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_EQ(Main().StatusPanel(4), QStringLiteral("TW:2 | TP:1"));

    autoDelete.show();  // the number is kept when the window closes
    autoDelete.close();
    // Answers No to the save question the restart asks. The minimum of 2 must still come back.
    dialogs.confirms.push_back(false);
    Restart();
    EXPECT_EQ(program->AutoDelete()->MinimumPages(), 2);
}

TEST_F(DownloadTest, WindowsOpenInFrontOfTheReport) {
    // Ten words plus apple, enough for the report to run.
    Write("<p>one two three four five six seven eight nine ten apple</p>");
    Lists({"apple"}, {});
    Bar().onThemeReportClicked();
    ReportWindow& reports = *program->Reports();
    ASSERT_TRUE(reports.isVisible());
    // On failure, the stream prints both rectangles, the screen width and whether the bar is
    // visible, to show where the report was placed.
    EXPECT_FALSE(reports.frameGeometry().intersects(BarOnScreen()))
        << "report " << reports.frameGeometry().x() << "," << reports.frameGeometry().y() << " "
        << reports.frameGeometry().width() << "x" << reports.frameGeometry().height() << " bar " << BarOnScreen().x()
        << "," << BarOnScreen().y() << " " << BarOnScreen().width() << "x" << BarOnScreen().height() << " screen "
        << Bar().screen()->availableGeometry().width() << " visible " << Bar().isVisible();
    struct Case {
        const char* name;
        std::function<void()> open;
        QWidget* window;
    };
    // Each case opens its window from the bar and names the window it should show.
    const Case cases[] = {
        {"Theme Checker", [this] { Bar().onEasterEggClicked(); }, program->ThemeChecker()},
        {"Setup", [this] { Bar().ShowSetup(); }, program->Setup()},
        {"list editor", [this] { Bar().onAddEditKeywordsClicked(); }, program->ListEditor()},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        item.open();
        EXPECT_TRUE(item.window->isVisible());
        // Each window must carry the stays-on-top flag and become the active window within 2000
        // ms.
        EXPECT_TRUE(item.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(WaitFor([&item] { return QApplication::activeWindow() == item.window; }, 2000));
        // Closed before the next case, so only one of these windows is up at a time.
        item.window->close();
    }
}

TEST_F(DownloadTest, ContentGapAfterTheTopTenAddsTheCheckedTerms) {
    UseSearchHost(server);
    // A page with no words, which the content gap leaves out by address.
    server.Page("/empty", Page(""));
    server.Routes().Get("/search", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            Page("<a href=\"" + server.Url("/a") + "\">a</a><a href=\"" + server.Url("/b") + "\">b</a><a href=\"" +
                 server.Url("/c") + "\">c</a><a href=\"" + server.Url("/empty") + "\">e</a>"),
            "text/html");
    });
    // The article uses apple and apple pie but none of the words only the pages use.
    Write("<p>Apple pie with a crust, baked with more apple pie for the table.</p>");
    Lists({"apple"}, {"apple pie"});
    dialogs.inputs.push_back(QStringLiteral("apple pie"));
    Bar().onCheckAgainstTopTenClicked();
    ASSERT_TRUE(WaitForJob());
    // Closes the Auto-Delete window the top-ten check opens, and clears the flag, before the
    // content gap runs.
    program->AutoDelete()->close();
    Main().ArticleChanged = false;

    Main().KeywordsTab().onContentGapClicked();
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    ReportWindow& reports = *program->Reports();
    EXPECT_TRUE(reports.isVisible());
    EXPECT_TRUE(reports.TermListShown());
    EXPECT_EQ(reports.LastPage(), paths.temp / "contentgap.html");
    // apples: two of the three pages, none in the article; the page without words is named by its address.
    const std::string gapPage = ReadFileBytes(paths.temp / "contentgap.html").value_or("");
    // apples appears on /a and /c. The total is 3, not 4, because the empty page is not counted.
    EXPECT_NE(gapPage.find("<tr><td>apples</td><td class=\"n\">2 of 3</td>"), std::string::npos);
    EXPECT_NE(gapPage.find("Left out: " + server.Url("/empty") + " (no words)"), std::string::npos);

    // At the window's first width the page fits its pane: nothing sticks out, the strips end inside
    // the page, and no figure wraps.
    reports.resize(820, 620);
    ASSERT_TRUE(WaitForReport("Where the article uses"));
    // The script reports problems as text, so an empty result passes. It flags page overflow,
    // tables or strips ending more than half a pixel past the width, and any td.n figure whose
    // text rects sit on more than one rounded line.
    const QString fits = QStringLiteral(
        "(function(){var d=document.documentElement,w=d.clientWidth,bad=[];"
        "if(d.scrollWidth>w)bad.push('page '+d.scrollWidth+'>'+w);"
        "document.querySelectorAll('table,svg.strip').forEach(function(e){var r=e.getBoundingClientRect();"
        "if(r.right>w+0.5)bad.push(e.tagName+' '+r.right+'>'+w);});"
        "document.querySelectorAll('td.n').forEach(function(td){var r=document.createRange();"
        "r.selectNodeContents(td);var lines={};Array.prototype.forEach.call(r.getClientRects(),"
        "function(b){lines[Math.round(b.top)]=1;});if(Object.keys(lines).length>1)bad.push('wraps '+td.textContent);});"
        "return bad.join('; ');})()");
    QTest::qWait(200);  // the new width's layout
    EXPECT_EQ(ReportScript(fits).toString(), QString());
    const QStringList terms = reports.Terms();
    for (const QString& term : {QStringLiteral("apples"), QStringLiteral("orchard"), QStringLiteral("apple lover")}) {
        ASSERT_TRUE(terms.contains(term)) << term.toStdString();
        // Terms are checked by their row in the list the window shows.
        reports.SetTermChecked(static_cast<int>(terms.indexOf(term)), true);
    }
    // Checking terms alone does not touch the article.
    EXPECT_FALSE(Main().ArticleChanged);
    reports.onAddCheckedTermsClicked();
    // One-word terms are appended to the words and the two-word term to the phrases, after what
    // was there.
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"apple", "apples", "orchard"}));
    EXPECT_EQ(Bar().ThemePhrases(), (Lines{"apple pie", "apple lover"}));
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_EQ(dialogs.messages.value(0),
              QStringLiteral("3 of the 3 checked terms were added: 2 theme words and 1 theme phrase."));
    EXPECT_TRUE(reports.CheckedTerms().isEmpty());
    // Again with one term the lists hold and one they do not.
    reports.SetTermChecked(static_cast<int>(terms.indexOf(QStringLiteral("apples"))), true);
    ASSERT_TRUE(terms.contains(QStringLiteral("pears")));
    reports.SetTermChecked(static_cast<int>(terms.indexOf(QStringLiteral("pears"))), true);
    reports.onAddCheckedTermsClicked();
    EXPECT_EQ(dialogs.messages.value(1),
              QStringLiteral("1 of the 2 checked terms was added: 1 theme word and 0 theme phrases."));

    // Another report shows without the term list.
    Bar().onKeywordMapClicked();
    // A report other than the content gap hides the term list.
    EXPECT_FALSE(reports.TermListShown());
}

// The specified service offline: the message is kept, and a second line says where another is chosen.
TEST_F(DownloadTest, ATopTenSearchThatFailsPointsToAnotherSource) {
    // Points the search host at loopback port 1, so the request cannot be opened.
    ASSERT_TRUE(WriteTextFile(paths.CountryFile(), "127.0.0.1:1\r\n"));
    Lists({"apple"}, {});
    dialogs.inputs.push_back(QStringLiteral("apple pie"));
    Bar().onCheckAgainstTopTenClicked();
    ASSERT_TRUE(WaitForJob());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Cannot open URL http://127.0.0.1:1/search?")))
        << dialogs.messages[0].toStdString();
    // The error text comes first, then a newline and the line about choosing another source.
    EXPECT_TRUE(dialogs.messages[0].endsWith(QLatin1Char('\n') + KeywordsPage::kChooseAnotherSource));
}

TEST_F(DownloadTest, TopTenAsksNothingWithoutThemeWordsAndStopsOnThePreset) {
    // With no theme words, the check stops with a message before asking for the phrase; the count
    // of questions is taken here to prove it.
    Lists({}, {"apple pie"});
    const auto asked = dialogs.inputTitles.size();
    Bar().onCheckAgainstTopTenClicked();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("You do not have any theme words to check")});
    Lists({"apple"}, {});
    KeywordsPage& spider = Main().KeywordsTab();
    // Values different from the check's own, to show the check overwrites them.
    spider.SetTopResults(25);
    spider.SetPageWords(800);
    // A null answer stands for Cancel. The run stops, but the spider still keeps the values set
    // before the question.
    dialogs.inputs.push_back(std::nullopt);  // Cancel gives back the preset
    Bar().onCheckAgainstTopTenClicked();
    EXPECT_FALSE(program->Jobs()->Busy());
    EXPECT_EQ(dialogs.inputTitles.size(), asked + 1);
    // The spider is set to the check's pages and page words before the question.
    EXPECT_EQ(spider.Options().topResults, 10U);
    EXPECT_EQ(spider.Options().pageWords, 1500U);
}

TEST_F(DownloadTest, CancelStopsARunInTheMiddleOfADownloadAndKeepsTheLastReport) {
    Lists({"apple"}, {});
    ThemeCheckerWindow& checker = *program->ThemeChecker();
    UrlBatches batches;
    batches.title = "slow";
    batches.batches[0] = {{"1", "2"}, {server.Url("/slow"), server.Url("/a")}};
    checker.SetBatches(batches);
    // An earlier report with the run's name. A cancelled run must leave it as it was.
    ASSERT_TRUE(WriteLines(paths.temp / "slow-theme-report.html", {"earlier"}));
    checker.onGetThemeReportClicked();
    // Cancels only once the slow page is downloading, so the cancel hits a transfer in progress.
    ASSERT_TRUE(WaitFor([&] { return checker.ProgressText().startsWith(QStringLiteral("Downloading Batch 1")); }));
    checker.onCancelClicked();
    // The slow page would hold the run for 30 seconds; Cancel reaches the transfer itself.
    ASSERT_TRUE(WaitFor([this] { return !program->Jobs()->Busy(); }, 5000));
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("The Theme Checker run was cancelled; the last report was kept.")});
    // The earlier report is still there, line for line.
    EXPECT_EQ(ReadLines(paths.temp / "slow-theme-report.html"), (Lines{"earlier"}));
    EXPECT_EQ(checker.ProgressText(), QString());
    EXPECT_FALSE(checker.Running());
}

// Text arriving in the list editor holds only what the theme lists can store: typed, pasted or put
// in, on either page, and the writer hears of it once; Update stores what was shown.
TEST_F(AnalysisTest, ListEditorTakesOnlyWhatTheThemeListsCanKeep) {
    Lists({"old"}, {});
    ListEditorWindow& editor = *program->ListEditor();
    // Finds a text box by object name; it gives null if no child has that name.
    const auto memo = [&editor](const char* name) { return editor.findChild<QPlainTextEdit*>(QLatin1String(name)); };
    struct Case {
        const char* name;
        std::function<void()> arrive;
        QString lines;
        QString message;
    };
    // ó and é are kept; other characters become ?. The emoji counts as one character, so the
    // pasted line gives 3. Each case ends with a single message in the matching singular or
    // plural.
    const Case cases[] = {
        {"typed", [&] { Type(memo("mNewLine"), QStringLiteral("\n\u0141\u00f3d\u017a")); },
         QStringLiteral("old\n?\u00f3d?"),
         QStringLiteral("2 characters cannot be kept in the theme lists and were replaced by ?")},
        {"pasted",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("\ncaf\u00e9\n\u6771\u4eac \U0001F600"));
             memo("mNewLine")->paste();
         },
         QStringLiteral("old\ncaf\u00e9\n?? ?"),
         QStringLiteral("3 characters cannot be kept in the theme lists and were replaced by ?")},
        {"comma page",
         [&] {
             editor.SelectPage(ListEditorWindow::kComma);
             editor.SetCommaText(QStringLiteral("old, T\u014dky\u014d"));
             editor.SelectPage(ListEditorWindow::kLines);
         },
         QStringLiteral("old\nT?ky?"),
         QStringLiteral("2 characters cannot be kept in the theme lists and were replaced by ?")},
        {"one", [&] { editor.SetLinesText(QStringLiteral("old\n\u0394")); }, QStringLiteral("old\n?"),
         QStringLiteral("1 character cannot be kept in the theme lists and was replaced by ?")},
    };
    for (const Case& c : cases) {
        // The editor is reopened and the cursor is put at the end, so typed and pasted text lands
        // after "old".
        editor.Open(ListEditMode::Words);
        memo("mNewLine")->moveCursor(QTextCursor::End);
        dialogs.messages.clear();
        c.arrive();
        // Lets queued event handling finish before the text and messages are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(editor.LinesText(), c.lines) << c.name;
        EXPECT_EQ(dialogs.messages, QStringList{c.message}) << c.name;
    }
    // Update stores the last case's text as shown, with its ?, and raises no second message.
    editor.onUpdateClicked();
    EXPECT_EQ(Bar().ThemeWords(), (Lines{"old", "?"}));
    EXPECT_EQ(dialogs.messages.size(), 1);  // Update says nothing more
}

// Closing the Ignorelist window with edits not saved asks first: Yes saves, No drops them, Cancel
// keeps the window open with its text.
TEST_F(AnalysisTest, ClosingTheIgnoreListWithUnsavedEditsOffersToSaveThem) {
    const std::filesystem::path file = paths.app / kIgnoreListFileName;
    IgnoreListWindow& window = *program->IgnoreList();
    struct Case {
        Answer answer;
        bool open;
        std::string stored;
    };
    // Cancel leaves the window open and the file untouched, No closes without saving, and Yes
    // saves the edited lines joined by CRLF with no final line break.
    const Case cases[] = {
        {Answer::kCancel, true, "the\r\n"},
        {Answer::kNo, false, "the\r\n"},
        {Answer::kYes, false, "the\r\nand"},
    };
    for (const Case& c : cases) {
        // The file is reset each round, so every case starts from the same stored list.
        ASSERT_TRUE(WriteTextFile(file, "the\r\n"));
        window.show();
        window.SetText(QStringLiteral("the\nand"));
        dialogs.questions.clear();
        // The queued answer is given to the close question.
        dialogs.answers.push_back(c.answer);
        window.close();
        EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Ignore List has Changed - Save Changes?")});
        EXPECT_EQ(window.isVisible(), c.open);
        EXPECT_EQ(ReadFileBytes(file), c.stored);
        if (c.open) {
            EXPECT_EQ(window.Text(), QStringLiteral("the\nand"));
        }
        // Hiding asks nothing. The question count is still 1 after the checks below.
        window.hide();
    }
    // Nothing changed, or the changes saved: no question.
    window.show();
    // Opened and closed with no edits: no question.
    window.close();
    window.show();
    window.SetText(QStringLiteral("for"));
    // After saving, the close asks nothing, and the file holds the text as typed, with no line
    // break added.
    window.onSaveClicked();
    window.close();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(ReadFileBytes(file), "for");
}

}  // namespace
}  // namespace scribwell::test
