#pragma once

#include <string>
#include <string_view>

namespace scribwell {

// Text from downloaded pages written into our report pages: & < > " become references, so a
// page cannot bring markup or script into a report.
std::string EscapeHtml(std::string_view text);

// Text from pages or files put into a message for the terminal or a dialog: control characters
// (below 32, and 127) become \n, \r, \t or \xNN, so a page cannot drive the terminal. Other bytes
// stay as they are.
std::string EscapeControls(std::string_view text);

}  // namespace scribwell
