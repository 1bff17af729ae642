// The Researcher page's bookmarks: the folder commands, the bookmarks of a folder and opening them in the
// research browser or the desktop's browser, and the Keywords page's language preferences button.
#include "../research/loopback_server.h"
#include "program_fixture.h"
#include "research/search_query.h"
#include "ui/bookmarks_panel.h"
#include "ui/keywords_page.h"
#include "ui/researcher_page.h"
#include "ui/url_opener.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QTreeView>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace scribwell::test {
namespace {

// Converts the loopback server's std::string addresses to QString, so they compare directly with
// the page's address box and the browser's URL.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The title the fake dialog records each time a folder name is asked for; its last part, Enter A
// Folder Name, is the name a folder gets when the question is cancelled, as the first test shows.
const QString kFolderQuestion = QStringLiteral("What do you want to call the folder? | Folder | Enter A Folder Name");

// Records each address the page hands to the desktop's browser, in call order, instead of opening
// it, so a test can count how often the external path was taken.
class RecordingOpener final : public UrlOpener {
public:
    void Open(const QUrl& url) override { opened << url.toString(); }
    QStringList opened;
};

// Keeps the research browser on this machine: every request off the loopback address is refused and
// noted.
class LoopbackOnly final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.requestUrl().host() == QLatin1String("127.0.0.1")) return;
        refused << info.requestUrl().toString();
        info.block(true);
    }
    QStringList refused;
};

class BookmarksTest : public ProgramTest {
protected:
    // The page is registered before Start so the server serves it from the first request; the
    // interceptor and opener can only be set once Start has made the program that Page() reaches.
    void SetUp() override {
        ProgramTest::SetUp();
        server.Page("/site", "<html><head><title>site</title></head><body>site</body></html>");
        Start(Engine::Fake);
        Page().Browser()->page()->profile()->setUrlRequestInterceptor(&guard);
        Page().SetUrlOpener(opener);
    }
    // The browser profile keeps a pointer to guard, a fixture member, so it is cleared while the
    // program still exists; the check skips this when no program was started.
    void TearDown() override {
        if (program) Page().Browser()->page()->profile()->setUrlRequestInterceptor(nullptr);
        ProgramTest::TearDown();
    }

    ResearcherPage& Page() { return Main().Researcher(); }
    BookmarksPanel& Panel() { return *Page().Bookmarks(); }
    // The answer is queued before the click because the panel asks for the name during the click;
    // std::nullopt plays the writer pressing Cancel.
    void AddFolder(std::optional<QString> name) {
        dialogs.inputs.push_back(std::move(name));
        Panel().onAddFolderClicked();
    }
    void AddSubFolder(std::optional<QString> name) {
        dialogs.inputs.push_back(std::move(name));
        Panel().onAddSubFolderClicked();
    }
    void Select(const QString& path) { ASSERT_TRUE(Panel().SelectFolderAt(path)) << path.toStdString(); }
    // Insert starts a blank bookmark, the fields are filled, the external box is ticked only when
    // asked, and Post stores it in the selected folder.
    void AddBookmark(const QString& url, const QString& name, bool external) {
        Panel().onInsertClicked();
        Panel().EnterUrl(url);
        Panel().EnterName(name);
        if (external) Panel().SetExternal(true);
        Panel().onPostClicked();
    }

    LoopbackServer server;
    RecordingOpener opener;
    LoopbackOnly guard;
};

TEST_F(BookmarksTest, FolderCommandsShapeTheTreeAndTheTable) {
    Page().onBookmarksTabClicked();
    EXPECT_TRUE(Page().BookmarksShown());

    AddSubFolder(QStringLiteral("Nowhere"));  // nothing selected: asked, nothing added
    EXPECT_EQ(dialogs.inputTitles, QStringList{kFolderQuestion});
    EXPECT_TRUE(Panel().FolderPaths().isEmpty());
    dialogs.confirms.push_back(true);  // the question before the delete below

    AddFolder(std::nullopt);  // Cancel: the offered name is used
    AddFolder(QStringLiteral("Tools"));
    // Selecting the cancelled folder makes the next sub-folder go inside it.
    Select(QStringLiteral("Enter A Folder Name"));
    AddSubFolder(QStringLiteral("Local"));
    AddFolder(QStringLiteral("Sport"));  // next to Local, inside the same parent
    // Adding a folder leaves it selected, so Deep lands under Sport, as the expected paths show.
    AddSubFolder(QStringLiteral("Deep"));
    EXPECT_EQ(Panel().FolderPaths(),
              (Strings({"Enter A Folder Name", "Enter A Folder Name/Local", "Enter A Folder Name/Sport",
                        "Enter A Folder Name/Sport/Deep", "Tools"})));

    // Two levels deep: one level per use, to the end of the new level; a top-level folder stays.
    Panel().onMoveUpLevelClicked();
    EXPECT_EQ(Panel().FolderPaths(), (Strings({"Enter A Folder Name", "Enter A Folder Name/Local",
                                               "Enter A Folder Name/Sport", "Enter A Folder Name/Deep", "Tools"})));
    // The second use brings Deep to the top level, placed after Tools; the third finds it already
    // at the top and changes nothing.
    Panel().onMoveUpLevelClicked();
    Panel().onMoveUpLevelClicked();
    EXPECT_EQ(
        Panel().FolderPaths(),
        (Strings({"Enter A Folder Name", "Enter A Folder Name/Local", "Enter A Folder Name/Sport", "Tools", "Deep"})));

    // Deleting takes the folders inside once the writer agrees; their bookmarks stay in their table.
    Select(QStringLiteral("Enter A Folder Name/Sport"));
    AddBookmark(QStringLiteral("http://example.com/"), QStringLiteral("Scores"), false);
    Select(QStringLiteral("Enter A Folder Name"));
    // This answers with the confirm queued before the folders were made.
    Panel().onDeleteFolderClicked();
    EXPECT_EQ(Panel().FolderPaths(), (Strings({"Tools", "Deep"})));
    // The count covers Local and Sport but not Deep, which has left the folder, and the one
    // bookmark, Scores.
    EXPECT_EQ(
        dialogs.questions,
        QStringList{QStringLiteral("Delete the folder \"Enter A Folder Name\" with 2 sub-folders and 1 bookmark?")});
    // Only Tools and Deep remain as folder rows.
    EXPECT_EQ(Data().BookmarkFolders.Count(), 2U);
    // With the master link cleared, the refresh lists every stored bookmark, not just the selected
    // folder's, so Scores is seen still stored after its folder went.
    Data().BookmarkedSites.ClearMaster();
    ASSERT_TRUE(Data().BookmarkedSites.Refresh().ok());
    EXPECT_EQ(Data().BookmarkedSites.Count(), 1U);
    EXPECT_EQ(Data().BookmarkedSites.Text("Name"), "Scores");
}

// Delete Folder asks first, naming what goes with the folder; No keeps everything, the folder shown
// and its bookmarks listed.
TEST_F(BookmarksTest, DeletingAFolderAsksFirstNamingWhatGoes) {
    AddFolder(QStringLiteral("News"));
    AddSubFolder(QStringLiteral("Local"));
    AddBookmark(QStringLiteral("http://example.com/a"), QStringLiteral("A"), false);
    AddBookmark(QStringLiteral("http://example.com/b"), QStringLiteral("B"), false);
    Select(QStringLiteral("News"));
    AddSubFolder(QStringLiteral("Sport"));
    Select(QStringLiteral("News"));
    AddBookmark(QStringLiteral("http://example.com/c"), QStringLiteral("C"), false);
    // Added next to the selected News, so Empty is a top-level folder.
    AddFolder(QStringLiteral("Empty"));
    struct Case {
        QString folder;
        bool yes;
        QString question;
        QStringList left;
    };
    // The two No cases come first so the tree is whole for each question; Empty goes before News,
    // and the last case empties the tree.
    const Case cases[] = {
        {QStringLiteral("News"), false,
         QStringLiteral("Delete the folder \"News\" with 2 sub-folders and 3 bookmarks?"),
         Strings({"News", "News/Local", "News/Sport", "Empty"})},
        {QStringLiteral("News/Local"), false, QStringLiteral("Delete the folder \"Local\" with 2 bookmarks?"),
         Strings({"News", "News/Local", "News/Sport", "Empty"})},
        {QStringLiteral("Empty"), true, QStringLiteral("Delete the folder \"Empty\"?"),
         Strings({"News", "News/Local", "News/Sport"})},
        {QStringLiteral("News"), true, QStringLiteral("Delete the folder \"News\" with 2 sub-folders and 3 bookmarks?"),
         QStringList()},
    };
    for (const Case& c : cases) {
        Select(c.folder);
        dialogs.questions.clear();
        dialogs.confirms.push_back(c.yes);
        Panel().onDeleteFolderClicked();
        EXPECT_EQ(dialogs.questions, QStringList{c.question});
        EXPECT_EQ(Panel().FolderPaths(), c.left) << c.folder.toStdString();
        // After No the selected folder's own bookmarks are listed: News shows only C, not the
        // bookmarks of its sub-folders, while Local shows A and B.
        if (!c.yes) {
            EXPECT_EQ(Panel().BookmarkNames(),
                      c.folder == QLatin1String("News") ? Strings({"C"}) : Strings({"A", "B"}));
        }
    }
}

TEST_F(BookmarksTest, RenamingInPlaceIsStoredAndKeptAfterARestart) {
    AddFolder(QStringLiteral("Old name"));
    Page().onBookmarksTabClicked();
    Panel().onEditFolderNameClicked();
    ASSERT_TRUE(Panel().Renaming());
    // The editor belongs to the tree's delegate; a failed cast stops the test before the text is
    // set.
    auto* editor = qobject_cast<QLineEdit*>(Panel().RenameEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Caf\u00e9 links"));
    // The editing ends when the editor gives up the focus or Enter is pressed.
    QTest::keyClick(editor, Qt::Key_Return);
    // The rename is stored only once the editor has closed, so this waits for that before reading
    // the table.
    EXPECT_TRUE(WaitFor([this] { return !Panel().Renaming(); }));
    // The store holds UTF-8, where é takes the two bytes C3 A9.
    EXPECT_EQ(Data().BookmarkFolders.Text("Pr_Name"), "Caf\xC3\xA9 links");

    // Restart reloads the tree from the store, so the renamed folder alone must come back.
    Restart();
    EXPECT_EQ(Main().Researcher().Bookmarks()->FolderPaths(), QStringList{QStringLiteral("Caf\u00e9 links")});
}

TEST_F(BookmarksTest, BookmarksFollowTheFolderAndOpenWhereTheirBoxSays) {
    AddFolder(QStringLiteral("Research"));
    AddBookmark(Q(server.Url("/site")), QStringLiteral("Loopback site"), false);
    AddBookmark(QStringLiteral("http://example.org/x"), QStringLiteral("Outside"), true);
    AddFolder(QStringLiteral("Empty"));
    // The newly added Empty folder is selected, and it has no bookmarks.
    EXPECT_TRUE(Panel().BookmarkNames().isEmpty());
    Select(QStringLiteral("Research"));
    EXPECT_EQ(Panel().BookmarkNames(), (Strings({"Loopback site", "Outside"})));
    // A restart makes a new page and browser, so the fixture's opener and interceptor are set
    // again.
    Restart();
    Page().SetUrlOpener(opener);
    Page().Browser()->page()->profile()->setUrlRequestInterceptor(&guard);

    // The external one: the desktop's browser, and still the "Web Browser" tab.
    Page().SelectTab(ResearcherPage::kScratchPad);
    Page().onBookmarksTabClicked();
    Select(QStringLiteral("Research"));
    // Index 1 is Outside, the bookmarks being listed in the order they were added.
    Panel().SelectBookmark(1);
    Panel().onBookmarkReleased();
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("http://example.org/x")});
    EXPECT_FALSE(Page().BookmarksShown());
    EXPECT_EQ(Page().CurrentTab(), ResearcherPage::kWebBrowser);
    // The external bookmark makes no request through the research browser.
    EXPECT_TRUE(guard.refused.isEmpty());

    // The other one: the research browser; the address box follows, the list does not grow.
    Page().onBookmarksTabClicked();
    // Index 0 is the loopback site, which is allowed past the interceptor.
    Panel().SelectBookmark(0);
    Panel().onBookmarkReleased();
    EXPECT_TRUE(WaitFor([&] { return Page().Browser()->url().toString() == Q(server.Url("/site")); }));
    EXPECT_TRUE(WaitFor([&] { return Page().Address() == Q(server.Url("/site")); }));
    EXPECT_TRUE(Page().AddressList().isEmpty());
    // The desktop opener was not called a second time.
    EXPECT_EQ(opener.opened.size(), 1);
}

TEST_F(BookmarksTest, TheFieldsEditTheCurrentBookmark) {
    AddFolder(QStringLiteral("Research"));
    AddBookmark(QStringLiteral("http://a.example/"), QStringLiteral("A"), false);
    // The box is ticked and the name changed, then both are dropped by Cancel.
    Panel().SetExternal(true);
    Panel().EnterName(QStringLiteral("A renamed"));
    Panel().onCancelClicked();  // the edit is dropped
    EXPECT_EQ(Panel().BookmarkNames(), Strings({"A"}));
    EXPECT_FALSE(Data().BookmarkedSites.Boolean("ExternalBrowser"));
    EXPECT_FALSE(Data().BookmarkedSites.IsNull("ExternalBrowser"));  // unchecked is stored as false

    Panel().EnterName(QStringLiteral("A renamed"));
    Panel().SetExternal(true);
    Panel().onPostClicked();
    EXPECT_EQ(Panel().BookmarkNames(), Strings({"A renamed"}));
    EXPECT_TRUE(Data().BookmarkedSites.Boolean("ExternalBrowser"));

    // Answers the question asked before the bookmark is deleted.
    dialogs.confirms.push_back(true);
    Panel().onDeleteClicked();
    EXPECT_TRUE(Panel().BookmarkNames().isEmpty());
}

TEST_F(BookmarksTest, LanguagePreferencesOpenInTheResearchBrowser) {
    Main().ShowPage(TMainForm::kKeywords);
    Page().SelectTab(ResearcherPage::kScratchPad);
    Main().KeywordsTab().onLanguagePreferencesClicked();
    // The address is built from the Keywords page's language setting, English here.
    const QString address = QString::fromStdString(LanguagePreferencesUrl());
    EXPECT_EQ(address, QStringLiteral("http://www.google.com/preferences?hl=en"));
    EXPECT_EQ(Main().CurrentPage(), TMainForm::kResearcher);
    EXPECT_EQ(Page().CurrentTab(), ResearcherPage::kWebBrowser);
    // The address box shows the preferences page before any load finishes.
    EXPECT_EQ(Page().Address(), address);
    // The request was made (and refused here, to keep the test on this machine); the home page was not.
    EXPECT_TRUE(WaitFor([&] { return guard.refused.contains(address); }));
    // Every refused request mentions preferences, so nothing else, such as a home page, was
    // requested.
    EXPECT_EQ(guard.refused.filter(QStringLiteral("preferences")).size(), guard.refused.size());
}

}  // namespace
}  // namespace scribwell::test
