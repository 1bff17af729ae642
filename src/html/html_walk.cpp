#include "html/html_walk.h"

#include <cstring>

#include "base/codepage.h"
#include "base/stringlib.h"

namespace scribwell::html {

namespace {

// The tag name as the source wrote it, lower-cased; empty for elements the parser made up.
std::string SourceTagName(const GumboNode* element) {
    GumboStringPiece piece = element->v.element.original_tag;
    // gumbo counts an ignored "</>" before the tag into its text.
    while (std::string_view(piece.data, piece.length).starts_with("</>")) {
        piece.data += 3;
        piece.length -= 3;
    }
    if (piece.length == 0) {
        return {};
    }
    // Narrows the piece in place, from the whole tag text to just the name.
    gumbo_tag_from_original_text(&piece);
    return LowerAscii(std::string_view(piece.data, piece.length));
}

}  // namespace

std::string ElementName(const GumboNode* element) {
    const GumboTag tag = element->v.element.tag;
    // Only GUMBO_TAG_UNKNOWN falls back to the source text, so a parser-made unknown element gets
    // an empty name.
    return tag != GUMBO_TAG_UNKNOWN ? gumbo_normalized_tagname(tag) : SourceTagName(element);
}

const char* AttributeValue(const GumboNode* element, const char* name) {
    // The value points into the tree, which owns it.
    const GumboAttribute* attribute = gumbo_get_attribute(&element->v.element.attributes, name);
    return attribute != nullptr ? attribute->value : nullptr;
}

// gumbo turns IMAGE into IMG, so only the source text tells them apart; a parser-made img has no
// source text and gives false.
bool WrittenAsImage(const GumboNode* element) { return SourceTagName(element) == "image"; }

// HEAD, HTML, FRAME and FRAMESET count as blocks too; anything not listed, unknown tags included,
// is inline.
bool IsBlockElement(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_ADDRESS:
        case GUMBO_TAG_ARTICLE:
        case GUMBO_TAG_ASIDE:
        case GUMBO_TAG_BLOCKQUOTE:
        case GUMBO_TAG_BODY:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_CENTER:
        case GUMBO_TAG_COL:
        case GUMBO_TAG_COLGROUP:
        case GUMBO_TAG_DD:
        case GUMBO_TAG_DETAILS:
        case GUMBO_TAG_DIR:
        case GUMBO_TAG_DIV:
        case GUMBO_TAG_DL:
        case GUMBO_TAG_DT:
        case GUMBO_TAG_FIELDSET:
        case GUMBO_TAG_FIGCAPTION:
        case GUMBO_TAG_FIGURE:
        case GUMBO_TAG_FOOTER:
        case GUMBO_TAG_FORM:
        case GUMBO_TAG_FRAME:
        case GUMBO_TAG_FRAMESET:
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_HEADER:
        case GUMBO_TAG_HGROUP:
        case GUMBO_TAG_HR:
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_LEGEND:
        case GUMBO_TAG_LI:
        case GUMBO_TAG_LISTING:
        case GUMBO_TAG_MAIN:
        case GUMBO_TAG_MENU:
        case GUMBO_TAG_NAV:
        case GUMBO_TAG_OL:
        case GUMBO_TAG_P:
        case GUMBO_TAG_PLAINTEXT:
        case GUMBO_TAG_PRE:
        case GUMBO_TAG_SECTION:
        case GUMBO_TAG_SUMMARY:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_UL:
        case GUMBO_TAG_XMP:
        case GUMBO_TAG_NOFRAMES:
            return true;
        default:
            return false;
    }
}

// HEAD and TITLE are hidden along with script-like elements, so nothing in the head reaches the
// page text.
bool IsHiddenContent(GumboTag tag) {
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_NOSCRIPT ||
           tag == GUMBO_TAG_TEMPLATE || tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_HEAD;
}

bool HasRawText(const GumboNode* element) {
    const GumboTag tag = TagOf(element);
    const bool raw = tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_XMP ||
                     tag == GUMBO_TAG_IFRAME || tag == GUMBO_TAG_NOEMBED || tag == GUMBO_TAG_NOFRAMES;
    // Only HTML-namespace elements qualify, so a style element inside SVG is walked as ordinary
    // markup; non-elements map to GUMBO_TAG_UNKNOWN and give false.
    return raw && IsHtmlElement(element);
}

bool KeepsWhiteSpace(const GumboNode* element) {
    const GumboTag tag = TagOf(element);
    const bool pre =
        tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_TEXTAREA || tag == GUMBO_TAG_LISTING || tag == GUMBO_TAG_PLAINTEXT;
    if ((pre && IsHtmlElement(element)) || HasRawText(element)) {
        return true;
    }
    const char* style = AttributeValue(element, "style");
    if (style == nullptr) {
        return false;
    }
    if (std::strpbrk(style, "wW") == nullptr) {
        return false;  // most styles say nothing of white space: spare the copy
    }
    const std::string lower = LowerAscii(style);
    // Only the first "white-space" is examined, and 11 is its length. Past spaces and colons, the
    // value is checked by prefix, so "pre", "pre-wrap" and "pre-line" all match "pre", as does
    // "break-spaces"; "normal" and "nowrap" do not.
    const std::size_t at = lower.find("white-space");
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t value = lower.find_first_not_of(" \t\n\f\r:", at + 11);
    return value != std::string::npos &&
           (lower.compare(value, 3, "pre") == 0 || lower.compare(value, 12, "break-spaces") == 0);
}

std::size_t AppendCp1252(std::string& out, std::string_view utf8) {
    // All-ASCII text is the same in both encodings, so it is copied as is and nothing is lost.
    bool ascii = true;
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        out += utf8;
        return 0;
    }
    std::size_t lost = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = FromStandIn(NextCodePoint(utf8, i));
        const auto byte = CodePointToCp1252(cp);
        out += byte ? static_cast<char>(*byte) : '?';
        lost += byte ? 0 : 1;
    }
    return lost;
}

std::string CodePageToParserText(std::string_view bytes) {
    std::string out;
    // An eighth more room is a guess for high bytes growing to two or three UTF-8 bytes.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Byte E9 becomes U+00E9, written as two UTF-8 bytes. A mapping that gives one of the
            // undefined values goes out as U+F700 plus it (0x8D as U+F78D), because the parser
            // would turn the bare C1 control into U+FFFD.
            const char32_t cp = Cp1252ToCodePoint(byte);
            AppendUtf8(out, IsUndefinedCodePageByte(cp) ? kUndefinedByteStandIn + cp : cp);
        }
    }
    return out;
}

}  // namespace scribwell::html
