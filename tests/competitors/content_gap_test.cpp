/*
 * Checks the content-gap analysis against hand-worked figures. For each term, the rate per 1,000
 * words on each page that uses it feeds quartiles, and the article's own rate against those
 * quartiles picks a suggestion. Further tests cover what counts as a term, pages left out or input
 * refused, theme item positions and their SVG strips, and reading the last run's pages through the
 * manifest and page files. The last tests cover the HTML report and the list merging built on the
 * result.
 */
#include "competitors/content_gap.h"
#include "competitors/page_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../support/temp_folder.h"
#include "base/text_file.h"
#include "competitors/content_gap_report.h"
#include "research/page_manifest.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

// Returns a pointer into gap.terms, or nullptr when no term matches exactly; it is valid only
// while that ContentGap lives unchanged.
const GapTerm* Find(const ContentGap& gap, const std::string& text) {
    const auto found =
        std::find_if(gap.terms.begin(), gap.terms.end(), [&](const GapTerm& term) { return term.term == text; });
    return found == gap.terms.end() ? nullptr : &*found;
}

// Collects only the term texts, so a test can compare the whole set without caring about weight
// order.
std::set<std::string> TermsOf(const ContentGap& gap) {
    std::set<std::string> terms;
    for (const auto& term : gap.terms) terms.insert(term.term);
    return terms;
}

// Four short pages and a 20-word article, worked by hand. Rates are per 1,000 words:
//   A (10 words): sourdough 100, bread 100, starter 200, flour 100, sourdough bread 100
//   B (5 words):  sourdough 200, bread 200, sourdough bread 200
//   C (8 words):  sourdough 125, starter 125
//   D (4 words):  flour 250
// The article has sourdough 1, bread 3, flour 5, sourdough bread 1 and no starter in 20 words.
ContentGapInput BakingPages() {
    ContentGapInput input;
    input.pages = {
        {"1.html", {"Sourdough bread needs a starter and the starter needs flour"}},
        {"2.html", {"Bake sourdough bread at home"}},
        {"4.html", {"The starter is the heart of sourdough baking"}},
        {"5.html", {"Flour water salt time"}},
    };
    // Twenty words over two lines (9 + 11); ignore-list words such as and and is still count,
    // which is why flour's 5 gives 250 per 1,000.
    input.articleLines = {"Sourdough bread with flour. Flour, flour and more flour.",
                          "My bread is bread from flour only, you see it now."};
    // AND is upper case on purpose: the list is matched regardless of case, so and never becomes a
    // term below.
    input.ignoreList = {"the", "AND", "a", "is", "of", "at"};
    input.top = 1000;
    return input;
}

TEST(ContentGap, HandWorkedFiguresAndSuggestions) {
    const ContentGap gap = AnalyzeContentGap(BakingPages());
    ASSERT_FALSE(gap.Refused()) << gap.status.Message();
    EXPECT_EQ(gap.pagesCompared, 4U);
    EXPECT_EQ(gap.articleWords, 20U);

    struct Expected {
        std::string term;
        std::size_t pages;
        double lower, median, upper, article;
        GapSuggestion suggestion;
    };
    // Quartiles come only from the pages that use the term, so starter's rates 125 and 200 give
    // 143.75, 162.5 and 181.25, not figures padded with zeros for pages B and D.
    const std::vector<Expected> table = {
        // 100, 125, 200: ranks 0.5, 1 and 1.5 between them; 1 in 20 article words is 50.
        {"sourdough", 3, 112.5, 125, 162.5, 50, GapSuggestion::kUseMore},
        // used by half of the pages and absent from the article
        {"starter", 2, 143.75, 162.5, 181.25, 0, GapSuggestion::kAdd},
        // 100 and 250; the article's 250 is above the upper quartile 212.5
        {"flour", 2, 137.5, 175, 212.5, 250, GapSuggestion::kUseLess},
        // 100 and 200; the article's 150 lies between the quartiles
        {"bread", 2, 125, 150, 175, 150, GapSuggestion::kFine},
        {"sourdough bread", 2, 125, 150, 175, 50, GapSuggestion::kUseMore},
        // one page of four and absent: below the lower quartile, but not used by half the pages
        {"heart", 1, 125, 125, 125, 0, GapSuggestion::kUseMore},
        // the ignore list may stand inside a phrase
        {"needs a starter", 1, 100, 100, 100, 0, GapSuggestion::kUseMore},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.term);
        const GapTerm* term = Find(gap, row.term);
        ASSERT_NE(term, nullptr);
        EXPECT_EQ(term->pages, row.pages);
        EXPECT_DOUBLE_EQ(term->lowerQuartile, row.lower);
        EXPECT_DOUBLE_EQ(term->median, row.median);
        EXPECT_DOUBLE_EQ(term->upperQuartile, row.upper);
        EXPECT_DOUBLE_EQ(term->article, row.article);
        EXPECT_EQ(term->suggestion, row.suggestion);
        // A term's word count is its spaces plus one, so sourdough bread has 2.
        EXPECT_EQ(term->words, static_cast<std::size_t>(std::count(row.term.begin(), row.term.end(), ' ') + 1));
    }
    // (3 / 4) x (100 + 200 + 125) x ln(1 + 4 / 3)
    EXPECT_NEAR(Find(gap, "sourdough")->weight, 0.75 * 425 * std::log(1 + 4.0 / 3), 1e-3);
    // The ignore list never ends or stands alone; terms do not cross a full stop.
    for (const char* absent : {"the", "a", "and", "a starter", "starter and", "the starter", "is the", "at home"}) {
        EXPECT_EQ(Find(gap, absent), nullptr) << absent;
    }
}

TEST(ContentGap, HighestWeightFirstAndOnlyTheTopTerms) {
    auto input = BakingPages();
    const ContentGap all = AnalyzeContentGap(input);
    // More than three terms are needed for the cut to top = 3 to drop anything.
    ASSERT_GT(all.terms.size(), 3U);
    EXPECT_TRUE(std::is_sorted(all.terms.begin(), all.terms.end(),
                               [](const GapTerm& a, const GapTerm& b) { return a.weight > b.weight; }));
    // Sourdough, the only term on three pages, comes out highest.
    EXPECT_EQ(all.terms.front().term, "sourdough");
    input.top = 3;
    const ContentGap top = AnalyzeContentGap(input);
    ASSERT_EQ(top.terms.size(), 3U);
    // Cutting to three keeps the same leading terms in the same order, so the limit truncates the
    // sorted list rather than changing the ranking.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(top.terms[i].term, all.terms[i].term);
}

TEST(ContentGap, WhatCountsAsATerm) {
    struct Case {
        std::string page;
        Lines present;
        Lines absent;
    };
    // Each page is checked with and and for ignored. Terms are whole words. The number 10 and the
    // lone letter c are not terms, nor either end of one, though 10 sits inside top 10 tips.
    // Ignore words stand only inside, a full stop parts phrases, a hyphen splits a word, and an
    // apostrophe keeps baker's whole.
    const std::vector<Case> cases = {
        {"Look above", {"look", "above", "look above"}, {"bove", "abo"}},
        {"Top 10 tips for 2024", {"top", "tips", "top 10 tips"}, {"10", "2024", "top 10", "10 tips", "for 2024"}},
        {"Vitamin C helps", {"vitamin", "helps"}, {"c", "vitamin c", "c helps"}},
        {"salt and pepper", {"salt and pepper"}, {"salt and", "and pepper", "and"}},
        {"fresh bread. Flour sacks", {"fresh bread", "flour sacks"}, {"bread flour", "fresh bread flour"}},
        {"a well-known baker", {"well known", "well known baker", "baker"}, {"well-known"}},
        {"Baker\x92s yeast, baker's yeast", {"baker's", "baker's yeast"}, {"baker", "s yeast"}},
        {"\xC9PICE \xE9pice", {"\xE9pice", "\xE9pice \xE9pice"}, {"\xC9PICE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The aggregate fills pages, articleLines, ignoreList and top in that order; the one-word
        // article matters little here.
        const ContentGap gap = AnalyzeContentGap({{{"1.html", {c.page}}}, {"text"}, {"and", "for"}, 1000});
        const auto terms = TermsOf(gap);
        for (const auto& term : c.present) EXPECT_TRUE(terms.contains(term)) << term;
        for (const auto& term : c.absent) EXPECT_FALSE(terms.contains(term)) << term;
    }
    // Any letter case counts as the same term, and the article is matched the same way.
    const ContentGap gap = AnalyzeContentGap({{{"1.html", {"Sourdough SOURDOUGH sourdough"}}}, {"SourDough"}, {}, 60});
    EXPECT_EQ(TermsOf(gap),
              (std::set<std::string>{"sourdough", "sourdough sourdough", "sourdough sourdough sourdough"}));
    // One page of three words: sourdough's rate is 3 / 3 x 1,000 = 1000, and the one-word article
    // gives the same 1000.
    EXPECT_DOUBLE_EQ(Find(gap, "sourdough")->median, 1000.0);
    EXPECT_DOUBLE_EQ(Find(gap, "sourdough")->article, 1000.0);
}

// Sixty words of a page in another language, none of them a common English word.
std::string GermanPage() {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "Sauerteig braucht Mehl Wasser Salz Zeit ";
    return text;
}

TEST(ContentGap, EmptyAndForeignPagesAreLeftOutAndNamed) {
    ContentGapInput input = BakingPages();
    // A page of only blanks, dots and an ampersand has no words; it goes first so the left-out
    // list is seen to follow page order.
    input.pages.insert(input.pages.begin(), GapPage{"0.html", {"", "  ...  ", "&"}});
    input.pages.push_back(GapPage{"6.html", {GermanPage()}});
    const ContentGap gap = AnalyzeContentGap(input);
    ASSERT_FALSE(gap.Refused());
    EXPECT_EQ(gap.pagesCompared, 4U);
    EXPECT_EQ(gap.pagesLeftOut, (Lines{"0.html (no words)", "6.html (not in English)"}));
    EXPECT_EQ(Find(gap, "sauerteig"), nullptr);
    EXPECT_DOUBLE_EQ(Find(gap, "sourdough")->median, 125.0);  // as without the two pages
}

TEST(ContentGap, BadInputIsRefusedWithAReason) {
    ContentGapInput emptyArticle = BakingPages();
    // Lines holding only blanks, a dash or dots leave an article of zero words, which is refused.
    emptyArticle.articleLines = {"", " - ", "..."};
    ContentGapInput noEnglish = BakingPages();
    // One empty page and one foreign page leave no English page; an empty pages list gives the
    // same refusal.
    noEnglish.pages = {{"0.html", {}}, {"1.html", {GermanPage()}}};
    ContentGapInput noPages = BakingPages();
    noPages.pages.clear();
    const std::vector<std::pair<ContentGapInput, std::string_view>> cases = {
        {emptyArticle, kGapEmptyArticle},
        {noEnglish, kGapNoEnglishPages},
        {noPages, kGapNoEnglishPages},
    };
    for (const auto& [input, message] : cases) {
        const ContentGap gap = AnalyzeContentGap(input);
        EXPECT_EQ(gap.status, Status::Fail(StatusCode::kRefused, std::string(message)));
        EXPECT_TRUE(gap.terms.empty());
    }
}

TEST(ContentGap, QuartilesInterpolateBetweenRanks) {
    struct Case {
        std::vector<double> values;
        Quartiles expected;
    };
    // Positions in the sorted values are q x (n - 1) with interpolation: for 1, 2, 3, 4 the lower
    // quartile sits at 0.75, so 1 + 0.75 x 1 = 1.75; no values give zeros and one value gives
    // itself.
    const std::vector<Case> cases = {
        {{}, {0, 0, 0}},
        {{7}, {7, 7, 7}},
        {{4, 1, 3, 2}, {1.75, 2.5, 3.25}},
        {{10, 50, 20, 40, 30}, {20, 30, 40}},
    };
    for (auto c : cases) {
        const Quartiles q = ComputeQuartiles(c.values);
        EXPECT_DOUBLE_EQ(q.lower, c.expected.lower);
        EXPECT_DOUBLE_EQ(q.median, c.expected.median);
        EXPECT_DOUBLE_EQ(q.upper, c.expected.upper);
    }
}

TEST(ContentGap, ThemeWordPositionsInTheArticle) {
    // Words: apple(0) pie(1) apple(2) tart(3) with(4) apple(5) pie(6).
    const auto distribution =
        ThemeWordPositions({"apple pie. Apple", "tart with APPLE pie"}, {"apple", "Tart", "pear", "pineapple"},
                           {"apple pie", "pie apple", " apple  PIE "});
    // Word indexes run on across article lines, so the second line starts at 3 and the total is 7.
    EXPECT_EQ(distribution.articleWords, 7U);
    // Strips keep the items' order and spelling; matching ignores case, a phrase's position is its
    // first word, and a phrase given with extra blanks is matched as apple pie.
    const std::vector<std::pair<std::string, std::vector<std::size_t>>> expected = {
        {"apple", {0, 2, 5}},     {"Tart", {3}},         {"pear", {}},
        {"pineapple", {}},        {"apple pie", {0, 5}}, {"pie apple", {}},  // the full stop parts them
        {" apple  PIE ", {0, 5}},
    };
    ASSERT_EQ(distribution.strips.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(distribution.strips[i].item, expected[i].first);
        EXPECT_EQ(distribution.strips[i].positions, expected[i].second) << expected[i].first;
    }
    // 600 pixels over 7 words: word 2 at 171.4, word 5 at 428.6.
    const std::string svg = StripSvg(distribution.strips[0], 7);
    for (const char* mark : {"<rect x=\"0\" ", "<rect x=\"171.4\" ", "<rect x=\"428.6\" "}) {
        EXPECT_NE(svg.find(mark), std::string::npos) << mark << " in " << svg;
    }
    // The strip is a single svg element that starts and ends the string, with no script inside.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0U);
    EXPECT_TRUE(svg.ends_with("</svg>"));
    EXPECT_EQ(svg.find("<script"), std::string::npos);
}

// Gives each test its own temporary folder through work, so the manifests and page files of
// different tests never meet.
class LastRunPages : public ::testing::Test {
protected:
    test::TempFolder work;
};

TEST_F(LastRunPages, OnlyThePagesTheManifestNames) {
    // 0.html is on disk but not in the manifest, so it must not be read.
    ASSERT_TRUE(WriteLines(work / "0.html", {"spider page"}).ok());
    ASSERT_TRUE(WriteLines(work / "1.html", {"top-ten page"}).ok());
    ASSERT_TRUE(WriteLines(work / "3.html", {"caf\xE9 page"}).ok());  // a code-page byte, read as it stands
    // Names that climb out of the folder or are absolute paths are dropped, so only 1.html and
    // 3.html come back, in manifest order.
    ASSERT_TRUE(WritePageManifest(work.Path(), {"1.html", "../1.html", "/etc/passwd", "3.html"}));
    const auto read = ReadLastRunPages(work.Path());
    ASSERT_TRUE(read.ok()) << read.status().Message();
    ASSERT_EQ(read->size(), 2U);
    EXPECT_EQ((*read)[0].name, "1.html");
    EXPECT_EQ((*read)[0].lines, (Lines{"top-ten page"}));
    EXPECT_EQ((*read)[1].lines, (Lines{"caf\xE9 page"}));
}

// A page file keeps the page's text under an .html name: a browser opening it must show the text, never
// run markup the page showed as text, and the reports must read the text as it was.
TEST_F(LastRunPages, PageFilesAreTextToABrowserAndReadBackUnchanged) {
    // The header written before each page's lines: the plaintext element has no closing tag in
    // HTML parsing, so a browser shows everything after it as text, even a later </plaintext>.
    const std::string plainText = "<!DOCTYPE html><meta charset=\"windows-1252\"><plaintext>\r\n";
    const std::vector<Lines> pages = {
        {"<script>alert(1)</script>", "after"},
        {"</plaintext><script>alert(2)</script>"},
        {"<!DOCTYPE html><meta charset=\"windows-1252\"><plaintext>", "a page showing the first line itself"},
        {},
        {"", "caf\xE9 <b>bold</b>"},
    };
    // Pages are saved as numbered files from 1, named n.html, and each file is the header followed
    // by the joined lines.
    const PageFiles files(work.Path());
    Lines names;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ASSERT_TRUE(files.Save(i + 1, pages[i], {"http://example.com/"}).ok());
        names.push_back(std::to_string(i + 1) + ".html");
        EXPECT_EQ(ReadFileBytes(files.PageFile(i + 1)).value_or(""), plainText + JoinLines(pages[i])) << i + 1;
    }
    ASSERT_TRUE(WritePageManifest(work.Path(), names));
    const auto read = ReadLastRunPages(work.Path());
    ASSERT_TRUE(read.ok()) << read.status().Message();
    ASSERT_EQ(read->size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Only the leading header is stripped: page 3, whose own first line equals the header, the
        // empty page 4 and page 5's leading empty line all return as saved.
        EXPECT_EQ((*read)[i].lines, pages[i]) << i + 1;
    }
}

TEST_F(LastRunPages, TheManifestGivesEachPagesAddress) {
    ASSERT_TRUE(WriteLines(work / "1.html", {"top-ten page"}).ok());
    ASSERT_TRUE(WriteLines(work / "2.html", {"older manifest"}).ok());
    // Each entry is name, tab, address, CR LF; an empty address or one holding a tab writes the
    // name alone, while ../3.html is written but skipped on reading.
    ASSERT_TRUE(WritePageManifestPages(work.Path(), {{"1.html", "https://example.org/a?b=1"},
                                                     {"2.html", ""},
                                                     {"../3.html", "https://example.org/x"},
                                                     {"4.html", "bad\taddress"}}));
    EXPECT_EQ(ReadFileBytes(work / "pages.lst"),
              "1.html\thttps://example.org/a?b=1\r\n2.html\r\n../3.html\thttps://example.org/x\r\n4.html\r\n");
    EXPECT_EQ(ReadPageManifest(work.Path()), (Lines{"1.html", "2.html", "4.html"}));
    // 4.html must exist before reading, since a named file that cannot be read fails the whole
    // read.
    ASSERT_TRUE(WriteLines(work / "4.html", {""}).ok());
    const auto read = ReadLastRunPages(work.Path());
    ASSERT_TRUE(read.ok()) << read.status().Message();
    ASSERT_EQ(read->size(), 3U);
    EXPECT_EQ((*read)[0].address, "https://example.org/a?b=1");
    EXPECT_EQ((*read)[0].lines, (Lines{"top-ten page"}));
    EXPECT_EQ((*read)[1].address, "");
}

TEST(ContentGap, LeftOutPagesAreNamedByAddressWhereKnown) {
    ContentGapInput input = BakingPages();
    input.pages.push_back(GapPage{"7.html", {""}, "https://example.org/empty"});
    input.pages.push_back(GapPage{"8.html", {""}, ""});
    EXPECT_EQ(AnalyzeContentGap(input).pagesLeftOut,
              (Lines{"https://example.org/empty (no words)", "8.html (no words)"}));
}

TEST_F(LastRunPages, MissingRunPagesOrFilesAreSaidPlainly) {
    // With no manifest the read fails with kGapNoRunYet; an empty manifest gives
    // kGapNoPagesDownloaded, and a named file missing on disk gives a message naming it.
    EXPECT_EQ(ReadLastRunPages(work.Path()).status().Message(), kGapNoRunYet);
    ASSERT_TRUE(WritePageManifest(work.Path(), {}));
    EXPECT_EQ(ReadLastRunPages(work.Path()).status().Message(), kGapNoPagesDownloaded);
    ASSERT_TRUE(WritePageManifest(work.Path(), {"2.html"}));
    EXPECT_EQ(ReadLastRunPages(work.Path()).status().Message(),
              "The page file 2.html of the last run cannot be read. Run it again.");
}

TEST(ContentGapReport, PageAndListTextIsEscaped) {
    ContentGapOutcome outcome;
    outcome.gap = AnalyzeContentGap(BakingPages());
    // Markup in a left-out page name and in article, word and phrase text must come out as
    // entities, not tags.
    outcome.gap.pagesLeftOut = {"<b>x</b>.html (no words)"};
    outcome.distribution =
        ThemeWordPositions({"bread & <img src=x onerror=alert(1)>"}, {"<img src=x onerror=alert(1)>"}, {"\"bread\""});
    std::string page;
    for (const auto& line : ContentGapReportLines(outcome, ',')) page += line + "\n";
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<b>x"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;x&lt;/b&gt;.html (no words)"), std::string::npos);
    EXPECT_NE(page.find("<td>&quot;bread&quot;</td>"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Suggestions as badges, figures with the locale's separator.
    EXPECT_NE(page.find("<tr><td>starter</td><td class=\"n\">2 of 4</td><td class=\"n\">162,50</td>"),
              std::string::npos);
    // Starter is on 2 of the 4 pages, its median 162.50 uses the ',' separator passed above, and
    // its kAdd suggestion shows as the add badge.
    EXPECT_NE(page.find("<span class=\"badge add\">add</span>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"badge useless\">use less</span>"), std::string::npos);
}

TEST(ContentGapReport, AddingTermsFollowsTheListRules) {
    ThemeLists lists{{"Bread"}, {"Sourdough Starter"}};
    // Single words go to words and phrases to phrases, trimmed and in order; empty entries and any
    // already present regardless of letter case (bread, sourdough starter, the second flour) are
    // skipped.
    AddGapTermsToLists({"bread", "flour", " rye ", "sourdough starter", "rye flour", "", "flour"}, lists);
    EXPECT_EQ(lists.words, (Lines{"Bread", "flour", "rye"}));
    EXPECT_EQ(lists.phrases, (Lines{"Sourdough Starter", "rye flour"}));
}

}  // namespace
}  // namespace scribwell
