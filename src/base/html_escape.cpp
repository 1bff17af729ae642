/*
 * Rewrites text for embedding: EscapeHtml turns the four markup characters into character
 * references and EscapeControls makes control bytes visible as backslash escapes.
 */
#include "base/html_escape.h"

#include <cstdio>

namespace scribwell {

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
                break;
        }
    }
    return escaped;
}

// Bytes 0 to 31 and 127 are escaped, \n \r \t in short form and the rest as two uppercase hex
// digits, e.g. byte 7 becomes \x07; bytes from 128 up pass unchanged.
std::string EscapeControls(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte != 127) {
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else {
            // Four characters plus the terminator.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(byte));
            escaped += code;
        }
    }
    return escaped;
}

}  // namespace scribwell
