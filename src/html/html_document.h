#pragma once
// The one HTML layer of the program: raw page bytes are decoded with the character set the page
// declares (byte-order mark, then <meta charset> or an http-equiv Content-Type; Windows-1252 when
// there is none or the name is unknown) and parsed into an HTML5 tree with gumbo.

#include <memory>
#include <string>
#include <string_view>

#include "html/parse_budget.h"

struct GumboInternalOutput;
struct GumboInternalNode;

namespace scribwell {

// The character set label of the first META declaration in the bytes, lower-cased and trimmed,
// or empty when the page declares none. A byte-order mark is not a declaration.
std::string DeclaredCharset(std::string_view bytes);

// Whether a declared label names the program's own code page (or one of its subsets): a document
// that declares anything else has every character above 127 written as a reference.
bool IsCodePageCharset(std::string_view label);

// The bytes as UTF-8: byte-order mark first, then the declared character set, else Windows-1252.
// Malformed sequences become U+FFFD; the result is always valid UTF-8.
std::string DecodeHtmlBytes(std::string_view bytes);

// A page from the web. Its character set is decided as a browser would: byte-order mark, the
// page's declaration, the charset of the download's Content-Type header (given with the bytes),
// then UTF-8 when the bytes are valid UTF-8 holding non-ASCII bytes, else Windows-1252.
struct WebPage {
    std::string_view bytes;
    std::string httpCharset;  // lower-cased; empty when the server named none or the page is a file
};
std::string DecodePageBytes(const WebPage& page);
// A downloaded page kept in a file that a later step reads again: the page's bytes, headed by a
// line <meta charset="LABEL"> (after a leading document type) when the page declares nothing
// itself and was not read as the code page, naming what it was decoded with (the Content-Type
// header's charset, or UTF-8). DecodeHtmlBytes then reads the file as DecodePageBytes read the page.
std::string PageFileBytes(const WebPage& page);
// The text of a file that PageFileBytes wrote, for a plain text search: decoded by its charset line
// into the code page when it has one, else read as text files are (TextFromFileBytes).
std::string PageFileText(std::string_view fileBytes);
// The charset a Content-Type header value names ("text/html; charset=UTF-8" gives "utf-8"), or empty.
std::string ContentTypeCharset(std::string_view contentType);

// A parsed page. Not copyable; the tree lives as long as the object. A page over its parse budget
// (see parse_budget.h) is read as an empty page, and the ParseBudgetWatch of its thread hear of it.
class HtmlDocument final {
public:
    explicit HtmlDocument(std::string_view bytes);
    explicit HtmlDocument(const WebPage& page);
    // A document from text that is UTF-8 already (a page reworked after a first parse).
    struct Utf8 {
        std::string text;
    };
    explicit HtmlDocument(Utf8 source);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;
    HtmlDocument(HtmlDocument&&) = delete;
    HtmlDocument& operator=(HtmlDocument&&) = delete;

    // The document node (its children: the doctype-less prolog comments and the html element).
    const GumboInternalNode* Document() const;
    // The html element.
    const GumboInternalNode* Root() const;
    // The body element, or nothing (a frameset document has none).
    const GumboInternalNode* Body() const;
    // What the first META element of the parsed tree declares (lower-cased), or empty. This, not
    // the search over the bytes, is what a writer of the tree must honour: the element it writes
    // back is the declaration a reader finds.
    const std::string& Charset() const { return charset_; }
    // The UTF-8 text the tree was parsed from; the tree's source positions are offsets into it.
    std::string_view Source() const { return utf8_; }
    // Whether the page went over its parse budget (the tree is then an empty page's).
    bool OverBudget() const { return overBudget_; }

private:
    void Parse();

    std::string charset_;
    std::string utf8_;                         // gumbo's tree points into this buffer
    std::unique_ptr<html::ParseArena> arena_;  // the tree's memory
    GumboInternalOutput* output_ = nullptr;
    bool overBudget_ = false;
};

}  // namespace scribwell
