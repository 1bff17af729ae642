#pragma once

#include <string>
#include <string_view>

namespace scribwell {

// Text from downloaded pages written into our report pages: & < > " become references, so a
// page cannot bring markup or script into a report.
std::string EscapeHtml(std::string_view text);

}  // namespace scribwell
