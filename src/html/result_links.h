#pragma once
// The result links of a saved search result page.

#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

// Whether a reported link is kept: no "google" in it, the scheme before the first colon exactly
// "http", no "cache" in it, and not the bare text "http".
bool KeepResultLink(std::string_view link);

// The href of every A tag and the src of every IMAGE tag (not IMG; BASE's href never), as written
// in the page and in document order, that pass KeepResultLink; duplicates kept. Tabs and line
// breaks inside a value are dropped (as browsers do) so each link stays one line; characters
// outside Windows-1252 are percent-encoded as UTF-8.
std::vector<std::string> ParseResultLinks(std::string_view pageBytes);

}  // namespace scribwell
