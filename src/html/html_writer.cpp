/*
 * Turns gumbo nodes back into HTML text. StartTag writes the name and each attribute through
 * Attribute. EndTag, Comment and raw content go through RawText, and text and attribute values
 * through Escaped. Escaped copies runs of plain printable ASCII at once and handles every other
 * code point one by one: markup characters, line breaks and controls as references, and a
 * Windows-1252 byte where the code page has one and foreign_ is false. RawText cannot hold
 * references, so it writes "?" where Escaped would write one.
 */
#include "html/html_writer.h"

#include <array>

#include "base/codepage.h"
#include "base/stringlib.h"
#include "html/html_walk.h"

namespace scribwell::html {
namespace {

constexpr std::array<std::string_view, 28> kBooleanAttributes{
    "allowfullscreen", "async",      "autofocus", "autoplay", "checked",        "compact",  "controls",
    "declare",         "default",    "defer",     "disabled", "formnovalidate", "hidden",   "inert",
    "ismap",           "itemscope",  "loop",      "multiple", "muted",          "nohref",   "noresize",
    "noshade",         "novalidate", "nowrap",    "open",     "readonly",       "required", "reversed"};

// Linear search over the 28 listed names, with "selected" checked apart; an empty value of any of
// them is written as the name itself, so checked="" becomes checked="checked".
bool IsBooleanAttribute(std::string_view name) {
    for (const auto known : kBooleanAttributes) {
        if (known == name) {
            return true;
        }
    }
    return name == "selected";
}

bool IsControl(char32_t cp) {
    // CR counts as a control here: Escaped catches it earlier as &#13;, while RawText writes it as
    // "?".
    return (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\f') || (cp >= 0x7F && cp <= 0x9F);
}

// A reference to 0x80..0x9F is read as the Windows-1252 character of that byte, except for the
// five bytes the code page leaves undefined.
bool RemapsAsReference(char32_t cp) {
    return cp >= 0x80 && cp <= 0x9F && cp != 0x81 && cp != 0x8D && cp != 0x8F && cp != 0x90 && cp != 0x9D;
}

// Printable ASCII written as it stands (the common case, copied in runs).
bool IsPlainByte(char c, bool collapse) {
    // With collapse the space itself is not plain, so it reaches the collapsing step in Escaped.
    return c >= (collapse ? '!' : ' ') && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"';
}

bool IsAsciiSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f'; }

// Style property names in lower case; values, quotes and spacing untouched.
std::string LowerStyleNames(std::string_view style) {
    // Lower-cases only what stands between a ";" outside parentheses and the next ":", skipping
    // quoted text; e.g. "COLOR: Red; Font-Family: 'A;B'" gives "color: Red; font-family: 'A;B'".
    std::string out(style);
    bool inName = true;
    char quote = 0;
    int parens = 0;
    for (char& c : out) {
        if (quote != 0) {
            // A quote ends only at the same quote character, so a ' inside "..." is kept as text.
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++parens;
        } else if (c == ')') {
            // An unmatched ")" leaves the count at zero rather than going negative.
            parens -= parens > 0 ? 1 : 0;
        } else if (c == ';' && parens == 0) {
            inName = true;
        } else if (c == ':' && inName) {
            inName = false;
        } else if (inName) {
            c = LowerChar(c);
        }
    }
    return out;
}

std::string AttributeName(const GumboAttribute& attribute) {
    std::string name = attribute.name;
    // Namespaced attributes get their prefix back, e.g. XLink href becomes "xlink:href"; a bare
    // "xmlns" gets no "xmlns:" prefix.
    switch (attribute.attr_namespace) {
        case GUMBO_ATTR_NAMESPACE_XLINK:
            name = "xlink:" + name;
            break;
        case GUMBO_ATTR_NAMESPACE_XML:
            name = "xml:" + name;
            break;
        case GUMBO_ATTR_NAMESPACE_XMLNS:
            name = name == "xmlns" ? name : "xmlns:" + name;
            break;
        default:
            break;
    }
    return LowerAscii(name);
}

}  // namespace

// StartTag closes the elements listed here with " />".
bool IsVoidElement(const GumboNode* element) {
    if (!IsHtmlElement(element)) {
        return false;  // SVG and MathML elements close with an end tag like any other
    }
    switch (element->v.element.tag) {
        case GUMBO_TAG_AREA:
        case GUMBO_TAG_BASE:
        case GUMBO_TAG_BR:
        case GUMBO_TAG_COL:
        case GUMBO_TAG_EMBED:
        case GUMBO_TAG_HR:
        case GUMBO_TAG_IMG:
        case GUMBO_TAG_INPUT:
        case GUMBO_TAG_KEYGEN:
        case GUMBO_TAG_LINK:
        case GUMBO_TAG_META:
        case GUMBO_TAG_PARAM:
        case GUMBO_TAG_SOURCE:
        case GUMBO_TAG_TRACK:
        case GUMBO_TAG_WBR:
        case GUMBO_TAG_BASEFONT:
        case GUMBO_TAG_BGSOUND:
        case GUMBO_TAG_FRAME:
            return true;
        default:
            return false;
    }
}

// PLAINTEXT has no end tag: everything after it is its text, so an end tag written for it would
// be read back as text and grow on every round. It is written as the PRE it displays as.
namespace {
std::string WrittenName(const GumboNode* element) {
    return TagOf(element) == GUMBO_TAG_PLAINTEXT && IsHtmlElement(element) ? "pre" : ElementName(element);
}
}  // namespace

void HtmlWriter::StartTag(std::string& out, const GumboNode* element) const {
    out += '<';
    RawText(out, WrittenName(element));
    const GumboVector& attributes = element->v.element.attributes;
    for (unsigned k = 0; k < attributes.length; ++k) {
        Attribute(out, *static_cast<const GumboAttribute*>(attributes.data[k]));
    }
    out += IsVoidElement(element) ? " />" : ">";
}

void HtmlWriter::EndTag(std::string& out, const GumboNode* element) const {
    out += "</";
    RawText(out, WrittenName(element));
    out += '>';
}

void HtmlWriter::Attribute(std::string& out, const GumboAttribute& attribute) const {
    const std::string name = AttributeName(attribute);
    if (name.empty()) {
        return;  // nothing the tokenizer reads gives a nameless attribute
    }
    std::string value = attribute.value;
    // A Boolean attribute with a non-empty value keeps that value; only the style value has its
    // property names lower-cased.
    if (value.empty() && IsBooleanAttribute(name)) {
        value = name;
    } else if (name == "style") {
        value = LowerStyleNames(value);
    }
    out += ' ';
    RawText(out, name);
    out += "=\"";
    // Attribute values are always double-quoted, so Escaped writes quotes as references here and
    // leaves < and > as they are.
    Escaped(out, value, true, false);
    out += '"';
}

void HtmlWriter::Text(std::string& out, std::string_view utf8, bool collapse) const {
    Escaped(out, utf8, false, collapse);
}

void HtmlWriter::Escaped(std::string& out, std::string_view utf8, bool inAttribute, bool collapse) const {
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t plain = i;
        // Collects the longest run of plain bytes so it can be appended in one step.
        while (plain < utf8.size() && IsPlainByte(utf8[plain], collapse)) {
            ++plain;
        }
        if (plain > i) {
            out.append(utf8, i, plain - i);
            i = plain;
            continue;
        }
        const char32_t cp = FromStandIn(NextCodePoint(utf8, i));
        if (collapse && IsAsciiSpace(cp)) {
            // Any run of white space gives one space, and none when the output already ends in
            // one, even a space written by an earlier call; e.g. "a \n\t b" gives "a b".
            if (out.empty() || out.back() != ' ') {
                out += ' ';
            }
            continue;
        }
        switch (cp) {
            case '&':
                out += "&amp;";
                continue;
            case 0xA0:
                out += "&nbsp;";
                continue;
            case '<':
                out += inAttribute ? "<" : "&lt;";
                continue;
            case '>':
                out += inAttribute ? ">" : "&gt;";
                continue;
            case '"':
                out += inAttribute ? "&quot;" : "\"";
                continue;
            case '\n':
                // In text a line break is written as CR LF; in a value, &#10; keeps it as a line
                // break.
                out += inAttribute ? "&#10;" : "\r\n";
                continue;
            case '\r':
                // A literal CR would be read back as a line feed by the parser, so it is always
                // written as a reference.
                out += "&#13;";
                continue;
            default:
                break;
        }
        const auto byte = CodePointToCp1252(cp);
        // A reference to U+0085 would be read back as the ellipsis, byte 0x85 of the code page, so
        // such controls become "?". U+0081, which the code page leaves undefined, keeps &#129;.
        if (IsControl(cp)) {
            // The parser replaces control characters written as they are; references keep them.
            out += RemapsAsReference(cp) ? "?" : "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        } else if (cp < 0x80 || (byte && !foreign_)) {
            out += static_cast<char>(*byte);
        } else {
            // Anything else becomes a decimal reference, e.g. U+4E2D as &#20013;.
            out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        }
    }
}

void HtmlWriter::RawText(std::string& out, std::string_view utf8) const {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = FromStandIn(NextCodePoint(utf8, i));
        const auto byte = CodePointToCp1252(cp);
        // Same choices as Escaped, except that a character without a byte or a reference becomes
        // "?".
        if (cp == '\n') {
            out += "\r\n";
        } else if (IsControl(cp)) {
            out += '?';  // the parser would read it as U+FFFD, which the code page lacks
        } else if (cp < 0x80 || (byte && !foreign_)) {
            out += static_cast<char>(*byte);
        } else {
            out += '?';  // no reference is read inside raw text
        }
    }
}

void HtmlWriter::Comment(std::string& out, std::string_view utf8) const {
    out += "<!--";
    RawText(out, utf8);
    out += "-->";
}

}  // namespace scribwell::html
