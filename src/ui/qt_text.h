#pragma once
// The one crossing between the core's code-page text and Qt strings. Characters the code page lacks
// become "?" on the way in.

#include <QString>

#include <string>
#include <string_view>

namespace scribwell {

QString ToQt(std::string_view cp1252);

std::string ToCore(const QString& text);

}  // namespace scribwell
