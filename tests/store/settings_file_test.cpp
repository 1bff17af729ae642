/*
 * Tests the settings file: the 20-hex-digit text form of ten-byte floating values, the typed
 * readers and writers with their fallback defaults, and multi-line values kept in a section of
 * their own. Most tests build a SettingsFile with Parse or by setters, then check Serialize, or
 * parse the serialized text again to prove a round trip. The later tests cover setup values,
 * window placement and the search-source section, each of which maps a fixed record onto keys of
 * one section and falls back to defaults on missing or bad input.
 */
#include "store/settings_file.h"

#include "../support/temp_folder.h"
#include "base/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace scribwell {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

// Each value must encode to exactly the digits listed and decode back to the same value. The
// decode failures printed on error show the digits, and the encode failures show the value as a
// double.
TEST(ExtendedForm, EncodesAndDecodesTheTenByteForm) {
    struct Case {
        long double value;
        const char* digits;
    };
    const Case cases[] = {
        {5, "00000000000000A00140"},    {2, "00000000000000800040"},  {0, "00000000000000000000"},
        {1, "0000000000000080FF3F"},    {25, "00000000000000C80340"}, {-2, "000000000000008000C0"},
        {0.5L, "0000000000000080FE3F"}, {12, "00000000000000C00240"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeExtended(c.value), c.digits) << static_cast<double>(c.value);
        const auto back = DecodeExtended(c.digits);
        ASSERT_TRUE(back.has_value()) << c.digits;
        EXPECT_EQ(*back, c.value) << c.digits;
    }
    // Decoding accepts lower-case hex digits, though encoding always writes upper case.
    EXPECT_EQ(DecodeExtended("00000000000000a00140"), 5.0L);  // lower case still reads
    // Decoding rejects empty text, 19 or 21 digits, a non-hex character, a short number and the
    // infinity pattern, so a bad stored value can never come back as a number.
    for (const char* bad : {"", "00000000000000A0014", "00000000000000A001400", "00000000000000A0014G", "5",
                            "0000000000000000FF7F" /* infinity */}) {
        EXPECT_FALSE(DecodeExtended(bad).has_value()) << bad;
    }
}

// Fractions that no binary form holds exactly, such as one third, must still come back bit for
// bit, so the encoding keeps the full ten-byte precision.
TEST(ExtendedForm, RoundTripsFractionsAndLargeValues) {
    for (long double v : {3.25L, -1234.5L, 1e300L, 1.0L / 3.0L, 7.2e-12L}) {
        EXPECT_EQ(DecodeExtended(EncodeExtended(v)), v) << static_cast<double>(v);
    }
}

// One parsed text holds a valid and a malformed value of each kind, so every reader is checked on
// both its stored result and its default.
TEST(SettingsFile, ReadsEveryValueForm) {
    const auto file = SettingsFile::Parse(
        "[Settings]\r\n"
        "seWordDensity_Value=00000000000000A00140\r\n"
        "sePhraseDensity_Value=garbage\r\n"
        "[SaveAsHelp]\r\n"
        "CheckBox1_Checked=yes\r\n"
        "[MissingPhrases]\r\n"
        "chkDelete_Checked=maybe\r\n"
        "[Main]\r\n"
        "edHomepage_Text=  http://example.com/a=b  \r\n"
        "AdvOfficeFontSizeSelector1_Text=12\r\n"
        "[auto-delete]\r\n"
        "Count=x12\r\n");

    EXPECT_DOUBLE_EQ(file.Float("Settings", "seWordDensity_Value", 0), 5.0);
    EXPECT_DOUBLE_EQ(file.Float("Settings", "sePhraseDensity_Value", 3), 3.0);  // malformed: default
    EXPECT_DOUBLE_EQ(file.Float("Settings", "se01_Value", 25), 25.0);           // missing: default
    EXPECT_TRUE(file.Boolean("SaveAsHelp", "CheckBox1_Checked", false));
    EXPECT_TRUE(file.Boolean("MissingPhrases", "chkDelete_Checked", true));  // not a Boolean: default
    EXPECT_FALSE(file.Boolean("MissingPhrases", "chkDelete_Checked", false));
    // Text keeps the spaces around the value and splits only at the first '=', so the '=' inside
    // the address stays in the value.
    EXPECT_EQ(file.Text("Main", "edHomepage_Text", ""), "  http://example.com/a=b  ");
    EXPECT_EQ(file.Integer("Main", "AdvOfficeFontSizeSelector1_Text", 10), 12);
    // A count with a leading letter is not read as a number, so the default 7 is returned.
    EXPECT_EQ(file.Integer("auto-delete", "Count", 7), 7);
    // Section and key names are found in any letter case.
    EXPECT_EQ(file.Integer("MAIN", "advofficefontsizeselector1_text", 10), 12);
}

// Spellings are matched without regard to case, but only whole words or single letters count.
// Digits, empty text and near misses give no value, so a caller can fall back on its default.
TEST(SettingsFile, BooleanSpellings) {
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    const Case cases[] = {{"TRUE", true},      {"true", true},     {"Yes", true},         {"y", true},
                          {"FALSE", false},    {"False", false},   {"NO", false},         {"n", false},
                          {"1", std::nullopt}, {"", std::nullopt}, {"yess", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseBoolean(c.text), c.value) << c.text;
    }
    SettingsFile file;
    file.SetBoolean("DatabaseOptions", "chkMain_Checked", true);
    file.SetBoolean("DatabaseOptions", "chkBookmarks_Checked", false);
    // Booleans are always written in upper case, whatever spelling was read.
    EXPECT_EQ(file.Value("DatabaseOptions", "chkMain_Checked"), "TRUE");
    EXPECT_EQ(file.Value("DatabaseOptions", "chkBookmarks_Checked"), "FALSE");
}

// A multi-line value under key K of section S is stored as a section named "S\K" that holds Count
// followed by Item0, Item1 and so on. Every section is closed by a blank line.
TEST(SettingsFile, MultiLineValuesLiveInTheirOwnSection) {
    SettingsFile file;
    file.SetLines("tc", "mURLs1_Lines", {"http://a.example/", "", "http://b.example/"});
    EXPECT_EQ(file.Serialize(),
              "[tc\\mURLs1_Lines]\r\nCount=3\r\nItem0=http://a.example/\r\nItem1=\r\nItem2=http://b.example/\r\n\r\n");

    auto back = SettingsFile::Parse(file.Serialize());
    EXPECT_EQ(back.Lines("tc", "mURLs1_Lines", {}),
              (std::vector<std::string>{"http://a.example/", "", "http://b.example/"}));
    // Fewer lines replace the old section whole: no stale Item3 stays behind.
    back.SetLines("tc", "mURLs1_Lines", {"only"});
    EXPECT_EQ(back.Serialize(), "[tc\\mURLs1_Lines]\r\nCount=1\r\nItem0=only\r\n\r\n");
    // Setting no lines still stores a list, so reading it gives an empty list rather than the
    // default.
    back.SetLines("tc", "mURLs1_Lines", {});
    EXPECT_TRUE(back.Lines("tc", "mURLs1_Lines", {"default"}).empty());

    const std::vector<std::string> fallback = {"default"};
    EXPECT_EQ(SettingsFile().Lines("tc", "mPosition1_Lines", fallback), fallback);
    // A Count that asks for more lines than the section holds is not trusted.
    const auto bad = SettingsFile::Parse("[tc\\mURLs2_Lines]\r\nCount=2000000000\r\nItem0=x\r\n");
    EXPECT_EQ(bad.Lines("tc", "mURLs2_Lines", fallback), fallback);
    // Here Count=2 does not exceed the two entries the section holds, so it is accepted. The
    // absent Item0 reads as empty, and the unrelated Other key is ignored.
    const auto gap = SettingsFile::Parse("[tc\\mURLs3_Lines]\r\nCount=2\r\nItem1=second\r\nOther=1\r\n");
    EXPECT_EQ(gap.Lines("tc", "mURLs3_Lines", fallback), (std::vector<std::string>{"", "second"}));
}

// Unreadable input of any kind must give the same record as no file at all: every field at its
// default.
TEST(SettingsFile, GarbageAndMissingFilesGiveDefaults) {
    TempFolder temp;
    EXPECT_EQ(ReadSetupValues(SettingsFile::Load(temp.Path() / "missing.ini")), StoredSetupValues{});

    // The fixed seed 7 makes the 4096 random bytes the same on each run, so a failure can be
    // repeated.
    std::string garbage;
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i) {
        garbage += static_cast<char>(random() % 256);
    }
    // The tail adds a header with no closing bracket, a key with no '=', a line with an empty key,
    // and an empty section name. None of these may give a stored value.
    garbage += "\n[Settings\nse01_Value\n=00000000000000A00140\n[]\n=x\n";
    ASSERT_TRUE(WriteTextFile(temp.Path() / "garbage.ini", garbage));
    const auto file = SettingsFile::Load(temp.Path() / "garbage.ini");
    EXPECT_EQ(ReadSetupValues(file), StoredSetupValues{});

    // A file cut off in the middle of a value: the cut value reads as its default, the rest as stored.
    const std::string truncated = "[Settings]\r\nseWordDensity_Value=00000000000000800040\r\nse01_Value=0000000000";
    EXPECT_EQ(ReadSetupValues(SettingsFile::Parse(truncated)).wordDensity, 2);
    EXPECT_EQ(ReadSetupValues(SettingsFile::Parse(truncated)).levels[0], 25);
}

// Sections the program does not know must be written back unchanged and in their order. New
// sections go after all existing ones.
TEST(SettingsFile, UnknownSectionsSurviveARoundTrip) {
    TempFolder temp;
    const fs::path path = temp.Path() / "sub" / "scribwell.ini";
    const std::string original =
        "[FutureWindow]\r\nSomeKey=some value\r\nOther=2\r\n\r\n"
        "[Main]\r\nedHomepage_Text=http://home.example/\r\n\r\n"
        "[FutureWindow\\mList_Lines]\r\nCount=1\r\nItem0=x\r\n\r\n";
    auto file = SettingsFile::Parse(original);
    file.SetText("Main", "edHomepage_Text", "http://changed.example/");
    file.SetInteger("auto-delete", "JvSpinEdit1_Value", 5);
    ASSERT_TRUE(file.Save(path));  // creates the missing folder

    const auto back = SettingsFile::Load(path);
    EXPECT_EQ(back.Text("FutureWindow", "SomeKey", ""), "some value");
    EXPECT_EQ(back.Lines("FutureWindow", "mList_Lines", {}), std::vector<std::string>{"x"});
    EXPECT_EQ(back.Text("Main", "edHomepage_Text", ""), "http://changed.example/");
    // The new auto-delete section comes last, after the multi-line section that was already in the
    // file.
    EXPECT_EQ(back.SectionNames(),
              (std::vector<std::string>{"FutureWindow", "Main", "FutureWindow\\mList_Lines", "auto-delete"}));
    EXPECT_EQ(back.Serialize(), file.Serialize());
    // Saving leaves no temporary file beside the settings file.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
}

// The second header reopens Main under another case, so its keys join the first Main section, and
// the name keeps its first spelling.
TEST(SettingsFile, SectionsAndKeysFoundWithoutRegardToCaseAcrossReopenedSections) {
    auto file = SettingsFile::Parse(
        "[Main]\r\nA=1\r\n[Other]\r\nB=2\r\n[MAIN]\r\na=dup\r\nC=3\r\n"
        "[main\\L_Lines]\r\nCount=2\r\nITEM1=y\r\nitem0=x\r\nItem0=dup\r\n");
    // Key a in the reopened section duplicates A, and the earlier A=1 wins. The same rule keeps
    // the first Item0 in the list section.
    EXPECT_EQ(file.Text("main", "A", ""), "1");  // the first of duplicate keys, in a reopened section too
    EXPECT_EQ(file.Text("Main", "c", ""), "3");
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"Main", "Other", "main\\L_Lines"}));
    EXPECT_EQ(file.Lines("MAIN", "l_lines", {}), (std::vector<std::string>{"x", "y"}));
    file.RemoveSection("other");
    EXPECT_EQ(file.Text("Main", "A", ""), "1");  // positions after a removed section still found
    EXPECT_EQ(file.Lines("Main", "L_Lines", {}), (std::vector<std::string>{"x", "y"}));
    // With Other removed, setting a key under OTHER makes a new section at the end, named in the
    // case given.
    file.SetText("OTHER", "B", "new");
    EXPECT_EQ(file.SectionNames().back(), "OTHER");
}

// Each CR and each LF is replaced by one space when written, so "two\r\nlines" comes back with two
// spaces and cannot break the file into extra lines.
TEST(SettingsFile, ValuesStayOnOneLine) {
    SettingsFile file;
    file.SetText("tc", "edTitle_Text", "two\r\nlines");
    const auto back = SettingsFile::Parse(file.Serialize());
    EXPECT_EQ(back.Text("tc", "edTitle_Text", ""), "two  lines");
}

// A placement is only present once something was written for it. One with a malformed NormPos is
// still returned, with normPos left at its zero default.
TEST(SettingsFile, PlacementRoundTrip) {
    SettingsFile file;
    EXPECT_FALSE(file.Placement("LoadProject").has_value());
    const WindowPlacement placement{3, 2, 120, {-1, -1, -8, -31}, {100, 80, 700, 580}};
    file.SetPlacement("LoadProject", placement);
    // NormPos is written as four comma-separated numbers, and FormVersion as 0.
    EXPECT_EQ(file.Value("LoadProject", "NormPos"), "100,80,700,580");
    EXPECT_EQ(file.Value("LoadProject", "FormVersion"), "0");
    const auto back = SettingsFile::Parse(file.Serialize()).Placement("LoadProject");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, placement);

    // NormPos has only three of its four numbers here.
    const auto broken = SettingsFile::Parse("[IgnoreList]\r\nShowCmd=1\r\nNormPos=1,2,3\r\n").Placement("IgnoreList");
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(broken->normPos, PlacementRect{});
}

// Only wordDensity and level 8 are changed, so phrase density is written from its default. Level
// index 8 is stored under the one-based key se09.
TEST(SetupValues, ReadsStoredValuesAndWritesTheHexForm) {
    SettingsFile file;
    StoredSetupValues values;
    values.wordDensity = 4;
    values.levels[8] = 11;
    WriteSetupValues(file, values);
    EXPECT_EQ(file.Value("Settings", "seWordDensity_Value"), "00000000000000800140");
    EXPECT_EQ(file.Value("Settings", "sePhraseDensity_Value"), "00000000000000C00040");
    EXPECT_EQ(file.Value("Settings", "se09_Value"), "00000000000000B00240");
    EXPECT_EQ(ReadSetupValues(SettingsFile::Parse(file.Serialize())), values);
}

// Each case parses one section text and compares the whole record. An empty record in the
// expectations means every field is at its default.
TEST(SearchSourceSection, ReadsWhatIsStoredAndFallsBackOnWhatIsNot) {
    struct Case {
        const char* section;
        StoredSearchSource expected;
    };
    const Case cases[] = {
        {"", {}},
        {"[SearchSource]\r\nSource=duckduckgo\r\nDelayMs=2500\r\n", {"duckduckgo", "", 2500, ""}},
        {"[searchsource]\r\nsource= SearXNG \r\nsearxng=http://localhost:8888\r\ndelayms=0\r\n",
         {"searxng", "http://localhost:8888", 0, ""}},
        {"[SearchSource]\r\nSource=google\r\nDelayMs=-5\r\n", {}},
        {"[SearchSource]\r\nSource=bing\r\nDelayMs=600001\r\n", {"bing", "", 1000, ""}},
        {"[SearchSource]\r\nSource=bing\r\nDelayMs=1.5\r\n", {"bing", "", 1000, ""}},
        {"[SearchSource]\r\nSource=\r\nServiceAddress=http://127.0.0.1:8080\r\n",
         {"specified", "", 1000, "http://127.0.0.1:8080"}},
        {"[SearchSource]\r\nServiceAddress=file:///etc/passwd\r\n", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadSearchSource(SettingsFile::Parse(c.section)), c.expected) << c.section;
    }
}

// Writing removes the old search-source keys and appends the new ones after the keys it does not
// know, such as Future. An empty service address is not written at all.
TEST(SearchSourceSection, WritesItsOwnSectionAndLeavesTheRestAlone) {
    auto file = SettingsFile::Parse(
        "[Main]\r\nedHomepage_Text=http://home.example/\r\n\r\n"
        "[SearchSource]\r\nServiceAddress=http://old.example\r\nFuture=1\r\n");
    WriteSearchSource(file, {"searxng", "https://searx.example/", 750, ""});
    EXPECT_EQ(file.Serialize(),
              "[Main]\r\nedHomepage_Text=http://home.example/\r\n\r\n"
              "[SearchSource]\r\nFuture=1\r\nSource=searxng\r\nSearXNG=https://searx.example/\r\nDelayMs=750\r\n"
              "\r\n");
    // A record with a zero delay and a service address must read back exactly as written.
    const StoredSearchSource standIn{"bing", "", 0, "http://127.0.0.1:9"};
    WriteSearchSource(file, standIn);
    EXPECT_EQ(ReadSearchSource(SettingsFile::Parse(file.Serialize())), standIn);
}

}  // namespace
}  // namespace scribwell
