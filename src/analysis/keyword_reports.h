#pragma once
// The two quick reports: Check Keywords (counts and what is missing) and the Keyword Map (the
// article text with every theme phrase and theme word highlighted).

#include <string>
#include <vector>

#include "analysis/report_page.h"

namespace scribwell {

ReportResult CheckKeywords(const std::vector<std::string>& lines, const std::vector<std::string>& themeWords,
                           const std::vector<std::string>& themePhrases);

ReportResult KeywordMap(const std::vector<std::string>& lines, const std::vector<std::string>& themeWords,
                        const std::vector<std::string>& themePhrases);

}  // namespace scribwell
