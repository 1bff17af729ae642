#pragma once
// The engine's block format names and the HTML elements they stand for.

#include <QString>
#include <QStringList>

namespace scribwell {

// "Normal", "Formatted", "Address", "Heading 1" ... "Heading 6", "Normal (DIV)".
const QStringList& BlockFormatNames();
// The element name for a block format name ("Heading 1" gives "h1"); empty when the name is unknown.
QString BlockFormatTag(const QString& name);
// The block format name for an element name ("h1" gives "Heading 1"); empty for "" and unknown tags.
QString BlockFormatName(const QString& tag);

}  // namespace scribwell
