#pragma once
// Writing gumbo nodes back as HTML text in the article's format: lower-case names, every value
// in double quotes, Boolean attributes written out, empty elements closed with " />", references
// where needed, Windows-1252 bytes (characters outside it, or above 127 when the document
// declares another character set, as numeric references). For this module's own sources only.

#include <gumbo.h>

#include <string>
#include <string_view>

namespace scribwell::html {

class HtmlWriter {
public:
    // foreignCharset: the document declares a character set other than the code page's.
    explicit HtmlWriter(bool foreignCharset) : foreign_(foreignCharset) {}

    void StartTag(std::string& out, const GumboNode* element) const;
    void EndTag(std::string& out, const GumboNode* element) const;
    // Text content; collapse turns every run of white space into one space.
    void Text(std::string& out, std::string_view utf8, bool collapse) const;
    // Text written as it stands (script and style content, comments): no references possible.
    void RawText(std::string& out, std::string_view utf8) const;
    void Comment(std::string& out, std::string_view utf8) const;

private:
    void Attribute(std::string& out, const GumboAttribute& attribute) const;
    void Escaped(std::string& out, std::string_view utf8, bool inAttribute, bool collapse) const;

    bool foreign_;
};

bool IsVoidElement(const GumboNode* element);
}  // namespace scribwell::html
