// Spelling and the thesaurus on the real editing engine: the dictionaries start-up places in the
// application folder, the engine's underlining and corrections in popWYSIWYG, Options > Spell Checker,
// and the thesaurus dialog replacing the word at the caret.
#include "program_fixture.h"

#include "base/codepage.h"
#include "base/text_file.h"
#include "store/dictionaries.h"
#include "ui/spell_checker_options.h"
#include "ui/thesaurus_window.h"

#include <QMenu>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>

namespace scribwell::test {
namespace {

class WordsTest : public ProgramTest {
protected:
    // The engine reads its dictionary folder once per process: only the first program started in a
    // process spells from its own application folder. ctest runs each test in a process of its own.
    void RequireOwnProcess() {
        if (programStarted_) GTEST_SKIP() << "a spelling test needs a process of its own (ctest gives it one)";
    }
    void OpenArticle(const std::string& html) {
        Start();
        programStarted_ = true;
        NewProject(QStringLiteral("P"));
        NewArticle(QStringLiteral("A"));
        ASSERT_TRUE(Data().WebContent.Edit().ok());
        ASSERT_TRUE(Data().WebContent.SetCoreText("WYSIWYG", html).ok());
        ASSERT_TRUE(Data().WebContent.Post().ok());
        LoadArticle(0);
        ASSERT_FALSE(Main().ArticleChanged);
    }
    std::string Html() { return Main().Editor().wysiwyg().DocumentHtml(); }
    bool HtmlHas(const char* text) { return Html().find(text) != std::string::npos; }
    QWebEngineView& View() { return *static_cast<QWebEngineView*>(Main().Editor().wysiwyg().View()); }

    // Puts the caret at an offset of the first text of the element the selector names, as a click would.
    void PutCaret(const QString& selector, int offset) {
        bool done = false;
        View().page()->runJavaScript(
            QStringLiteral("(function(){var t=document.querySelector('%1').firstChild;var r=document.createRange();"
                           "r.setStart(t,%2);r.collapse(true);var s=window.getSelection();s.removeAllRanges();"
                           "s.addRange(r);return true;})()")
                .arg(selector)
                .arg(offset),
            QWebEngineScript::ApplicationWorld, [&done](const QVariant&) { done = true; });
        ASSERT_TRUE(WaitFor([&done] { return done; }));
    }

    // Right-clicks the point of the view, as the writer does, until popWYSIWYG opens; what the engine
    // said about spelling there.
    MenuSpelling RightClick(QPoint at) {
        QMenu* menu = Main().Editor().EditorMenu();
        menu->hide();
        QTest::mouseClick(View().focusProxy(), Qt::RightButton, {}, at);
        EXPECT_TRUE(WaitFor([menu] { return menu->isVisible(); }, 5'000));
        return Main().Editor().wysiwyg().SpellingAtMenu();
    }
    // The engine checks the text a moment after it gets the focus: click until it has.
    MenuSpelling RightClickUntilMisspelled(QPoint at) {
        MenuSpelling spelling;
        WaitFor([&] {
            spelling = RightClick(at);
            return !spelling.word.isEmpty();
        });
        return spelling;
    }
    QAction* MenuAction(const QString& text) {
        const QList<QAction*> actions = Main().Editor().EditorMenu()->actions();
        auto found = std::find_if(actions.begin(), actions.end(), [&text](QAction* a) { return a->text() == text; });
        return found == actions.end() ? nullptr : *found;
    }

    // A misspelled word alone in large letters at the top left, where a click finds it.
    static constexpr const char* kMisspelled =
        "<html><head></head><body><p style=\"font-size:40px;margin:0\">Recieve</p><p>more text</p></body></html>";
    static constexpr QPoint kOnMisspelled{40, 30};

private:
    static inline bool programStarted_ = false;
};

TEST_F(WordsTest, StartPlacesTheDictionariesAndTheEngineUnderlinesAndCorrectsFromThem) {
    RequireOwnProcess();
    OpenArticle(kMisspelled);
    const DictionaryFiles files{paths.Dictionaries()};
    EXPECT_TRUE(std::filesystem::is_regular_file(files.MainDictionary()));
    EXPECT_TRUE(std::filesystem::is_regular_file(files.ThesaurusData()));
    EXPECT_TRUE(std::filesystem::is_regular_file(files.ThesaurusIndex()));
    EXPECT_EQ(qgetenv("QTWEBENGINE_DICTIONARIES_PATH").toStdString(), files.folder.string());

    Main().Editor().wysiwyg().Focus();
    const MenuSpelling spelling = RightClickUntilMisspelled(kOnMisspelled);
    ASSERT_EQ(spelling.word, QStringLiteral("Recieve"));
    ASSERT_TRUE(spelling.corrections.contains(QStringLiteral("Receive")))
        << spelling.corrections.join(u',').toStdString();

    // The corrections head the menu; the menu's own commands follow, Thesaurus last.
    QAction* correction = MenuAction(QStringLiteral("Receive"));
    ASSERT_NE(correction, nullptr);
    EXPECT_EQ(Main().Editor().EditorMenu()->actions().value(0)->text(), spelling.corrections.value(0));
    EXPECT_EQ(Main().Editor().EditorMenu()->actions().constLast()->text(), QStringLiteral("Thesaurus"));
    correction->trigger();
    Main().Editor().EditorMenu()->hide();
    ASSERT_TRUE(WaitFor([this] { return HtmlHas(">Receive</p>"); })) << Html();
    EXPECT_FALSE(HtmlHas("Recieve"));
    EXPECT_TRUE(Main().ArticleChanged);

    // A click on a correct word offers no corrections, and the ones shown before are gone.
    const MenuSpelling none = RightClick({40, 62});
    EXPECT_TRUE(none.word.isEmpty()) << none.word.toStdString();
    EXPECT_EQ(MenuAction(QStringLiteral("Receive")), nullptr);
    Main().Editor().EditorMenu()->hide();
}

TEST_F(WordsTest, SpellCheckerOptionsAreKeptInSpellCfgAndCancelKeepsThem) {
    RequireOwnProcess();
    OpenArticle(kMisspelled);
    Main().Editor().wysiwyg().Focus();
    ASSERT_EQ(RightClickUntilMisspelled(kOnMisspelled).word, QStringLiteral("Recieve"));
    Main().Editor().EditorMenu()->hide();

    SpellCheckerOptionsWindow& options = *program->SpellChecker();
    Main().onSpellCheckerClicked();
    ASSERT_TRUE(options.isVisible());
    EXPECT_EQ(options.Languages(), QStringList{QStringLiteral("en-US")});
    EXPECT_EQ(options.Language(), QStringLiteral("en-US"));
    EXPECT_TRUE(options.LiveSpelling());

    options.SetLiveSpelling(false);
    options.onCancelClicked();
    EXPECT_FALSE(options.isVisible());
    EXPECT_FALSE(std::filesystem::exists(paths.SpellOptionsFile()));
    EXPECT_TRUE(options.Options().liveSpelling);
    Main().onSpellCheckerClicked();
    EXPECT_TRUE(options.LiveSpelling()) << "a cancelled change shows again";

    options.SetLiveSpelling(false);
    options.onOkClicked();
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(LoadSpellOptions(paths.SpellOptionsFile()), (SpellOptions{false, "en-US"}));
    EXPECT_TRUE(WaitFor([this] {
        const bool gone = RightClick(kOnMisspelled).word.isEmpty();
        Main().Editor().EditorMenu()->hide();
        return gone;
    })) << "the word is still reported as misspelled with live spelling off";
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}

// "Add to Dictionary" keeps the word in the personal list in the application folder and rebuilds the
// personal dictionary from the list and the article's theme words; the engine takes it at once, for
// the first word added and for a later one.
TEST_F(WordsTest, AddToDictionaryLearnsTheWordAndTheThemeWords) {
    RequireOwnProcess();
    OpenArticle(
        "<html><head></head><body><p style=\"font-size:40px;margin:0\">Scribblix</p>"
        "<p style=\"font-size:40px;margin:0\">Zorblat</p><p style=\"font-size:40px;margin:0\">Quorbix</p>"
        "<p style=\"font-size:40px;margin:0\">Recieve</p></body></html>");
    Main().Keywords().ReplaceLists({{"Zorblat", "sour dough"}, {}});
    const QPoint words[] = {kOnMisspelled, {40, 70}, {40, 116}};
    const auto flagged = [this](QPoint at) {
        const QString word = RightClick(at).word;
        Main().Editor().EditorMenu()->hide();
        return word;
    };
    const auto addAt = [this](QPoint at, const QString& expected) {
        ASSERT_EQ(RightClickUntilMisspelled(at).word, expected);
        QAction* add = MenuAction(QStringLiteral("Add to Dictionary"));
        ASSERT_NE(add, nullptr);
        add->trigger();
        Main().Editor().EditorMenu()->hide();
    };
    Main().Editor().wysiwyg().Focus();
    ASSERT_EQ(RightClickUntilMisspelled(words[1]).word, QStringLiteral("Zorblat"))
        << "a theme word is flagged at first";
    Main().Editor().EditorMenu()->hide();

    addAt(words[0], QStringLiteral("Scribblix"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(ReadPersonalWords(paths.app / "PersonalWords.txt"), std::vector<std::string>{"Scribblix"});
    EXPECT_TRUE(std::filesystem::is_regular_file(DictionaryFiles{paths.Dictionaries()}.PersonalDictionaryForEngine()));
    EXPECT_TRUE(WaitFor([&] { return flagged(words[0]).isEmpty(); }, 10'000)) << "the added word is still flagged";
    EXPECT_TRUE(WaitFor([&] { return flagged(words[1]).isEmpty(); }, 10'000)) << "the theme word is still flagged";

    addAt(words[2], QStringLiteral("Quorbix"));
    EXPECT_TRUE(WaitFor([&] { return flagged(words[2]).isEmpty(); }, 10'000)) << "a second word is still flagged";
    EXPECT_EQ(ReadPersonalWords(paths.app / "PersonalWords.txt"), (std::vector<std::string>{"Scribblix", "Quorbix"}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();

    // The personal dictionary is no language to choose.
    Main().onSpellCheckerClicked();
    EXPECT_EQ(program->SpellChecker()->Languages(), QStringList{QStringLiteral("en-US")});
    program->SpellChecker()->onCancelClicked();

    // The next start enables it again; a word neither dictionary has is still flagged.
    Main().ArticleChanged = false;
    Restart();
    LoadArticle(0);
    Main().Editor().wysiwyg().Focus();
    EXPECT_EQ(RightClickUntilMisspelled({40, 160}).word, QStringLiteral("Recieve"));
    Main().Editor().EditorMenu()->hide();
    for (const QPoint& at : words) EXPECT_EQ(flagged(at), QString()) << at.y();
}

TEST_F(WordsTest, AWordThatCannotBeAddedOrADictionaryThatCannotBeWrittenIsReported) {
    OpenArticle(kMisspelled);
    SpellCheckerOptionsWindow& spelling = *program->SpellChecker();
    const auto list = paths.app / "PersonalWords.txt";

    EXPECT_FALSE(spelling.AddToDictionary(QStringLiteral("two words"), {}));
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("\"two words\" cannot be added to the dictionary: it is not one word.")});
    EXPECT_FALSE(std::filesystem::exists(list));

    // A folder where the dictionary goes: the word is kept, and the writer told the rest failed.
    const auto target = DictionaryFiles{paths.Dictionaries()}.PersonalDictionaryForEngine();
    std::filesystem::create_directories(target / "in the way");
    EXPECT_FALSE(spelling.AddToDictionary(QStringLiteral("Scribblix"), {}));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(
        QStringLiteral("\"Scribblix\" is kept in your word list, but the dictionary could not be rebuilt.")))
        << dialogs.messages[1].toStdString();
    EXPECT_EQ(ReadPersonalWords(list), std::vector<std::string>{"Scribblix"});
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".partial"));
}

TEST_F(WordsTest, ThesaurusReplacesTheWordAtTheCaretInTheArticle) {
    OpenArticle("<html><head></head><body><p>A happy writer.</p></body></html>");
    PutCaret(QStringLiteral("p"), 4);
    ThesaurusWindow& thesaurus = *program->Thesaurus();
    Main().onThesaurusClicked();
    ASSERT_TRUE(thesaurus.isVisible()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(thesaurus.Word(), QStringLiteral("happy"));
    EXPECT_EQ(thesaurus.LookedUp(), QStringLiteral("happy"));
    ASSERT_FALSE(thesaurus.Meanings().isEmpty());
    EXPECT_TRUE(thesaurus.Meanings().first().startsWith(QStringLiteral("(adj)")));
    // The first word of the first meaning is offered, without the note of how it relates.
    EXPECT_EQ(thesaurus.Synonyms().value(0), QStringLiteral("blessed (similar term)"));
    EXPECT_EQ(thesaurus.Replacement(), QStringLiteral("blessed"));

    // Look up goes on from the word in the box; Previous comes back.
    thesaurus.SetReplacement(QStringLiteral("glad"));
    thesaurus.onLookUpClicked();
    EXPECT_EQ(thesaurus.LookedUpWords(), (QStringList{QStringLiteral("happy"), QStringLiteral("glad")}));
    EXPECT_EQ(thesaurus.LookedUp(), QStringLiteral("glad"));
    thesaurus.onPreviousClicked();
    EXPECT_EQ(thesaurus.LookedUp(), QStringLiteral("happy"));

    // The list tells how each word relates; the box and the article get the word alone.
    const QStringList synonyms = thesaurus.Synonyms();
    const auto felicitous = synonyms.indexOf(QStringLiteral("felicitous (related term)"));
    ASSERT_GE(felicitous, 0) << synonyms.join(u',').toStdString();
    thesaurus.ChooseSynonym(static_cast<int>(felicitous));
    EXPECT_EQ(thesaurus.Replacement(), QStringLiteral("felicitous"));
    thesaurus.onReplaceClicked();
    EXPECT_FALSE(thesaurus.isVisible());
    ASSERT_TRUE(WaitFor([this] { return HtmlHas("<p>A felicitous writer.</p>"); })) << Html();
    EXPECT_TRUE(Main().ArticleChanged);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}

TEST_F(WordsTest, ThesaurusCloseUnknownWordsAndNoWordChangeNothing) {
    OpenArticle("<html><head></head><body><p>Zqxjvk happy</p><p> </p></body></html>");
    const std::string before = Html();
    ThesaurusWindow& thesaurus = *program->Thesaurus();

    PutCaret(QStringLiteral("p"), 2);
    Main().onThesaurusClicked();
    EXPECT_FALSE(thesaurus.isVisible());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("No meanings found for \"Zqxjvk\".")});

    PutCaret(QStringLiteral("p:nth-of-type(2)"), 0);
    Main().onThesaurusClicked();
    EXPECT_FALSE(thesaurus.isVisible());
    EXPECT_EQ(dialogs.messages.value(1), QStringLiteral("Place the caret on a word to look it up."));

    PutCaret(QStringLiteral("p"), 9);
    Main().onThesaurusClicked();
    ASSERT_TRUE(thesaurus.isVisible());
    EXPECT_EQ(thesaurus.Word(), QStringLiteral("happy"));
    // A word the thesaurus lacks, typed in the box, leaves what is shown.
    thesaurus.SetReplacement(QStringLiteral("zzqqxx"));
    thesaurus.onLookUpClicked();
    EXPECT_EQ(dialogs.messages.value(2), QStringLiteral("No meanings found for \"zzqqxx\"."));
    EXPECT_EQ(thesaurus.LookedUpWords(), QStringList{QStringLiteral("happy")});
    thesaurus.onCloseClicked();
    EXPECT_FALSE(thesaurus.isVisible());

    QTest::qWait(200);
    EXPECT_EQ(Html(), before);
    EXPECT_FALSE(Main().ArticleChanged);
}

}  // namespace
}  // namespace scribwell::test
