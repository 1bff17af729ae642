// The Keywords page inside the program: the country choice across a restart, the spider counts and
// the theme lists of the main window, the Ignorelist window.
#include "program_fixture.h"

#include "base/text_file.h"
#include "ui/ignore_list_window.h"
#include "ui/keyword_bar.h"
#include "ui/keywords_page.h"

#include <QListWidget>
#include <QStatusTipEvent>

namespace scribwell::test {
namespace {

namespace fs = std::filesystem;

// Adds nothing to ProgramTest; each test here starts the program itself, either with the fake
// engine or by restarting a running one.
class KeywordsProgramTest : public ProgramTest {};

TEST_F(KeywordsProgramTest, TheChosenCountryIsKeptInTheCountryFileAcrossARestart) {
    Start(Engine::Fake);
    EXPECT_EQ(Main().KeywordsTab().CountryIndex(), 0);
    // Country index 3 is chosen. The next line expects the country file to hold that entry's host
    // followed by CRLF at once, before any restart, so the choice is written when it changes and
    // not on close.
    Main().KeywordsTab().onCountryChanged(3);
    EXPECT_EQ(ReadFileBytes(paths.CountryFile()), "www.google.com.au\r\n");
    // After the restart the page rebuilds its selection from the file's host. It finds entry 3
    // again, and the search options carry the same host.
    Restart();
    EXPECT_EQ(Main().KeywordsTab().CountryIndex(), 3);
    EXPECT_EQ(Main().KeywordsTab().Options().searchHost, "www.google.com.au");
    // A host that is no entry's: no selection, and the queries go to that host.
    Close();
    // The file is written while the program is closed, so the next Start reads this host rather
    // than the one saved above.
    ASSERT_TRUE(WriteTextFile(paths.CountryFile(), "127.0.0.1:8080\r\n"));
    Start(Engine::Fake);
    // No country entry has this host, so the index is -1. The host is still used as is, so a
    // custom host in the file is honoured.
    EXPECT_EQ(Main().KeywordsTab().CountryIndex(), -1);
    EXPECT_EQ(Main().KeywordsTab().Options().searchHost, "127.0.0.1:8080");
}

TEST_F(KeywordsProgramTest, TheTopTenCheckLeavesTheSpiderAtItsPagesAndPageWords) {
    Start(Engine::Fake);
    KeywordsPage& page = Main().KeywordsTab();
    page.SetTopResults(25);
    page.SetPageWords(800);
    ASSERT_EQ(page.Options().topResults, 25U);
    // The signal is emitted here directly. The test expects it to replace both limits on the page:
    // top results drop from the 25 set above to 10, and page words go from 800 to 1500.
    Q_EMIT Main().Keywords().SpiderLimitsChanged(10, 1500);
    EXPECT_EQ(page.Options().topResults, 10U);
    EXPECT_EQ(page.Options().pageWords, 1500U);
}

TEST_F(KeywordsProgramTest, AddedRowsReachTheOpenArticleAndTheStatusBar) {
    Start(Engine::Fake);
    NewProject(QStringLiteral("Garden"));
    NewArticle(QStringLiteral("Tools"));
    LoadArticle(0);
    ASSERT_FALSE(Main().ArticleChanged);
    // uniques.txt holds two rows and 2word.txt one. No 3- or 4-word files are written, so the
    // panel below reads 1: 2, 2: 1, 3: 0, 4: 0.
    ASSERT_TRUE(WriteTextFile(paths.temp / "uniques.txt", "12,  garden\r\n9,  tools\r\n"));
    ASSERT_TRUE(WriteTextFile(paths.temp / "2word.txt", "4,  garden tools\r\n"));
    KeywordsPage& page = Main().KeywordsTab();
    page.ShowResultFiles();
    EXPECT_EQ(Main().StatusPanel(3), QStringLiteral("Spider | 1: 2 | 2: 1 | 3: 0 | 4: 0 |"));
    // Hints of menu items and buttons have a panel of their own: the counts stay.
    for (const QString& tip : {QStringLiteral("Add the checked phrases to the article theme words"), QString()}) {
        QStatusTipEvent hint(tip);
        // Two status tips are sent: a real hint, then an empty one. Each lands in kHintPanel, and
        // the spider counts in panel 3 must survive both.
        QCoreApplication::sendEvent(&Main(), &hint);
        EXPECT_EQ(Main().StatusPanel(TMainForm::kHintPanel), tip);
        EXPECT_EQ(Main().StatusPanel(3), QStringLiteral("Spider | 1: 2 | 2: 1 | 3: 0 | 4: 0 |"));
    }
    // These two checks yield one theme word ("tools") and one theme phrase ("garden tools"), which
    // matches the TW:1 | TP:1 read in panel 4.
    page.SetChecked(0, 1, true);
    page.SetChecked(1, 0, true);
    page.onAddToThemeListClicked();
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_EQ(Main().StatusPanel(4), QStringLiteral("TW:1 | TP:1"));
    EXPECT_EQ(Main().Keywords().ThemeWords(), std::vector<std::string>{"tools"});
    EXPECT_EQ(Main().Keywords().ThemePhrases(), std::vector<std::string>{"garden tools"});
    // Adding theme lists marked the article changed, so closing in teardown asks to save; the
    // queued false answers that question.
    dialogs.confirms.push_back(false);  // the save question on closing
}

TEST_F(KeywordsProgramTest, TheIgnorelistWindowReloadsTheFileOnShowAndSavesIt) {
    Start(Engine::Fake);
    const fs::path file = paths.app / "ignorelist.txt";
    // The file is removed so that opening the window finds none and reports it. That single
    // message is still the only one at the end of the test.
    fs::remove(file);
    Main().IgnoreList1Click();
    IgnoreListWindow& window = *program->IgnoreList();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ignorelist"));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("No Ingore List was Found.")});
    window.SetText(QStringLiteral("the\nand"));
    window.onSaveClicked();
    // The two lines are saved with a CRLF between them and no trailing break, because the text had
    // none.
    EXPECT_EQ(ReadFileBytes(file), "the\r\nand");
    window.close();
    ASSERT_TRUE(WriteTextFile(file, "the\r\nfor\r\n"));
    // Showing the window again reads the file afresh. The file exists now, so no second message is
    // added and the count stays at 1.
    window.show();
    EXPECT_EQ(window.Text(), QStringLiteral("the\nfor\n"));
    EXPECT_EQ(dialogs.messages.size(), 1);
}

}  // namespace
}  // namespace scribwell::test
