/*
 * Keeps the chosen search country as the only line of a file in the program folder and builds the
 * query addresses from it. GetSearchHost and SelectCountryAtStart read that first line, and
 * SaveCountry writes it. CountryIndex maps a host back to kCountries, whose parameter
 * BuildSearchUrl appends. EncodeQueryPhrase turns a code-page phrase into a query value for
 * BuildSearchUrl, while BuildSynonymUrl inserts its query text as given.
 */
#include "research/search_query.h"

#include "base/codepage.h"
#include "base/stringlib.h"
#include "base/text_file.h"

namespace scribwell {

std::string GetSearchHost(const std::filesystem::path& appFolder) {
    const auto lines = ReadLines(appFolder / kCountryFileName);
    // The first line is returned as it stands, so a host that matches no country still becomes the
    // search host, and CountryParameter then adds nothing.
    if (!lines || lines->empty()) {
        return std::string(kDefaultSearchHost);
    }
    return lines->front();
}

std::optional<std::size_t> CountryIndex(std::string_view host) {
    // Exact, case-sensitive comparison, first match in table order.
    for (std::size_t i = 0; i < kCountries.size(); ++i) {
        if (kCountries[i].host == host) {
            return i;
        }
    }
    return std::nullopt;
}

std::string CountryParameter(std::string_view host) {
    const auto index = CountryIndex(host);
    return index ? std::string(kCountries[*index].parameter) : std::string();
}

std::optional<std::size_t> SelectCountryAtStart(const std::filesystem::path& appFolder) {
    const auto file = appFolder / kCountryFileName;
    std::error_code error;
    // A failed existence check also counts as missing. The file is created with index 0 only then,
    // and a failed write gives no country.
    if (!std::filesystem::exists(file, error) && !SaveCountry(appFolder, 0)) {
        return std::nullopt;
    }
    const auto lines = ReadLines(file);
    if (!lines || lines->empty()) {
        return std::nullopt;
    }
    return CountryIndex(lines->front());
}

Status SaveCountry(const std::filesystem::path& appFolder, std::size_t index) {
    if (index >= kCountries.size()) {
        return Status::Fail(StatusCode::kRefused, "No country has the number " + std::to_string(index));
    }
    return WriteLines(appFolder / kCountryFileName, {std::string(kCountries[index].host)});
}

std::string EncodeQueryPhrase(std::string_view phrase) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(phrase.size());
    for (const char c : phrase) {
        const auto byte = static_cast<unsigned char>(c);
        // Example: "café au" gives "caf%C3%A9+au", because byte 0xE9 is code point U+00E9, whose
        // UTF-8 bytes are C3 A9.
        if (c == ' ') {
            out += '+';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                   c == '_' || c == '~') {
            out += c;
        } else {
            std::string utf8;
            AppendUtf8(utf8, Cp1252ToCodePoint(byte));
            for (const char u : utf8) {
                const auto b = static_cast<unsigned char>(u);
                // The high nibble, then the low nibble, as uppercase hex.
                out += {'%', kHex[b >> 4], kHex[b & 0x0F]};
            }
        }
    }
    return out;
}

std::string BuildSearchUrl(std::string_view phrase, std::string_view host) {
    // Example: "red fox" with the United Kingdom host gives ".../search?num=100&q=red+fox&gl=uk".
    return "http://" + std::string(host) + "/search?num=100&q=" + EncodeQueryPhrase(phrase) + CountryParameter(host);
}

std::string BuildSynonymUrl(std::string_view queryText, std::string_view host) {
    return "http://" + std::string(host) + "/search?num=100&hl=en&q=" + std::string(queryText) + "&btnG=Search";
}

std::string LanguagePreferencesUrl() { return "http://" + std::string(kDefaultSearchHost) + "/preferences?hl=en"; }

}  // namespace scribwell
