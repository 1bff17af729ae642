// The scratch pad with the Notes page and the article: Send To, the Notes page's "Save To Scratchpad"
// commands, the floating pad, and every pad change marking the open article.
#include "program_fixture.h"
#include "ui/notes_page.h"
#include "ui/pad_edit.h"
#include "ui/popup_scratch_pad.h"
#include "ui/researcher_page.h"
#include "ui/todo_model.h"
#include "workspace/note_form.h"

#include <QScreen>
#include <QToolButton>

namespace scribwell::test {
namespace {

// Starts the program on the fake engine with project "Travel" and article "Lisbon" loaded. It then
// clears the article-changed flag and the recorded dialog titles and messages, so each test sees
// only what its own steps cause.
class PadNotesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Start(Engine::Fake);
        NewProject(QStringLiteral("Travel"));
        NewArticle(QStringLiteral("Lisbon"));
        LoadArticle(0);
        Main().ArticleChanged = false;
        dialogs.inputTitles.clear();
        dialogs.messages.clear();
    }

    ResearcherPage& Page() { return Main().Researcher(); }
    NotesPage& Notes() { return *Main().Notes(); }
    QString Pad() { return Page().Pad()->Text(); }
    // Resets ArticleChanged after SetText, because filling the pad marks the article. A test then
    // sees only the change made by the command under test.
    void SetPad(const QString& text) {
        Page().Pad()->SetText(text);
        Main().ArticleChanged = false;
    }
    QStringList TodoTitles() {
        QStringList titles;
        // Reads each row's kTitle column from the model; rows come back in model order.
        QAbstractItemModel* items = Notes().TodoItems();
        for (int row = 0; row < items->rowCount(); ++row)
            titles << items->index(row, TodoModel::kTitle).data().toString();
        return titles;
    }
    // A note with formatting, made current.
    void AddIdeasNote() {
        // An ASSERT inside this void helper returns only from the helper. The test is still marked
        // failed.
        ASSERT_TRUE(AddNote(Data().Notes, "Ideas", "<p>old <b>bold</b> text</p><p>second</p>").ok());
        // Row 0 is made current because the append and Save To Scratchpad commands act on the
        // selected note.
        Notes().SelectNote(0);
    }
    QToolButton* PopupButton() { return Main().Editor().ToolButton(QStringLiteral("bnPopupScratch")); }

    PopupScratchPad& Popup() { return Main().PopupPad(); }
};

TEST_F(PadNotesTest, NewNoteStoresThePadUnderTheAnsweredTitle) {
    SetPad(QStringLiteral("first\n\nthird \u20ac"));
    // Two rounds: the first answers "Research", the second gives an empty optional, which acts as
    // Cancel. Each round first switches to the To-do tab, so the later check that the command
    // shows the Notes tab means something.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(QStringLiteral("Research")), std::optional<QString>()}) {
        dialogs.inputs.push_back(answer);
        Notes().SelectTab(NotesPage::kTodoTab);
        Page().onSendToNewNoteClicked();
    }
    EXPECT_EQ(dialogs.inputTitles,
              QStringList(2, QStringLiteral("Enter a title for these notes? | Notes | Enter A Title")));
    EXPECT_EQ(dialogs.messages, QStringList(2, QStringLiteral("ScratchPad Content has been added to the Notes")));
    // Cancel does not skip the note; it keeps the offered title "Enter A Title".
    EXPECT_EQ(Notes().NoteTitles(), (Strings({"Research", "Enter A Title"})));  // Cancel: the offered title
    // The stored note has "\r\n" line breaks and holds the euro sign as the single byte \x80,
    // which matches the pad's code page.
    EXPECT_EQ(NotePlainText(NoteHtml(Data().Notes)), "first\r\n\r\nthird \x80");
    // The new note is tied to the current project through ProjectID.
    EXPECT_EQ(Data().Notes.Integer("ProjectID"), Data().Projects.Integer("ProjectID"));
    EXPECT_EQ(Notes().CurrentTab(), NotesPage::kNotesTab);
    // Sending the pad to a note leaves the open article unmarked.
    EXPECT_FALSE(Main().ArticleChanged);
}

TEST_F(PadNotesTest, AppendAsksAboutTheCurrentNoteAndLeavesItPlain) {
    AddIdeasNote();
    SetPad(QStringLiteral("pad one\npad two"));
    const QString question = QStringLiteral("Currently Selected Notes is: \"Ideas\".  Do you want to continue?");

    // The queued false answers No to the question, so the note keeps its bold markup.
    dialogs.confirms.push_back(false);
    Page().onSendToCurrentNoteClicked();
    EXPECT_EQ(dialogs.questions, QStringList{question});
    EXPECT_NE(NoteHtml(Data().Notes).find("<b>"), std::string::npos);  // No: untouched

    dialogs.confirms.push_back(true);
    Page().onSendToCurrentNoteClicked();
    // Answering Yes appends without the confirmation message that the new-note command shows.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Appending flattens the note to plain text: the bold markup goes, each paragraph becomes a
    // CRLF line, and the pad's lines follow.
    EXPECT_EQ(NotePlainText(NoteHtml(Data().Notes)), "old bold text\r\nsecond\r\npad one\r\npad two");
    EXPECT_EQ(NoteHtml(Data().Notes).find("<b>"), std::string::npos);
    EXPECT_EQ(Notes().NoteText(), QStringLiteral("old bold text\nsecond\npad one\npad two"));
}

TEST_F(PadNotesTest, ToDoListTakesEveryLineEmptyOnesToo) {
    SetPad(QStringLiteral("call the editor\n\ncheck the sources"));
    // Starting on the Notes tab makes the later check that the command switches to the To-do tab
    // meaningful.
    Notes().SelectTab(NotesPage::kNotesTab);
    Page().onSendToTodoListClicked();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("ScratchPad Content has been added to the Todolist")});
    QStringList titles = TodoTitles();
    // Sorted because row order is not under test. The empty pad line must still yield an item with
    // an empty title.
    titles.sort();
    EXPECT_EQ(titles, (Strings({"", "call the editor", "check the sources"})));
    EXPECT_EQ(Notes().CurrentTab(), NotesPage::kTodoTab);
    ASSERT_TRUE(Data().Todolist.First().ok());
    // The first stored record has the line in both Notes and Title.
    EXPECT_EQ(Data().Todolist.Text("Notes"), "call the editor");
    EXPECT_EQ(Data().Todolist.Text("Title"), "call the editor");
}

TEST_F(PadNotesTest, NotesGoIntoThePadAndMarkTheArticle) {
    AddIdeasNote();
    struct Case {
        // A pointer to member lets the same steps run each of the three commands.
        void (NotesPage::*command)();
        QString pad;
    };
    const Case cases[] = {
        {&NotesPage::onReplaceScratchpadClicked, QStringLiteral("old bold text\nsecond")},
        {&NotesPage::onAppendToStartOfScratchpadClicked, QStringLiteral("old bold text\nsecond\npad a\npad b")},
        {&NotesPage::onAppendToEndOfScratchpadClicked, QStringLiteral("pad a\npad b\nold bold text\nsecond")},
    };
    // SetPad restores the pad and clears the flag each round, so each command is judged on its
    // own.
    for (const Case& c : cases) {
        SetPad(QStringLiteral("pad a\npad b"));
        (Notes().*c.command)();
        EXPECT_EQ(Pad(), c.pad);
        EXPECT_TRUE(Main().ArticleChanged);
    }
}

TEST_F(PadNotesTest, EveryPadChangeMarksTheOpenArticle) {
    // Each change runs against "b 1\na 2": typing, clearing, removing numbers, sorting and placing
    // text at the end. Every one must set ArticleChanged.
    const std::function<void()> changes[] = {
        [&] { QTest::keyClicks(Page().Pad()->focusProxy(), QStringLiteral("typed")); },
        [&] { Page().onClearScratchPadClicked(); },
        [&] { Page().RemoveNumbers1Click(); },
        [&] { Page().SortScratchpad1Click(); },
        [&] { Page().PlaceInPad(QStringLiteral("note"), PadPlace::End); },
    };
    for (const auto& change : changes) {
        SetPad(QStringLiteral("b 1\na 2"));
        change();
        EXPECT_TRUE(Main().ArticleChanged);
    }
}

TEST_F(PadNotesTest, FloatingPadSavesIntoThePadAndTheArticle) {
    SetPad(QStringLiteral("main pad"));
    // Opening the floating pad disables its button while open, keeps the window on top, and copies
    // the pad's text unchanged.
    Main().onPopupScratchClicked();
    EXPECT_TRUE(Popup().isVisible());
    EXPECT_EQ(Popup().windowTitle(), QStringLiteral("PopUp Scratch Pad"));
    EXPECT_TRUE(Popup().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(PopupButton()->isEnabled());
    EXPECT_EQ(Popup().Text(), QStringLiteral("main pad"));
    EXPECT_FALSE(Popup().Changed());

    // The copy is taken when the floating pad opens, so later changes to the pad do not reach it.
    Page().Pad()->SetText(QStringLiteral("changed meanwhile"));  // not seen by the copy
    EXPECT_EQ(Popup().Text(), QStringLiteral("main pad"));
    Popup().TypeText(QStringLiteral("\nfrom the popup"));
    EXPECT_TRUE(Popup().Changed());
    // Saving writes into the pad and stores the article's ScratchPad field with CRLF, leaving
    // ArticleChanged false.
    Popup().onSaveClicked();
    EXPECT_EQ(Pad(), QStringLiteral("main pad\nfrom the popup"));
    EXPECT_FALSE(Main().ArticleChanged);  // saved
    EXPECT_EQ(Data().WebContent.CoreText("ScratchPad"), "main pad\r\nfrom the popup");

    // Still changed after saving: closing asks again; No keeps the pad as it is.
    Popup().TypeText(QStringLiteral(" more"));
    // The queued No answers the close question; the pad keeps the text saved earlier, without "
    // more".
    dialogs.confirms.push_back(false);
    Popup().close();
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Scratchpad has Changed - Save Changes?")});
    EXPECT_FALSE(Popup().isVisible());
    // Closing re-enables the button so the floating pad can be opened again.
    EXPECT_TRUE(PopupButton()->isEnabled());
    EXPECT_EQ(Pad(), QStringLiteral("main pad\nfrom the popup"));

    // A fresh copy each time; unchanged, it closes without a question.
    Main().onPopupScratchClicked();
    EXPECT_EQ(Popup().Text(), QStringLiteral("main pad\nfrom the popup"));
    Popup().close();
    // Still one question in total: closing the unchanged copy asked nothing.
    EXPECT_EQ(dialogs.questions.size(), 1);

    Main().onPopupScratchClicked();
    Popup().TypeText(QStringLiteral("!"));
    // Answering Yes on close saves, as onSaveClicked does.
    dialogs.confirms.push_back(true);
    Popup().close();
    EXPECT_EQ(Data().WebContent.CoreText("ScratchPad"), "main pad\r\nfrom the popup!");
}

// The floating pad keeps only what the pad can store, says so when the text arrives, and saves what
// it shows.
TEST_F(PadNotesTest, FloatingPadTakesOnlyWhatThePadCanKeep) {
    SetPad(QStringLiteral("main"));
    Main().onPopupScratchClicked();
    Popup().TypeText(QStringLiteral("\n\u6771\u4eac caf\u00e9"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Popup().Text(), QStringLiteral("main\n?? caf\u00e9"));
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("2 characters cannot be kept in the scratch pad and were replaced by ?")});
    Popup().onSaveClicked();
    EXPECT_EQ(Pad(), QStringLiteral("main\n?? caf\u00e9"));
    EXPECT_EQ(Data().WebContent.CoreText("ScratchPad"), "main\r\n?? caf\xE9");
    // Saving shows no second message, since the text already holds the "?" replacements.
    EXPECT_EQ(dialogs.messages.size(), 1);  // said once, when typed
    dialogs.confirms.push_back(false);
    Popup().close();
}

TEST_F(PadNotesTest, FloatingPadFoldsToItsCaptionAndKeepsItsPlace) {
    Main().onPopupScratchClicked();
    // The height set here is the one Expand must restore after Collapse.
    Popup().setGeometry(QRect(QPoint(120, 90), QSize(400, 460)));
    Popup().onCollapseClicked();
    EXPECT_EQ(Popup().height(), PopupScratchPad::kCollapsedHeight);
    Popup().onExpandClicked();
    EXPECT_EQ(Popup().height(), 460);

    Popup().onCollapseClicked();
    Popup().close();  // the panel opens out again as it closes
    EXPECT_FALSE(Popup().Collapsed());
    EXPECT_EQ(Popup().height(), 460);

    // The restart checks that the floating pad's place was stored and is read back at the next
    // start.
    Restart();
    Main().onPopupScratchClicked();
    EXPECT_EQ(Popup().geometry(), QRect(QPoint(120, 90), QSize(400, 460)));
    Popup().close();

    // A place stored on a larger screen is fitted to this one.
    Main().onPopupScratchClicked();
    // This position lies beyond the screen; after the restart it must be fitted into the available
    // area.
    Popup().setGeometry(QRect(QPoint(3000, 2000), QSize(400, 460)));
    Popup().close();
    Restart();
    Main().onPopupScratchClicked();
    const QRect screen = Popup().screen()->availableGeometry();
    // frameGeometry includes the window frame, so the whole window, not just its content, must lie
    // inside the screen.
    EXPECT_TRUE(screen.contains(Popup().frameGeometry())) << Popup().frameGeometry().x();
}

TEST_F(PadNotesTest, ClosingTheProgramOffersTheFloatingPadsChangesFirst) {
    Main().onPopupScratchClicked();
    Popup().TypeText(QStringLiteral("last words"));
    dialogs.confirms.push_back(true);  // the floating pad's question; the save leaves nothing to ask
    // Closing the program asks about the floating pad's changes first; Yes saves them.
    Close();
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Scratchpad has Changed - Save Changes?")});
    // Starting again reads the stored ScratchPad back, showing the save reached the stored data.
    Start(Engine::Fake);
    ASSERT_TRUE(Data().WebContent.First().ok());
    EXPECT_EQ(Data().WebContent.CoreText("ScratchPad"), "last words");
}

}  // namespace
}  // namespace scribwell::test
