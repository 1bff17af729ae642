// The Search Source window and the research commands of the program that search through the chosen
// source: the window's choices and refusals, the choice kept across a restart, and the spider, the
// top-ten check and synonyms asking loopback stand-ins of the services.
#include "../research/loopback_server.h"
#include "../research/service_fakes.h"
#include "../support/temp_folder.h"
#include "program_fixture.h"

#include "base/text_file.h"
#include "ui/job_runner.h"
#include "ui/keywords_page.h"
#include "ui/search_source_window.h"
#include "ui/window_settings.h"

#include <QSignalSpy>

#include <chrono>

namespace scribwell::test {
namespace {

namespace fs = std::filesystem;
using Kind = SearchSourceKind;

// Members are built in declaration order, so the folder exists before the settings store names a
// file in it, and the dialogs and settings exist before the window that is handed both; each test
// gets its own fresh folder, store and window.
class SearchSourceWindowTest : public ::testing::Test {
protected:
    TempFolder folder;
    SettingsStore settings{folder.Path() / "scribwell.ini"};
    ScriptedDialogs dialogs;
    SearchSourceWindow window{dialogs, settings};
};

// Runs the four kinds through one table, so each kind's caption and field states are checked
// against a single row.
TEST_F(SearchSourceWindowTest, OffersFourSourcesAndEnablesTheFieldsThatBelongToTheChoice) {
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Search Source"));
    // Nothing stored: the specified source with a pause of one second.
    EXPECT_EQ(window.ChosenKind(), Kind::kSpecified);
    EXPECT_EQ(window.DelaySeconds(), 1.0);
    struct Case {
        Kind kind;
        const char* caption;
        bool address;
        bool delay;
    };
    // Only SearXNG enables the address field, and every kind except the specified source enables
    // the pause field; for example, the DuckDuckGo row expects the address field off and the pause
    // field on.
    const Case cases[] = {{Kind::kSpecified, "As specified", false, false},
                          {Kind::kDuckDuckGo, "DuckDuckGo", false, true},
                          {Kind::kBing, "Bing", false, true},
                          {Kind::kSearxng, "SearXNG", true, true}};
    for (const Case& c : cases) {
        // Choosing a kind switches the fields at once, before any OK. Caption() looks up any kind,
        // not just the chosen one, and streaming the caption into each check names the failing
        // row.
        window.Choose(c.kind);
        EXPECT_EQ(window.Caption(c.kind), QString::fromLatin1(c.caption));
        EXPECT_EQ(window.SearxngAddressEnabled(), c.address) << c.caption;
        EXPECT_EQ(window.DelayEnabled(), c.delay) << c.caption;
    }
}

// Each address in the list is refused in the same way: the empty one, one without a scheme, one
// with another scheme, one with a query, and a scheme with no host.
TEST_F(SearchSourceWindowTest, RefusesASearxngAddressThatIsNoWebAddressAndStoresNothing) {
    QSignalSpy changed(&window, &SearchSourceWindow::SourceChanged);
    window.show();
    for (const char* address : {"", "localhost:8888", "ftp://searx.example", "http://searx.example/?q=x", "http://"}) {
        // Clears the recorded messages on each pass, so the check below sees only this address's
        // message.
        dialogs.messages.clear();
        window.Choose(Kind::kSearxng);
        window.SetSearxngAddress(QString::fromLatin1(address));
        // The OK handler is called directly, so the refusal happens at the moment of accepting
        // rather than while typing.
        window.onOkClicked();
        EXPECT_EQ(dialogs.messages,
                  QStringList{QStringLiteral("The SearXNG address must be a web address starting with http:// or "
                                             "https:// (the SearXNG address field of Options > Search Source).")})
            << address;
        // A refusal leaves the window open and the source in use at its default, the specified
        // kind, for every address in the list.
        EXPECT_TRUE(window.isVisible()) << address;
        EXPECT_EQ(window.Source().kind, Kind::kSpecified) << address;
    }
    // No refusal emits SourceChanged and none writes the Source key, so a rejected OK leaves the
    // settings file as it was.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(settings.Contents().HasKey("SearchSource", "Source"));
    // An address the other sources do not use is not checked for them.
    window.Choose(Kind::kBing);
    window.onOkClicked();
    EXPECT_EQ(window.Source().kind, Kind::kBing);
    // A count of exactly one shows that an accepted OK emits once, after five refusals that
    // emitted nothing.
    EXPECT_EQ(changed.count(), 1);
}

// OK commits the three fields at once; Cancel drops every edit made since the window was shown.
TEST_F(SearchSourceWindowTest, OkStoresTheChoiceAndCancelForgetsWhatWasChanged) {
    QSignalSpy changed(&window, &SearchSourceWindow::SourceChanged);
    window.show();
    window.Choose(Kind::kSearxng);
    window.SetSearxngAddress(QStringLiteral("  https://searx.example/ "));
    // 2.5 seconds are kept as 2500 ms, both in the source in use and in the stored record below.
    window.SetDelaySeconds(2.5);
    window.onOkClicked();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(window.Source().kind, Kind::kSearxng);
    EXPECT_EQ(window.Source().searxngAddress, "https://searx.example/");
    EXPECT_EQ(window.Source().delay, std::chrono::milliseconds{2500});
    // The kind is stored by its lowercase name, "searxng", next to the trimmed address and the
    // pause in milliseconds.
    EXPECT_EQ(ReadSearchSource(settings.Contents()),
              (StoredSearchSource{"searxng", "https://searx.example/", 2500, ""}));

    window.show();
    // The second round changes all three fields before cancelling, so the checks after it cover
    // the kind, the address and the pause.
    window.Choose(Kind::kBing);
    window.SetSearxngAddress(QStringLiteral("http://other.example"));
    window.SetDelaySeconds(9);
    window.onCancelClicked();
    EXPECT_FALSE(window.isVisible());
    // Still one: Cancel emits nothing, and neither the source in use nor the stored name changes.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(window.Source().kind, Kind::kSearxng);
    EXPECT_EQ(ReadSearchSource(settings.Contents()).source, "searxng");
    window.show();  // shown again: the source in use, not the cancelled edits
    EXPECT_EQ(window.ChosenKind(), Kind::kSearxng);
    EXPECT_EQ(window.SearxngAddress(), QStringLiteral("https://searx.example/"));
    EXPECT_EQ(window.DelaySeconds(), 2.5);
}

// The whole program: its settings file written before a start, the window opened from the Options menu.
class SearchSourceProgramTest : public ProgramTest {
protected:
    // Writes the given text as the whole settings file before starting, so the first start reads
    // exactly that. The folder is made first for the write. An ASSERT failure here returns only
    // from this helper, not from the test.
    void StartWith(const std::string& section) {
        fs::create_directories(paths.app);
        ASSERT_TRUE(WriteTextFile(paths.SettingsFile(), section));
        Start(Engine::Fake);
    }
    // The window belongs to the running program and is reached through it, so after a restart this
    // returns the new program's window.
    SearchSourceWindow& Window() { return *program->SearchSourceChoice(); }
    KeywordsPage& Page() { return Main().KeywordsTab(); }
    // Research commands run as background jobs; this polls until the job runner is idle, and
    // callers treat a false result as a failed wait.
    bool WaitForJob() {
        return WaitFor([this] { return !program->Jobs()->Busy(); });
    }
    // The spider starts from the root phrase; the click only starts a job, hence the wait before
    // anything is checked.
    void RunSpider() {
        Page().SetRootPhrase(QStringLiteral("garden tools"));
        Page().onGetThemeWordsClicked();
        ASSERT_TRUE(WaitForJob());
    }
    // The top-ten check needs an open article with keyword lists. The phrase prompt's answer is
    // queued before the click, because the scripted dialogs answer in order.
    void RunTopTen() {
        NewProject(QStringLiteral("Garden"));
        NewArticle(QStringLiteral("Tools"));
        LoadArticle(0);
        Main().Keywords().LoadLists({{"garden", "rake"}, {"garden tools"}});
        dialogs.inputs.push_back(QStringLiteral("garden tools"));
        Main().Keywords().onCheckAgainstTopTenClicked();
        ASSERT_TRUE(WaitForJob());
        dialogs.confirms.push_back(false);  // the save question on closing
    }
    void GetSynonyms() {
        // Synonyms start from the seed phrase, not the root phrase the spider uses.
        Page().SetSeedPhrase(QStringLiteral("garden tools"));
        Page().onGetSynonymsClicked();
        ASSERT_TRUE(WaitForJob());
    }

    // The pages the services' results link to.
    LoopbackServer site;
};

// An unknown stored name falls back to the specified source, and the label beside the country box
// follows each choice.
TEST_F(SearchSourceProgramTest, TheChoiceShowsBesideTheCountryBoxAndIsKeptAcrossARestart) {
    StartWith("[SearchSource]\r\nSource=altavista\r\n");  // unknown: as specified
    EXPECT_EQ(Page().SearchSourceText(), QStringLiteral("Source: As specified"));
    Main().onSearchSourceClicked();
    ASSERT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().ChosenKind(), Kind::kSpecified);
    Window().Choose(Kind::kDuckDuckGo);
    Window().SetDelaySeconds(3);
    Window().onOkClicked();
    // OK updates the label and the keywords page's options right away, without a restart.
    EXPECT_EQ(Page().SearchSourceText(), QStringLiteral("Source: DuckDuckGo"));
    EXPECT_EQ(Page().Options().source.kind, Kind::kDuckDuckGo);
    // Restart closes the program, which writes the settings, then starts it again. The file read
    // next holds the lowercase name, an empty address and 3000 ms.
    Restart();
    EXPECT_EQ(ReadSearchSource(SettingsFile::Load(paths.SettingsFile())),
              (StoredSearchSource{"duckduckgo", "", 3000, ""}));
    EXPECT_EQ(Page().SearchSourceText(), QStringLiteral("Source: DuckDuckGo"));
    EXPECT_EQ(Page().Options().source.delay, std::chrono::milliseconds{3000});
    Main().onSearchSourceClicked();
    EXPECT_EQ(Window().ChosenKind(), Kind::kDuckDuckGo);
}

// Each case starts a new program whose settings point the chosen service at a fake, with a zero
// pause, then runs one command and checks the one request it sent.
TEST_F(SearchSourceProgramTest, TheSpiderAndTheTopTenCheckAskTheChosenService) {
    site.Page("/p0",
              "<html><head><meta name=\"keywords\" content=\"garden tools, rakes\"></head>"
              "<body><p>Garden tools and rakes.</p></body></html>");
    site.Page("/p1",
              "<html><head><meta name=\"keywords\" content=\"hose, garden\"></head>"
              "<body><p>A green hose in the garden</p></body></html>");
    const std::vector<std::string> links = {site.Url("/p0"), site.Url("/p1")};
    struct Case {
        Kind kind;
        bool topTen;
        std::string path;
        std::multimap<std::string, std::string> params;
    };
    // The parameter multimaps must match in full, so a missing or extra parameter fails.
    // DuckDuckGo is asked on /html/ with a region, and Bing on /search with a count of 50, a
    // country and a language.
    const Case cases[] = {
        {Kind::kDuckDuckGo, false, "/html/", {{"q", "garden tools"}, {"kl", "us-en"}}},
        {Kind::kBing, true, "/search", {{"q", "garden tools"}, {"count", "50"}, {"cc", "US"}, {"setlang", "en"}}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags every failure in this pass with the service's name.
        SCOPED_TRACE(std::string(SearchSourceName(c.kind)));
        ServiceFake fake(c.kind, links);
        // The services' own addresses are stood in for by the fake, as a mirror would be.
        StartWith("[SearchSource]\r\nSource=" + std::string(SearchSourceName(c.kind)) +
                  "\r\nDelayMs=0\r\nServiceAddress=http://" + fake.Host() + "\r\n");
        if (c.topTen) {
            RunTopTen();
        } else {
            RunSpider();
        }
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
        const auto seen = fake.Seen();
        // Exactly one request: the command asks the service once for its result page.
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_EQ(seen[0].path, c.path);
        EXPECT_EQ(seen[0].params, c.params);
        EXPECT_EQ(seen[0].userAgent, kBrowserUserAgent);
        EXPECT_EQ(seen[0].acceptLanguage, "en-US,en;q=0.9");
        // links.txt holds the links from the service's answer, in the order the fake gave them.
        EXPECT_EQ(ReadLines(paths.temp / "links.txt"), links);
        if (c.topTen) {
            // "rakes" on the first page holds "rake"; both pages hold "garden".
            EXPECT_EQ(ReadFileBytes(paths.temp / "sortedtheme.html"), "1: rake\r\n2: garden\r\n");
        } else {
            // The two pages' META keywords give four distinct single words (garden, tools, rakes,
            // hose) and one two-word phrase (garden tools), consistent with the counts 4 and 1.
            EXPECT_EQ(Page().SpiderCounts(), QStringLiteral("Spider | 1: 4 | 2: 1 | 3: 0 | 4: 0 |"));
        }
        // Closing between cases lets the next StartWith write its own settings. Clearing the
        // messages gives the next case's empty check a clean start.
        Close();
        dialogs.messages.clear();
    }
}

// With the specified source the spider asks the host named in the country file directly. The
// service address points at port 1 on the loopback, so if the specified source used it, the route
// below would never be reached.
TEST_F(SearchSourceProgramTest, AsSpecifiedTheSpiderAsksTheCountryHostAsBefore) {
    std::string asked;
    // The route records the request's target and answers with one result link inside an h3 anchor.
    site.Routes().Get("/search", [this, &asked](const httplib::Request& request, httplib::Response& response) {
        asked = request.target;
        response.set_content("<html><body><h3><a href=\"" + site.Url("/p0") + "\">one</a></h3></body></html>",
                             "text/html");
    });
    site.Page("/p0", "<html><head><meta name=\"keywords\" content=\"garden tools, rakes\"></head></html>");
    fs::create_directories(paths.app);
    // The country file holds a single line, the loopback server's host, so it is the host the
    // spider asks.
    ASSERT_TRUE(WriteLines(paths.CountryFile(), {site.Host()}));
    // A stand-in address is for the new services only.
    StartWith("[SearchSource]\r\nSource=specified\r\nServiceAddress=http://127.0.0.1:1\r\n");
    RunSpider();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    // The target shows the 100-result page size and the phrase's space encoded as '+'.
    EXPECT_EQ(asked, "/search?num=100&q=garden+tools");
    // garden, tools and rakes from the META keywords (this program has no ignore list yet).
    EXPECT_EQ(Page().SpiderCounts(), QStringLiteral("Spider | 1: 3 | 2: 1 | 3: 0 | 4: 0 |"));
}

// Here the SearXNG address comes from the window rather than the settings file, and the program
// starts with no stored source.
TEST_F(SearchSourceProgramTest, SynonymsAskTheSearxngInstanceTypedIntoTheWindowAndShowItsRefusal) {
    ServiceFake fake(Kind::kSearxng, {site.Url("/p0")});
    Start(Engine::Fake);
    Main().onSearchSourceClicked();
    Window().Choose(Kind::kSearxng);
    Window().SetSearxngAddress(QString::fromStdString(fake.Source().searxngAddress));
    Window().SetDelaySeconds(0);
    Window().onOkClicked();
    EXPECT_EQ(Page().SearchSourceText(), QStringLiteral("Source: SearXNG"));
    GetSynonyms();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(fake.Seen().size(), 1U);
    EXPECT_EQ(fake.Seen()[0].path, "/search");
    // SearXNG is asked for JSON, in en-US, first page only; the multimap comparison fails on any
    // extra parameter.
    EXPECT_EQ(fake.Seen()[0].params,
              (std::multimap<std::string, std::string>{
                  {"q", "garden tools"}, {"format", "json"}, {"language", "en-US"}, {"pageno", "1"}}));
    // The seed phrase heads the found list, followed by the words taken from the fake's answer.
    EXPECT_EQ(Page().FoundList(),
              (QStringList{QStringLiteral("garden tools"), QStringLiteral("garden"), QStringLiteral("spade")}));

    // An instance without JSON output: its refusal is shown, and no words of an earlier search stay.
    fake.AnswerWith(403, "<html>Forbidden</html>");
    // The same search after the fake turns to a 403 answer: the message opens with the service's
    // name and the HTTP status, and the found list is emptied rather than keeping the three
    // earlier words.
    GetSynonyms();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("SearXNG refused the search (HTTP 403)")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(Page().FoundList().isEmpty());
}

TEST_F(SearchSourceProgramTest, SynonymsListTheThesaurusSynonymsOfTheSeedApartFromTheFoundWords) {
    ServiceFake fake(Kind::kSearxng, {site.Url("/p0")});
    // The source is read from the settings this time; the thesaurus files are checked only after
    // the start.
    StartWith("[SearchSource]\r\nSource=searxng\r\nSearXNG=" + fake.Source().searxngAddress + "\r\nDelayMs=0\r\n");
    // Without the default thesaurus files the test is skipped rather than failed.
    if (!Thesaurus(DefaultThesaurusIndexPath(), DefaultThesaurusDataPath()).IsOpen())
        GTEST_SKIP() << "No thesaurus at " << DefaultThesaurusDataPath();
    Page().SetSeedPhrase(QStringLiteral("happy garden"));
    Page().onGetSynonymsClicked();
    ASSERT_TRUE(WaitForJob());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(fake.Seen().size(), 1U);
    // The found list holds the service's words only.
    const QStringList found{QStringLiteral("happy garden"), QStringLiteral("garden"), QStringLiteral("spade")};
    EXPECT_EQ(Page().FoundList(), found);

    // The thesaurus list gives each seed word as a heading ending in a colon, with its synonyms
    // below it indented by two spaces.
    const QStringList thesaurus = Page().ThesaurusList();
    ASSERT_FALSE(thesaurus.isEmpty());
    EXPECT_EQ(thesaurus[0], QStringLiteral("happy:"));
    const auto gardenHeading = thesaurus.indexOf(QStringLiteral("garden:"));
    const auto glad = thesaurus.indexOf(QStringLiteral("  glad"));
    ASSERT_GT(glad, 0) << thesaurus.join(u',').toStdString();
    // glad must come after the first heading, "happy:", and before "garden:" when that heading
    // exists, so it is listed under happy.
    EXPECT_TRUE(gardenHeading < 0 || glad < gardenHeading) << "glad listed under happy";
    // The words alone, without the thesaurus's "(similar term)" notes, each once.
    EXPECT_EQ(thesaurus.filter(QStringLiteral("(")), QStringList{});
    EXPECT_EQ(thesaurus.count(QStringLiteral("  glad")), 1);

    // A heading cannot be taken; the selected synonym moves to the compiled list.
    Page().SelectThesaurus({0, static_cast<int>(glad)});
    Page().onAddThesaurusToCompiledClicked();
    EXPECT_EQ(Page().CompiledList(), QStringList{QStringLiteral("glad")});
    EXPECT_EQ(Page().FoundList(), found);
    // The list shrinks by exactly one row, the heading stays first, and the found list is left
    // alone.
    EXPECT_EQ(Page().ThesaurusList().size(), thesaurus.size() - 1);
    EXPECT_FALSE(Page().ThesaurusList().contains(QStringLiteral("  glad")));
    EXPECT_EQ(Page().ThesaurusList().value(0), QStringLiteral("happy:"));
}

}  // namespace
}  // namespace scribwell::test
