#pragma once
// Expected pages kept as text files next to the tests: LF line ends in the repository, CR LF in the
// bytes compared, and @HOST@ standing for the loopback server's host and port.

#include <fstream>
#include <sstream>
#include <string>

#include "analysis/stringlib/stringlib.h"

namespace scribwell::test {

inline std::string ExpectedPage(const std::string& name, const std::string& host) {
    std::ifstream in(std::string(SCRIBWELL_TEST_DATA) + "/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ReplaceAll(ReplaceAll(text.str(), "@HOST@", host), "\n", "\r\n");
}

// A page whose text is the paragraphs given, one per line of the page text.
inline std::string HtmlPage(const std::string& paragraphs) { return "<html><body>" + paragraphs + "</body></html>"; }

}  // namespace scribwell::test
