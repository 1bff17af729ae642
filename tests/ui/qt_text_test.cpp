// Text crossing between Qt strings and the core's code page, both ways.
#include "ui/qt_text.h"

#include <gtest/gtest.h>

#include <string>

namespace scribwell::test {
namespace {

// Each case is checked in both directions, so the mapping must be one-to-one on these texts. é and
// the no-break space keep their Latin-1 byte values. The euro, trademark and Ÿ take bytes in the
// 0x80–0x9F range. The byte the code page leaves undefined, 0x81, comes back as the QChar of the
// same number.
TEST(QtText, CrossesTheCodePageBothWays) {
    struct Case {
        const char* name;
        QString qt;
        std::string core;
    };
    const Case cases[] = {
        {"ASCII", QStringLiteral("plain text\n"), "plain text\n"},
        {"Latin-1 and a no-break space", QString::fromUtf8("caf\u00E9\u00A0"), "caf\xE9\xA0"},
        {"the code page's own", QString::fromUtf8("\u20AC\u2122\u0178"), "\x80\x99\x9F"},
        {"a byte the code page leaves undefined", QString(QChar(0x81)), "\x81"},
        {"empty", QString(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCore(c.qt), c.core) << c.name;
        EXPECT_EQ(ToQt(c.core), c.qt) << c.name;
    }
}

// All 256 single-byte strings, the NUL byte and the undefined bytes included, must reach Qt and
// return unchanged. Streaming the loop index makes a failure name its byte.
TEST(QtText, EveryCodePageByteSurvivesARoundTrip) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(ToCore(ToQt(text)), text) << byte;
    }
}

// A high surrogate alone, a low one alone and a high one at the end each count as one character
// and give one "?". A valid pair beyond the first plane also gives a single "?", not two.
TEST(QtText, WritesOneQuestionMarkForEachCharacterTheCodePageLacks) {
    const QChar highSurrogate(0xD83D);
    const QChar lowSurrogate(0xDE00);
    struct Case {
        const char* name;
        QString qt;
        std::string core;
    };
    const Case cases[] = {
        {"Cyrillic", QString::fromUtf8("\u0416x"), "?x"},
        {"beyond the first plane", QString::fromUtf8("a\U0001F600b"), "a?b"},
        {"a high surrogate alone", QString(u'a') + highSurrogate + u'b', "a?b"},
        {"a low surrogate alone", QString(lowSurrogate) + u'b', "?b"},
        {"a high surrogate at the end", QString(u'a') + highSurrogate, "a?"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToCore(c.qt), c.core) << c.name;
}

}  // namespace
}  // namespace scribwell::test
