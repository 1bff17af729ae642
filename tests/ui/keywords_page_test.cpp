// The Keywords page on its own: a loopback search service, scripted dialogs and theme lists that
// record what reaches them.
#include "../research/loopback_server.h"
#include "../support/temp_folder.h"
#include "scripted_dialogs.h"

#include "base/text_file.h"
#include "research/ignore_list.h"
#include "ui/job_runner.h"
#include "ui/keywords_page.h"
#include "ui/qt_text.h"
#include "ui/theme_list_sink.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace scribwell::test {
namespace {

namespace fs = std::filesystem;

// Keeps the theme lists in memory and answers the page from them. Append puts the added words and
// phrases at the end, in the order given, and keeps duplicates. So where a test expects a word not
// to be added twice (GARDEN against garden), the page did the filtering, not this sink.
class RecordingThemeLists final : public ThemeListSink {
public:
    // What ArticleOpen answers. Tests set it to false to check that each adding command is refused
    // with a message and makes no Append call.
    bool open = true;
    ThemeLists lists;
    std::vector<std::string> article;
    int appends = 0;  // each one marks the article changed and refreshes the counts

    bool ArticleOpen() const override { return open; }
    ThemeLists Current() const override { return lists; }
    std::vector<std::string> ArticleLines() const override { return article; }
    // One call per command, however many rows it carries: adding six checked rows still counts as
    // a single append.
    void Append(const ThemeLists& added) override {
        ++appends;
        lists.words.insert(lists.words.end(), added.words.begin(), added.words.end());
        lists.phrases.insert(lists.phrases.end(), added.phrases.begin(), added.phrases.end());
    }
};

// Result files as a run leaves them; the 4-word file is empty, so its grid is hidden.
const std::map<std::string, std::string> kResultFiles = {
    {"uniques.txt", "12,  garden\r\n9,  tools\r\n7,  and\r\n5,  Bread\r\n"},
    {"2word.txt", "6,  bread and\r\n4,  green hose\r\n"},
    {"3word.txt", "3,  and then some\r\n2,  bread and butter\r\n"},
    {"4word.txt", ""},
};

// Row phrases in grid order, as the page holds them. File lines have the form "count,  phrase", so
// the phrases keep their two leading spaces: "12,  garden" gives "  garden".
std::vector<std::string> Phrases(const ResultGrid& grid) {
    std::vector<std::string> phrases;
    for (const auto& row : grid.rows) phrases.push_back(row.phrase);
    return phrases;
}

// Each row's tick, in row order, so a test can compare a whole grid's ticks in one step.
std::vector<bool> Checks(const ResultGrid& grid) {
    std::vector<bool> checks;
    for (const auto& row : grid.rows) checks.push_back(row.checked);
    return checks;
}

// The members are destroyed in reverse order. The page (declared last) goes first, while the
// runner, the dialogs and the sinks it was built on still exist. The server goes before
// releaseSearch. The temp folder, declared first, is removed last, after everything that writes
// into it.
class KeywordsPageTest : public ::testing::Test {
protected:
    // The ignore list and the country file must be written before the page is built. The country
    // file names the loopback host, which is why Options().searchHost equals server.Host().
    // countsShown keeps the last counts text the page reported.
    void SetUp() override {
        paths = AppPaths::ForFolder(folder.Path() / "scribwell");
        fs::create_directories(paths.temp);
        // The ignore list holds the and TOOLS. Tests below show tools being ignored against this
        // entry, so the match is not case-sensitive.
        ASSERT_TRUE(WriteTextFile(IgnoreList(), "the\r\nTOOLS\r\n"));
        ASSERT_TRUE(WriteTextFile(paths.CountryFile(), server.Host() + "\r\n"));
        page = std::make_unique<KeywordsPage>(dialogs, jobs, themeLists, paths);
        QObject::connect(page.get(), &KeywordsPage::SpiderCountsChanged, page.get(),
                         [this](const QString& text) { countsShown = text; });
    }

    // The ignore list lives in the application folder, not the temp folder. The missing-list
    // messages name this path.
    fs::path IgnoreList() const { return paths.app / "ignorelist.txt"; }

    // Writes the four fixture files into the temp folder and has the page read them. Grid 0 then
    // holds 4 rows, grids 1 and 2 hold 2 each, and grid 3 holds none.
    void ShowFixtureResults() {
        for (const auto& [name, bytes] : kResultFiles) ASSERT_TRUE(WriteTextFile(paths.temp / name, bytes));
        page->ShowResultFiles();
    }

    // The spider runs on the job runner. qWaitFor spins the event loop, so the job's progress and
    // its end, delivered on the UI thread, reach the page before the runner reports it is idle.
    void RunSpider(const QString& phrase) {
        page->SetRootPhrase(phrase);
        page->onGetThemeWordsClicked();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !jobs.Busy(); }, 20'000));
    }

    void GetSynonyms(const QString& seed) {
        page->SetSeedPhrase(seed);
        page->onGetSynonymsClicked();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !jobs.Busy(); }, 20'000));
    }

    // A result page that links to the pages /p0 and /p1 of the loopback server.
    void ServeSite() {
        // The links are absolute URLs on the loopback server, so the spider fetches both pages
        // from the same test server.
        const std::string results = "<html><body><h3><a href=\"" + server.Url("/p0") + "\">one</a></h3><h3><a href=\"" +
                                    server.Url("/p1") + "\">two</a></h3></body></html>";
        // Records request.target, the path with its query, so a test can compare the exact query
        // the page built.
        server.Routes().Get("/search", [this, results](const httplib::Request& request, httplib::Response& response) {
            lastQuery = request.target;
            response.set_content(results, "text/html");
        });
        server.Page("/p0",
                    "<html><head><meta name=\"keywords\" content=\"garden tools, rakes, and then some\"></head>"
                    "<body><p>Garden tools and rakes. garden tools again.</p></body></html>");
        server.Page("/p1",
                    "<html><head><meta name=\"keywords\" content=\"hose, garden\"></head>"
                    "<body><p>A green hose</p></body></html>");
    }

    TempFolder folder;
    std::atomic<bool> releaseSearch{false};  // outlives the server, whose handlers read it
    LoopbackServer server;
    AppPaths paths;
    ScriptedDialogs dialogs;
    JobRunner jobs;
    RecordingThemeLists themeLists;
    std::unique_ptr<KeywordsPage> page;
    QString countsShown;
    std::string lastQuery;
};

// The cases run one after another on the same page, so each begins from the state the last one
// left. In the third case phrase option 3 is switched off first. Choosing page text still turns
// all three options on, so choosing a mode resets the options whatever they were before.
TEST_F(KeywordsPageTest, ChoosingTheModeShowsAndSwitchesThePhraseOptions) {
    // At start the phrase options are on but hidden, with the page-word limit.
    EXPECT_FALSE(page->PhraseOptionsShown());
    EXPECT_FALSE(page->PageWordsShown());
    SpiderOptions options = page->Options();
    EXPECT_FALSE(options.pageText);
    EXPECT_TRUE(options.twoWords && options.threeWords && options.fourWords);
    // The defaults before any change: the top 10 results and a 1500-word page limit.
    EXPECT_EQ(options.topResults, 10U);
    EXPECT_EQ(options.pageWords, 1500U);
    EXPECT_EQ(options.searchHost, server.Host());

    struct Case {
        bool pageText;
        bool optionTurnedOffBefore;
    };
    // Each case is copied by value from the braced list. Pairs with false in optionTurnedOffBefore
    // come first, so the first two cases switch modes with untouched options.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        if (c.optionTurnedOffBefore) page->SetPhraseOption(3, false);
        page->onFindInClicked(c.pageText);
        options = page->Options();
        EXPECT_EQ(options.pageText, c.pageText);
        EXPECT_EQ(page->PhraseOptionsShown(), c.pageText);
        EXPECT_EQ(page->PageWordsShown(), c.pageText);
        EXPECT_EQ(options.twoWords, c.pageText);
        EXPECT_EQ(options.threeWords, c.pageText);
        EXPECT_EQ(options.fourWords, c.pageText);
    }
}

// Writes an article transfer file before the run. At the end it must still hold exactly these
// bytes, because the spider writes only its own files.
TEST_F(KeywordsPageTest, ASpiderRunFillsTheGridsAndCountsAndLeavesTheTransferFilesAlone) {
    ServeSite();
    ASSERT_TRUE(WriteTextFile(paths.TransferHtml(), "<p>the open article</p>"));
    RunSpider(QStringLiteral("garden tools"));

    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    // The query asks for 100 results and encodes the space in the root phrase as a plus sign.
    EXPECT_EQ(lastQuery, "/search?num=100&q=garden+tools");
    const SpiderResults& results = page->Results();
    std::vector<std::string> words;
    // Grid 0's row order is not part of the contract, so its phrases are sorted before they are
    // compared.
    for (const auto& row : results.grids[0].rows) words.push_back(row.phrase);
    std::sort(words.begin(), words.end());
    // tools is in the ignore list.
    EXPECT_EQ(words, (std::vector<std::string>{"  and", "  garden", "  hose", "  rakes", "  some", "  then"}));
    EXPECT_EQ(Phrases(results.grids[1]), std::vector<std::string>{"  garden tools"});
    EXPECT_EQ(results.grids[1].rows[0].count, "2");
    EXPECT_EQ(Phrases(results.grids[2]), std::vector<std::string>{"  and then some"});
    for (int grid = 0; grid < 3; ++grid) EXPECT_TRUE(page->GridShown(grid)) << grid;
    EXPECT_FALSE(page->GridShown(3));  // no 4-word phrase: its file is empty
    // The counts text lists the rows in each grid, 1 to 4: 6 words, 1 two-word phrase, 1
    // three-word phrase and no four-word phrase.
    EXPECT_EQ(countsShown, QStringLiteral("Spider | 1: 6 | 2: 1 | 3: 1 | 4: 0 |"));
    // The result files are in the temp folder; the article's transfer file is untouched.
    EXPECT_TRUE(fs::exists(paths.temp / "uniques.txt"));
    EXPECT_TRUE(fs::exists(paths.temp / "links.txt"));
    EXPECT_EQ(ReadFileBytes(paths.TransferHtml()), "<p>the open article</p>");
}

// The fixture results are on show first. Neither a refused nor a failed run may replace them,
// either in the grids or in the files.
TEST_F(KeywordsPageTest, ARunThatFailsOrIsRefusedKeepsThePreviousResults) {
    ShowFixtureResults();
    const SpiderResults before = page->Results();
    const QString counts = countsShown;
    ASSERT_FALSE(counts.isEmpty());
    struct Case {
        QString phrase;
        std::string host;
        QString message;
        QString progress;  // a run that started says how it ended
    };
    // The first case is refused before any job starts, so there is no progress text. The second
    // sends the search to a port where the test runs no server, so the run starts, fails and says
    // so in its progress line.
    const Case cases[] = {
        {QStringLiteral("   "), server.Host(),
         QStringLiteral("You have to enter a root phrase for the spider to work."), QString()},
        {QStringLiteral("garden"), "127.0.0.1:1",
         QStringLiteral("Cannot open URL http://127.0.0.1:1/search?num=100&q=garden\n") +
             KeywordsPage::kChooseAnotherSource,
         QStringLiteral("Spider run failed. The previous results are kept.")},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        // The country file is rewritten after the page was built, and the failure message names
        // the new host. So the page reads the host when a run starts, not when it is built.
        ASSERT_TRUE(WriteTextFile(paths.CountryFile(), c.host + "\r\n"));
        RunSpider(c.phrase);
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_EQ(page->ProgressText(), c.progress);
        EXPECT_EQ(countsShown, counts);
        for (std::size_t grid = 0; grid < 4; ++grid)
            EXPECT_EQ(Phrases(page->Results().grids[grid]), Phrases(before.grids[grid])) << grid;
        // The fixture uniques.txt is unchanged, so a run that fails writes nothing over the
        // previous result files.
        EXPECT_EQ(ReadFileBytes(paths.temp / "uniques.txt"), kResultFiles.at("uniques.txt"));
    }
}

TEST_F(KeywordsPageTest, CancelStopsAWaitingDownloadAndKeepsThePreviousResults) {
    ShowFixtureResults();
    // The search service answers only after half a minute: only a Cancel that reaches the
    // transfer ends the run in time.
    server.Routes().Get("/search", [this](const httplib::Request&, httplib::Response& response) {
        // The handler holds the request for up to 300 steps of 100 ms, 30 seconds in all, unless
        // releaseSearch is set.
        for (int i = 0; i < 300 && !releaseSearch; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        response.set_content("<html></html>", "text/html");
    });
    page->SetRootPhrase(QStringLiteral("garden"));
    page->onGetThemeWordsClicked();
    ASSERT_TRUE(page->SpiderRunning());
    // Waits until the spider is waiting on the search service, so the Cancel that follows lands
    // during the transfer itself.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return page->ProgressText() == QStringLiteral("Finding top search engine results"); }, 5000));
    page->onGetSynonymsClicked();  // shares the working files: not while the spider runs
    EXPECT_FALSE(page->SynonymsRunning());
    page->onCancelClicked();
    // The 15-second limit is half the 30 seconds the handler holds, so ending in time shows that
    // Cancel reached the download.
    const bool ended = QTest::qWaitFor([this] { return !jobs.Busy(); }, 15'000);
    // Set before the assertion, so that even when the wait failed the handler returns at once. The
    // server can then shut down without waiting out the full 30 seconds.
    releaseSearch = true;
    ASSERT_TRUE(ended);
    EXPECT_FALSE(page->SpiderRunning());
    EXPECT_TRUE(page->ProgressText().startsWith(QStringLiteral("Spider run cancelled")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Grid 0 still has the 4 fixture rows: the cancelled run left the shown results in place.
    EXPECT_EQ(Phrases(page->Results().grids[0]).size(), 4U);
    EXPECT_EQ(ReadFileBytes(paths.temp / "uniques.txt"), kResultFiles.at("uniques.txt"));
}

// The program ends while the spider waits for the search service: the page goes without waiting
// for the answer, and the run's end finds no page to report to.
TEST_F(KeywordsPageTest, APageClosedDuringARunStopsIt) {
    server.Routes().Get("/search", [this](const httplib::Request&, httplib::Response& response) {
        for (int i = 0; i < 300 && !releaseSearch; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        response.set_content("<html></html>", "text/html");
    });
    page->SetRootPhrase(QStringLiteral("garden"));
    page->onGetThemeWordsClicked();
    // Any progress text means the job has started, so the page is destroyed while the search is
    // pending.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->ProgressText().isEmpty(); }, 5000));
    // Destroys the page while the runner, a fixture member, keeps running the job. The run's end
    // then has no page to report to.
    page.reset();
    const bool ended = QTest::qWaitFor([this] { return !jobs.Busy(); }, 15'000);
    releaseSearch = true;
    EXPECT_TRUE(ended);
    // The end of the run must not reach a dialog through the destroyed page.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The box reads ticked only while every row is; its own click off leaves the rows as they are.
TEST_F(KeywordsPageTest, SelectAllShowsTickedOnlyWhileEveryRowIs) {
    ShowFixtureResults();
    auto* box = page->findChild<QCheckBox*>(QStringLiteral("CheckBox5"));
    ASSERT_NE(box, nullptr);
    // One click on the box ticks all four rows of grid 0 and leaves the box ticked.
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(Checks(page->Results().grids[0]), (std::vector<bool>{true, true, true, true}));
    page->onInvertSelectionClicked(0);  // every row unticked
    EXPECT_FALSE(box->isChecked());
    page->onInvertSelectionClicked(0);  // every row ticked again
    EXPECT_TRUE(box->isChecked());
    // Unticking a single row is enough to turn the box off.
    page->SetChecked(0, 2, false);
    EXPECT_FALSE(box->isChecked());
    // This click ticks every row again and turns the box on. The next click turns only the box
    // off.
    box->click();
    box->click();  // switched off: the rows stay ticked
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(Checks(page->Results().grids[0]), (std::vector<bool>{true, true, true, true}));
}

TEST_F(KeywordsPageTest, CheckBoxCommandsAndDeletingRows) {
    ShowFixtureResults();
    // Starting from the ticks {true, false, false, false}, two inversions return to the same
    // state. The second one shows that inverting flips each row on its own, rather than setting
    // all rows alike.
    page->SetChecked(0, 0, true);
    page->onInvertSelectionClicked(0);
    EXPECT_EQ(Checks(page->Results().grids[0]), (std::vector<bool>{false, true, true, true}));
    page->onInvertSelectionClicked(0);
    EXPECT_EQ(Checks(page->Results().grids[0]), (std::vector<bool>{true, false, false, false}));
    page->onSelectAllClicked(0, false);  // switched off: the boxes stay as they are
    EXPECT_EQ(Checks(page->Results().grids[0]), (std::vector<bool>{true, false, false, false}));
    page->onSelectAllClicked(0, true);
    EXPECT_EQ(Checks(page->Results().grids[0]), (std::vector<bool>{true, true, true, true}));
    // Select All on grid 0 leaves grid 1's ticks alone: each command works on one grid only.
    EXPECT_EQ(Checks(page->Results().grids[1]), (std::vector<bool>{false, false}));

    // Highlights rows 0 through 1 of grid 2, which is both of its rows. Deleting them empties the
    // grid and brings its count to 0.
    page->HighlightRows(2, 0, 1);
    page->onDeleteRowsPressed(2);
    EXPECT_TRUE(page->Results().grids[2].rows.empty());
    EXPECT_EQ(countsShown, QStringLiteral("Spider | 1: 4 | 2: 2 | 3: 0 | 4: 0 |"));
}

// The keyboard and the mouse as a writer uses them: Delete removes the highlighted rows, a
// double-click sends a row to the theme lists.
TEST_F(KeywordsPageTest, DeleteKeyAndDoubleClickInAGrid) {
    ShowFixtureResults();
    // The page has to be shown at a real size so that visualRect and the mouse events work on
    // laid-out cells.
    page->resize(1000, 600);
    page->show();
    // Brings grid 1's tab to the front, so that the grid receives the key press and the clicks.
    page->ShowResultsTab(1);
    auto* grid = page->ResultsGrid(1);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->HighlightRows(1, 0, 0);
    grid->setFocus();
    // Delete removes the highlighted "  bread and". The remaining row moves up to row 0, and the
    // grid 1 count drops from 2 to 1.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(Phrases(page->Results().grids[1]), std::vector<std::string>{"  green hose"});
    EXPECT_EQ(countsShown, QStringLiteral("Spider | 1: 4 | 2: 1 | 3: 2 | 4: 0 |"));
    // Both clicks land 60 pixels to the right of the centre of row 0's cell in column 1. The
    // single click selects the row first, and the double-click then sends it. The phrase reaches
    // the theme lists without its leading spaces.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center() + QPoint(60, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center() + QPoint(60, 0));
    EXPECT_EQ(themeLists.lists.phrases, std::vector<std::string>{"green hose"});

    // Ticking a theme word highlights its row (and only in the theme word grid).
    page->SetChecked(0, 2, true);
    // Row 2 is "  and". Ticking it highlighted the row, so adding the selected row sends the word
    // "and".
    page->onAddSelectedClicked(0);
    EXPECT_EQ(themeLists.lists.words, std::vector<std::string>{"and"});
    page->SetChecked(0, 2, false);
    page->onAddSelectedClicked(0);  // nothing highlighted any more
    // The double-click and the first add made one append each. The add after unticking, with
    // nothing highlighted, made no call.
    EXPECT_EQ(themeLists.appends, 2);
}

TEST_F(KeywordsPageTest, AddingRowsRoutesWordsAndPhrasesToTheThemeLists) {
    ShowFixtureResults();
    themeLists.lists.words = {"GARDEN"};
    // GARDEN is already in the word list. The checked "  garden" is then skipped without regard to
    // case, while "tools" is added even though the ignore list holds it.
    page->SetChecked(0, 0, true);                              // garden: already there as GARDEN
    page->SetChecked(0, 1, true);                              // tools
    page->EditPhrase(0, 3, QStringLiteral("  crusty bread"));  // two words now: a phrase
    page->SetChecked(0, 3, true);
    page->SetChecked(1, 0, true);  // bread and: its section is off
    page->SetChecked(2, 1, true);  // bread and butter
    // The first field switches each grid's section on or off. Grid 1 is off, so the checked "bread
    // and" is left out.
    page->SetReportChoices(ReportOptions{{true, false, true, true}, ReportSeparator::kComma, false},
                           ReportKind::kTextFile);
    page->onAddToThemeListClicked();
    EXPECT_EQ(themeLists.lists.words, (std::vector<std::string>{"GARDEN", "tools"}));
    EXPECT_EQ(themeLists.lists.phrases, (std::vector<std::string>{"bread and butter", "crusty bread"}));
    // All the checked rows go in a single append.
    EXPECT_EQ(themeLists.appends, 1);

    // One highlighted row, as a double-click or "Add Currently Selected" takes it.
    page->HighlightRows(1, 1, 1);
    // The highlighted "green hose" is added from grid 1 even though grid 1's section is off:
    // adding the selected row does not use the report sections. Garden, highlighted next, adds no
    // word but still counts as an append.
    page->onAddSelectedClicked(1);
    page->HighlightRows(0, 0, 0);
    page->onAddSelectedClicked(0);
    EXPECT_EQ(themeLists.lists.words, (std::vector<std::string>{"GARDEN", "tools"}));
    EXPECT_EQ(themeLists.lists.phrases, (std::vector<std::string>{"bread and butter", "crusty bread", "green hose"}));
    EXPECT_EQ(themeLists.appends, 3);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(KeywordsPageTest, WithoutAnOpenArticleNothingIsAdded) {
    ShowFixtureResults();
    themeLists.open = false;
    // Tab 4 follows the four grid tabs. The add button on it is disabled while no article is open.
    page->ShowResultsTab(4);
    EXPECT_FALSE(page->AddToThemeListEnabled());
    page->SetChecked(0, 1, true);
    page->onAddToThemeListClicked();
    page->HighlightRows(0, 1, 1);
    page->onAddSelectedClicked(0);
    // Both commands are refused with the same message, and neither calls Append.
    EXPECT_EQ(dialogs.messages, QStringList(2, KeywordsPage::kNoArticleMessage));
    EXPECT_EQ(themeLists.appends, 0);
    themeLists.open = true;
    // Switching away and back updates the button, so it follows the article state each time its
    // tab is shown.
    page->ShowResultsTab(0);
    page->ShowResultsTab(4);
    EXPECT_TRUE(page->AddToThemeListEnabled());
}

TEST_F(KeywordsPageTest, IgnoreListCommandsAppendToTheFileAndCleanTheGrids) {
    ShowFixtureResults();
    // tools is in the list already (as TOOLS): the file stays as it was, the row goes all the same.
    page->HighlightRows(0, 1, 1);
    // Row 1 is "  tools". TOOLS is already in the list, so the file stays as it was, but the row
    // is still removed. The rows below move up, so row 1 is then "  and".
    page->onAddHighlightedToIgnoreListClicked();
    EXPECT_EQ(ReadFileBytes(IgnoreList()), "the\r\nTOOLS\r\n");
    page->HighlightRows(0, 1, 1);  // and
    page->onAddHighlightedToIgnoreListClicked();
    EXPECT_EQ(ReadFileBytes(IgnoreList()), "the\r\nTOOLS\r\nand\r\n");
    EXPECT_EQ(Phrases(page->Results().grids[0]), (std::vector<std::string>{"  garden", "  Bread"}));

    page->SetChecked(1, 1, true);
    // Cleaning removes phrases that begin or end with an ignored word. "bread and" ends with and
    // and "and then some" begins with it, so both go. "bread and butter" has and only in the
    // middle and stays. The removed phrases take their ticks with them, so the one row left is
    // unticked.
    page->onCleanPhraseListsClicked();
    EXPECT_EQ(Phrases(page->Results().grids[1]), std::vector<std::string>{"  green hose"});
    EXPECT_EQ(Phrases(page->Results().grids[2]), std::vector<std::string>{"  bread and butter"});
    EXPECT_EQ(Checks(page->Results().grids[1]), std::vector<bool>{false});

    page->SetChecked(0, 1, true);  // Bread
    page->onAddCheckedToIgnoreListClicked();
    // The word is appended as the row shows it, Bread. The phrase grids are then cleaned against
    // the new entry, which removes "bread and butter" without regard to case.
    EXPECT_EQ(ReadFileBytes(IgnoreList()), "the\r\nTOOLS\r\nand\r\nBread\r\n");
    EXPECT_EQ(Phrases(page->Results().grids[0]), std::vector<std::string>{"  garden"});
    EXPECT_TRUE(page->Results().grids[2].rows.empty());  // bread and butter begins with bread
    EXPECT_EQ(countsShown, QStringLiteral("Spider | 1: 1 | 2: 1 | 3: 0 | 4: 0 |"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(KeywordsPageTest, AMissingIgnoreListIsReportedAndChangesNothing) {
    ShowFixtureResults();
    fs::remove(IgnoreList());
    page->HighlightRows(0, 0, 0);
    // Each of the three commands reports the missing file and leaves the rows alone. None of them
    // creates the file.
    page->onAddHighlightedToIgnoreListClicked();
    page->SetChecked(0, 0, true);
    page->onAddCheckedToIgnoreListClicked();
    page->onCleanPhraseListsClicked();
    ASSERT_EQ(dialogs.messages.size(), 3);
    for (const QString& message : dialogs.messages) EXPECT_TRUE(message.contains(QStringLiteral("ignorelist.txt")));
    EXPECT_FALSE(fs::exists(IgnoreList()));
    EXPECT_EQ(Phrases(page->Results().grids[0]).size(), 4U);
    EXPECT_EQ(Phrases(page->Results().grids[1]).size(), 2U);
}

TEST_F(KeywordsPageTest, ReportsInEachFormWriteTheCheckedRows) {
    ShowFixtureResults();
    // The quotes in the root phrase are left out of the report file names and escaped in the HTML
    // heading.
    page->SetRootPhrase(QStringLiteral("garden \"tools\""));
    page->SetChecked(0, 0, true);
    page->SetChecked(0, 1, true);
    const ReportOptions counts{{}, ReportSeparator::kComma, true};
    // The clipboard is given known text so the test can show that a file report leaves it
    // untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    page->SetReportChoices(counts, ReportKind::kTextFile);
    page->onCreateReportClicked();  // no output folder yet
    // takeFirst removes the refusal, so that later checks count only the success messages.
    EXPECT_EQ(dialogs.messages.takeFirst(), QStringLiteral("You must select an output folder for your reports"));

    const fs::path out = folder.Path() / "reports";
    fs::create_directories(out);
    // dialogs.files queues the answer the folder chooser will give.
    dialogs.files.push_back(QString::fromStdString(out.string()));
    page->onChooseOutputFolderClicked();
    page->onCreateReportClicked();
    // With counts on, each checked row gives its phrase and its count: garden with 12 and tools
    // with 9, joined by commas.
    EXPECT_EQ(ReadFileBytes(out / "garden tools-kws.txt"), "garden, 12, tools, 9\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    page->SetReportChoices({{}, ReportSeparator::kNewLine, true}, ReportKind::kHtml);
    page->onCreateReportClicked();
    const auto html = ReadFileBytes(out / "garden tools.html").value_or("");
    EXPECT_NE(html.find("<h1>Theme Report for garden &quot;tools&quot;</h1>\r\n"), std::string::npos);
    EXPECT_NE(html.find("<h3>Theme Words</h3>\r\n"), std::string::npos);
    // The newline separator becomes <br> in the HTML report, and the rows keep their inner leading
    // spaces.
    EXPECT_NE(html.find("garden, 12<br>  tools, 9<br>\r\n<br><br>\r\n"), std::string::npos);

    page->SetReportChoices(counts, ReportKind::kClipboard);
    page->onCreateReportClicked();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("garden, 12, tools, 9"));
    // Two files: the text report and the HTML report. The clipboard report writes no file.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
    EXPECT_EQ(dialogs.messages, QStringList(3, QStringLiteral("Report Created Successfully")));

    // The output folder has gone since it was chosen: the file error, and no success.
    dialogs.messages.clear();
    // The chosen folder is removed before the next report. Writing the file must fail with its own
    // message, and the folder must not be made again.
    fs::remove_all(out);
    page->SetReportChoices(counts, ReportKind::kTextFile);
    page->onCreateReportClicked();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_NE(dialogs.messages[0], QStringLiteral("Report Created Successfully"));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(KeywordsPageTest, SynonymsFillTheFoundListAndGoToTheThemeLists) {
    std::string query;
    // The page's answer is bold items, the first seven of them numbered. None of the numbered
    // items appears in the found list.
    server.Routes().Get("/search", [&query](const httplib::Request& request, httplib::Response& response) {
        query = request.target;
        response.set_content(
            "<html><body><b>1</b><b>2</b><b>3</b><b>4</b><b>5</b><b>6</b><b>7</b>"
            "<b>Garden</b><b>Gardens and</b><b>Tools</b><b>garden</b></body></html>",
            "text/html");
    });
    GetSynonyms(QStringLiteral("garden tools"));
    // Each seed word is prefixed with a tilde, encoded as %7E, and the query asks for English
    // results.
    EXPECT_EQ(query, "/search?num=100&hl=en&q=%7Egarden%7Etools&btnG=Search");
    // The seed phrase comes first. The bold words follow in lower case and one at a time ("Gardens
    // and" gives gardens and and), and the second "garden" is not repeated.
    EXPECT_EQ(page->FoundList(),
              (QStringList{QStringLiteral("garden tools"), QStringLiteral("garden"), QStringLiteral("gardens"),
                           QStringLiteral("and"), QStringLiteral("tools")}));
    EXPECT_EQ(page->SynonymsProgressText(), QStringLiteral("Ready"));
    EXPECT_TRUE(fs::exists(paths.app / "results.txt"));
    // No thesaurus files in this application folder: no thesaurus synonyms.
    EXPECT_TRUE(page->ThesaurusList().isEmpty());

    page->onSelectAllSynonymsClicked();
    EXPECT_EQ(page->SelectAllCaption(), QStringLiteral("De-select All"));
    page->onSelectAllSynonymsClicked();
    EXPECT_EQ(page->SelectAllCaption(), QStringLiteral("Select All"));

    // Rows 0 and 2 are "garden tools" and "gardens". Moving them to the compiled list takes them
    // out of the found list.
    page->SelectFound({0, 2});
    page->onAddToCompiledClicked();
    EXPECT_EQ(page->CompiledList(), (QStringList{QStringLiteral("garden tools"), QStringLiteral("gardens")}));
    EXPECT_EQ(page->FoundList(),
              (QStringList{QStringLiteral("garden"), QStringLiteral("and"), QStringLiteral("tools")}));

    // "gardens" is already there as Gardens, so only the phrase "garden tools" is added, in a
    // single append.
    themeLists.lists.words = {"Gardens"};
    page->onSaveToKeywordListClicked();
    EXPECT_EQ(themeLists.lists.words, std::vector<std::string>{"Gardens"});
    EXPECT_EQ(themeLists.lists.phrases, std::vector<std::string>{"garden tools"});
    EXPECT_EQ(themeLists.appends, 1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("\"Synonyms\" copied to theme word / phrase lists")});
}

TEST_F(KeywordsPageTest, SynonymsRefuseABlankSeedAndReportAFailedDownload) {
    GetSynonyms(QStringLiteral("  "));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("You have to enter a seed phrase to get synonyms.")});
    dialogs.messages.clear();
    // A port where the test runs no server, so the synonym download fails.
    ASSERT_TRUE(WriteTextFile(paths.CountryFile(), "127.0.0.1:1\r\n"));
    GetSynonyms(QStringLiteral("garden"));
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Error in file download\n") + KeywordsPage::kChooseAnotherSource});
    EXPECT_TRUE(page->FoundList().isEmpty());
    // The progress line returns to Ready after a failed download, as it does after a successful
    // one.
    EXPECT_EQ(page->SynonymsProgressText(), QStringLiteral("Ready"));
}

// A search that fails or is cancelled leaves no words of the seed searched before, and says how it ended.
TEST_F(KeywordsPageTest, AFailedSynonymsSearchShowsNoWordsOfAnEarlierSeed) {
    server.Routes().Get("/search", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            "<html><body><b>1</b><b>2</b><b>3</b><b>4</b><b>5</b><b>6</b><b>7</b><b>Spade</b>"
            "</body></html>",
            "text/html");
    });
    GetSynonyms(QStringLiteral("garden"));
    // The first search, from the specified source, succeeds and lists spade in lower case.
    ASSERT_TRUE(page->FoundList().contains(QStringLiteral("spade"))) << page->FoundList().join(u'|').toStdString();
    // The second source points at a port where the test runs no server, and its zero delay keeps
    // the run short.
    SearchSource source;
    source.kind = SearchSourceKind::kDuckDuckGo;
    source.serviceAddress = "http://127.0.0.1:1";
    source.delay = std::chrono::milliseconds(0);
    page->SetSearchSource(source);
    dialogs.messages.clear();
    GetSynonyms(QStringLiteral("tools"));
    // The failed search clears the found list rather than leaving "spade" from the earlier seed.
    EXPECT_TRUE(page->FoundList().isEmpty());
    EXPECT_EQ(page->SynonymsProgressText(), QStringLiteral("Search failed."));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The way to another source is pointed out only for the specified one.
    EXPECT_FALSE(dialogs.messages[0].contains(KeywordsPage::kChooseAnotherSource));
}

// With another source the captions and disclaimers name it; the specified source keeps every text.
TEST_F(KeywordsPageTest, CaptionsNameTheChosenSource) {
    // Finds the tab by its page widget, whose object name stays the same, and reads the caption,
    // which changes with the source.
    const auto tabText = [this] {
        auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("opKeywordTabs"));
        return tabs->tabText(tabs->indexOf(page->findChild<QWidget*>(QStringLiteral("tabGoogleSynonyms"))));
    };
    const auto text = [this](const char* name) {
        return page->findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText();
    };
    // Taken before any change, so that restoring the default source can be checked against the
    // exact texts.
    const QString spiderBefore = text("Memo4");
    const QString synonymsBefore = text("Memo1");
    EXPECT_EQ(tabText(), QStringLiteral("Google Synonyms"));
    EXPECT_TRUE(synonymsBefore.startsWith(
        QStringLiteral("DISCLAIMER: This feature queries Google ONCE every time you click the \"Spider\" button.")));

    SearchSource bing;
    bing.kind = SearchSourceKind::kBing;
    page->SetSearchSource(bing);
    EXPECT_EQ(tabText(), QStringLiteral("Bing Synonyms"));
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("bnGetThemes"))->toolTip(),
              QStringLiteral("Get Bing synonyms"));
    EXPECT_TRUE(text("Memo1").startsWith(QStringLiteral(
        "DISCLAIMER: This feature queries Bing ONCE every time you click the \"Get Synonyms\" button.")));
    // Both disclaimers drop every mention of Google and take on the Bing wording.
    for (const char* memo : {"Memo1", "Memo4"}) {
        EXPECT_FALSE(text(memo).contains(QStringLiteral("Google"))) << memo;
        EXPECT_TRUE(text(memo).contains(QStringLiteral("Bing does not like"))) << memo;
    }
    EXPECT_FALSE(text("Memo1").contains(QStringLiteral("spider button")));

    // A default-built SearchSource is the specified source and brings back every caption and text
    // as it was.
    page->SetSearchSource(SearchSource{});
    EXPECT_EQ(tabText(), QStringLiteral("Google Synonyms"));
    EXPECT_EQ(text("Memo4"), spiderBefore);
    EXPECT_EQ(text("Memo1"), synonymsBefore);
}

// Rows without a letter or digit are hidden while the box is on (at first); Select All and Invert
// Selection leave them unticked; the rows and the files stay.
TEST_F(KeywordsPageTest, RowsWithoutALetterOrDigitAreHiddenUntilAsked) {
    // Grid 0 rows 0 and 2 and grid 1 row 0 hold no letter or digit, and those rows are the ones
    // expected hidden.
    ASSERT_TRUE(WriteTextFile(paths.temp / "uniques.txt", "1760,  ??\r\n40,  garden\r\n9,  :\r\n5,  \xE9t\xE9\r\n"));
    ASSERT_TRUE(WriteTextFile(paths.temp / "2word.txt", "6,  ?? ??\r\n4,  list: [\r\n"));
    page->ShowResultFiles();
    ASSERT_TRUE(page->HideMarkRowsBox()->isChecked());
    const std::vector<std::pair<int, std::vector<bool>>> shown = {{0, {false, true, false, true}}, {1, {false, true}}};
    for (const auto& [grid, rows] : shown)
        for (std::size_t row = 0; row < rows.size(); ++row)
            EXPECT_EQ(page->RowShown(grid, static_cast<int>(row)), rows[row]) << grid << " " << row;
    // Select All ticks only the shown rows: rows 0 and 2 stay unticked.
    page->onSelectAllClicked(0, true);
    EXPECT_EQ(Checks(page->Results().grids[0]), (std::vector<bool>{false, true, false, true}));
    page->onInvertSelectionClicked(1);
    EXPECT_EQ(Checks(page->Results().grids[1]), (std::vector<bool>{false, true}));
    EXPECT_EQ(page->Results().grids[0].rows.size(), 4U);
    // The counts include hidden rows: 4 and 2.
    EXPECT_EQ(countsShown, QStringLiteral("Spider | 1: 4 | 2: 2 | 3: 0 | 4: 0 |"));

    page->HighlightRows(0, 1, 1);
    // Deleting row 1 ("garden") moves ":" up to row 1, where it stays hidden, while the row after
    // it is shown at row 2.
    page->onDeleteRowsPressed(0);  // the rows move up and stay hidden as they were
    EXPECT_FALSE(page->RowShown(0, 0));
    EXPECT_FALSE(page->RowShown(0, 1));
    EXPECT_TRUE(page->RowShown(0, 2));

    page->HideMarkRowsBox()->setChecked(false);
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(page->RowShown(0, row)) << row;
    EXPECT_TRUE(page->RowShown(1, 0));
}

// The spider counts whole words unless "Count inside longer words" is ticked (the counting itself is
// tested on the engine).
TEST_F(KeywordsPageTest, TheSpiderCountsWholeWordsUnlessAskedOtherwise) {
    EXPECT_EQ(page->Options().match, WordMatch::kWholeWords);
    page->CountInsideWordsBox()->setChecked(true);
    EXPECT_EQ(page->Options().match, WordMatch::kInsideWords);
    page->CountInsideWordsBox()->setChecked(false);
    EXPECT_EQ(page->Options().match, WordMatch::kWholeWords);
}

// Builds a QStringList from UTF-8 literals for the expected terms and messages.
QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) list << QString::fromUtf8(text);
    return list;
}

// The pages of a run as the temp folder holds them, with its manifest: "garden" on both pages, each
// other term on one (the figures are worked out in the content-gap command's tests).
class ContentGapPageTest : public KeywordsPageTest {
protected:
    // pages.lst lists only 0.html and 1.html. 3.html lies in the same folder but is not in the
    // manifest, so none of its words may count (no term from it is expected). The article repeats
    // garden, and Garden is already a theme word. shown keeps the last ContentGapReady the page
    // sends.
    void SetUp() override {
        KeywordsPageTest::SetUp();
        ASSERT_TRUE(WriteTextFile(paths.temp / "0.html", "Garden tools\r\n"));
        ASSERT_TRUE(WriteTextFile(paths.temp / "1.html", "garden hose\r\n"));
        ASSERT_TRUE(WriteTextFile(paths.temp / "3.html", "rakes from an older run\r\n"));
        ASSERT_TRUE(WriteTextFile(paths.temp / "pages.lst", "0.html\r\n1.html\r\n"));
        themeLists.article = {"Garden garden tools"};
        themeLists.lists = {{"Garden"}, {}};
        QObject::connect(page.get(), &KeywordsPage::ContentGapReady, page.get(),
                         [this](const QString& file, const QStringList& terms, const QStringList& notes) {
                             shown = {file, terms, notes};
                         });
    }

    // The button is disabled while the job runs and enabled again once the runner is idle.
    void RunContentGap() {
        page->onContentGapClicked();
        EXPECT_FALSE(page->ContentGapEnabled());  // one job at a time over the working files
        ASSERT_TRUE(QTest::qWaitFor([this] { return !jobs.Busy(); }, 20'000));
        EXPECT_TRUE(page->ContentGapEnabled());
    }

    struct Shown {
        QString file;
        QStringList terms;
        QStringList notes;
    };
    // Stays empty until the page announces a report, so a test can show that none was announced.
    std::optional<Shown> shown;
};

TEST_F(ContentGapPageTest, ReportWithItsTermsAndTheirSuggestions) {
    RunContentGap();
    ASSERT_TRUE(shown.has_value()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(shown->file.toStdString(), (paths.temp / "contentgap.html").string());
    const std::string report = ReadFileBytes(paths.temp / "contentgap.html").value_or("");
    EXPECT_NE(report.find("<h1>Content Gap</h1>"), std::string::npos);
    // The Garden row shows 2, the number of pages it appears on, followed by its chart.
    EXPECT_NE(report.find("<tr><td>Garden</td><td class=\"n\">2</td><td><svg"), std::string::npos);
    // The application folder's ignore list holds TOOLS: no term, and no phrase ends in it.
    EXPECT_EQ(shown->terms, Texts({"garden", "garden hose", "hose"}));
    EXPECT_EQ(shown->notes, Texts({"use less", "add", "add"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ContentGapPageTest, CheckedTermsGoToTheListsTheyBelongTo) {
    // garden is already a theme word as Garden, and Hose repeats hose without regard to case. So
    // "garden hose" goes to the phrases, hose goes to the words, and the message counts 2 of 4.
    page->onAddGapTermsRequested(Texts({"garden", "garden hose", "hose", "Hose"}));
    EXPECT_EQ(themeLists.lists.words, (std::vector<std::string>{"Garden", "hose"}));
    EXPECT_EQ(themeLists.lists.phrases, (std::vector<std::string>{"garden hose"}));
    EXPECT_EQ(themeLists.appends, 1);  // the article is marked changed
    EXPECT_EQ(dialogs.messages, Texts({"2 of the 4 checked terms were added: 1 theme word and 1 theme phrase."}));

    dialogs.messages.clear();
    // An empty selection only prompts and makes no append.
    page->onAddGapTermsRequested({});
    EXPECT_EQ(dialogs.messages, Texts({"Tick the terms you want to add first."}));
    EXPECT_EQ(themeLists.appends, 1);
}

TEST_F(ContentGapPageTest, NoReportWithoutARunAnArticleOrItsWords) {
    themeLists.open = false;
    // With no article, both commands are refused with the same message before any job starts.
    page->onContentGapClicked();
    page->onAddGapTermsRequested(Texts({"garden"}));
    EXPECT_EQ(dialogs.messages, (QStringList{KeywordsPage::kNoArticleMessage, KeywordsPage::kNoArticleMessage}));

    themeLists.open = true;
    // Lines that are empty or only spaces count as an empty article.
    themeLists.article = {"", "  "};
    dialogs.messages.clear();
    RunContentGap();
    // Without the manifest the run counts as not made, even though the page files are still in the
    // temp folder.
    fs::remove(paths.temp / "pages.lst");
    RunContentGap();
    EXPECT_EQ(dialogs.messages, (QStringList{ToQt(kGapEmptyArticle), ToQt(kGapNoRunYet)}));
    EXPECT_FALSE(shown.has_value());
    EXPECT_FALSE(fs::exists(paths.temp / "contentgap.html"));
}

// Where no ignore list was ever saved, the content gap ignores no words and says so once.
TEST_F(ContentGapPageTest, AMissingIgnoreListCountsAsEmptyAndIsSaidOnce) {
    // With no ignore list, tools and garden tools become terms again.
    fs::remove(IgnoreList());
    RunContentGap();
    ASSERT_TRUE(shown.has_value()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(shown->terms, Texts({"garden", "garden hose", "garden tools", "hose", "tools"}));
    const QString note = QStringLiteral("No ignore list was found at %1; the content gap ignores no words.")
                             .arg(QString::fromStdString(IgnoreList().string()));
    EXPECT_EQ(dialogs.messages, QStringList{note});
    // The second run adds no message, so the note is given once per page and not once per run.
    RunContentGap();
    EXPECT_EQ(dialogs.messages, QStringList{note});
}

}  // namespace
}  // namespace scribwell::test
