#include "html/html_document.h"

#include <gumbo.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unordered_map>
#include <vector>

#include "base/codepage.h"
#include "base/stringlib.h"
#include "base/text_file.h"
#include "html/html_scan.h"
#include "html/html_walk.h"

namespace scribwell {
namespace {

using html::ScannedTag;

std::string MetaCharset(std::string_view tagText) {
    std::string charset;
    std::string content;
    bool contentType = false;
    html::ForEachAttribute(tagText, [&](std::string_view name, std::string_view value) {
        if (name == "charset" && charset.empty()) {
            charset = LowerAscii(Trim(value));
        } else if (name == "http-equiv") {
            contentType = LowerAscii(Trim(value)) == "content-type";
        } else if (name == "content" && content.empty()) {
            content = std::string(value);
        }
    });
    if (!charset.empty()) {
        return charset;
    }
    return contentType ? html::CharsetFromContentType(content) : std::string();
}

struct Bom {
    std::string_view bytes;
    const char* encoding;
};

// The encoding a byte-order mark names, with the mark's length; nothing without a mark.
std::optional<std::pair<std::string, std::size_t>> BomEncoding(std::string_view bytes) {
    static const std::array<Bom, 5> kBoms{{{std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
                                           {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
                                           {"\xEF\xBB\xBF", "UTF-8"},
                                           {"\xFE\xFF", "UTF-16BE"},
                                           {"\xFF\xFE", "UTF-16LE"}}};
    for (const auto& bom : kBoms) {
        if (bytes.starts_with(bom.bytes)) {
            return std::make_pair(std::string(bom.encoding), bom.bytes.size());
        }
    }
    return std::nullopt;
}

// The iconv name for a declared label; empty for the program's own code page.
std::string EncodingForLabel(const std::string& label) {
    static const std::unordered_map<std::string, std::string> kAliases{
        {"utf-8", "UTF-8"},       {"utf8", "UTF-8"},      {"unicode-1-1-utf-8", "UTF-8"},
        {"gb2312", "GB18030"},    {"gbk", "GB18030"},     {"x-gbk", "GB18030"},
        {"gb18030", "GB18030"},   {"euc-kr", "CP949"},    {"ks_c_5601-1987", "CP949"},
        {"shift_jis", "CP932"},   {"sjis", "CP932"},      {"x-sjis", "CP932"},
        {"windows-31j", "CP932"}, {"big5", "BIG5-HKSCS"}, {"x-user-defined", ""}};
    if (label.empty() || IsCodePageCharset(label) || label == "utf-7") {
        return {};
    }
    // A declaration read from ASCII bytes cannot name an encoding that is not ASCII-compatible.
    if (label.starts_with("utf-16") || label.starts_with("utf-32") || label.starts_with("ucs-")) {
        return "UTF-8";
    }
    const auto found = kAliases.find(label);
    return found != kAliases.end() ? found->second : label;
}

// Converts with iconv; malformed input becomes U+FFFD. Nothing when iconv lacks the encoding.
std::optional<std::string> ConvertToUtf8(std::string_view bytes, const std::string& encoding) {
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr): iconv's error value
        return std::nullopt;
    }
    std::string out;
    std::vector<char> buffer(64 * 1024);
    char* in = const_cast<char*>(bytes.data());  // iconv's interface is not const-correct
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        out += "\xEF\xBF\xBD";  // U+FFFD for a malformed or truncated sequence
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

std::string DecodeWith(std::string_view bytes, const std::string& encoding) {
    if (encoding.empty()) {
        return html::CodePageToParserText(bytes);
    }
    if (encoding == "UTF-8" && IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    auto converted = ConvertToUtf8(bytes, encoding);
    return converted ? std::move(*converted) : html::CodePageToParserText(bytes);
}

// Deeply nested markup makes the tree builder's scope searches quadratic (100,000 nested DIVs
// take half a minute), so start tags beyond this depth are dropped before the parse, as browsers
// cap their trees. The count here is rough: it closes only the obvious implied end tags.
constexpr std::size_t kMaxOpenElements = 3000;

bool IsVoidElement(std::string_view lowerName) {
    static constexpr std::array<std::string_view, 18> kVoid{
        "area", "base", "br",    "col",    "embed", "hr",  "img",      "input",   "keygen",
        "link", "meta", "param", "source", "track", "wbr", "basefont", "bgsound", "frame"};
    for (const auto name : kVoid) {
        if (name == lowerName) {
            return true;
        }
    }
    return lowerName == "image";
}

class NestingGuard {
public:
    // Whether the start tag may stay.
    bool Open(const std::string& name) {
        CloseImplied(name);
        // html, head and body are never nested (the parser makes them when the page does not),
        // so they are not counted: the count is then the same for a page and its article HTML.
        if (IsVoidElement(name) || name == "html" || name == "head" || name == "body") {
            return true;
        }
        if (stack_.size() >= kMaxOpenElements) {
            return false;
        }
        stack_.push_back(name);
        ++counts_[name];
        return true;
    }
    void Close(const std::string& name) {
        if (counts_[name] == 0) {
            return;
        }
        while (!stack_.empty()) {
            const std::string top = std::move(stack_.back());
            Pop();
            if (top == name) {
                return;
            }
        }
    }

private:
    void Pop() {
        --counts_[stack_.back()];
        stack_.pop_back();
    }
    bool TopIs(std::string_view a, std::string_view b = {}) const {
        return !stack_.empty() && (stack_.back() == a || (!b.empty() && stack_.back() == b));
    }
    void CloseImplied(const std::string& name) {
        if (TopIs("p") && !IsVoidElement(name)) {
            Pop();
        }
        if ((name == "td" || name == "th" || name == "tr") && TopIs("td", "th")) {
            Pop();
        }
        if ((name == "li" && TopIs("li")) || (name == "option" && TopIs("option")) || (name == "tr" && TopIs("tr")) ||
            ((name == "dt" || name == "dd") && TopIs("dt", "dd"))) {
            Pop();
        }
    }

    std::vector<std::string> stack_;
    std::unordered_map<std::string, std::size_t> counts_;
};

// The tree builder checks each attribute against the element's earlier ones, so one element with
// 100,000 attributes takes most of a minute. No real element has anywhere near this many: those past
// it are dropped before the parse, which keeps the parse linear in the page size.
constexpr std::size_t kMaxAttributes = 100;

// A piece of the text to replace before the parse.
struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string_view replacement;
};

// The edit that cuts a start tag after its kMaxAttributes-th attribute, if it has more. A tag that
// short cannot have that many, so ordinary tags are not walked at all.
std::optional<Edit> AttributeCut(std::string_view text, const ScannedTag& tag) {
    if (tag.end - tag.begin <= 2 * kMaxAttributes) {
        return std::nullopt;
    }
    const std::string_view tagText = text.substr(tag.begin, tag.end - tag.begin);
    std::size_t seen = 0;
    std::size_t cut = std::string_view::npos;
    html::ForEachAttributeUntil(tagText, [&](std::string_view, std::string_view, std::size_t end) {
        if (++seen > kMaxAttributes) {
            return false;
        }
        cut = end;
        return true;
    });
    if (seen <= kMaxAttributes) {
        return std::nullopt;
    }
    // A tag the text ends inside stays unended, as it was.
    const std::string_view ending = tagText.ends_with("/>") ? " />" : tagText.ends_with(">") ? ">" : "";
    return Edit{tag.begin + cut, tag.end, ending};
}

std::string ApplyEdits(std::string text, const std::vector<Edit>& edits) {
    if (edits.empty()) {
        return text;
    }
    std::string kept;
    kept.reserve(text.size());
    std::size_t from = 0;
    for (const auto& edit : edits) {
        kept.append(text, from, edit.begin - from);
        kept += edit.replacement;
        from = edit.end;
    }
    kept.append(text, from);
    return kept;
}

// The text with the start tags that would nest beyond kMaxOpenElements removed and the attributes
// past kMaxAttributes dropped.
std::string LimitNesting(std::string text) {
    NestingGuard guard;
    std::vector<Edit> edits;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const ScannedTag tag = html::NextTag(text, pos);
        pos = tag.end;
        const std::string name = LowerAscii(tag.name);
        if (tag.kind == ScannedTag::Kind::End) {
            guard.Close(name);
        } else if (tag.kind == ScannedTag::Kind::Start) {
            if (!guard.Open(name)) {
                edits.push_back({tag.begin, tag.end, {}});
                continue;
            }
            if (auto cut = AttributeCut(text, tag)) {
                edits.push_back(*cut);
            }
            if (html::IsRawTextElement(name)) {
                pos = html::RawTextEnd(text, pos, name);
            }
        }
    }
    return ApplyEdits(std::move(text), edits);
}

std::string TreeMetaCharset(const GumboNode* meta) {
    const char* charset = html::AttributeValue(meta, "charset");
    if (charset != nullptr) {
        return LowerAscii(Trim(charset));
    }
    const char* httpEquiv = html::AttributeValue(meta, "http-equiv");
    const char* content = html::AttributeValue(meta, "content");
    if (httpEquiv == nullptr || content == nullptr || LowerAscii(Trim(httpEquiv)) != "content-type") {
        return {};
    }
    return html::CharsetFromContentType(content);
}

// What the first META element that declares a character set declares, or empty. Written back
// out, that element is the one a reader of the written text finds first.
std::string TreeCharset(const GumboNode* document) {
    std::string charset;
    html::WalkTree(
        document,
        [&](const GumboNode* node) {
            if (!charset.empty() || !(html::IsElement(node) || node->type == GUMBO_NODE_DOCUMENT)) {
                return false;
            }
            if (html::IsElement(node) && html::ElementName(node) == "meta") {
                charset = TreeMetaCharset(node);
            }
            return true;
        },
        [](const GumboNode*) {});
    return charset;
}

}  // namespace

bool IsCodePageCharset(std::string_view label) {
    static constexpr std::array<std::string_view, 17> kCodePage{
        "windows-1252", "cp1252",   "x-cp1252", "iso-8859-1",     "iso8859-1",      "iso_8859-1",
        "iso88591",     "latin1",   "l1",       "cp819",          "ibm819",         "iso-ir-100",
        "csisolatin1",  "us-ascii", "ascii",    "ansi_x3.4-1968", "iso_8859-1:1987"};
    for (const auto name : kCodePage) {
        if (name == label) {
            return true;
        }
    }
    return false;
}

std::string DeclaredCharset(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const ScannedTag tag = html::NextTag(bytes, pos);
        pos = tag.end;
        if (tag.kind != ScannedTag::Kind::Start) {
            continue;
        }
        const std::string name = LowerAscii(tag.name);
        if (name == "meta") {
            std::string charset = MetaCharset(bytes.substr(tag.begin, tag.end - tag.begin));
            if (!charset.empty()) {
                return charset;
            }
        } else if (html::IsRawTextElement(name)) {
            pos = html::RawTextEnd(bytes, pos, name);
        }
    }
    return {};
}

std::string DecodeHtmlBytes(std::string_view bytes) {
    if (const auto bom = BomEncoding(bytes)) {
        return DecodeWith(bytes.substr(bom->second), bom->first);
    }
    return DecodeWith(bytes, EncodingForLabel(DeclaredCharset(bytes)));
}

std::string ContentTypeCharset(std::string_view contentType) { return html::CharsetFromContentType(contentType); }

namespace {

bool SelfDeclared(std::string_view bytes) { return BomEncoding(bytes) || !DeclaredCharset(bytes).empty(); }

bool IsUtf8WithNonAscii(std::string_view bytes) {
    return IsValidUtf8(bytes) &&
           std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A label that can stand in a META line as it is (it comes from a server).
bool IsPlainLabel(std::string_view label) {
    return !label.empty() && std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
    });
}

// The label a page file names: what the page was decoded with when that was not the code page and
// the page does not say it itself.
std::string PageFileCharset(const WebPage& page) {
    if (SelfDeclared(page.bytes)) {
        return {};
    }
    if (!page.httpCharset.empty()) {
        const bool named = IsPlainLabel(page.httpCharset) && !EncodingForLabel(page.httpCharset).empty();
        return named ? page.httpCharset : std::string();
    }
    return IsUtf8WithNonAscii(page.bytes) ? "utf-8" : std::string();
}

constexpr std::string_view kCharsetLineStart = "<meta charset=\"";

// Where the charset line goes: after a leading document type (it must come first), else at the top.
std::size_t CharsetLinePlace(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && html::IsHtmlSpace(bytes[at])) {
        ++at;
    }
    if (!LowerAscii(bytes.substr(at, 9)).starts_with("<!doctype")) {
        return 0;
    }
    const std::size_t end = bytes.find('>', at);
    if (end == std::string_view::npos) {
        return 0;
    }
    at = end + 1;
    at += bytes.substr(at).starts_with("\r\n") ? 2 : 0;
    return at;
}

}  // namespace

std::string DecodePageBytes(const WebPage& page) {
    if (SelfDeclared(page.bytes)) {
        return DecodeHtmlBytes(page.bytes);
    }
    if (!page.httpCharset.empty()) {
        return DecodeWith(page.bytes, EncodingForLabel(page.httpCharset));
    }
    return DecodeWith(page.bytes, IsUtf8WithNonAscii(page.bytes) ? "UTF-8" : "");
}

std::string PageFileBytes(const WebPage& page) {
    const std::string charset = PageFileCharset(page);
    std::string file(page.bytes);
    if (!charset.empty()) {
        std::string line(kCharsetLineStart);
        line += charset;
        line += "\">\r\n";
        file.insert(CharsetLinePlace(page.bytes), line);
    }
    return file;
}

std::string PageFileText(std::string_view fileBytes) {
    if (fileBytes.substr(CharsetLinePlace(fileBytes)).starts_with(kCharsetLineStart)) {
        return Utf8ToCp1252(DecodeHtmlBytes(fileBytes));
    }
    return TextFromFileBytes(std::string(fileBytes));
}

HtmlDocument::HtmlDocument(const WebPage& page) : utf8_(LimitNesting(DecodePageBytes(page))) { Parse(); }

HtmlDocument::HtmlDocument(std::string_view bytes) : utf8_(LimitNesting(DecodeHtmlBytes(bytes))) { Parse(); }

HtmlDocument::HtmlDocument(Utf8 source) : utf8_(LimitNesting(std::move(source.text))) { Parse(); }

void HtmlDocument::Parse() {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;  // the error list is never read; on garbage it would only grow
    arena_ = std::make_unique<html::ParseArena>(ParseBudgetBytes(utf8_.size()));
    output_ = arena_->Parse(options, utf8_);
    if (output_ == nullptr) {
        overBudget_ = true;
        ParseBudgetWatch::ReportExceeded();
        std::string().swap(utf8_);
        arena_ = std::make_unique<html::ParseArena>(ParseBudgetBytes(0));
        output_ = arena_->Parse(options, utf8_);
    }
    charset_ = TreeCharset(output_->document);
}

HtmlDocument::~HtmlDocument() = default;

const GumboInternalNode* HtmlDocument::Document() const { return output_->document; }

const GumboInternalNode* HtmlDocument::Root() const { return output_->root; }

const GumboInternalNode* HtmlDocument::Body() const {
    const GumboVector& children = output_->root->v.element.children;
    for (unsigned k = 0; k < children.length; ++k) {
        const auto* child = static_cast<const GumboNode*>(children.data[k]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace scribwell
