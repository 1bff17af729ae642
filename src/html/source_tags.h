#pragma once
// The tags the Source view's META menu copies for the writer to paste into a page's head: a META
// description, a META keywords list and a stylesheet link, each around a text the writer typed.

#include <string>
#include <string_view>

namespace scribwell {

enum class SourceTag {
    Description,  // <meta name="Description" content="TEXT" />
    Keywords,     // <meta name="keywords" content="TEXT" />
    Stylesheet,   // <link rel="stylesheet" href="TEXT" type="text/css">
};

// The tag around the text. In the text, & " < and > become character references, so whatever was
// typed stays inside the attribute's quotes; every other byte is kept (the text may be UTF-8 or the
// code page).
std::string BuildSourceTag(SourceTag tag, std::string_view text);

}  // namespace scribwell
