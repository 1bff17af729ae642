#include "html/page_text.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/stringlib.h"
#include "html/html_document.h"
#include "html/html_scan.h"
#include "html/html_walk.h"

namespace scribwell {
namespace {

bool IsSpaceByte(char c) { return static_cast<unsigned char>(c) <= 32; }

bool IsBlankRun(std::string_view run) {
    for (const char c : run) {
        if (!IsSpaceByte(c) && static_cast<unsigned char>(c) != 0xA0) {
            return false;
        }
    }
    return true;
}

// Every run of bytes of code 32 or below becomes one space.
std::string CollapseSpaces(std::string_view run) {
    std::string out;
    out.reserve(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (!IsSpaceByte(run[i])) {
            out += run[i];
        } else if (i == 0 || !IsSpaceByte(run[i - 1])) {
            out += ' ';
        }
    }
    return out;
}

// The parser drops a line break that stands right after a PRE start tag; the text as written
// keeps it.
bool FollowsDroppedBreak(const GumboNode* text) {
    const GumboNode* parent = text->parent;
    if (parent == nullptr || html::TagOf(parent) != GUMBO_TAG_PRE || text->index_within_parent != 0 ||
        !html::WrittenByStartTag(parent)) {
        return false;
    }
    const GumboStringPiece& tag = parent->v.element.original_tag;
    const char* after = tag.data + tag.length;
    return tag.length > 0 && text->v.text.original_text.data > after && (*after == '\n' || *after == '\r');
}

std::string WithCrLf(std::string_view text) { return ReplaceAll(text, "\n", "\r\n"); }

// The separator state: 0 nothing written yet, 1 after text, 2 after text that ended in white
// space, 3 a line break pending, 4 a paragraph break pending.
class TextWriter {
public:
    void Tag(GumboTag tag) {
        if (tag == GUMBO_TAG_BR && (state_ == 1 || state_ == 2)) {
            state_ = 3;
        } else if ((tag == GUMBO_TAG_HR || tag == GUMBO_TAG_DIV || tag == GUMBO_TAG_P || tag == GUMBO_TAG_PRE) &&
                   state_ >= 1) {
            state_ = 4;
        }
    }

    void Text(std::string_view run, bool inPre) {
        if (run.empty()) {
            return;
        }
        if (IsBlankRun(run)) {
            if (state_ == 1) {
                out_ += inPre ? WithCrLf(run) : CollapseSpaces(run);
            }
            return;
        }
        WriteSeparator(!inPre && IsSpaceByte(run.front()));
        out_ += inPre ? WithCrLf(run) : Trim(CollapseSpaces(run));
        state_ = (!inPre && IsSpaceByte(run.back())) ? 2 : 1;
    }

    std::string Take() { return std::move(out_); }

private:
    void WriteSeparator(bool leadingSpace) {
        switch (state_) {
            case 1:
                out_ += leadingSpace ? " " : "";
                break;
            case 2:
                out_ += ' ';
                break;
            case 3:
                out_ += "\r\n";
                break;
            case 4:
                out_ += "\r\n\r\n";
                break;
            default:
                break;
        }
    }

    int state_ = 0;
    std::string out_;
};

// A DIV or PRE end tag that closes nothing still breaks the text, but the parser leaves no trace
// of it in the tree (and joins the text on both sides). Such tags are written again as this
// comment, which the tree keeps in its place.
constexpr std::string_view kStrayBlockEnd = "scribwell: stray block end tag";

bool IsBlockEndName(std::string_view name) {
    return html::EqualsNoCase(name, "div") || html::EqualsNoCase(name, "pre");
}

// Where the DIV and PRE end tags that closed an element stand in the source.
std::unordered_set<std::size_t> ClosingTagPositions(const HtmlDocument& document) {
    std::unordered_set<std::size_t> positions;
    html::WalkTree(
        document.Document(), [](const GumboNode*) { return true; },
        [&](const GumboNode* node) {
            const GumboTag tag = html::TagOf(node);
            if ((tag == GUMBO_TAG_DIV || tag == GUMBO_TAG_PRE) && html::ClosedByEndTag(node)) {
                positions.insert(node->v.element.end_pos.offset);
            }
        });
    return positions;
}

// A DIV or PRE end tag that closes nothing is written again as the marking comment; the page is
// parsed a second time only when it has one. Empty when it has none.
std::string MarkStrayBlockEnds(const HtmlDocument& document) {
    const std::string_view source = document.Source();
    std::unordered_set<std::size_t> closing;
    bool closingKnown = false;  // the tree is walked only for a page with a DIV or PRE end tag
    std::string marked;
    std::size_t copied = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        const html::ScannedTag tag = html::NextTag(source, pos);
        pos = tag.end;
        if (tag.kind == html::ScannedTag::Kind::Start && html::IsRawTextElement(LowerAscii(tag.name))) {
            pos = html::RawTextEnd(source, pos, LowerAscii(tag.name));
            continue;
        }
        if (tag.kind != html::ScannedTag::Kind::End || !IsBlockEndName(tag.name)) {
            continue;
        }
        if (!closingKnown) {
            closing = ClosingTagPositions(document);
            closingKnown = true;
        }
        if (!closing.contains(tag.begin)) {
            marked.append(source.substr(copied, tag.begin - copied))
                .append("<!--")
                .append(kStrayBlockEnd)
                .append("-->");
            copied = tag.end;
        }
    }
    if (!marked.empty()) {
        marked.append(source.substr(copied));
    }
    return marked;
}

// The parser goes on with one text node across an end tag that leaves no boundary in the tree (a
// FORM, BODY or HTML end, an end tag that closes nothing), which would join white space the page
// keeps apart. Where the page writes an end tag, the text before it is a run of its own: the node's
// source is cut at its end tags. A piece holding a reference, a CR or a NUL is decoded by the parser.
std::vector<std::string> TextRuns(const GumboNode* node) {
    const GumboStringPiece& piece = node->v.text.original_text;
    const std::string_view source(piece.data, piece.length);
    std::vector<std::string> runs(1);
    if (source.find("</") == std::string_view::npos) {
        html::AppendCp1252(runs.back(), html::NodeText(node));
        return runs;
    }
    // The node's source may run on over tags the parser ignored (or the tag after it): tags are
    // never text, and only end tags cut the runs.
    std::vector<std::string> pieces(1);
    std::size_t pos = 0;
    while (pos < source.size()) {
        const html::ScannedTag tag = html::NextTag(source, pos);
        pieces.back().append(source.substr(pos, tag.begin - pos));
        pos = tag.end;
        if (tag.kind == html::ScannedTag::Kind::End) {
            pieces.emplace_back();
        }
    }
    runs.clear();
    for (const std::string_view text : pieces) {
        std::string run;
        if (text.find_first_of(std::string_view("&\r\0", 3)) == std::string_view::npos) {
            html::AppendCp1252(run, text);
        } else {
            const HtmlDocument decoded(HtmlDocument::Utf8{"<body>." + std::string(text)});
            html::WalkTree(
                decoded.Document(),
                [&](const GumboNode* n) {
                    if (html::IsTextual(n)) {
                        html::AppendCp1252(run, html::NodeText(n));
                    }
                    return true;
                },
                [](const GumboNode*) {});
            run.erase(0, 1);
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

bool IsStrayBlockEnd(const GumboNode* node) {
    return node->type == GUMBO_NODE_COMMENT && html::NodeText(node) == kStrayBlockEnd;
}

}  // namespace

namespace {

// Elements whose content the parser takes as plain text although the page may write tags in it
// (an IFRAME's fallback paragraph); for the page's text those tags are markup like any other.
bool HoldsUnparsedMarkup(const GumboNode* text) {
    const GumboNode* parent = text->parent;
    if (parent == nullptr || !html::IsHtmlElement(parent)) {
        return false;
    }
    switch (html::TagOf(parent)) {
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_NOEMBED:
        case GUMBO_TAG_NOFRAMES:
        case GUMBO_TAG_XMP:
        case GUMBO_TAG_TEXTAREA:
        case GUMBO_TAG_PLAINTEXT:
            break;
        default:
            return false;
    }
    const GumboStringPiece& source = text->v.text.original_text;
    return std::string_view(source.data, source.length).find('<') != std::string_view::npos;
}

constexpr int kMaxInnerDepth = 4;  // content inside such content inside ... is read as text

// One tag or text run of the page, where the source has it. The parser moves some content (text
// between table rows goes before the table), so the page's order is the order of the positions.
struct PageEvent {
    unsigned offset;
    const GumboNode* node;
    bool endTag;
    bool inPre;
};

std::vector<PageEvent> PageEvents(const HtmlDocument& document) {
    std::vector<PageEvent> events;
    int preDepth = 0;
    html::WalkTree(
        document.Document(),
        [&](const GumboNode* node) {
            if (html::IsElement(node)) {
                const GumboTag tag = html::TagOf(node);
                if (html::WrittenByStartTag(node) || (html::WrittenByEndTagAlone(node) && tag != GUMBO_TAG_BR)) {
                    events.push_back({node->v.element.start_pos.offset, node, false, false});
                }
                preDepth += tag == GUMBO_TAG_PRE ? 1 : 0;
                return tag != GUMBO_TAG_SCRIPT && tag != GUMBO_TAG_STYLE && tag != GUMBO_TAG_TITLE;
            }
            if (IsStrayBlockEnd(node) || html::IsTextual(node)) {
                events.push_back({node->v.text.start_pos.offset, node, false, preDepth > 0});
            }
            return true;
        },
        [&](const GumboNode* node) {
            const GumboTag tag = html::TagOf(node);
            if ((tag == GUMBO_TAG_DIV || tag == GUMBO_TAG_P || tag == GUMBO_TAG_PRE) && html::ClosedByEndTag(node)) {
                events.push_back({node->v.element.end_pos.offset, node, true, false});
            }
            preDepth -= tag == GUMBO_TAG_PRE ? 1 : 0;
        });
    std::stable_sort(events.begin(), events.end(),
                     [](const PageEvent& a, const PageEvent& b) { return a.offset < b.offset; });
    return events;
}

void WritePageText(const HtmlDocument& parsed, TextWriter& writer, bool inPre, int innerDepth) {
    std::string marked = MarkStrayBlockEnds(parsed);
    const std::unique_ptr<HtmlDocument> reparsed =
        marked.empty() ? nullptr : std::make_unique<HtmlDocument>(HtmlDocument::Utf8{std::move(marked)});
    for (const PageEvent& event : PageEvents(reparsed ? *reparsed : parsed)) {
        const GumboNode* node = event.node;
        if (html::IsElement(node)) {
            writer.Tag(html::TagOf(node));
        } else if (IsStrayBlockEnd(node)) {
            writer.Tag(GUMBO_TAG_DIV);
        } else if (innerDepth < kMaxInnerDepth && HoldsUnparsedMarkup(node)) {
            const GumboStringPiece& source = node->v.text.original_text;
            const HtmlDocument inner(HtmlDocument::Utf8{std::string(source.data, source.length)});
            WritePageText(inner, writer, inPre || event.inPre, innerDepth + 1);
        } else {
            std::vector<std::string> runs = TextRuns(node);
            if (FollowsDroppedBreak(node)) {
                runs.front().insert(0, 1, '\n');
            }
            for (const std::string& run : runs) {
                writer.Text(run, inPre || event.inPre);
            }
        }
    }
}

}  // namespace

std::string HtmlToText(std::string_view pageBytes, const std::string& httpCharset) {
    TextWriter writer;
    WritePageText(HtmlDocument(WebPage{pageBytes, httpCharset}), writer, false, 0);
    return writer.Take();
}

}  // namespace scribwell
