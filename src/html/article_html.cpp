// The article HTML: the document written one block per line, indented two spaces per level, with
// the inline content of a block kept on its block's line so that no white space is added where
// the page would show it. Writing what this writes gives the same bytes again.
#include "html/article_html.h"

#include <algorithm>

#include "base/codepage.h"
#include "html/html_document.h"
#include "html/html_walk.h"
#include "html/html_writer.h"

namespace scribwell {
namespace {

using html::HtmlWriter;

// Deeper levels keep this indentation: indenting 100,000 nested blocks would write gigabytes.
constexpr int kMaxIndentLevel = 40;

constexpr std::string_view kDefaultDoctypePublicId = "-//W3C//DTD HTML 4.0 Transitional//EN";

bool AlwaysOnLines(GumboTag tag) { return tag == GUMBO_TAG_HTML || tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_BODY; }

// Whether the node stands on a line of its own inside the given parent.
bool IsLineNode(const GumboNode* node, GumboTag parent) {
    return html::IsHtmlElement(node) &&
           (html::IsBlockElement(html::TagOf(node)) || parent == GUMBO_TAG_HEAD || parent == GUMBO_TAG_HTML);
}

// Whether the element's children are laid out as lines (else it is written on one line).
bool HasLineChildren(const GumboNode* element) {
    const GumboTag tag = html::TagOf(element);
    if (AlwaysOnLines(tag)) {
        return true;
    }
    if (html::KeepsWhiteSpace(element)) {
        return false;
    }
    const GumboVector& children = html::Children(element);
    for (unsigned k = 0; k < children.length; ++k) {
        if (IsLineNode(static_cast<const GumboNode*>(children.data[k]), tag)) {
            return true;
        }
    }
    return false;
}

bool IsBase(const GumboNode* node) { return html::TagOf(node) == GUMBO_TAG_BASE; }

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class ArticleWriter {
public:
    explicit ArticleWriter(bool foreignCharset) : writer_(foreignCharset) {}

    // A line of the result; lines are separated by CR LF.
    void Line(int level, std::string_view content) {
        if (!started_) {
            started_ = true;
        } else {
            out_ += "\r\n";
        }
        out_.append(static_cast<std::size_t>(2 * std::min(level, kMaxIndentLevel)), ' ');
        out_ += content;
    }

    // Writes the element (and everything in it), its start tag on a line at the given level.
    void Element(const GumboNode* element, int level) {
        level_ = level;
        html::WalkTree(
            element, [this](const GumboNode* node) { return Enter(node); },
            [this](const GumboNode* node) { Leave(node); });
    }

    void Comment(std::string_view text, int level) {
        std::string line;
        writer_.Comment(line, text);
        Line(level, line);
    }

    std::string Take() { return std::move(out_); }

private:
    bool Enter(const GumboNode* node) {
        if (IsBase(node)) {
            return false;
        }
        if (inlineDepth_ > 0) {
            return EnterInline(node);
        }
        if (!IsLineNode(node, parent_)) {
            return EnterInline(node);
        }
        FlushRun();
        if (HasLineChildren(node)) {
            std::string tag;
            writer_.StartTag(tag, node);
            Line(level_++, tag);
            parents_.push_back(parent_);
            parent_ = html::TagOf(node);
            return true;
        }
        lineElement_ = node;
        writer_.StartTag(lineStart_, node);
        return EnterInline(node, false);
    }

    void Leave(const GumboNode* node) {
        if (inlineDepth_ > 0) {
            LeaveInline(node);
            return;
        }
        FlushRun();
        std::string tag;
        writer_.EndTag(tag, node);
        Line(--level_, tag);
        parent_ = parents_.back();
        parents_.pop_back();
    }

    // Content written into the current line: text, comments, inline elements and everything in them.
    bool EnterInline(const GumboNode* node, bool writeStartTag = true) {
        switch (node->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
                rawDepth_ > 0 ? writer_.RawText(run_, html::NodeText(node))
                              : writer_.Text(run_, html::NodeText(node), keepDepth_ == 0);
                break;
            case GUMBO_NODE_CDATA:
                run_ += "<![CDATA[";
                writer_.RawText(run_, html::NodeText(node));
                run_ += "]]>";
                break;
            case GUMBO_NODE_COMMENT:
                writer_.Comment(run_, html::NodeText(node));
                break;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                return EnterInlineElement(node, writeStartTag);
            default:
                break;
        }
        if (node == lineElement_) {
            FinishLineElement();
        }
        return false;
    }

    bool EnterInlineElement(const GumboNode* node, bool writeStartTag) {
        const GumboTag tag = html::TagOf(node);
        if (writeStartTag) {
            writer_.StartTag(run_, node);
        }
        if (html::IsVoidElement(node)) {
            if (node == lineElement_) {
                FinishLineElement();
            }
            return false;
        }
        ++inlineDepth_;
        keepDepth_ += html::KeepsWhiteSpace(node) ? 1 : 0;
        rawDepth_ += html::HasRawText(node) ? 1 : 0;
        const GumboVector& children = html::Children(node);
        const bool dropsFirstBreak =
            html::IsHtmlElement(node) && (tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_TEXTAREA ||
                                          tag == GUMBO_TAG_LISTING || tag == GUMBO_TAG_PLAINTEXT);
        if (dropsFirstBreak && children.length > 0) {
            const auto* first = static_cast<const GumboNode*>(children.data[0]);
            if (html::IsTextual(first) && html::NodeText(first).starts_with('\n')) {
                run_ += "\r\n";  // the parser drops one line break right after the start tag
            }
        }
        return true;
    }

    void LeaveInline(const GumboNode* node) {
        --inlineDepth_;
        keepDepth_ -= html::KeepsWhiteSpace(node) ? 1 : 0;
        rawDepth_ -= html::HasRawText(node) ? 1 : 0;
        if (node == lineElement_) {
            FinishLineElement();
            return;
        }
        writer_.EndTag(run_, node);
    }

    // The line of a block written whole: its start tag, its content trimmed, its end tag.
    void FinishLineElement() {
        const GumboNode* element = lineElement_;
        std::string line = std::move(lineStart_);
        line += html::KeepsWhiteSpace(element) ? std::string_view(run_) : TrimSpaces(run_);
        if (!html::IsVoidElement(element)) {
            writer_.EndTag(line, element);
        }
        Line(level_, line);
        run_.clear();
        lineStart_.clear();
        lineElement_ = nullptr;
    }

    // Inline content between blocks becomes a line of its own; white space alone is dropped.
    void FlushRun() {
        const std::string_view content = TrimSpaces(run_);
        if (!content.empty()) {
            Line(level_, content);
        }
        run_.clear();
    }

    HtmlWriter writer_;
    std::string out_;
    bool started_ = false;
    int level_ = 0;
    GumboTag parent_ = GUMBO_TAG_UNKNOWN;
    std::vector<GumboTag> parents_;
    const GumboNode* lineElement_ = nullptr;
    std::string lineStart_;
    std::string run_;
    int inlineDepth_ = 0;
    int keepDepth_ = 0;
    int rawDepth_ = 0;
};

bool IsForeign(const HtmlDocument& document) {
    return !document.Charset().empty() && !IsCodePageCharset(document.Charset());
}

// A quoted identifier of the document type, in the quote that it does not hold.
void AppendQuoted(std::string& line, const HtmlWriter& writer, std::string_view identifier) {
    const char quote = identifier.find('"') == std::string_view::npos ? '"' : '\'';
    line += quote;
    writer.RawText(line, identifier);
    line += quote;
}

std::string DoctypeLine(const GumboDocument& doc, const HtmlWriter& writer) {
    const std::string_view publicId = doc.public_identifier;
    const std::string_view systemId = doc.system_identifier;
    if (!doc.has_doctype ||
        (std::string_view(doc.name) == "html" && publicId == kDefaultDoctypePublicId && systemId.empty())) {
        return {};
    }
    std::string line = "<!DOCTYPE ";
    writer.RawText(line, doc.name);
    if (!publicId.empty()) {
        line += " PUBLIC ";
        AppendQuoted(line, writer, publicId);
    }
    if (!systemId.empty()) {
        line += publicId.empty() ? " SYSTEM " : " ";
        AppendQuoted(line, writer, systemId);
    }
    return line + ">";
}

// The parser's error recovery can build trees that no markup reproduces: a paragraph fostered out of
// a table into the paragraph around it, a heading opened inside a link inside a heading. What such
// a tree writes reads back as another tree, so the article is the form that reads back as itself:
// the written text is read and written again until it no longer changes. Ordinary documents settle
// at once (one more read); the worst seen needs three. The rounds are bounded all the same.
constexpr int kMaxSettleRounds = 8;

template <typename Write>
std::string Settled(std::string_view bytes, Write write) {
    std::string written = write(bytes);
    if (written.empty()) {
        return written;  // a body asked of a frameset document
    }
    for (int round = 0; round < kMaxSettleRounds; ++round) {
        std::string again = write(written);
        if (again == written) {
            break;
        }
        written = std::move(again);
    }
    return written;
}

std::string WriteDocument(std::string_view documentBytes) {
    const HtmlDocument document(documentBytes);
    const HtmlWriter htmlWriter(IsForeign(document));
    ArticleWriter writer(IsForeign(document));
    const GumboNode* doc = document.Document();
    if (const std::string doctype = DoctypeLine(doc->v.document, htmlWriter); !doctype.empty()) {
        writer.Line(0, doctype);
    }
    const GumboVector& children = doc->v.document.children;
    for (unsigned k = 0; k < children.length; ++k) {
        const auto* child = static_cast<const GumboNode*>(children.data[k]);
        if (child == document.Root()) {
            writer.Element(child, 0);
        } else if (child->type == GUMBO_NODE_COMMENT) {
            writer.Comment(html::NodeText(child), 0);
        }
    }
    return writer.Take();
}

std::string WriteBody(std::string_view documentBytes) {
    const HtmlDocument document(documentBytes);
    if (document.Body() == nullptr) {
        return {};
    }
    ArticleWriter writer(IsForeign(document));
    writer.Element(document.Body(), 0);
    return writer.Take();
}

}  // namespace

std::string CodePageHtml(std::string_view utf8) {
    const std::string charset = DeclaredCharset(utf8);
    const bool foreign = !charset.empty() && !IsCodePageCharset(charset);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = html::NextCodePoint(utf8, i);
        const auto byte = CodePointToCp1252(cp);
        if (cp < 0x80 || (byte && !foreign))
            out += static_cast<char>(*byte);
        else
            out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
    }
    return out;
}

std::string DocumentHtml(std::string_view documentBytes) { return Settled(documentBytes, WriteDocument); }

std::string BodyHtml(std::string_view documentBytes) { return Settled(documentBytes, WriteBody); }

}  // namespace scribwell
