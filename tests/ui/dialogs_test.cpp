// The desktop's own boxes: which window owns them, whether they stay above windows that stay on top,
// their defaults and what Escape and the close box answer, and that they show text, never markup.
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace scribwell::test {
namespace {

// What a box looked like when it opened.
struct Opened {
    QWidget* owner = nullptr;
    bool staysOnTop = false;
};

// Runs ask; when its box opens, records it and answers with the action.
Opened Answering(const std::function<void()>& ask, const std::function<void(QWidget*)>& answer) {
    Opened opened;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        poll.stop();
        opened.owner = box->parentWidget() != nullptr ? box->parentWidget()->window() : nullptr;
        opened.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        answer(box);
    });
    poll.start();
    ask();
    return opened;
}

void Press(QWidget* box, Qt::Key key) { QTest::keyClick(box, key); }

std::unique_ptr<QWidget> Window(const char* name, Qt::WindowFlags flags) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | flags);
    window->setObjectName(QString::fromLatin1(name));
    window->resize(300, 200);
    window->show();
    return window;
}

// The window that raised a box owns it. While one of the program's windows stays on top, every box
// stays on top too, so it is never hidden behind that window.
TEST(QtDialogsTest, ABoxOpensOverTheWindowThatRaisedItAndAboveWindowsThatStayOnTop) {
    QtDialogs dialogs;
    auto ordinary = Window("ordinary", {});
    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    const std::vector<Case> cases{
        {"message", [&dialogs] { dialogs.ShowMessage(QStringLiteral("Done.")); }},
        {"question", [&dialogs] { (void)dialogs.Confirm(QStringLiteral("Delete?")); }},
        {"save question", [&dialogs] { (void)dialogs.AskToSave(QStringLiteral("Save?")); }},
        {"input box", [&dialogs] { (void)dialogs.InputBox(QStringLiteral("T"), QStringLiteral("P"), QString()); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        ordinary->activateWindow();
        QApplication::setActiveWindow(ordinary.get());
        Opened plain = Answering(item.ask, [](QWidget* box) { Press(box, Qt::Key_Escape); });
        EXPECT_EQ(plain.owner, ordinary.get());
        EXPECT_FALSE(plain.staysOnTop);

        auto onTop = Window("on top", Qt::WindowStaysOnTopHint);
        onTop->activateWindow();
        QApplication::setActiveWindow(onTop.get());
        Opened over = Answering(item.ask, [](QWidget* box) { Press(box, Qt::Key_Escape); });
        EXPECT_EQ(over.owner, onTop.get());
        EXPECT_TRUE(over.staysOnTop);

        // Raised from the ordinary window while the other stays on top: still in front.
        QApplication::setActiveWindow(ordinary.get());
        Opened behind = Answering(item.ask, [](QWidget* box) { Press(box, Qt::Key_Escape); });
        EXPECT_EQ(behind.owner, ordinary.get());
        EXPECT_TRUE(behind.staysOnTop);
    }
}

// Questions that remove something default to No; the save question defaults to Yes, and Escape or the
// close box cancel it.
TEST(QtDialogsTest, DefaultsEscapeAndTheCloseBox) {
    QtDialogs dialogs;
    auto window = Window("window", {});
    QApplication::setActiveWindow(window.get());
    const auto close = [](QWidget* box) { box->close(); };
    const auto enter = [](QWidget* box) { Press(box, Qt::Key_Return); };
    const auto escape = [](QWidget* box) { Press(box, Qt::Key_Escape); };
    struct Case {
        const char* name;
        std::function<void(QWidget*)> answer;
        bool confirmed;
        Answer saveAnswer;
    };
    const Case cases[] = {
        {"Enter takes the default", enter, false, Answer::kYes},
        {"Escape", escape, false, Answer::kCancel},
        {"the close box", close, false, Answer::kCancel},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        bool confirmed = true;
        Answering([&] { confirmed = dialogs.Confirm(QStringLiteral("Delete?")); }, item.answer);
        EXPECT_EQ(confirmed, item.confirmed);
        Answer answer = Answer::kNo;
        Answering([&] { answer = dialogs.AskToSave(QStringLiteral("Save?")); }, item.answer);
        EXPECT_EQ(answer, item.saveAnswer);
    }
}

// An input box shows its question inside, not only in the title bar, and is wide enough to read it.
TEST(QtDialogsTest, AnInputBoxShowsItsQuestionWhole) {
    QtDialogs dialogs;
    auto window = Window("window", {});
    QApplication::setActiveWindow(window.get());
    const QString question = QStringLiteral("What do you want to call the new project?");
    QString label;
    int width = 0;
    int needed = 0;
    Answering([&] { (void)dialogs.InputBox(question, QStringLiteral("Project Name:"), QStringLiteral("Project")); },
              [&](QWidget* box) {
                  for (const QLabel* shown : box->findChildren<QLabel*>()) label += shown->text();
                  width = box->width();
                  needed = box->fontMetrics().horizontalAdvance(question);
                  Press(box, Qt::Key_Escape);
              });
    EXPECT_TRUE(label.contains(question)) << label.toStdString();
    EXPECT_TRUE(label.contains(QStringLiteral("Project Name:")));
    EXPECT_GT(width, needed);
}

// A text that looks like markup (a link address, a title from a page) is shown as it was typed.
TEST(QtDialogsTest, MessagesShowMarkupAsText) {
    QtDialogs dialogs;
    auto window = Window("window", {});
    QApplication::setActiveWindow(window.get());
    const QString typed = QStringLiteral("<h1 style=\"color:red\">UPDATE</h1><a href=\"http://x\">click</a>");
    bool plain = false;
    Answering([&] { dialogs.ShowMessage(typed); },
              [&plain, &typed](QWidget* box) {
                  for (const QLabel* label : box->findChildren<QLabel*>())
                      if (label->text() == typed) plain = label->textFormat() == Qt::PlainText;
                  Press(box, Qt::Key_Escape);
              });
    EXPECT_TRUE(plain);
}

}  // namespace
}  // namespace scribwell::test
