/*
 * Maps the ten block format names the writer sees to the HTML element names the engine's
 * FormatBlock command takes, and back again, through one fixed table. The name list is built from
 * that table once, on first use, and the same list is handed out afterwards.
 */
#include "block_formats.h"

#include <array>
#include <utility>

namespace scribwell {
namespace {

const std::array<std::pair<const char*, const char*>, 10> kFormats{{
    {"Normal", "p"},
    {"Formatted", "pre"},
    {"Address", "address"},
    {"Heading 1", "h1"},
    {"Heading 2", "h2"},
    {"Heading 3", "h3"},
    {"Heading 4", "h4"},
    {"Heading 5", "h5"},
    {"Heading 6", "h6"},
    {"Normal (DIV)", "div"},
}};

}  // namespace

const QStringList& BlockFormatNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const auto& [name, tag] : kFormats) list << QString::fromLatin1(name);
        return list;
    }();
    return names;
}

QString BlockFormatTag(const QString& name) {
    for (const auto& [formatName, tag] : kFormats)
        if (name == QLatin1String(formatName)) return QString::fromLatin1(tag);
    return {};
}

// Tags compare without regard to case ("H1" gives "Heading 1"), while BlockFormatTag compares
// names exactly.
QString BlockFormatName(const QString& tag) {
    for (const auto& [formatName, formatTag] : kFormats)
        if (tag.compare(QLatin1String(formatTag), Qt::CaseInsensitive) == 0) return QString::fromLatin1(formatName);
    return {};
}

}  // namespace scribwell
