/*
 * Turns a document's body into the article plain text. ArticleText walks the body tree and feeds
 * each text piece and block boundary into a LineBuilder, which collapses white space and breaks.
 * Join then drops the empty lines at both ends and ends every line with CR LF CR LF. Text is
 * converted to Windows-1252 before it is fed in, and the number of characters that became "?"
 * comes back through a reference. BodyText and BodyTextLostCharacters each run the whole walk.
 */
#include <vector>

#include "html/article_html.h"
#include "html/html_document.h"
#include "html/html_walk.h"

namespace scribwell {
namespace {

bool IsCollapsible(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Builds the lines of visible text: blocks end a line unless it is empty (breaks of adjacent
// blocks collapse), a line break element always ends one.
class LineBuilder {
public:
    // Ends the line only when it holds text, so adjacent blocks such as "</p><p>" give one break,
    // not an empty line.
    void SoftBreak() {
        if (!line_.empty()) {
            HardBreak();
        }
        pendingSpace_ = false;
    }
    // Pushes the line even when it is empty, so "<br><br>" leaves an empty line between texts.
    void HardBreak() {
        lines_.push_back(std::move(line_));
        line_.clear();
        pendingSpace_ = false;
    }
    // A cell adds a space only after earlier text, so the first cell of a row starts its line
    // without one.
    void Separate() { pendingSpace_ = !line_.empty(); }

    void Text(std::string_view text) {
        for (const char c : text) {
            if (IsCollapsible(c)) {
                // White space at the start of a line is dropped, a run of it becomes one space,
                // and trailing white space is never written because the space waits for a
                // following character.
                pendingSpace_ = !line_.empty();
                continue;
            }
            if (pendingSpace_) {
                line_ += ' ';
                pendingSpace_ = false;
            }
            line_ += c;
        }
    }
    // Inside preformatted content each line feed ends a line; every other character, CR and tab
    // included, is kept.
    void PreformattedText(std::string_view text) {
        pendingSpace_ = false;
        for (const char c : text) {
            if (c == '\n') {
                HardBreak();
            } else {
                line_ += c;
            }
        }
    }

    std::string Join() {
        // Keeps the unfinished last line.
        SoftBreak();
        std::size_t first = 0;
        std::size_t last = lines_.size();
        while (first < last && lines_[first].empty()) {
            ++first;
        }
        while (last > first && lines_[last - 1].empty()) {
            --last;
        }
        std::string out;
        // Paragraph mode doubles every line break: each line is followed by an empty line.
        for (std::size_t k = first; k < last; ++k) {
            out += lines_[k];
            out += "\r\n\r\n";
        }
        return out;
    }

private:
    std::vector<std::string> lines_;
    std::string line_;
    bool pendingSpace_ = false;
};

bool IsCell(GumboTag tag) { return tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH; }

// The article plain text, counting the characters that became "?" on the way.
std::string ArticleText(std::string_view documentBytes, std::size_t& lost) {
    lost = 0;
    const HtmlDocument document(documentBytes);
    if (document.Body() == nullptr) {
        return {};
    }
    LineBuilder lines;
    int preDepth = 0;
    std::string text;
    html::WalkTree(
        document.Body(),
        [&](const GumboNode* node) {
            if (html::IsTextual(node)) {
                text.clear();
                lost += html::AppendCp1252(text, html::NodeText(node));
                preDepth > 0 ? lines.PreformattedText(text) : lines.Text(text);
                return true;
            }
            if (!html::IsElement(node)) {
                return false;
            }
            const GumboTag tag = html::TagOf(node);
            if (html::IsHiddenContent(tag) || html::AttributeValue(node, "hidden") != nullptr) {
                return false;
            }
            if (tag == GUMBO_TAG_BR) {
                lines.HardBreak();
            } else if (IsCell(tag)) {
                lines.Separate();
            } else if (html::IsBlockElement(tag)) {
                lines.SoftBreak();
            }
            // Counts nested white-space-keeping elements, so text stays preformatted until the
            // outermost one closes.
            preDepth += html::KeepsWhiteSpace(node) ? 1 : 0;
            return true;
        },
        [&](const GumboNode* node) {
            const GumboTag tag = html::TagOf(node);
            if (IsCell(tag)) {
                lines.Separate();
            } else if (html::IsBlockElement(tag)) {
                lines.SoftBreak();
            }
            preDepth -= html::KeepsWhiteSpace(node) ? 1 : 0;
        });
    return lines.Join();
}

}  // namespace

std::string BodyText(std::string_view documentBytes) {
    std::size_t lost = 0;
    return ArticleText(documentBytes, lost);
}

std::size_t BodyTextLostCharacters(std::string_view documentBytes) {
    std::size_t lost = 0;
    (void)ArticleText(documentBytes, lost);
    return lost;
}

}  // namespace scribwell
