#pragma once
// The settings file scribwell.ini: one section per window, holding its placement and one key per stored
// control value ("edHomepage_Text"). The file is read once at start-up and written back whole at the end.
//
// Value forms:
//   text       as it stands (Windows-1252, one line)
//   integer    decimal text
//   Boolean    written "TRUE"/"FALSE"; read from TRUE/YES/Y and FALSE/NO/N in any letter case
//   floating   the 20 upper-case hex digits of the 10-byte extended form, least significant byte first
//              (5 is "00000000000000A00140")
//   lines      their own section "<section>\<key>" with Count and Item0, Item1, ...
// A key that is missing or holds a value not in its form gives the caller's default.
//
// Sections and keys are found without regard to letter case, as on the platform the format comes from.
// Everything read survives a write, in its order, including sections and keys the program does not know.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/status.h"

namespace scribwell {

// A rectangle as the placement keys store it: "left,top,right,bottom".
struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PlacementRect&) const = default;
};

// A window's placement: show state, size and position.
struct WindowPlacement {
    int showCmd = 1;  // 1 normal, 2 minimised, 3 maximised
    int flags = 0;
    int pixelsPerInch = 96;
    PlacementRect minMaxPos;  // left/top: minimised position; right/bottom: maximised position
    PlacementRect normPos;    // the window's normal rectangle
    bool operator==(const WindowPlacement&) const = default;
};

class SettingsFile {
public:
    // The contents of the file; empty contents (every value at its default) when the file is missing or
    // cannot be read. Lines that are not a section header or a key=value pair are skipped.
    static SettingsFile Load(const std::filesystem::path& path);
    // Parses the bytes of a settings file, as Load does.
    static SettingsFile Parse(std::string_view bytes);

    // Writes the whole contents (Windows-1252, CR LF) through a temporary file renamed over the old one,
    // creating the folder when it is missing. False when the file could not be written; the old file is
    // then untouched.
    Status Save(const std::filesystem::path& path) const;
    // The bytes Save writes.
    std::string Serialize() const;

    bool HasKey(std::string_view section, std::string_view key) const;
    // The raw value of a key, or nothing when it is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Sets the raw value; a new section or key is added at the end. Line breaks are replaced by spaces,
    // since a value is one line of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void RemoveKey(std::string_view section, std::string_view key);
    void RemoveSection(std::string_view section);
    std::vector<std::string> SectionNames() const;

    std::string Text(std::string_view section, std::string_view key, std::string_view fallback) const;
    void SetText(std::string_view section, std::string_view key, std::string_view value);

    std::int64_t Integer(std::string_view section, std::string_view key, std::int64_t fallback) const;
    void SetInteger(std::string_view section, std::string_view key, std::int64_t value);

    bool Boolean(std::string_view section, std::string_view key, bool fallback) const;
    void SetBoolean(std::string_view section, std::string_view key, bool value);

    double Float(std::string_view section, std::string_view key, double fallback) const;
    void SetFloat(std::string_view section, std::string_view key, double value);

    // The lines of a multi-line value, kept in the section "<section>\<key>". A missing section gives
    // the fallback; a missing ItemN inside it reads as an empty line.
    std::vector<std::string> Lines(std::string_view section, std::string_view key,
                                   const std::vector<std::string>& fallback) const;
    // Replaces the section "<section>\<key>" whole with Count and Item0..ItemN-1.
    void SetLines(std::string_view section, std::string_view key, const std::vector<std::string>& lines);

    // The placement stored in a section, or nothing when it has none (no ShowCmd key). Rectangles that
    // are missing or malformed read as all zero.
    std::optional<WindowPlacement> Placement(std::string_view section) const;
    // Writes ShowCmd, Flags, PixelsPerInch, MinMaxPos, NormPos and FormVersion (always 0).
    void SetPlacement(std::string_view section, const WindowPlacement& placement);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Section* FindSection(std::string_view name) const;
    Section& SectionFor(std::string_view name);
    void IndexSections();

    std::vector<Section> sections_;
    // Lower-cased section name -> position in sections_, so that a file of many sections loads and
    // answers in time proportional to its size.
    std::unordered_map<std::string, std::size_t> sectionIndex_;
};

// The key of a stored control value: control name, underscore, property name ("edHomepage_Text").
std::string ControlKey(std::string_view control, std::string_view property);

// The 20 upper-case hex digits of a value's 10-byte extended-precision form, least significant byte first.
std::string EncodeExtended(long double value);
// The value of such 20 hex digits (either letter case), or nothing when the text is not exactly 20 hex
// digits or holds no finite number.
std::optional<long double> DecodeExtended(std::string_view digits);

// Reads "TRUE", "YES", "Y" / "FALSE", "NO", "N" in any letter case; nothing for any other text.
std::optional<bool> ParseBoolean(std::string_view text);

// The eleven values of the Setup window as stored (section "Settings"): the two density limits, in
// percent, and the nine levels of the penalty factor (se01 for 0.1 ... se09 for 0.9).
struct StoredSetupValues {
    int wordDensity = 5;
    int phraseDensity = 3;
    std::array<int, 9> levels = {25, 22, 20, 18, 17, 16, 15, 14, 12};
    bool operator==(const StoredSetupValues&) const = default;
};

inline constexpr std::string_view kSetupSection = "Settings";

// The Setup values stored in the settings contents; each missing or malformed one keeps its first-start
// value. Stored values are rounded to whole numbers, as the spin boxes hold them.
StoredSetupValues ReadSetupValues(const SettingsFile& settings);
void WriteSetupValues(SettingsFile& settings, const StoredSetupValues& values);

// Where the research tools search, as stored (section "SearchSource"): Source is specified, duckduckgo,
// bing or searxng (the names the command line's --source takes), SearXNG the instance's address, DelayMs
// the pause between two searches on the same host, and ServiceAddress, when present, an http(s) address
// DuckDuckGo or Bing is asked at in place of its own (a mirror or a stand-in; the window does not show it).
struct StoredSearchSource {
    std::string source = "specified";
    std::string searxng;
    std::int64_t delayMs = 1000;
    std::string serviceAddress;
    bool operator==(const StoredSearchSource&) const = default;
};

inline constexpr std::string_view kSearchSourceSection = "SearchSource";
inline constexpr std::int64_t kMaxSearchDelayMs = 600'000;

// The stored search source. A missing or unknown source name means "specified"; a delay that is missing,
// malformed or outside 0 to ten minutes keeps one second; a service address that is no http(s) address is
// left out.
StoredSearchSource ReadSearchSource(const SettingsFile& settings);
void WriteSearchSource(SettingsFile& settings, const StoredSearchSource& source);

}  // namespace scribwell
