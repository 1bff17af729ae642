#pragma once
// The one crossing between the core's code-page text and Qt strings. Characters the code page lacks
// become "?" on the way in.

#include "base/codepage.h"

#include <QString>

#include <string>
#include <string_view>

namespace scribwell {

inline QString ToQt(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

inline std::string ToCore(const QString& text) { return Utf8ToCp1252(text.toUtf8().toStdString()); }

}  // namespace scribwell
