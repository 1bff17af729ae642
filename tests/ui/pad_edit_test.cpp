// The scratch pad's text box: its text as the pad's commands read and write it, what Undo gives back,
// and the change signal that marks the open article.
#include "ui/pad_edit.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace scribwell::test {
namespace {

void Undo(PadEdit& pad) { QTest::keyClick(pad.focusProxy(), Qt::Key_Z, Qt::ControlModifier); }

TEST(PadEdit, KeepsTextAsLinesWithPlainLineBreaks) {
    struct Case {
        const char* name;
        QString given;
        QString kept;
        int lines;
    };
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
        pad.SetText(QString());
        pad.InsertText(c.given);
        EXPECT_EQ(pad.Text(), c.kept) << "inserted: " << c.name;
    }
}

TEST(PadEdit, UndoTakesBackTypingAndClearButNotARewrite) {
    PadEdit pad;
    pad.SetText(QStringLiteral("first"));
    pad.MoveCaretToEnd();
    pad.InsertText(QStringLiteral(" more"));
    EXPECT_EQ(pad.Text(), QStringLiteral("first more"));
    Undo(pad);
    EXPECT_EQ(pad.Text(), QStringLiteral("first"));
    Undo(pad);
    EXPECT_EQ(pad.Text(), QStringLiteral("first"));

    pad.Clear();
    EXPECT_EQ(pad.Text(), QString());
    Undo(pad);
    EXPECT_EQ(pad.Text(), QStringLiteral("first"));
}

TEST(PadEdit, InsertingReplacesTheSelectionAtTheCaret) {
    PadEdit pad;
    pad.SetText(QStringLiteral("top\nbottom"));
    pad.InsertText(QStringLiteral("new\n"));
    EXPECT_EQ(pad.Text(), QStringLiteral("new\ntop\nbottom"));
    QTest::keyClick(pad.focusProxy(), Qt::Key_A, Qt::ControlModifier);
    pad.InsertText(QStringLiteral("all"));
    EXPECT_EQ(pad.Text(), QStringLiteral("all"));
}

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
