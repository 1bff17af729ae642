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
