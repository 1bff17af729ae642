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

namespace scribwell {

// How many characters of the text the code page lacks (each would become "?" in the core's form).
int CharactersOutsideCodePage(const QString& text);
// The text with each character the code page lacks as "?", and how many there were.
QString KeepableInCodePage(const QString& text, int& replaced);
// Says that characters were replaced by "?" where they arrived: "3 characters cannot be kept in the
// scratch pad and were replaced by ?".
QString ReplacedCharactersMessage(int count, const QString& where);

}  // namespace scribwell
