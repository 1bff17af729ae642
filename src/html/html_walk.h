#pragma once
// Walking gumbo's tree without recursion (pages nest thousands of elements deep), and the small
// questions every operation asks of a node. For this module's own sources only.

#include <gumbo.h>

#include <string>
#include <string_view>
#include <vector>

namespace scribwell::html {

// Visits the node and everything below it in document order: enter(node) before the children,
// leave(node) after them (elements and templates only). enter returns whether to go into the
// node's children.
template <class Enter, class Leave>
void WalkTree(const GumboNode* start, Enter&& enter, Leave&& leave) {
    struct Frame {
        const GumboNode* node;
        unsigned next;
    };
    std::vector<Frame> stack;
    const auto visit = [&](const GumboNode* node) {
        const bool container =
            node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE || node->type == GUMBO_NODE_DOCUMENT;
        if (enter(node) && container) {
            stack.push_back({node, 0});
        }
    };
    visit(start);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboVector& children =
            frame.node->type == GUMBO_NODE_DOCUMENT ? frame.node->v.document.children : frame.node->v.element.children;
        if (frame.next < children.length) {
            visit(static_cast<const GumboNode*>(children.data[frame.next++]));
            continue;
        }
        const GumboNode* done = frame.node;
        stack.pop_back();
        leave(done);
    }
}

inline bool IsElement(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

inline bool IsTextual(const GumboNode* node) {
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA;
}

inline const GumboVector& Children(const GumboNode* node) {
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

inline bool IsHtmlElement(const GumboNode* node) {
    return IsElement(node) && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

inline GumboTag TagOf(const GumboNode* node) { return IsElement(node) ? node->v.element.tag : GUMBO_TAG_UNKNOWN; }

// How the element came into the tree. The parser makes up elements the source never wrote (html,
// head and body when missing, a bold element reopened in the next paragraph, the copies made for
// misnested tags) and closes elements whose end tag the source left out. The operations that read
// the page as its tags stand (page to text, bold texts, result links) react to written tags only.
inline bool WrittenByEndTagAlone(const GumboNode* element) {
    return (element->parse_flags & GUMBO_INSERTION_CONVERTED_FROM_END_TAG) != 0;  // "</p>", "</br>"
}
inline bool WrittenByStartTag(const GumboNode* element) {
    constexpr unsigned kMadeUp = GUMBO_INSERTION_BY_PARSER | GUMBO_INSERTION_IMPLIED |
                                 GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT |
                                 GUMBO_INSERTION_ADOPTION_AGENCY_CLONED | GUMBO_INSERTION_CONVERTED_FROM_END_TAG;
    return (element->parse_flags & kMadeUp) == 0;
}
inline bool ClosedByEndTag(const GumboNode* element) {
    constexpr unsigned kNoEndTag = GUMBO_INSERTION_IMPLICIT_END_TAG | GUMBO_INSERTION_CONVERTED_FROM_END_TAG;
    return (element->parse_flags & kNoEndTag) == 0;
}

// The element's name in lower case (unknown elements as the source wrote them).
std::string ElementName(const GumboNode* element);

// The UTF-8 text of a text, whitespace, CDATA or comment node.
inline std::string_view NodeText(const GumboNode* node) { return node->v.text.text; }

// The value of an attribute, or nothing.
const char* AttributeValue(const GumboNode* element, const char* name);

// Whether the tag was written as IMAGE in the source (gumbo turns it into IMG).
bool WrittenAsImage(const GumboNode* element);

// Elements that start and end a block of their own in normal page layout (a line of text).
bool IsBlockElement(GumboTag tag);

// Elements whose content a reader never sees as text: script, style and the like.
bool IsHiddenContent(GumboTag tag);

// Elements whose content the tokenizer takes as raw text and a writer writes back raw. PLAINTEXT is
// not one of them: it is written as a PRE, its text escaped.
bool HasRawText(const GumboNode* element);
// Elements whose white space is kept as it stands: PRE and its kind, raw text, and elements styled
// to keep it (the browser engine wraps a typed tab in a span styled "white-space:pre").
bool KeepsWhiteSpace(const GumboNode* element);

// Decodes one code point of well-formed UTF-8 (as gumbo gives it) at text[i] and advances i.
inline char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t cp = lead & (0x3Fu >> extra);
    for (int k = 0; k < extra && i < text.size(); ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
    }
    return cp;
}

// The parser replaces C1 control characters with U+FFFD, so the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) cross it as private-use stand-ins: U+F700 plus the byte.
inline constexpr char32_t kUndefinedByteStandIn = 0xF700;
inline bool IsUndefinedCodePageByte(char32_t cp) {
    return cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D;
}
// The code point a stand-in stands for; any other code point as it is.
inline char32_t FromStandIn(char32_t cp) {
    return cp > kUndefinedByteStandIn && IsUndefinedCodePageByte(cp - kUndefinedByteStandIn)
               ? cp - kUndefinedByteStandIn
               : cp;
}
// Windows-1252 bytes as UTF-8 for the parser, the undefined bytes as their stand-ins.
std::string CodePageToParserText(std::string_view bytes);

// Appends the text converted to Windows-1252, "?" for characters the code page lacks; stand-ins
// become their bytes again. Gives the number of characters that became "?".
std::size_t AppendCp1252(std::string& out, std::string_view utf8);

}  // namespace scribwell::html
