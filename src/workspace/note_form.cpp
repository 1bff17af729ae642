/*
 * Converts between a note's stored HTML and plain code-page text, and writes notes into the notes
 * table. PlainTextNoteHtml turns each line into a paragraph of escaped UTF-8. TextCollector walks
 * the HTML once, character by character, collecting the text of block elements as lines, and
 * converts the joined result to the code page. NoteHtml, SetNoteHtml and AddNote read and write
 * the NOTES field. AppendTextToNote chains them: it takes the current note's plain text, adds the
 * new lines and stores the result as a plain-text note.
 */
#include "workspace/note_form.h"

#include "workspace/scratch_pad.h"

#include "base/codepage.h"
#include "base/html_escape.h"
#include "workspace/article_form.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace scribwell {
namespace {

constexpr std::string_view kNotesField = "NOTES";

// Paragraphs without the rich-text control's default spacing, so a line reads as one line.
constexpr std::string_view kParagraph = "<p style=\"margin-top:0px; margin-bottom:0px;\">";
// An empty line as the rich-text control writes one: the break only holds the line open.
constexpr std::string_view kEmptyParagraph =
    "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px;\"><br /></p>\n";

// Returns the lower-cased tag name, with '/' in front for a closing tag, stopping at the first
// non-alphanumeric character: "/P class=x" gives "/p" and "br /" gives "br".
std::string LowerTagName(std::string_view tag) {
    std::size_t start = tag.starts_with('/') ? 1 : 0;
    std::size_t end = start;
    while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end])) != 0) ++end;
    std::string name = "/";
    if (start == 0) name.clear();
    for (std::size_t i = start; i < end; ++i)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
    return name;
}

// Only these names start or end a line; any other tag, such as span or b, is dropped without a
// break.
bool IsBlock(std::string_view name) {
    static constexpr std::array<std::string_view, 11> kBlocks = {"p",  "li", "div", "h1",  "h2",        "h3",
                                                                 "h4", "h5", "h6",  "pre", "blockquote"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

// The character an entity stands for, appended as UTF-8; the entity's text itself when it is unknown.
void AppendEntity(std::string& out, std::string_view entity) {
    static constexpr std::array<std::pair<std::string_view, char32_t>, 6> kNamed = {
        {{"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00a0'}}};
    for (const auto& [name, character] : kNamed) {
        if (entity == name) return AppendUtf8(out, character);
    }
    // A numeric entity is decimal ("#65") or hex ("#x41"). All its digits must parse, be non-empty
    // and give a code point from 1 to 0x10FFFF; otherwise it is kept as text.
    if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        const std::string_view digits = entity.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() && value > 0 &&
            value <= 0x10FFFF)
            return AppendUtf8(out, static_cast<char32_t>(value));
    }
    // An entity that matches nothing is put back as written, e.g. "&foo;" stays "&foo;".
    out += '&';
    out += entity;
    out += ';';
}

// Walks the HTML and collects the lines of its block elements.
class TextCollector {
public:
    explicit TextCollector(std::string_view html) : html_(html) {}

    // Each branch returns the index after what it consumed. The last block is closed after the
    // loop, then the lines are joined with CR LF and converted to the code page.
    std::string Run() {
        std::size_t i = 0;
        while (i < html_.size()) {
            if (html_[i] == '<') {
                i = Tag(i);
            } else if (html_[i] == '&') {
                i = Entity(i);
            } else {
                Text(html_[i]);
                ++i;
            }
        }
        EndBlock();
        std::string text;
        for (std::size_t n = 0; n < lines_.size(); ++n) text += (n == 0 ? "" : "\r\n") + lines_[n];
        return Utf8ToCp1252(text);
    }

private:
    std::size_t Tag(std::size_t at) {
        // A comment is skipped to its end; one left unclosed swallows the rest of the input.
        if (html_.substr(at, 4) == "<!--") {
            const std::size_t end = html_.find("-->", at + 4);
            return end == std::string_view::npos ? html_.size() : end + 3;
        }
        const std::size_t end = html_.find('>', at);
        if (end == std::string_view::npos) return html_.size();
        const std::string name = LowerTagName(html_.substr(at + 1, end - at - 1));
        // The content of these elements is not text: everything up to the matching closing tag is
        // skipped, or the rest of the input when there is none.
        if (name == "head" || name == "style" || name == "script" || name == "title") {
            const std::size_t close = FindClose(name, end + 1);
            return close;
        }
        // A <br> keeps the current block and adds a newline, which EndBlock later splits into a
        // separate line; outside a block it starts one.
        if (name == "br") {
            if (!inBlock_) StartBlock();
            line_ += '\n';
        } else if (name.starts_with('/') && IsBlock(name.substr(1))) {
            EndBlock();
        } else if (IsBlock(name) && !(inBlock_ && line_.empty())) {  // <li><p> is one line
            EndBlock();
            StartBlock();
        }
        return end + 1;
    }

    std::size_t FindClose(const std::string& name, std::size_t from) const {
        std::size_t at = from;
        // Names are matched lower-cased, so </STYLE> closes <style>; nested elements of the same
        // name are not counted.
        while ((at = html_.find("</", at)) != std::string_view::npos) {
            const std::size_t end = html_.find('>', at);
            if (end == std::string_view::npos) break;
            if (LowerTagName(html_.substr(at + 1, end - at - 1)) == "/" + name) return end + 1;
            at = end;
        }
        return html_.size();
    }

    std::size_t Entity(std::size_t at) {
        const std::size_t end = html_.find(';', at);
        // With no semicolon, or one more than ten characters away, the '&' is plain text: only it
        // is consumed, and scanning resumes after it.
        if (end == std::string_view::npos || end - at > 10) {
            Text('&');
            return at + 1;
        }
        if (!inBlock_) StartBlock();
        AppendEntity(line_, html_.substr(at + 1, end - at - 1));
        return end + 1;
    }

    void Text(char c) {
        // White space between blocks is the source's layout, not text.
        if (!inBlock_ && (c == '\n' || c == '\r' || c == ' ' || c == '\t')) return;
        if (!inBlock_) StartBlock();
        // Carriage returns are dropped inside a block, but a raw newline is kept and becomes a
        // line break in EndBlock.
        if (c == '\r') return;
        line_ += c;
    }

    void StartBlock() {
        inBlock_ = true;
        line_.clear();
    }

    void EndBlock() {
        if (!inBlock_) return;
        if (line_ == "\n") line_.clear();  // an empty paragraph: its one <br> only holds it open
        std::size_t start = 0;
        // Each newline in the block ends one line: "a\nb" gives "a" and "b", and a trailing
        // newline gives a final empty line.
        for (std::size_t pos; (pos = line_.find('\n', start)) != std::string::npos; start = pos + 1)
            lines_.push_back(line_.substr(start, pos - start));
        lines_.push_back(line_.substr(start));
        inBlock_ = false;
    }

    std::string_view html_;
    std::vector<std::string> lines_;
    std::string line_;
    bool inBlock_ = false;
};

}  // namespace

std::string PlainTextNoteHtml(std::string_view cp1252Text) {
    std::string html =
        "<html><head><meta charset=\"utf-8\" /><style type=\"text/css\">p { white-space: pre-wrap; }"
        "</style></head><body>\n";
    // The text is put in CR LF form first so the loop only looks for CR LF; an empty text still
    // yields one empty paragraph.
    const std::string text = CrLfLineBreaks(cp1252Text);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A line is escaped in the code page, then converted to UTF-8. E.g. "a", "" and "b" give a
        // paragraph, the empty-paragraph form and another paragraph.
        html += line.empty() ? std::string(kEmptyParagraph)
                             : std::string(kParagraph) + Cp1252ToUtf8(EscapeHtml(line)) + "</p>\n";
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return html + "</body></html>";
}

std::string NotePlainText(std::string_view utf8Html) { return TextCollector(utf8Html).Run(); }

std::string NoteHtml(const Table& notes) {
    const FieldValue value = notes.Value(kNotesField);
    // The field may hold a blob or a string, and either gives its bytes; any other value, such as
    // null, gives an empty string.
    if (const auto* blob = std::get_if<Blob>(&value)) return blob->bytes;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

Status SetNoteHtml(Table& notes, std::string_view utf8Html) {
    SCRIBWELL_TRY(notes.Edit());
    // The row is left in edit state; the caller posts or cancels it.
    return notes.SetBlob(kNotesField, std::string(utf8Html));
}

Status AddNote(Table& notes, std::string_view titleUtf8, std::string_view utf8Html) {
    // Once the insert has started, a failing step cancels it, so no half-filled note stays
    // pending.
    SCRIBWELL_TRY(notes.Insert());
    Status filled = notes.SetText("Title", titleUtf8);
    if (filled) filled = notes.SetBlob(kNotesField, std::string(utf8Html));
    if (filled) filled = notes.Post();
    if (!filled) notes.Cancel();
    return filled;
}

Status AddTextNote(Table& notes, std::string_view titleUtf8, std::string_view cp1252Text) {
    return AddNote(notes, titleUtf8, PlainTextNoteHtml(cp1252Text));
}

Status AppendTextToNote(Table& notes, std::string_view cp1252Text) {
    // The existing note is reduced to its plain text, dropping its formatting, and the new lines
    // follow its last line.
    PadLines lines = SplitPadLines(NotePlainText(NoteHtml(notes)));
    const PadLines added = SplitPadLines(cp1252Text);
    lines.insert(lines.end(), added.begin(), added.end());
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + lines[i];
    // A failing post cancels the edit, so the appended text is dropped.
    SCRIBWELL_TRY(SetNoteHtml(notes, PlainTextNoteHtml(text)));
    const Status stored = notes.Post();
    if (!stored) notes.Cancel();
    return stored;
}

std::optional<std::string> AcceptedName(std::string_view answer, std::string_view offered) {
    // An empty answer or the unchanged default means no new name. The comparison is exact, so
    // "Template" differs from "template".
    if (answer.empty() || answer == offered) return std::nullopt;
    return std::string(answer);
}

}  // namespace scribwell
