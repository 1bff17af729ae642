// Export of the article: the wrapper removal, the file and clipboard forms, and writing the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "base/text_file.h"
#include "html/article_export.h"

namespace scribwell {
namespace {

using Lines = std::vector<std::string>;

// One row for RemoveArticleWrapper: body is the vector before the call and expected the vector
// after it. Every row keeps equal lengths, because removal empties text but never deletes a line.
struct WrapperCase {
    const char* name;
    Lines body;
    Lines expected;
};
void PrintTo(const WrapperCase& c, std::ostream* os) { *os << c.name; }

class WrapperRemovalTest : public testing::TestWithParam<WrapperCase> {};

// The copy is needed because RemoveArticleWrapper edits the vector in place.
TEST_P(WrapperRemovalTest, KeepsEveryLine) {
    Lines lines = GetParam().body;
    RemoveArticleWrapper(lines);
    EXPECT_EQ(lines, GetParam().expected);
}

// These rows fix the rule. A bare "<body>" on the first line, a bare "</body>" on the last,
// "</div>" on the second-to-last and the "<div id="body">" start tag are removed, and the rest of
// the line is kept ("<body>x" gives "x"). Matching is case-sensitive, and a tag with attributes or
// a doubled tag leaves the line whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapperRemovalTest,
    testing::Values(WrapperCase{"DivisionWrapper",
                                {"<body>", "  <div id=\"body\">", "    <p>a</p>", "    <p>b</p>", "  </div>",
                                 "</body>"},
                                {"", "  ", "    <p>a</p>", "    <p>b</p>", "  ", ""}},
                    WrapperCase{"NoDivisionKeepsParagraphsAndInnerDivEnds",
                                {"<body>", "  <p>a</p>", "  <div>x</div>", "  <p>b</p>", "</body>"},
                                {"", "  <p>a</p>", "  <div>x</div>", "  <p>b</p>", ""}},
                    WrapperCase{"DivEndSecondToLastIsRemovedEvenWithoutWrapperStart",
                                {"<body>", "  <div>", "    <p>a</p>", "  </div>", "</body>"},
                                {"", "  <div>", "    <p>a</p>", "  ", ""}},
                    WrapperCase{"BodyWithAttributesStays",
                                {"<body class=\"x\">", "  <p>a</p>", "</body>"},
                                {"<body class=\"x\">", "  <p>a</p>", ""}},
                    WrapperCase{"TagTwiceOnALineStays",
                                {"<body><body>", "  <p>a</p></div></div>", "  <p>b</p>", "</body></body>"},
                                {"<body><body>", "  <p>a</p></div></div>", "  <p>b</p>", "</body></body>"}},
                    WrapperCase{"CaseSensitive",
                                {"<BODY>", "  <DIV ID=\"body\">", "  </DIV>", "</BODY>"},
                                {"<BODY>", "  <DIV ID=\"body\">", "  </DIV>", "</BODY>"}},
                    WrapperCase{"RestOfTheLineKept", {"<body>x", "</body>y"}, {"x", "y"}},
                    WrapperCase{"OneLineIsFirstAndLast", {"<body></body>"}, {""}}, WrapperCase{"NoLines", {}, {}}));

// The same short body as the file export and the clipboard export.
TEST(ArticleExportTest, ArticleFileAndClipboardHoldTheSameLines) {
    const std::string body = "<body>\r\n  <div id=\"body\">\r\n    <p>caf\xE9</p>\r\n  </div>\r\n</body>";
    // In the file form every line ends in CRLF, the empty last one included, so the bytes finish
    // with two CRLF pairs.
    EXPECT_EQ(ExportFileBytes(ExportForm::Article, body), "\r\n  \r\n    <p>caf\xE9</p>\r\n  \r\n\r\n");
    // The clipboard form joins the same lines with LF and puts nothing after the last.
    EXPECT_EQ(ExportClipboardText(ExportForm::Article, body), "\n  \n    <p>caf\xE9</p>\n  \n");
}

TEST(ArticleExportTest, FullAndTextKeepTheirTextWithEveryLineEnded) {
    const std::string document = "<html>\r\n  <body>\r\n  </body>\r\n</html>";
    EXPECT_EQ(ExportFileBytes(ExportForm::Full, document), document + "\r\n");
    EXPECT_EQ(ExportClipboardText(ExportForm::Full, document), "<html>\n  <body>\n  </body>\n</html>");
    // The plain text already ends each line with an empty one: the file holds it unchanged.
    const std::string text = "Title\r\n\r\nPara\r\n\r\n";
    // A last line that already ends in CRLF gets no further line end.
    EXPECT_EQ(ExportFileBytes(ExportForm::Text, text), text);
    // On the clipboard CRLF becomes LF, and the trailing empty lines stay.
    EXPECT_EQ(ExportClipboardText(ExportForm::Text, text), "Title\n\nPara\n\n");
    // Nothing in the editor writes an empty file; BUSY is written as it stands.
    EXPECT_EQ(ExportFileBytes(ExportForm::Text, ""), "");
    EXPECT_EQ(ExportFileBytes(ExportForm::Full, "BUSY"), "BUSY\r\n");
}

TEST(ArticleExportTest, DocumentExportsAreTheEditorReadsOfTheDocument) {
    const std::string page = "<html><head><title>T</title></head><body><div id=\"body\"><p>One</p></div></body></html>";
    // ExportDocument starts from the whole page: the Article form matches the file export of a
    // written body, and the Text form is the body's plain text.
    EXPECT_EQ(ExportDocument(ExportForm::Article, page), "\r\n  \r\n    <p>One</p>\r\n  \r\n\r\n");
    EXPECT_EQ(ExportDocument(ExportForm::Text, page), "One\r\n\r\n");
    const std::string full = ExportDocument(ExportForm::Full, page);
    EXPECT_EQ(full.substr(0, 8), "<html>\r\n");
    // 9 is "</html>" (7 bytes) plus CRLF (2), so the Full layout ends with the html end tag alone
    // on a CRLF-ended line.
    EXPECT_EQ(full.substr(full.size() - 9), "</html>\r\n");
}

TEST(ArticleExportTest, SaveReplacesAnExistingFile) {
    test::TempFolder folder;
    const auto file = folder / "article.html";
    // The old content is longer, so a save that overwrote without truncating would leave its tail
    // and fail the read-back.
    ASSERT_TRUE(WriteTextFile(file, "an older and longer article"));
    EXPECT_TRUE(SaveExportFile(file, "new\r\n").ok());
    EXPECT_EQ(ReadFileBytes(file), "new\r\n");
}

TEST(ArticleExportTest, UnwritableNamesGiveTheSystemsError) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "a folder");
    struct Case {
        std::filesystem::path path;
        const char* error;
    };
    // One path has a missing parent folder and the other names an existing folder; the expected
    // texts are the system's messages for those two failures.
    const Case cases[] = {
        {folder / "missing" / "article.html", "No such file or directory"},
        {folder / "a folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        const Status saved = SaveExportFile(c.path, "x\r\n");
        ASSERT_FALSE(saved.ok()) << c.path;
        const std::string* message = &saved.Message();
        // Each message must quote the path after "Cannot create file" and also carry the system's
        // text.
        EXPECT_NE(message->find("Cannot create file \"" + c.path.string() + "\""), std::string::npos) << *message;
        EXPECT_NE(message->find(c.error), std::string::npos) << *message;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder"));
}

TEST(ArticleExportTest, ReadOnlyFolderLeavesNothingBehind) {
    // Root is not held back by folder permission bits, so the failure cannot be produced.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    test::TempFolder folder;
    const auto locked = folder / "locked";
    std::filesystem::create_directory(locked);
    // The folder can be read and searched but not written, so nothing can be created inside it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const Status saved = SaveExportFile(locked / "article.html", "x\r\n");
    // Permissions are restored before any ASSERT can leave the test, so TempFolder can still
    // remove the folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    ASSERT_FALSE(saved.ok());
    const std::string* message = &saved.Message();
    EXPECT_NE(message->find("Permission denied"), std::string::npos) << *message;
    // No partial or temporary file may be left behind.
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

}  // namespace
}  // namespace scribwell
