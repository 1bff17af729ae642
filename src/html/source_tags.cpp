/*
 * Wraps the HTML-escaped text in one of three fixed tag templates for the chosen SourceTag.
 */
#include "html/source_tags.h"

#include "base/html_escape.h"

namespace scribwell {

std::string BuildSourceTag(SourceTag tag, std::string_view text) {
    const std::string value = EscapeHtml(text);
    switch (tag) {
        case SourceTag::Description:
            return "<meta name=\"Description\" content=\"" + value + "\" />";
        case SourceTag::Keywords:
            return "<meta name=\"keywords\" content=\"" + value + "\" />";
        case SourceTag::Stylesheet:
            return "<link rel=\"stylesheet\" href=\"" + value + "\" type=\"text/css\">";
    }
    // An enum value outside the three yields an empty string.
    return {};
}

}  // namespace scribwell
