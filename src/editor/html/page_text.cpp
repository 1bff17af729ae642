/*
 * Turns a page's HTML into plain text by walking the parsed tree in document order. Each text node
 * becomes a Windows-1252 run, and a small state machine decides what separator goes before that
 * run. Start tags of BR, HR, DIV, P and PRE, and end tags of DIV, P and PRE, raise the pending
 * separator. Outside PRE, white space collapses to single spaces; inside PRE the text keeps its
 * layout, with LF turned into CR LF. The contents of script, style and title elements never reach
 * the text.
 */
#include "editor/html/page_text.h"

#include "analysis/stringlib/stringlib.h"
#include "editor/html/html_document.h"
#include "editor/html/html_walk.h"

namespace scribwell {
namespace {

// Every control byte and the space count as white space; 0xA0 does not, so CollapseSpaces keeps a
// no-break space as it is.
bool IsSpaceByte(char c) { return static_cast<unsigned char>(c) <= 32; }

// Also true for a run made only of no-break spaces, so such a run never writes a pending line or
// paragraph break.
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
    // original_tag is the PRE start tag as written in the source, so after points at the first
    // byte following its '>'.
    const GumboStringPiece& tag = parent->v.element.original_tag;
    const char* after = tag.data + tag.length;
    // The text must begin beyond that byte, so something the parser dropped lies between them, and
    // that byte must be a line break.
    return tag.length > 0 && text->v.text.original_text.data > after && (*after == '\n' || *after == '\r');
}

std::string WithCrLf(std::string_view text) { return ReplaceAll(text, "\n", "\r\n"); }

// The separator state: 0 nothing written yet, 1 after text, 2 after text that ended in white
// space, 3 a line break pending, 4 a paragraph break pending.
class TextWriter {
public:
    void Tag(GumboTag tag) {
        // A BR counts only right after text, so a break never starts the output. HR, DIV, P and
        // PRE turn any state after the first text into a paragraph break. A BR while a paragraph
        // break is pending leaves it a paragraph break.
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
        // A blank run right after plain text is written as the space between the two texts (inside
        // PRE, exactly as written). In every other state it is dropped, so a pending break is
        // neither lost nor doubled.
        if (IsBlankRun(run)) {
            if (state_ == 1) {
                out_ += inPre ? WithCrLf(run) : CollapseSpaces(run);
            }
            return;
        }
        // Outside PRE, a leading space in the run matters only after plain text (state 1). State 2
        // already owes a space, and states 3 and 4 owe a break instead.
        WriteSeparator(!inPre && IsSpaceByte(run.front()));
        out_ += inPre ? WithCrLf(run) : Trim(CollapseSpaces(run));
        // A run ending in white space leaves state 2, so the next text is preceded by exactly one
        // space.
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

}  // namespace

std::string HtmlToText(std::string_view pageBytes) {
    const HtmlDocument document(pageBytes);
    TextWriter writer;
    int preDepth = 0;
    std::string run;
    html::WalkTree(
        document.Document(),
        [&](const GumboNode* node) {
            if (html::IsElement(node)) {
                const GumboTag tag = html::TagOf(node);
                // An element counts when its start tag was written, or when it came from an end
                // tag alone; a BR from an end tag alone is left out.
                if (html::WrittenByStartTag(node) || (html::WrittenByEndTagAlone(node) && tag != GUMBO_TAG_BR)) {
                    writer.Tag(tag);
                }
                // preDepth counts the PRE elements that are open, so nested PRE keeps the text in
                // PRE mode until the outermost one closes.
                preDepth += tag == GUMBO_TAG_PRE ? 1 : 0;
                // The false answer keeps the walk out of script, style and title contents.
                return tag != GUMBO_TAG_SCRIPT && tag != GUMBO_TAG_STYLE && tag != GUMBO_TAG_TITLE;
            }
            if (html::IsTextual(node)) {
                run.clear();
                // A line break the parser dropped after <pre> is put back, so the preformatted
                // text starts with the break it was written with.
                if (FollowsDroppedBreak(node)) {
                    run += '\n';
                }
                html::AppendCp1252(run, html::NodeText(node));
                writer.Text(run, preDepth > 0);
            }
            return true;
        },
        [&](const GumboNode* node) {
            const GumboTag tag = html::TagOf(node);
            // Only an explicit end tag of DIV, P or PRE asks for a paragraph break; an end that
            // the parser implies does not.
            if ((tag == GUMBO_TAG_DIV || tag == GUMBO_TAG_P || tag == GUMBO_TAG_PRE) && html::ClosedByEndTag(node)) {
                writer.Tag(tag);
            }
            preDepth -= tag == GUMBO_TAG_PRE ? 1 : 0;
        });
    return writer.Take();
}

}  // namespace scribwell
