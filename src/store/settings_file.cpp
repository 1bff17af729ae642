/*
 * Holds an INI-style settings file in memory as ordered sections of ordered key/value entries, and
 * maps typed values and two groups of settings onto that text. Parse and every setter reach
 * sections through SectionFor, which keeps sectionIndex_ (lower-cased name to position in
 * sections_) in step as sections are appended; RemoveSection, the one call that drops sections,
 * rebuilds that index with IndexSections. Each typed getter reads through Value, parses the text
 * and falls back on failure; each setter writes through SetValue or SetLines, which flatten line
 * breaks. Serialize writes sections and entries back in their stored order.
 */
#include "store/settings_file.h"

#include "base/stringlib.h"
#include "base/text_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <unordered_set>

namespace scribwell {
namespace {

// ASCII-only folding: bytes outside A-Z, including Windows-1252 letters above 127, compare
// exactly.
char LowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal only when both names have the same length and match byte for byte after folding.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAsciiChar(x) == LowerAsciiChar(y); });
}

// Surrounding spaces and one leading '+' are accepted, since std::from_chars takes neither; text
// with anything after the digits, empty text, or a value outside the int64 range gives nothing.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits.empty() test matters for a lone "+", which leaves nothing to parse.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Each CR and each LF becomes its own space, so "a\r\nb" turns into "a  b" and the value stays one
// line.
std::string OneLine(std::string_view value) {
    std::string line(value);
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

// For section "Main" and key "Memo" this gives "Main\Memo".
std::string LinesSection(std::string_view section, std::string_view key) {
    std::string name(section);
    name += '\\';
    name += key;
    return name;
}

std::string FormatRect(const PlacementRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Needs exactly four comma-separated integers: "1,2,3,4" parses; "1,2,3" fails on its third part,
// which has no comma, and "1,2,3,4,5" fails on its fourth, which has one. Any failure gives the
// all-zero rectangle.
PlacementRect ParseRect(const std::optional<std::string>& text) {
    PlacementRect rect;
    if (!text) {
        return rect;
    }
    std::array<int, 4> parts{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t comma = text->find(',', start);
        const bool last = i + 1 == parts.size();
        // Each of the first three parts must end at a comma and the last must not.
        if (last != (comma == std::string::npos)) {
            return {};
        }
        // For the last part comma is npos, so the length passed to substr runs to the end of the
        // text.
        const auto value = ParseInteger(std::string_view(*text).substr(start, comma - start));
        if (!value) {
            return {};
        }
        parts[i] = static_cast<int>(*value);
        start = comma + 1;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

std::string ControlKey(std::string_view control, std::string_view property) {
    std::string key(control);
    key += '_';
    key += property;
    return key;
}

// The 80-bit form is built by hand, so it is the same on every platform whatever long double is there.
std::string EncodeExtended(long double value) {
    // For 5: frexp gives 0.625 with power 3, so the mantissa is 0.625 * 2^64 = 0xA000000000000000
    // and the exponent 3 - 1 + 16383 = 16385 (0x4001). Low byte first, that is the digits
    // "00000000000000A00140". Zero keeps mantissa and exponent at 0; negative zero sets only the
    // sign bit.
    std::array<unsigned char, 10> bytes{};
    const bool negative = std::signbit(value);
    std::uint64_t mantissa = 0;
    unsigned exponent = 0;
    if (std::isinf(value) || std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = std::isnan(value) ? 0xC000000000000000ULL : 0x8000000000000000ULL;
    } else if (value != 0) {
        int power = 0;
        const long double fraction = std::frexp(std::fabs(value), &power);  // in [0.5, 1)
        // The fraction is at least 0.5, so the top mantissa bit, the explicit integer bit of the
        // extended form, is always set for a nonzero value.
        mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        exponent = static_cast<unsigned>(power - 1 + 16383);
    }
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(mantissa >> (8 * i));
    }
    // Bytes 8 and 9 hold the 15-bit exponent with the sign in their top bit.
    const unsigned top = exponent | (negative ? 0x8000U : 0U);
    bytes[8] = static_cast<unsigned char>(top & 0xFFU);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    std::string digits;
    for (unsigned char b : bytes) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        digits += kHex[b >> 4];
        digits += kHex[b & 0x0F];
    }
    return digits;
}

std::optional<long double> DecodeExtended(std::string_view digits) {
    if (digits.size() != 20) {
        return std::nullopt;
    }
    std::array<unsigned, 10> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<unsigned>(high * 16 + low);
    }
    std::uint64_t mantissa = 0;
    // Bytes 0 to 7 are the mantissa, least significant first, so they are folded from byte 7 down.
    for (int i = 7; i >= 0; --i) {
        mantissa = (mantissa << 8) | bytes[static_cast<std::size_t>(i)];
    }
    const unsigned top = bytes[8] | (bytes[9] << 8);
    const int exponent = static_cast<int>(top & 0x7FFFU);
    if (exponent == 0x7FFF) {
        return std::nullopt;  // infinity or NaN: no value a spin box can hold
    }
    // Value = mantissa * 2^(exponent - 16383 - 63). For "00000000000000A00140": 0xA000000000000000
    // = 10 * 2^60 and 16385 - 16383 - 63 = -61, so 10 * 2^60 * 2^-61 = 5. An exponent of 0 is
    // scaled as 1, the denormal rule.
    const long double magnitude =
        std::ldexp(static_cast<long double>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
    return (top & 0x8000U) != 0 ? -magnitude : magnitude;
}

std::optional<bool> ParseBoolean(std::string_view text) {
    const std::string word = LowerAscii(Trim(text));
    if (word == "true" || word == "yes" || word == "y") {
        return true;
    }
    if (word == "false" || word == "no" || word == "n") {
        return false;
    }
    return std::nullopt;
}

SettingsFile SettingsFile::Load(const std::filesystem::path& path) {
    const auto text = ReadTextFile(path);
    return text ? Parse(*text) : SettingsFile();
}

// Whitespace-only lines and lines starting with ';' are skipped; keys before any header or after a
// header without ']' are dropped.
SettingsFile SettingsFile::Parse(std::string_view bytes) {
    SettingsFile file;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t current = kNone;  // the section the keys go to
    // The lower-cased keys each section holds so far: the first of duplicate keys wins, as lookups see it.
    std::vector<std::unordered_set<std::string>> keys;
    for (const std::string& raw : SplitLines(bytes)) {
        const std::string line = Trim(raw);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // Text after the last ']' is ignored. close is at least 1 because the line starts with
            // '['; "[a]" gives close 2 and name "a".
            const std::size_t close = line.rfind(']');
            current = kNone;
            if (close != std::string::npos) {
                // SectionFor returns a reference into sections_, so its distance from data() is
                // the section's position. A repeated header, in any letter case, finds the earlier
                // section, and its keys keep being de-duplicated.
                current = static_cast<std::size_t>(&file.SectionFor(line.substr(1, close - 1)) - file.sections_.data());
                keys.resize(file.sections_.size());
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current == kNone || equals == std::string::npos || equals == 0) {
            continue;  // not a key of a section: nothing the program can use
        }
        // The key keeps its case as written; only its lower-cased form is used for de-duplication.
        const std::string key = TrimRight(line.substr(0, equals));
        if (keys[current].insert(LowerAscii(key)).second) {
            // The value keeps its spaces (text boxes keep them): everything after the equals sign.
            file.sections_[current].entries.push_back({key, raw.substr(raw.find('=') + 1)});
        }
    }
    return file;
}

// Each section ends with an empty line; nothing records comments or skipped lines, so they are not
// written back.
std::string SettingsFile::Serialize() const {
    std::string out;
    for (const Section& section : sections_) {
        out += '[';
        out += section.name;
        out += "]\r\n";
        for (const Entry& entry : section.entries) {
            out += entry.key;
            out += '=';
            out += entry.value;
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

Status SettingsFile::Save(const std::filesystem::path& path) const {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    return WriteTextFile(path, Serialize());
}

// The pointer points into sections_ and holds only until sections_ next changes.
const SettingsFile::Section* SettingsFile::FindSection(std::string_view name) const {
    const auto found = sectionIndex_.find(LowerAscii(name));
    return found != sectionIndex_.end() ? &sections_[found->second] : nullptr;
}

// The new position is recorded as sections_.size() before push_back, so it equals the index the
// section gets. The first spelling of a name stays the one written out.
SettingsFile::Section& SettingsFile::SectionFor(std::string_view name) {
    const auto [found, added] = sectionIndex_.try_emplace(LowerAscii(name), sections_.size());
    if (added) {
        sections_.push_back({std::string(name), {}});
    }
    return sections_[found->second];
}

// Needed after sections are erased, because every later section's position moves down. On names
// that differ only in case, the first keeps the index entry.
void SettingsFile::IndexSections() {
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        sectionIndex_.try_emplace(LowerAscii(sections_[i].name), i);
    }
}

bool SettingsFile::HasKey(std::string_view section, std::string_view key) const {
    return Value(section, key).has_value();
}

std::optional<std::string> SettingsFile::Value(std::string_view section, std::string_view key) const {
    if (const Section* found = FindSection(section)) {
        for (const Entry& entry : found->entries) {
            if (SameName(entry.key, key)) {
                return entry.value;
            }
        }
    }
    return std::nullopt;
}

// Only the first matching key is changed, and it keeps its original spelling; a new key goes at
// the end of its section.
void SettingsFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    Section& target = SectionFor(section);
    for (Entry& entry : target.entries) {
        if (SameName(entry.key, key)) {
            entry.value = OneLine(value);
            return;
        }
    }
    target.entries.push_back({std::string(key), OneLine(value)});
}

// Scans every section by name rather than using the index, and drops every entry with a matching
// key in it.
void SettingsFile::RemoveKey(std::string_view section, std::string_view key) {
    for (Section& candidate : sections_) {
        if (SameName(candidate.name, section)) {
            std::erase_if(candidate.entries, [key](const Entry& e) { return SameName(e.key, key); });
        }
    }
}

void SettingsFile::RemoveSection(std::string_view section) {
    if (std::erase_if(sections_, [section](const Section& s) { return SameName(s.name, section); }) > 0) {
        IndexSections();
    }
}

std::vector<std::string> SettingsFile::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& section : sections_) {
        names.push_back(section.name);
    }
    return names;
}

std::string SettingsFile::Text(std::string_view section, std::string_view key, std::string_view fallback) const {
    const auto value = Value(section, key);
    return value ? *value : std::string(fallback);
}

void SettingsFile::SetText(std::string_view section, std::string_view key, std::string_view value) {
    SetValue(section, key, value);
}

std::int64_t SettingsFile::Integer(std::string_view section, std::string_view key, std::int64_t fallback) const {
    const auto value = Value(section, key);
    const auto number = value ? ParseInteger(*value) : std::nullopt;
    return number.value_or(fallback);
}

void SettingsFile::SetInteger(std::string_view section, std::string_view key, std::int64_t value) {
    SetValue(section, key, std::to_string(value));
}

bool SettingsFile::Boolean(std::string_view section, std::string_view key, bool fallback) const {
    const auto value = Value(section, key);
    const auto flag = value ? ParseBoolean(*value) : std::nullopt;
    return flag.value_or(fallback);
}

void SettingsFile::SetBoolean(std::string_view section, std::string_view key, bool value) {
    SetValue(section, key, value ? "TRUE" : "FALSE");
}

// The value is trimmed before decoding; extended precision beyond double is lost in the cast.
double SettingsFile::Float(std::string_view section, std::string_view key, double fallback) const {
    const auto value = Value(section, key);
    const auto number = value ? DecodeExtended(Trim(*value)) : std::nullopt;
    return number ? static_cast<double>(*number) : fallback;
}

void SettingsFile::SetFloat(std::string_view section, std::string_view key, double value) {
    SetValue(section, key, EncodeExtended(value));
}

std::vector<std::string> SettingsFile::Lines(std::string_view section, std::string_view key,
                                             const std::vector<std::string>& fallback) const {
    const std::string name = LinesSection(section, key);
    const Section* found = FindSection(name);
    // Count is looked up through Text, so its letter case does not matter; a Count that is not an
    // integer gives the fallback.
    const auto count = found != nullptr ? ParseInteger(Text(name, "Count", "")) : std::nullopt;
    // Every line needs its own ItemN key besides Count, which also keeps a garbage Count from
    // asking for billions of lines.
    if (!count || *count < 0 || static_cast<std::size_t>(*count) >= found->entries.size() + 1) {
        return fallback;
    }
    // One pass over the section, not one search per line: lists hold thousands of lines.
    std::unordered_map<std::string, const std::string*> items;
    for (const Entry& entry : found->entries) {
        // Keys are lower-cased, so "ITEM0" is found as item 0, but "Item01" is not item 1; the
        // first of duplicate keys wins.
        items.try_emplace(LowerAscii(entry.key), &entry.value);
    }
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(*count));
    for (std::int64_t i = 0; i < *count; ++i) {
        const auto item = items.find("item" + std::to_string(i));
        lines.push_back(item != items.end() ? *item->second : std::string());
    }
    return lines;
}

void SettingsFile::SetLines(std::string_view section, std::string_view key, const std::vector<std::string>& lines) {
    const std::string name = LinesSection(section, key);
    // Removing first drops stale ItemN keys beyond the new count; the rebuilt section is appended,
    // so it moves to the end of the file.
    RemoveSection(name);
    Section& target = SectionFor(name);
    target.entries.push_back({"Count", std::to_string(lines.size())});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        target.entries.push_back({"Item" + std::to_string(i), OneLine(lines[i])});
    }
}

std::optional<WindowPlacement> SettingsFile::Placement(std::string_view section) const {
    // A ShowCmd that is missing or not an integer means no placement at all; the other keys then
    // are not read.
    const auto showCmd = ParseInteger(Text(section, "ShowCmd", ""));
    if (!showCmd) {
        return std::nullopt;
    }
    WindowPlacement placement;
    placement.showCmd = static_cast<int>(*showCmd);
    placement.flags = static_cast<int>(Integer(section, "Flags", 0));
    placement.pixelsPerInch = static_cast<int>(Integer(section, "PixelsPerInch", 96));
    placement.minMaxPos = ParseRect(Value(section, "MinMaxPos"));
    placement.normPos = ParseRect(Value(section, "NormPos"));
    return placement;
}

// In a new section the keys appear in this order; existing keys are updated in place.
void SettingsFile::SetPlacement(std::string_view section, const WindowPlacement& placement) {
    SetInteger(section, "Flags", placement.flags);
    SetInteger(section, "ShowCmd", placement.showCmd);
    SetInteger(section, "PixelsPerInch", placement.pixelsPerInch);
    SetValue(section, "MinMaxPos", FormatRect(placement.minMaxPos));
    SetValue(section, "NormPos", FormatRect(placement.normPos));
    SetInteger(section, "FormVersion", 0);
}

namespace {

int ReadSetupValue(const SettingsFile& settings, std::string_view control, int fallback) {
    const double value = settings.Float(kSetupSection, ControlKey(control, "Value"), fallback);
    // Also rejects NaN, since every comparison with it is false, and keeps lround within the range
    // of int. lround rounds halves away from zero, so 2.5 reads as 3.
    if (!(value > -1e9 && value < 1e9)) {
        return fallback;  // no spin box holds such a value
    }
    return static_cast<int>(std::lround(value));
}

// Index 0 gives "se01" and 8 gives "se09"; eight bytes hold those four characters and the
// terminator.
std::string LevelControl(std::size_t index) {
    char name[8];
    std::snprintf(name, sizeof name, "se%02zu", index + 1);
    return name;
}

}  // namespace

StoredSetupValues ReadSetupValues(const SettingsFile& settings) {
    StoredSetupValues values;
    values.wordDensity = ReadSetupValue(settings, "seWordDensity", values.wordDensity);
    values.phraseDensity = ReadSetupValue(settings, "sePhraseDensity", values.phraseDensity);
    for (std::size_t i = 0; i < values.levels.size(); ++i) {
        values.levels[i] = ReadSetupValue(settings, LevelControl(i), values.levels[i]);
    }
    return values;
}

// The whole numbers are stored in the extended form, as Float reads them back, under keys such as
// "se01_Value".
void WriteSetupValues(SettingsFile& settings, const StoredSetupValues& values) {
    settings.SetFloat(kSetupSection, ControlKey("seWordDensity", "Value"), values.wordDensity);
    settings.SetFloat(kSetupSection, ControlKey("sePhraseDensity", "Value"), values.phraseDensity);
    for (std::size_t i = 0; i < values.levels.size(); ++i) {
        settings.SetFloat(kSetupSection, ControlKey(LevelControl(i), "Value"), values.levels[i]);
    }
}

namespace {

constexpr std::array<std::string_view, 4> kSearchSourceNames = {"specified", "duckduckgo", "bing", "searxng"};

bool IsHttpAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

StoredSearchSource ReadSearchSource(const SettingsFile& settings) {
    StoredSearchSource stored;
    // The name is trimmed and lower-cased before the check, so " Bing " is kept as "bing"; any
    // other name keeps "specified".
    std::string name = Trim(settings.Text(kSearchSourceSection, "Source", stored.source));
    for (auto& c : name) c = LowerAsciiChar(c);
    if (std::find(kSearchSourceNames.begin(), kSearchSourceNames.end(), name) != kSearchSourceNames.end()) {
        stored.source = name;
    }
    // The SearXNG address is taken as it stands, with no check of its form.
    stored.searxng = settings.Text(kSearchSourceSection, "SearXNG", "");
    const std::int64_t delay = settings.Integer(kSearchSourceSection, "DelayMs", stored.delayMs);
    if (delay >= 0 && delay <= kMaxSearchDelayMs) stored.delayMs = delay;
    const std::string service = Trim(settings.Text(kSearchSourceSection, "ServiceAddress", ""));
    // The prefix test is case-sensitive and the address is stored trimmed.
    if (IsHttpAddress(service)) stored.serviceAddress = service;
    return stored;
}

void WriteSearchSource(SettingsFile& settings, const StoredSearchSource& source) {
    settings.SetText(kSearchSourceSection, "Source", source.source);
    settings.SetText(kSearchSourceSection, "SearXNG", source.searxng);
    settings.SetInteger(kSearchSourceSection, "DelayMs", source.delayMs);
    // An empty address removes the key, so the file holds no ServiceAddress line for it.
    if (source.serviceAddress.empty()) {
        settings.RemoveKey(kSearchSourceSection, "ServiceAddress");
    } else {
        settings.SetText(kSearchSourceSection, "ServiceAddress", source.serviceAddress);
    }
}

}  // namespace scribwell
