#pragma once
// Search queries: the country setting, the query addresses, and the result links of a result page.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

struct Country {
    std::string_view name;
    std::string_view host;       // the entry text of the country box
    std::string_view parameter;  // added to a spider or top-ten query
};

inline constexpr std::array<Country, 10> kCountries{{
    {"United States", "www.google.com", "&gl=us"},
    {"United Kingdom", "www.google.co.uk", "&gl=uk"},
    {"Canada", "www.google.ca", "&gl=ca"},
    {"Australia", "www.google.com.au", "&gl=au"},
    {"Spain", "www.google.es", "&gl=es"},
    {"France", "www.google.fr", "&gl=fr"},
    {"Germany", "www.google.de", "&gl=de"},
    {"New Zealand", "www.google.co.nz", "&gl=nz"},
    {"Netherlands", "www.google.nl", "&gl=nl"},
    {"Ireland", "www.google.ie", "&gl=ie"},
}};

inline constexpr std::string_view kDefaultSearchHost = kCountries[0].host;
inline constexpr std::string_view kCountryFileName = "Countryfile.txt";

// The first line of the country file, read afresh; the default host when the file is missing or empty.
std::string GetSearchHost(const std::filesystem::path& appFolder);
// The parameter of the country whose host is exactly this one; empty when none is.
std::string CountryParameter(std::string_view host);
// The index of the country whose host is exactly this one.
std::optional<std::size_t> CountryIndex(std::string_view host);

// Start-up: creates the country file with the default host when it is missing, then gives the
// country its first line names (none when the line is no country's host, or the file is unreadable).
std::optional<std::size_t> SelectCountryAtStart(const std::filesystem::path& appFolder);
// Makes the country's host the only line of the country file; refused for an index that names no country.
Status SaveCountry(const std::filesystem::path& appFolder, std::size_t index);

// "http://" + host + "/search?num=100&q=" + the phrase with every space made "+" + the country
// parameter of the host. The phrase is taken as it stands: not trimmed, nothing else encoded.
// A phrase in the code page as a query value: spaces as "+", letters, digits and "-._~" as they
// are, every other character percent-encoded (characters above 127 as their UTF-8 bytes), so no
// phrase can end the value, start another parameter or cut the address.
std::string EncodeQueryPhrase(std::string_view phrase);
std::string BuildSearchUrl(std::string_view phrase, std::string_view host);
// The synonyms tool's query form; it carries no country parameter.
std::string BuildSynonymUrl(std::string_view queryText, std::string_view host);
// The language preferences page of the default search host.
std::string LanguagePreferencesUrl();

}  // namespace scribwell
