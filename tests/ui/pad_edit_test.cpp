// The scratch pad's text box: its text as the pad's commands read and write it, what Undo gives back,
// and the change signal that marks the open article.
#include "ui/pad_edit.h"
#include "typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace scribwell::test {
namespace {

// Sends Ctrl+Z to the focus proxy, so Undo goes through the widget's own key handling the way a
// user's keystroke would.
void Undo(PadEdit& pad) { QTest::keyClick(pad.focusProxy(), Qt::Key_Z, Qt::ControlModifier); }

// Each case passes through both entry paths, SetText and InsertText, so both must turn CRLF, a
// lone CR and the Unicode paragraph and line separators into "\n". An empty text still counts as
// one line.
TEST(PadEdit, KeepsTextAsLinesWithPlainLineBreaks) {
    struct Case {
        const char* name;
        QString given;
        QString kept;
        int lines;
    };
    // A final "\n" opens one more, empty line, so "one\ntwo\n" counts three lines.
    const Case cases[] = {
        {"empty", QString(), QString(), 1},
        {"a final line break starts an empty line", QStringLiteral("one\ntwo\n"), QStringLiteral("one\ntwo\n"), 3},
        {"accents", QString::fromUtf8("Gra\u00E7a\nPast\u00E9is \u20AC"),
         QString::fromUtf8("Gra\u00E7a\nPast\u00E9is \u20AC"), 2},
        {"other line breaks", QString::fromUtf8("a\r\nb\rc\u2029d\u2028e"), QStringLiteral("a\nb\nc\nd\ne"), 5},
    };
    for (const Case& c : cases) {
        PadEdit pad;
        pad.SetText(c.given);
        EXPECT_EQ(pad.Text(), c.kept) << c.name;
        EXPECT_EQ(pad.LineCount(), c.lines) << c.name;
        // Emptying the pad first means InsertText at the caret yields exactly the given text, with
        // nothing before or after it.
        pad.SetText(QString());
        pad.InsertText(c.given);
        EXPECT_EQ(pad.Text(), c.kept) << "inserted: " << c.name;
    }
}

// Undo takes back typing and Clear. SetText leaves no step behind, so Undo can never go back past
// it.
TEST(PadEdit, UndoTakesBackTypingAndClearButNotARewrite) {
    PadEdit pad;
    pad.SetText(QStringLiteral("first"));
    pad.MoveCaretToEnd();
    pad.InsertText(QStringLiteral(" more"));
    EXPECT_EQ(pad.Text(), QStringLiteral("first more"));
    Undo(pad);
    EXPECT_EQ(pad.Text(), QStringLiteral("first"));
    // This second Undo finds nothing older than the SetText, so "first" stays.
    Undo(pad);
    EXPECT_EQ(pad.Text(), QStringLiteral("first"));

    // Clear is recorded as a step, unlike SetText, so Undo brings "first" back.
    pad.Clear();
    EXPECT_EQ(pad.Text(), QString());
    Undo(pad);
    EXPECT_EQ(pad.Text(), QStringLiteral("first"));
}

// Each ReplaceText call is one undo step, so two Undos walk back through both replacements to the
// text SetText gave.
TEST(PadEdit, ReplacingTheTextIsOneStepForUndo) {
    PadEdit pad;
    pad.SetText(QStringLiteral("one\ntwo"));
    pad.ReplaceText(QStringLiteral("three\nfour"));
    EXPECT_EQ(pad.Text(), QStringLiteral("three\nfour"));
    pad.ReplaceText(QString());
    Undo(pad);
    EXPECT_EQ(pad.Text(), QStringLiteral("three\nfour"));
    Undo(pad);
    EXPECT_EQ(pad.Text(), QStringLiteral("one\ntwo"));
}

// Whatever way text arrives, the pad keeps only what the code page holds and tells, once per arrival,
// how many characters became "?".
TEST(PadEdit, CharactersTheCodePageLacksBecomeQuestionMarksAsTheyArrive) {
    // The arrive member is a plain function pointer, which only works because every lambda in the
    // table captures nothing.
    struct Case {
        const char* name;
        void (*arrive)(PadEdit&);
        QString kept;
        int replaced;  // 0: no signal
    };
    const Case cases[] = {
        {"set", [](PadEdit& pad) { pad.SetText(QStringLiteral("\u0141\u00f3d\u017a\n\u6771\u4eac")); },
         QStringLiteral("?\u00f3d?\n??"), 4},
        {"replaced", [](PadEdit& pad) { pad.ReplaceText(QStringLiteral("a \U0001F600 b")); }, QStringLiteral("a ? b"),
         1},
        {"inserted", [](PadEdit& pad) { pad.InsertText(QStringLiteral("\u2013\u0100\u20ac")); },
         QStringLiteral("\u2013?\u20ac"), 1},
        {"typed", [](PadEdit& pad) { Type(pad.focusProxy(), QStringLiteral("x\u0394y\u03a9")); },
         QStringLiteral("x?y?"), 2},
        {"pasted",
         [](PadEdit& pad) {
             // The clipboard is application-wide state, so it is set just before Ctrl+V to decide
             // what gets pasted.
             QApplication::clipboard()->setText(QStringLiteral("p\u6771\u4eac"));
             QTest::keyClick(pad.focusProxy(), Qt::Key_V, Qt::ControlModifier);
         },
         QStringLiteral("p??"), 2},
        {"all kept", [](PadEdit& pad) { pad.InsertText(QStringLiteral("caf\u00e9 \u0152uvre \u017d")); },
         QStringLiteral("caf\u00e9 \u0152uvre \u017d"), 0},
    };
    for (const Case& c : cases) {
        PadEdit pad;
        // The spy must exist before the text arrives, or an emission made during arrival would be
        // missed.
        QSignalSpy replaced(&pad, &PadEdit::CharactersReplaced);
        c.arrive(pad);
        // Processing events lets a signal that was queued, rather than emitted directly, reach the
        // spy before it is counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(pad.Text(), c.kept) << c.name;
        if (c.replaced == 0) {
            EXPECT_EQ(replaced.count(), 0) << c.name;
        } else {
            // ASSERT stops the case before front() is read from an empty spy. Exactly one emission
            // is expected per arrival, however many characters were replaced.
            ASSERT_EQ(replaced.count(), 1) << c.name;
            // The first argument of the single emission is the count. In "set", two letters of the
            // first line and both characters of the second line are missing, giving 4.
            EXPECT_EQ(replaced.front().front().toInt(), c.replaced) << c.name;
        }
    }
}

// Freshly set text leaves the caret at the start, so the first insert lands before "top". After
// Ctrl+A, the insert replaces the whole selection.
TEST(PadEdit, InsertingReplacesTheSelectionAtTheCaret) {
    PadEdit pad;
    pad.SetText(QStringLiteral("top\nbottom"));
    pad.InsertText(QStringLiteral("new\n"));
    EXPECT_EQ(pad.Text(), QStringLiteral("new\ntop\nbottom"));
    QTest::keyClick(pad.focusProxy(), Qt::Key_A, Qt::ControlModifier);
    pad.InsertText(QStringLiteral("all"));
    EXPECT_EQ(pad.Text(), QStringLiteral("all"));
}

// The counts are lower bounds, since one change may emit more than once. Typing five characters
// must give at least five signals.
TEST(PadEdit, EveryChangeIsSignalled) {
    PadEdit pad;
    QSignalSpy changed(&pad, &PadEdit::TextChanged);
    pad.SetText(QStringLiteral("one"));
    EXPECT_GE(changed.count(), 1);
    changed.clear();
    pad.InsertText(QStringLiteral("two"));
    EXPECT_GE(changed.count(), 1);
    changed.clear();
    QTest::keyClicks(pad.focusProxy(), QStringLiteral("typed"));
    EXPECT_GE(changed.count(), 5);
    changed.clear();
    pad.Clear();
    EXPECT_GE(changed.count(), 1);
}

}  // namespace
}  // namespace scribwell::test
