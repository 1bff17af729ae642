#include "ui/qt_text.h"

#include "base/codepage.h"

namespace scribwell {

// Every code-page character is one UTF-16 unit, so both ways go character by character in one pass.
QString ToQt(std::string_view cp1252) {
    QString text(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : cp1252) *out++ = QChar(static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(c))));
    return text;
}

std::string ToCore(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // A character beyond the first plane is a surrogate pair, and never in the code page.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        const auto byte = QChar::isSurrogate(unit) ? std::nullopt : CodePointToCp1252(unit);
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

}  // namespace scribwell

namespace scribwell {

namespace {

// Calls lost(first, length) for each character the code page lacks, a pair of surrogates as one.
template <typename Lost>
void EachOutsideCodePage(const QString& text, Lost lost) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) continue;
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (QChar::isSurrogate(unit) || !CodePointToCp1252(unit)) lost(i, pair ? 2 : 1);
        if (pair) ++i;
    }
}

}  // namespace

int CharactersOutsideCodePage(const QString& text) {
    int count = 0;
    EachOutsideCodePage(text, [&](qsizetype, int) { ++count; });
    return count;
}

QString KeepableInCodePage(const QString& text, int& replaced) {
    replaced = 0;
    QString kept;
    qsizetype done = 0;
    EachOutsideCodePage(text, [&](qsizetype first, int length) {
        if (replaced++ == 0) kept.reserve(text.size());
        kept.append(QStringView(text).mid(done, first - done)).append(QLatin1Char('?'));
        done = first + length;
    });
    if (replaced == 0) return text;
    return kept.append(QStringView(text).mid(done));
}

QString ReplacedCharactersMessage(int count, const QString& where) {
    return count == 1
               ? QStringLiteral("1 character cannot be kept in %1 and was replaced by ?").arg(where)
               : QStringLiteral("%1 characters cannot be kept in %2 and were replaced by ?").arg(count).arg(where);
}

}  // namespace scribwell
