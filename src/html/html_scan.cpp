/*
 * Finds tags in HTML text without building a tree, for the passes that run before the real parse.
 * NextTag finds the next '<' that opens a comment, declaration, processing instruction, end tag or
 * start tag, and measures the tag with TagEnd, which steps over quoted attribute values so that a
 * '>' inside quotes does not end the tag. Callers loop on NextTag from the previous tag's end, and
 * after a raw-text start tag they jump to RawTextEnd so that script or style content is not read
 * as tags. The case-blind helpers fold ASCII letters only.
 */
#include "html/html_scan.h"

#include <array>
#include <string>

#include "base/stringlib.h"

namespace scribwell::html {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char LowerAsciiChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// One past the '>' that ends the tag starting at begin; quoted values may hold '>'.
std::size_t TagEnd(std::string_view text, std::size_t i) {
    // Only a quote that directly follows '=' (spaces allowed between) opens a value, so an
    // apostrophe elsewhere in the tag is plain text. For <a title='x>y'>, the scan jumps from the
    // opening quote to the closing one and returns one past the final '>'. An unclosed quote or a
    // missing '>' runs the tag to the end of the text.
    while (i < text.size()) {
        const char c = text[i];
        if (c == '>') {
            return i + 1;
        }
        if (c == '=') {
            ++i;
            while (i < text.size() && IsHtmlSpace(text[i])) {
                ++i;
            }
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const std::size_t close = text.find(text[i], i + 1);
                if (close == std::string_view::npos) {
                    return text.size();
                }
                i = close + 1;
            }
            continue;
        }
        ++i;
    }
    return text.size();
}

// Gives the end of the text when the marker never appears, so an unclosed comment takes in the
// rest of the page.
std::size_t SkipPast(std::string_view text, std::size_t from, std::string_view marker) {
    const std::size_t at = text.find(marker, from);
    return at == std::string_view::npos ? text.size() : at + marker.size();
}

// The name runs up to the first space, '/' or '>' and keeps its case; TagEnd starts measuring from
// there.
ScannedTag NamedTag(std::string_view text, std::size_t begin, std::size_t nameStart, ScannedTag::Kind kind) {
    std::size_t i = nameStart;
    while (i < text.size() && !IsHtmlSpace(text[i]) && text[i] != '/' && text[i] != '>') {
        ++i;
    }
    return {kind, text.substr(nameStart, i - nameStart), begin, TagEnd(text, i)};
}

}  // namespace

// Folds A to Z only; bytes above 127 must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (LowerAsciiChar(a[k]) != LowerAsciiChar(b[k])) {
            return false;
        }
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

ScannedTag NextTag(std::string_view text, std::size_t pos) {
    // Each '<' is tried in turn; one that opens none of the forms below, such as "< " or "<3", is
    // text, and the search moves on.
    for (std::size_t at = text.find('<', pos); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            return {ScannedTag::Kind::Other, {}, at, SkipPast(text, at + 4, "-->")};
        }
        // Doctypes, CDATA sections and processing instructions end at the first '>', with no
        // regard for quotes.
        if (rest.size() >= 2 && (rest[1] == '!' || rest[1] == '?')) {
            return {ScannedTag::Kind::Other, {}, at, SkipPast(text, at + 2, ">")};
        }
        if (rest.size() >= 2 && rest[1] == '/') {
            if (rest.size() >= 3 && IsAsciiLetter(rest[2])) {
                return NamedTag(text, at, at + 2, ScannedTag::Kind::End);
            }
            return {ScannedTag::Kind::Other, {}, at, SkipPast(text, at + 2, ">")};  // a bogus comment
        }
        if (rest.size() >= 2 && IsAsciiLetter(rest[1])) {
            return NamedTag(text, at, at + 1, ScannedTag::Kind::Start);
        }
    }
    // With no tag left, both positions sit at the end of the text, which callers take as the stop
    // condition.
    return {ScannedTag::Kind::Other, {}, text.size(), text.size()};
}

// The charset named in a Content-Type value ("text/html; charset=utf-8"), or empty.
std::string CharsetFromContentType(std::string_view content) {
    // The search runs on a lowered copy, so the label comes back lower-case. For "text/html;
    // Charset = 'UTF-8'", the spaces around '=' are skipped, the opening quote is dropped, and the
    // label stops at the closing quote, giving "utf-8".
    const std::string lower = LowerAscii(content);
    const std::size_t at = lower.find("charset");
    if (at == std::string::npos) {
        return {};
    }
    std::size_t i = at + 7;
    while (i < lower.size() && IsHtmlSpace(lower[i])) {
        ++i;
    }
    // The first "charset" decides: if no '=' follows it, the result is empty, and later
    // occurrences are not tried.
    if (i >= lower.size() || lower[i] != '=') {
        return {};
    }
    ++i;
    while (i < lower.size() && IsHtmlSpace(lower[i])) {
        ++i;
    }
    if (i < lower.size() && (lower[i] == '"' || lower[i] == '\'')) {
        ++i;
    }
    std::size_t stop = i;
    while (stop < lower.size() && !IsHtmlSpace(lower[stop]) && lower[stop] != ';' && lower[stop] != '"' &&
           lower[stop] != '\'') {
        ++stop;
    }
    return lower.substr(i, stop - i);
}

// Names are compared exactly, so the caller must lower-case them first; textarea, title and
// plaintext are in the list alongside script and style.
bool IsRawTextElement(std::string_view lowerName) {
    static constexpr std::array<std::string_view, 9> kRaw{"script", "style",   "textarea", "title",    "xmp",
                                                          "iframe", "noembed", "noframes", "plaintext"};
    for (const auto name : kRaw) {
        if (name == lowerName) {
            return true;
        }
    }
    return false;
}

std::size_t RawTextEnd(std::string_view text, std::size_t pos, std::string_view lowerName) {
    // Nothing closes plaintext: its content runs to the end of the text.
    if (lowerName == "plaintext") {
        return text.size();
    }
    // The end tag must be the name followed by space, '/', '>' or the end of the text, so
    // "</scripts" inside a script does not close it. With no match, the content runs to the end.
    for (std::size_t at = text.find("</", pos); at != std::string_view::npos; at = text.find("</", at + 2)) {
        const std::string_view rest = text.substr(at + 2);
        if (StartsWithNoCase(rest, lowerName) &&
            (rest.size() == lowerName.size() || IsHtmlSpace(rest[lowerName.size()]) || rest[lowerName.size()] == '/' ||
             rest[lowerName.size()] == '>')) {
            return at;
        }
    }
    return text.size();
}

}  // namespace scribwell::html
