/*
 * Tests the spider's result grids and what is built from them: loading from the working folder's
 * result files, the selection commands, moving checked rows into the theme lists, ignore-list
 * cleaning and appending, and the text, HTML, clipboard and file reports. Grid builds a ResultGrid
 * from "count,  phrase" lines through RowFromLine, and Phrases reads the phrase column back. Each
 * test works in its own TempFolder, so files from one test never reach another. ReportRows gives
 * the report tests one shared set of checked and unchecked rows.
 */
#include "research/spider_results.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "research/ignore_list.h"
#include "research/spider_report.h"
#include "test_support.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;
using test::TempFolder;

// Builds the grid row by row through RowFromLine. A row is checked only where the flags hold true
// at its index, so a shorter or empty flags vector leaves the remaining rows unchecked. The grid
// is shown only when lines are given, matching how an empty result file hides its grid.
ResultGrid Grid(const Lines& lines, const std::vector<bool>& checked = {}) {
    ResultGrid grid;
    grid.shown = !lines.empty();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ResultRow row = RowFromLine(lines[i]);
        row.checked = i < checked.size() && checked[i];
        grid.rows.push_back(row);
    }
    return grid;
}

// Collects each row's phrase cell in order. The cell keeps the two spaces that follow the comma in
// the line, as in "  garden".
Lines Phrases(const ResultGrid& grid) {
    Lines phrases;
    for (const auto& row : grid.rows) {
        phrases.push_back(row.phrase);
    }
    return phrases;
}

// Only uniques.txt and an empty 2word.txt exist. Grid 0 reloads from uniques.txt, and grid 1 is
// hidden by its empty file. Grid 3 keeps its rows because 4word.txt is missing, but loading
// unchecks them. The counts text then reads 2, 0, 0 and 2 rows.
TEST(SpiderResults, LoadingFollowsTheResultFiles) {
    TempFolder work;
    EXPECT_TRUE(WriteTextFile(work / "uniques.txt", "12,  garden\r\n9,  tools\r\n").ok());
    EXPECT_TRUE(WriteTextFile(work / "2word.txt", "").ok());
    SpiderResults results;
    results.grids[1] = Grid({"3,  old phrase"});
    results.grids[3] = Grid({"2,  kept from before", "1,  another"}, {true, true});
    LoadSpiderResults(work.Path(), results);

    EXPECT_TRUE(results.grids[0].shown);
    EXPECT_EQ(results.grids[0].rows[0].count, "12");
    EXPECT_EQ(results.grids[0].rows[0].phrase, "  garden");
    EXPECT_FALSE(results.grids[1].shown);  // an empty file hides its grid
    EXPECT_FALSE(results.grids[2].shown);
    EXPECT_TRUE(results.grids[3].shown);  // no 4word.txt: left as it was, but unchecked
    EXPECT_FALSE(results.grids[3].rows[0].checked);
    EXPECT_EQ(SpiderCountsText(results), "Spider | 1: 2 | 2: 0 | 3: 0 | 4: 2 |");
}

// With false, SelectAll leaves the checks as they were (rows 0 and 2 stay checked); with true it
// checks every row. Inverting twice returns to the starting checks.
TEST(SpiderResults, InvertAndSelectAll) {
    ResultGrid grid = Grid({"1,  a", "2,  b", "3,  c"}, {true, false, true});
    SelectAll(grid, false);
    EXPECT_TRUE(grid.rows[0].checked && !grid.rows[1].checked && grid.rows[2].checked);
    InvertSelection(grid);
    EXPECT_TRUE(!grid.rows[0].checked && grid.rows[1].checked && !grid.rows[2].checked);
    InvertSelection(grid);
    EXPECT_TRUE(grid.rows[0].checked && !grid.rows[1].checked && grid.rows[2].checked);
    SelectAll(grid, true);
    EXPECT_TRUE(grid.rows[0].checked && grid.rows[1].checked && grid.rows[2].checked);
    // For the arguments 0 and 1, the first phrase comes without its leading spaces, the second
    // keeps them, and the two are joined by CRLF.
    EXPECT_EQ(HighlightedEntry(grid, 0, 1), "a\r\n  b");
}

// With twoWords off, grid 1's checked "rake set" is left out. From grid 0, single words go to the
// words list, skipping "Garden" because it matches "garden" in any letter case. The two-word cell
// "two words" goes to the phrases, after the 3-word section's checked row. The unchecked 3-word
// row is skipped.
TEST(SpiderResults, CheckedRowsGoToTheThemeLists) {
    SpiderResults results;
    results.grids[0] = Grid({"12,  Garden", "9,  tools", "5,  two words"}, {true, true, true});
    results.grids[1] = Grid({"4,  rake set"}, {true});
    results.grids[2] = Grid({"3,  a b c", "3,  unchecked one"}, {true, false});
    Lines words = {"garden"};
    Lines phrases;
    ResultSections sections;
    sections.twoWords = false;
    AddCheckedToThemeLists(results, sections, words, phrases);
    EXPECT_EQ(words, (Lines{"garden", "tools"}));       // Garden is there already, letter case aside
    EXPECT_EQ(phrases, (Lines{"a b c", "two words"}));  // 3-word section first; edited two-word cell

    Lines noWords;
    Lines noPhrases;
    // With every section off, nothing is added, even though rows are checked.
    AddCheckedToThemeLists(results, ResultSections{false, false, false, false}, noWords, noPhrases);
    EXPECT_TRUE(noWords.empty() && noPhrases.empty());
}

// The ignore list holds "AND" in capitals, yet it still removes "and", so the match ignores letter
// case. A phrase goes when its first or last word is ignored: "and then", "bread and" and "and
// some more". "bread and butter" stays, since its "and" stands only in the middle.
TEST(SpiderResults, CleanPhraseListsUsesFirstAndLastWords) {
    TempFolder app;
    EXPECT_TRUE(WriteTextFile(app / "ignorelist.txt", "AND\r\n").ok());
    SpiderResults results;
    results.grids[0] = Grid({"9,  and", "8,  bread"}, {true});
    results.grids[1] = Grid({"5,  and then", "4,  bread and", "3,  bread and butter"});
    results.grids[2] = Grid({"5,  bread and butter", "2,  and some more"});
    ASSERT_TRUE(CleanPhraseLists(app / "ignorelist.txt", results).ok());
    EXPECT_EQ(Phrases(results.grids[0]), (Lines{"  bread"}));
    EXPECT_FALSE(results.grids[0].rows[0].checked);
    EXPECT_EQ(Phrases(results.grids[1]), (Lines{"  bread and butter"}));
    EXPECT_EQ(Phrases(results.grids[2]), (Lines{"  bread and butter"}));
}

// The list is written with no final line break. Highlighting "The", which the list already holds,
// leaves the file unchanged but removes the row, so three rows remain. Appending the checked rows
// garden and rake writes the last row first, after a line break for "of". It also removes both
// rows and cleans grid 1's phrases that begin or end with them.
TEST(SpiderResults, IgnoreListCommandsAppendAndRemoveRows) {
    TempFolder app;
    const auto file = app / "ignorelist.txt";
    EXPECT_TRUE(WriteTextFile(file, "the\r\nof").ok());  // no final line break

    SpiderResults results;
    results.grids[0] = Grid({"9,  The", "8,  garden", "7,  tools", "6,  rake"}, {false, true, false, true});
    results.grids[1] = Grid({"5,  garden tools", "4,  green rake", "3,  big spade"});
    ASSERT_TRUE(AddHighlightedToIgnoreList(file, results.Words(), 0, 0, 0).ok());  // already listed
    EXPECT_EQ(ReadFileBytes(file), "the\r\nof");
    EXPECT_EQ(results.Words().rows.size(), 3u);

    ASSERT_TRUE(AddCheckedToIgnoreList(file, results).ok());
    EXPECT_EQ(ReadFileBytes(file), "the\r\nof\r\nrake\r\ngarden\r\n");  // last row first
    EXPECT_EQ(Phrases(results.Words()), (Lines{"  tools"}));
    EXPECT_EQ(Phrases(results.grids[1]), (Lines{"  big spade"}));  // cleaned too

    ASSERT_TRUE(AddHighlightedToIgnoreList(file, results.Words(), 0, 0, 0).ok());
    EXPECT_EQ(ReadFileBytes(file), "the\r\nof\r\nrake\r\ngarden\r\ntools\r\n");
    EXPECT_TRUE(results.Words().rows.empty());
}

// The list is UTF-8 with LF endings and stays so. The code-page word is appended converted to
// UTF-8 with CRLF. "CAF\xC9" is not appended, because it matches the listed café in any letter
// case.
TEST(SpiderResults, IgnoreListKeepsItsUtf8Encoding) {
    TempFolder app;
    const auto file = app / "ignorelist.txt";
    EXPECT_TRUE(WriteTextFile(file, "caf\xC3\xA9\n\xE6\x97\xA5\n").ok());  // café and a character the code page lacks
    SpiderResults results;
    results.grids[0] = Grid({"3,  na\xEFve", "2,  CAF\xC9"}, {true, true});
    ASSERT_TRUE(AddCheckedToIgnoreList(file, results).ok());
    EXPECT_EQ(ReadFileBytes(file), "caf\xC3\xA9\n\xE6\x97\xA5\nna\xC3\xAFve\r\n");
}

// The braced list calls all three commands, left to right, before the loop checks them. Each
// reports the same message, creates no file and leaves every row and check as it was.
TEST(SpiderResults, MissingIgnoreListChangesNothing) {
    TempFolder app;
    const auto file = app / "ignorelist.txt";
    SpiderResults results;
    results.grids[0] = Grid({"9,  the", "8,  garden"}, {true, false});
    results.grids[1] = Grid({"5,  the garden"}, {true});
    const SpiderResults before = results;
    for (const auto& status : {CleanPhraseLists(file, results), AddCheckedToIgnoreList(file, results),
                               AddHighlightedToIgnoreList(file, results.Words(), 0, 0, 0)}) {
        EXPECT_EQ(status.Message(), "Cannot open file " + file.string());
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    for (std::size_t g = 0; g < 4; ++g) {
        ASSERT_EQ(results.grids[g].rows.size(), before.grids[g].rows.size());
        for (std::size_t r = 0; r < results.grids[g].rows.size(); ++r) {
            EXPECT_EQ(results.grids[g].rows[r].checked, before.grids[g].rows[r].checked);
        }
    }
}

// The default list is written only when no file exists. A second call still succeeds and leaves
// the user's own list byte for byte.
TEST(IgnoreList, DefaultListIsInstalledOnlyWhenMissing) {
    TempFolder app;
    ASSERT_TRUE(InstallDefaultIgnoreList(app.Path()));
    const auto lines = ReadIgnoreList(app / "ignorelist.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, DefaultIgnoreList());
    for (const std::string word : {"the", "and", "of", "with", "your"}) {
        EXPECT_NE(std::find(lines->begin(), lines->end(), word), lines->end()) << word;
    }
    EXPECT_TRUE(WriteTextFile(app / "ignorelist.txt", "mine\r\n").ok());
    ASSERT_TRUE(InstallDefaultIgnoreList(app.Path()));
    EXPECT_EQ(ReadFileBytes(app / "ignorelist.txt"), "mine\r\n");
}

// The reports over: theme words garden (12) and tools (9) checked.
SpiderResults ReportRows() {
    // Grid 0's hoe and grid 1's "not taken" rows are unchecked, so the reports leave them out. The
    // markup and ampersand in the checked phrase test escaping.
    SpiderResults results;
    results.grids[0] = Grid({"12,  garden", "10,  hoe", "9,  tools"}, {true, false, true});
    results.grids[1] = Grid({"5,  <b>bold</b> & co", "4,  not taken"}, {true, false});
    return results;
}

// The comma separator joins each phrase and its count, and also the items, with ", ". The newline
// separator ends each item with a bare CR, which ClipboardReportText turns into CRLF. With counts
// off and two-word phrases on, that section comes before the theme words, unescaped in a text
// report. With every section off, the report is empty.
TEST(SpiderReport, TextReportSeparators) {
    SpiderResults results = ReportRows();
    ReportOptions options;
    options.sections.twoWords = false;
    options.includeCounts = true;
    EXPECT_EQ(BuildTextReport(results, options), "garden, 12, tools, 9");
    options.separator = ReportSeparator::kNewLine;
    EXPECT_EQ(BuildTextReport(results, options), "garden, 12\rtools, 9\r");
    EXPECT_EQ(ClipboardReportText(BuildTextReport(results, options)), "garden, 12\r\ntools, 9\r\n");
    options.includeCounts = false;
    options.separator = ReportSeparator::kComma;
    options.sections = {true, true, false, false};
    EXPECT_EQ(BuildTextReport(results, options), "<b>bold</b> & co, garden, tools");
    options.sections = {false, false, false, false};
    EXPECT_EQ(BuildTextReport(results, options), "");
}

// Both the root phrase and the row text are escaped. The 2-word section comes before the theme
// words, each row keeps its two leading spaces and ends in <br>, and each section closes with
// "<br><br>". The empty 3- and 4-word grids get no heading.
TEST(SpiderReport, HtmlReportEscapesPageTextAndTheRootPhrase) {
    ReportOptions options;
    options.separator = ReportSeparator::kNewLine;
    options.includeCounts = true;
    const Lines lines = BuildHtmlReport(ReportRows(), options, "red \"<i>apples</i>\"");
    const Lines expected = {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"",
        "\"http://www.w3.org/TR/html4/loose.dtd\">",
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
        "<title>Theme Report for red &quot;&lt;i&gt;apples&lt;/i&gt;&quot;</title>",
        "</head>",
        "<body>",
        "<h1>Theme Report for red &quot;&lt;i&gt;apples&lt;/i&gt;&quot;</h1>",
        "<h3>2-Word Phrases</h3>",
        "  &lt;b&gt;bold&lt;/b&gt; &amp; co, 5<br>",
        "<br><br>",
        "<h3>Theme Words</h3>",
        "  garden, 12<br>  tools, 9<br>",
        "<br><br>",
        "</body>",
        "</html>",
    };
    EXPECT_EQ(lines, expected);
}

TEST(SpiderReport, FilesAreNamedAfterTheRootPhraseWithFallbacks) {
    TempFolder out;
    const SpiderResults results = ReportRows();
    const ReportOptions options;
    auto outcome = CreateReport(results, options, ReportKind::kTextFile, {}, "garden");
    EXPECT_EQ(outcome.message, "You must select an output folder for your reports");
    EXPECT_FALSE(outcome.ok);

    // The quotes and tab are dropped from the root phrase to form "garden tools-kws.txt". The
    // default options give a comma-separated, countless report that ends with CRLF in the file.
    outcome = CreateReport(results, options, ReportKind::kTextFile, out.Path(), "garden \"tools\"\t");
    EXPECT_EQ(outcome.message, "Report Created Successfully");
    EXPECT_EQ(ReadFileBytes(out / "garden tools-kws.txt"), "<b>bold</b> & co, garden, tools\r\n");

    // A root with "?", a path separator or nothing at all falls back to keyword-report.html in the
    // output folder, so "../escape" writes nothing outside it.
    for (const std::string root : {"why?", "../escape", "a/b", ""}) {
        outcome = CreateReport(results, options, ReportKind::kHtml, out.Path(), root);
        EXPECT_TRUE(outcome.ok) << root;
        EXPECT_EQ(outcome.file, out / "keyword-report.html") << root;
    }
    EXPECT_FALSE(std::filesystem::exists(out.Path().parent_path() / "escape.html"));
    outcome = CreateReport(results, options, ReportKind::kTextFile, out.Path(), "why?");
    EXPECT_EQ(outcome.file, out / "keyword-report.txt");

    // A clipboard report needs no folder and names no file. Its text has no CRLF ending.
    outcome = CreateReport(results, options, ReportKind::kClipboard, {}, "garden");
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.clipboardText, "<b>bold</b> & co, garden, tools");
    EXPECT_TRUE(outcome.file.empty());

    // The HTML report keeps the fallback name here even for "garden". Writing into a folder that
    // does not exist fails with that full path in the message.
    outcome = CreateReport(results, options, ReportKind::kHtml, out / "missing-folder", "garden");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Cannot write file " + (out / "missing-folder" / "keyword-report.html").string());
}

}  // namespace
}  // namespace scribwell
