// The smaller windows: their places kept between runs, and the messages that say why a command did
// nothing or that it worked.
#include "program_fixture.h"

#include "base/text_file.h"
#include "store/settings_file.h"
#include "ui/add_module.h"
#include "ui/article_templates.h"
#include "ui/auto_delete_window.h"
#include "ui/keywords_page.h"
#include "ui/missing_theme_words_window.h"
#include "ui/setup_window.h"
#include "ui/splash_screen.h"
#include "ui/theme_checker_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace scribwell::test {
namespace {

// Each window in the table is shown, given its own place and size, then closed; after a restart
// the settings file must hold a placement under each section name, and each window must come back
// at the size it was given.
TEST_F(ProgramTest, EveryListedWindowKeepsItsPlaceAndSize) {
    struct Case {
        const char* section;
        // The lambda is called again after Restart, so it asks the restarted program for its
        // window instead of reusing a pointer from before.
        std::function<QWidget*(DesktopProgram&)> window;
    };
    const Case cases[] = {
        {"Settings", [](DesktopProgram& p) -> QWidget* { return p.Setup(); }},
        {"tc", [](DesktopProgram& p) -> QWidget* { return p.ThemeChecker(); }},
        {"auto-delete", [](DesktopProgram& p) -> QWidget* { return p.AutoDelete(); }},
        {"MissingPhrases", [](DesktopProgram& p) -> QWidget* { return p.MissingWords(); }},
    };
    Start(Engine::Fake);
    std::vector<QRect> placed;
    for (const Case& c : cases) {
        QWidget* window = c.window(*program);
        ASSERT_NE(window, nullptr) << c.section;
        window->show();
        // Each window is offset 10 more than the one before, so no two share a geometry and a size
        // read from the wrong section would not match; the third window (index 2) gets shift 20,
        // placed at (120,110).
        const int shift = static_cast<int>(placed.size()) * 10;
        // Starting from the larger of the hint and the minimum size gives a size the window
        // accepts, so setGeometry keeps it; adding 40+shift by 30+shift moves it off that minimum.
        const QSize size = window->minimumSizeHint().expandedTo(window->minimumSize()) + QSize(40 + shift, 30 + shift);
        placed.emplace_back(QPoint(100 + shift, 90 + shift), size);
        window->setGeometry(placed.back());
        window->close();
    }
    // After the restart, the sizes checked below can only come from what was stored.
    Restart();
    const SettingsFile written = SettingsFile::Load(paths.SettingsFile());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].section);
        EXPECT_TRUE(written.Placement(cases[i].section).has_value());
        QWidget* window = cases[i].window(*program);
        window->show();
        EXPECT_EQ(window->size(), placed[i].size());
        window->close();
    }
}

// A country file that cannot be written (its working file's name is taken by a folder, which even
// the administrator cannot write as a file) is reported, and the first country is shown.
TEST_F(ProgramTest, CountryFileThatCannotBeWrittenIsReportedAndTheFirstCountryShown) {
    // A folder, with an entry inside, sits at the working file's name, so writing the country file
    // fails at start-up.
    std::filesystem::create_directories(paths.app / "Countryfile.txt.tmp" / "taken");
    Start(Engine::Fake);
    EXPECT_FALSE(std::filesystem::exists(paths.CountryFile()));
    const QString message =
        QStringLiteral("Cannot write file \"%1\".").arg(QString::fromStdString(paths.CountryFile().string()));
    EXPECT_TRUE(dialogs.messages.contains(message)) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    // With the file unwritten, the keywords tab falls back to index 0.
    EXPECT_EQ(Main().KeywordsTab().CountryIndex(), 0);
}

TEST_F(ProgramTest, InsertTemplateModuleWithoutATemplateIsRefused) {
    Start(Engine::Fake);
    ASSERT_TRUE(Data().UpdateTemplates().ok());
    ArticleTemplatesWindow& templates = *program->ArticleTemplates();
    templates.show();
    // Precondition: no template row exists, so the insert command has nothing to attach a module
    // to.
    ASSERT_FALSE(Data().ArticleTemplate.HasRow());
    AddModuleWindow* add = program->AddModule();
    bool shown = false;
    // If the add window did open, the timer accepts it, storing a module that the count check
    // below would catch.
    QTimer::singleShot(300, add, [add, &shown] {
        shown = add->isVisible();
        if (shown) add->onAcceptClicked();  // the module would be stored
    });
    templates.InsertTemplateModule1Click();
    // Waiting 400 ms outlasts the 300 ms timer, so shown tells whether the window opened.
    QTest::qWait(400);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Data().TemplateModules.Count(), 0u);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("There is no template to add the module to. Create a "
                                                           "template first (Article Templates > Create a New "
                                                           "Template).")});
}

TEST_F(ProgramTest, CommandsSayWhatTheyDidOrWhyTheyDidNothing) {
    Start(Engine::Fake);
    // Load Selected Article with no project to load from.
    Manager().ShowIn(TfrmLoadNewProject::Mode::Open);
    Manager().bnLoadFileClick();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("There is no project to load an article from. Create one "
                                                           "first (Projects > New Project).")});
    // The editor page stays hidden because nothing was loaded.
    EXPECT_FALSE(Main().PageShown(TMainForm::kEditor));
    Manager().close();

    // Copy HTML to Clipboard says it was copied.
    dialogs.messages.clear();
    ASSERT_TRUE(Data().UpdateTemplates().ok());
    ArticleTemplatesWindow& templates = *program->ArticleTemplates();
    templates.show();
    // The queued input answers NewTemplate1Click's name prompt, so a template exists for the copy.
    dialogs.inputs = {QStringLiteral("Guide")};
    templates.NewTemplate1Click();
    templates.CopyHTMLtoClipboard1Click();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("The skeleton article's HTML has been copied to the Clipboard.")});
}

TEST_F(ProgramTest, EscapeClosesTheAboutBox) {
    Start(Engine::Fake);
    Main().About1Click();
    // A QPointer turns null if the about box is deleted, so the wait below accepts it either
    // destroyed or only hidden.
    QPointer<TfrmSplashScreen> about = Main().findChild<TfrmSplashScreen*>();
    ASSERT_TRUE(about);
    ASSERT_TRUE(QTest::qWaitForWindowActive(about.data()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The key goes to whichever widget has focus, as a real key press would, which is why focus is
    // asserted first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&about] { return about.isNull() || !about->isVisible(); }, 3'000));
}

}  // namespace
}  // namespace scribwell::test
