/*
 * These tests cover search addresses and country selection. BuildSearchUrl and BuildSynonymUrl
 * assemble query URLs, and CountryParameter adds a gl value only for listed hosts. Countryfile.txt
 * in the application folder is read afresh by GetSearchHost and SelectCountryAtStart and written
 * by SaveCountry. ExtractResultLinks reads test.txt from a work folder and writes the links it
 * keeps to links.txt.
 */
#include "research/search_query.h"
#include "research/extract_result_links.h"
#include "research/synonyms_list.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "test_support.h"

namespace scribwell {
namespace {

using test::TempFolder;

// Each space becomes '+', including leading, doubled and trailing ones. num=100 always comes
// first, and gl only for a host with a country.
TEST(SearchQuery, BuildsTheQueryAsGiven) {
    EXPECT_EQ(BuildSearchUrl("  red  apples ", "www.google.com"),
              "http://www.google.com/search?num=100&q=++red++apples+&gl=us");
    EXPECT_EQ(BuildSearchUrl("garden tools", "www.google.com.au"),
              "http://www.google.com.au/search?num=100&q=garden+tools&gl=au");
    // A host that is no country's entry gets no parameter; a port is part of the host.
    EXPECT_EQ(BuildSearchUrl("a&b c", "127.0.0.1:8080"), "http://127.0.0.1:8080/search?num=100&q=a%26b+c");
    // The synonym text is put in as given, already encoded, between hl=en and btnG=Search.
    EXPECT_EQ(BuildSynonymUrl("%7Ered%7Eapples", "www.google.ie"),
              "http://www.google.ie/search?num=100&hl=en&q=%7Ered%7Eapples&btnG=Search");
    EXPECT_EQ(LanguagePreferencesUrl(), "http://www.google.com/preferences?hl=en");
}

// Letters, digits and -_.~ pass unchanged, and a space becomes '+'. Every other byte, including
// reserved characters and control bytes, becomes upper-case %XX. Non-ASCII input comes out as
// multi-byte percent sequences.
TEST(SearchQuery, PhraseCannotChangeTheQuery) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Garden Tools 2024", "Garden+Tools+2024"},  // letters, digits and spaces as they always were
        {"C# tutorial", "C%23+tutorial"},
        {"salt & pepper", "salt+%26+pepper"},
        {"100% whole wheat", "100%25+whole+wheat"},
        {"a+b=c?d/e", "a%2Bb%3Dc%3Fd%2Fe"},
        {"tab\there\r\n", "tab%09here%0D%0A"},
        {"caf\xE9 \x80", "caf%C3%A9+%E2%82%AC"},
        {"x-y_z.~", "x-y_z.~"},
    };
    for (const auto& [phrase, query] : cases) {
        EXPECT_EQ(BuildSearchUrl(phrase, "h"), "http://h/search?num=100&q=" + query) << phrase;
    }
    // Each word gets a %7E prefix that also takes the place of the space between words. The rest
    // is encoded as above.
    EXPECT_EQ(SynonymQueryText("C# salt&pepper"), "%7EC%23%7Esalt%26pepper");
}

// The match is exact and case-sensitive. Upper case, a trailing space or an empty host gives no
// parameter.
TEST(SearchQuery, CountryParameterNeedsTheExactHost) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"www.google.com", "&gl=us"},
        {"www.google.co.uk", "&gl=uk"},
        {"www.google.ca", "&gl=ca"},
        {"www.google.com.au", "&gl=au"},
        {"www.google.es", "&gl=es"},
        {"www.google.fr", "&gl=fr"},
        {"www.google.de", "&gl=de"},
        {"www.google.co.nz", "&gl=nz"},
        {"www.google.nl", "&gl=nl"},
        {"www.google.ie", "&gl=ie"},
        {"WWW.GOOGLE.COM", ""},
        {"www.google.com ", ""},
        {"", ""},
    };
    for (const auto& [host, parameter] : cases) {
        EXPECT_EQ(CountryParameter(host), parameter) << host;
    }
}

TEST(SearchQuery, SearchHostComesFromTheCountryFile) {
    TempFolder app;
    EXPECT_EQ(GetSearchHost(app.Path()), "www.google.com");  // no file
    EXPECT_TRUE(WriteTextFile(app / "Countryfile.txt", "").ok());
    EXPECT_EQ(GetSearchHost(app.Path()), "www.google.com");  // no first line
    EXPECT_TRUE(WriteTextFile(app / "Countryfile.txt", "search.example.org\r\nwww.google.fr\r\n").ok());
    EXPECT_EQ(GetSearchHost(app.Path()), "search.example.org");  // read afresh, first line only
}

TEST(SearchQuery, StartUpSelectionFollowsTheCountryFile) {
    TempFolder app;
    EXPECT_EQ(SelectCountryAtStart(app.Path()), 0u);
    EXPECT_EQ(ReadFileBytes(app / "Countryfile.txt"), "www.google.com\r\n");

    ASSERT_TRUE(SaveCountry(app.Path(), 3));
    EXPECT_EQ(ReadFileBytes(app / "Countryfile.txt"), "www.google.com.au\r\n");
    EXPECT_EQ(SelectCountryAtStart(app.Path()), 3u);  // as after a restart
    EXPECT_EQ(BuildSearchUrl("x", GetSearchHost(app.Path())), "http://www.google.com.au/search?num=100&q=x&gl=au");

    EXPECT_TRUE(WriteTextFile(app / "Countryfile.txt", "search.example.org\r\n").ok());
    EXPECT_EQ(SelectCountryAtStart(app.Path()), std::nullopt);
    EXPECT_EQ(ReadFileBytes(app / "Countryfile.txt"), "search.example.org\r\n");  // left as it is
    EXPECT_FALSE(SaveCountry(app.Path(), 10));
}

}  // namespace
}  // namespace scribwell

namespace scribwell {
namespace {

TEST(ExtractResultLinks, KeepsPassingLinksInPageOrderAndWritesThem) {
    test::TempFolder work;
    EXPECT_TRUE(WriteTextFile(work / "test.txt",
                              "<html><head><base href=\"http://base.example/\"></head><body>\n"
                              "<a href=\"http://garden.example/tools\">X</a>\n"
                              "<a href=\"https://secure.example/\">s</a><a href=\"/relative\">r</a>\n"
                              "<a href=\"http://www.google.com/x\">g</a><a href=\"http://x.example/cache/1\">c</a>\n"
                              "<img src=\"http://img.example/a.png\"><image src=\"http://image.example/b.png\">\n"
                              "<a href=\"http://garden.example/tools\">X again</a></body></html>\n")
                    .ok());
    const auto result = ExtractResultLinks(work.Path());
    ASSERT_TRUE(result.ok()) << result.status().Message();
    const std::vector<std::string> expected = {"http://garden.example/tools", "http://image.example/b.png",
                                               "http://garden.example/tools"};
    EXPECT_EQ(result.value(), expected);
    EXPECT_EQ(ReadFileBytes(work / "links.txt"),
              "http://garden.example/tools\r\nhttp://image.example/b.png\r\nhttp://garden.example/tools\r\n");

    // With nothing kept, the result is empty and links.txt is emptied, not left holding the
    // earlier list.
    EXPECT_TRUE(WriteTextFile(work / "test.txt", "<html><body><a href=\"/only/relative\">r</a></body></html>").ok());
    EXPECT_EQ(ExtractResultLinks(work.Path()), std::vector<std::string>());
    EXPECT_EQ(ReadFileBytes(work / "links.txt"), "");
}

// A missing test.txt gives a file error naming that path, and no links.txt is written.
TEST(ExtractResultLinks, MissingResultPageIsAFileError) {
    test::TempFolder work;
    const auto result = ExtractResultLinks(work.Path());
    EXPECT_EQ(result.status().Message(), "Cannot open file " + (work / "test.txt").string());
    EXPECT_FALSE(std::filesystem::exists(work / "links.txt"));
}

}  // namespace
}  // namespace scribwell
