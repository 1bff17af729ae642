#pragma once
// Conversions between stored field values and what the program reads and writes.

#include "store/database.h"
#include "store/schema.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scribwell {

// A value as text: null is empty, a Boolean "True"/"False", a date "dd/mm/yyyy" (the program's short
// date format), numbers in decimal, text and bytes as they are.
std::string ValueText(const FieldValue& value, FieldType type);
// Numbers as they are (fractions dropped), decimal text read, anything else 0.
std::int64_t ValueInteger(const FieldValue& value);
// A non-zero number, or the text "True"/"1"; anything else false.
bool ValueBoolean(const FieldValue& value);
// A stored date, or nothing for null or text that is no valid date.
std::optional<std::chrono::year_month_day> ValueDate(const FieldValue& value);

// The stored form of a date: "YYYY-MM-DD".
std::string StoredDate(std::chrono::year_month_day date);
// "dd/mm/yyyy".
std::string ShortDate(std::chrono::year_month_day date);

// The field type a declared column type stands for (Integer for unknown types).
FieldType TypeFromDeclared(std::string_view declared);

// Text as UTF-8: valid UTF-8 as it stands, anything else taken as Windows-1252.
std::string AsUtf8(std::string_view text);
// The first n characters of UTF-8 text.
std::string CutToCharacters(std::string_view utf8, std::size_t n);

}  // namespace scribwell
