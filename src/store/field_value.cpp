/*
 * Turns the variant FieldValue read from the database into text, integers, booleans and dates, and
 * turns dates back into their stored "YYYY-MM-DD" form. ValueText picks its output from the
 * value's alternative and the column's FieldType, and hands date columns to ValueDate and
 * ShortDate. ValueBoolean falls back to ValueInteger for anything but text. TypeFromDeclared maps
 * the declared types that schema.cpp writes back to a FieldType, so a Query can format its
 * columns.
 */
#include "store/field_value.h"

#include "base/codepage.h"
#include "base/stringlib.h"

#include <charconv>
#include <cstdio>

namespace scribwell {
namespace {

// Accepts only a whole, non-negative decimal. A leading '-' is refused by hand because from_chars
// would take it. The end check refuses trailing characters: "0a" stops at 'a' and gives nothing.
std::optional<int> ParseDigits(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-') {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ValueText(const FieldValue& value, FieldType type) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        if (type == FieldType::Boolean) {
            // Booleans are stored as integers, so any non-zero number, such as 2, reads "True".
            return *number != 0 ? "True" : "False";
        }
        return std::to_string(*number);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        char text[32];
        // Up to 15 significant digits, so 0.1 prints as "0.1" and not as its full binary
        // expansion.
        std::snprintf(text, sizeof text, "%.15g", *real);
        return text;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (type == FieldType::Date) {
            const auto date = ValueDate(value);
            // A date column whose text is no valid date is shown as stored: "2010-02-30" fails
            // ValueDate and comes back unchanged.
            return date ? ShortDate(*date) : *text;
        }
        return *text;
    }
    if (const auto* blob = std::get_if<Blob>(&value)) {
        return blob->bytes;
    }
    // Null (the monostate) gives the empty string.
    return {};
}

std::int64_t ValueInteger(const FieldValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return *number;
    }
    if (const auto* real = std::get_if<double>(&value)) {
        // The cast truncates toward zero, so -2.7 gives -2.
        return static_cast<std::int64_t>(*real);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Trimming first lets " 42 " read as 42. "42abc" leaves end short of the text's end, and
        // digits out of range set an error; both give 0.
        const std::string trimmed = Trim(*text);
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
        return error == std::errc() && end == trimmed.data() + trimmed.size() ? number : 0;
    }
    return 0;
}

bool ValueBoolean(const FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Compared after trimming and in any letter case, so " TRUE " is true and "yes" is false.
        // A double of 0.5 truncates to 0 and is false.
        const std::string word = LowerAscii(Trim(*text));
        return word == "true" || word == "1";
    }
    return ValueInteger(value) != 0;
}

std::optional<std::chrono::year_month_day> ValueDate(const FieldValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    // Only the exact 10-character layout passes; "2010-4-05" has 9 characters and is refused.
    if (text == nullptr || text->size() != 10 || (*text)[4] != '-' || (*text)[7] != '-') {
        return std::nullopt;
    }
    const std::string_view view(*text);
    const auto year = ParseDigits(view.substr(0, 4));
    const auto month = ParseDigits(view.substr(5, 2));
    const auto day = ParseDigits(view.substr(8, 2));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses dates that do not exist, such as month 0, month 13 or 30 February.
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::string StoredDate(std::chrono::year_month_day date) {
    char text[16];
    // Zero-padded, so year 987, month 4, day 5 gives "0987-04-05", the layout ValueDate reads
    // back.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string ShortDate(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

FieldType TypeFromDeclared(std::string_view declared) {
    const std::string type = LowerAscii(declared);
    // Compared in lower case, so "VARCHAR(200)" as written by ColumnSql gives String. Only an
    // exact "text" is Memo.
    if (type.starts_with("varchar") || type == "text") {
        return type == "text" ? FieldType::Memo : FieldType::String;
    }
    if (type == "blob") {
        return FieldType::FormattedMemo;
    }
    if (type == "boolean") {
        return FieldType::Boolean;
    }
    if (type == "date") {
        return FieldType::Date;
    }
    // Every other declared type, "integer" included, is Integer; AutoInc is never returned.
    return FieldType::Integer;
}

std::string AsUtf8(std::string_view text) { return IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text); }

std::string CutToCharacters(std::string_view utf8, std::size_t n) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Counts lead bytes, which is every byte not of the form 10xxxxxx. The text is cut just
        // before the lead byte of character n+1, so no multi-byte character is split. For "aéb" (é
        // is C3 A9) and n=2, 'b' at byte 3 is the third lead byte, which gives "aé".
        const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0U) != 0x80U;
        if (starts && characters++ == n) {
            return std::string(utf8.substr(0, i));
        }
    }
    // Text of n characters or fewer comes back whole.
    return std::string(utf8);
}

}  // namespace scribwell
