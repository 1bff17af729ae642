#include "research/download.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "loopback_server.h"
#include "test_support.h"

namespace scribwell {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using test::TempFolder;

DownloadRequest Quick(const std::string& url) {
    DownloadRequest request{url, {}};
    request.limits.connectTimeout = 2s;
    request.limits.transferTimeout = 2s;
    return request;
}

std::string Filler(std::size_t size, char start = 'a') {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>(start + static_cast<char>(i % 26));
    }
    return text;
}

TEST(DownloadUrlToText, DeliversBodiesByTheBlockRule) {
    const std::string exact = Filler(1025);
    std::string zeroInSecondBlock = Filler(3000);
    zeroInSecondBlock[1025 + 9] = '\0';  // position 10 of the second block
    std::string expectedZero = zeroInSecondBlock.substr(0, 1025 + 9) + zeroInSecondBlock.substr(2050);
    std::string zeroInLastShortBlock = Filler(1030);
    zeroInLastShortBlock[1027] = '\0';

    struct Case {
        std::string path;
        std::string body;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/empty", "", ""},
        {"/exact", exact, exact},
        {"/zero", zeroInSecondBlock, expectedZero},
        {"/short", zeroInLastShortBlock, zeroInLastShortBlock.substr(0, 1027)},
        {"/big", Filler(100'000), Filler(100'000)},
    };
    LoopbackServer server;
    for (const auto& c : cases) {
        server.Page(c.path, c.body);
    }
    for (const auto& c : cases) {
        const auto result = DownloadUrlToText(Quick(server.Url(c.path)));
        ASSERT_TRUE(result.Ok()) << c.path << ": " << result.error;
        EXPECT_EQ(result.body, c.expected) << c.path;
    }
}

TEST(DownloadUrlToText, ErrorPageIsThePage) {
    LoopbackServer server;
    server.Page("/missing", "<html><body>Not here</body></html>", 404);
    const auto result = DownloadUrlToText(Quick(server.Url("/missing")));
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.body, "<html><body>Not here</body></html>");
}

TEST(DownloadUrlToText, FollowsHttpRedirects) {
    LoopbackServer server;
    server.Page("/target", "arrived");
    server.Routes().Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server.Url("/target"));
    });
    const auto result = DownloadUrlToText(Quick(server.Url("/moved")));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.body, "arrived");
}

TEST(DownloadUrlToText, UnopenableUrlsAreErrorsNamingTheUrl) {
    LoopbackServer server;
    server.Routes().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server.Routes().Get("/to-ftp", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x");
    });
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/page?q=a b",  // refused
        server.Url("/to-file"),                                                  // redirect refused
        server.Url("/to-ftp"),
        "file:///etc/passwd",  // only http and https are spoken
        "ftp://127.0.0.1/",
        "not a url",
    };
    for (const auto& url : urls) {
        const auto result = DownloadUrlToText(Quick(url));
        EXPECT_FALSE(result.Ok()) << url;
        EXPECT_EQ(result.error, "Cannot open URL " + url);
        EXPECT_TRUE(result.body.empty()) << url;
    }
}

TEST(DownloadUrlToText, ServerThatNeverAnswersTimesOutAsAnError) {
    test::SilentServer silent;
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/";
    DownloadRequest request{url, {}};
    request.limits.transferTimeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const auto result = DownloadUrlToText(request);
    EXPECT_EQ(result.error, "Cannot open URL " + url);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // the limit was used, not the default minute
}

TEST(DownloadUrlToText, ConnectionCutMidBodyGivesTheTextSoFar) {
    LoopbackServer server;
    const std::string sent = Filler(3000);
    server.Routes().Get("/cut", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(10'000, "text/html", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset == 0) {
                sink.write(sent.data(), sent.size());
                return true;
            }
            return false;  // drops the connection before the promised length
        });
    });
    const auto result = DownloadUrlToText(Quick(server.Url("/cut")));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.body, sent);
    EXPECT_FALSE(result.detail.empty());
}

TEST(DownloadUrlToText, HugeBodyIsCapped) {
    LoopbackServer server;
    server.Page("/huge", Filler(50'000));
    DownloadRequest request = Quick(server.Url("/huge"));
    request.limits.maxBodyBytes = 4096;
    const auto result = DownloadUrlToText(request);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.body, Filler(4096));
}

TEST(DownloadUrlToText, SendsItsFixedAgent) {
    LoopbackServer server;
    server.Routes().Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });
    const auto result = DownloadUrlToText(Quick(server.Url("/agent")));
    EXPECT_EQ(result.body, "Mozilla/5.0 (compatible; Scribwell/1.0)");
}

TEST(DownloadUrlToFile, WritesEveryByteAndSendsTheProgramName) {
    LoopbackServer server;
    const std::string body("ab\0cd\0\0ef", 9);
    server.Page("/bytes", body, 404, "application/octet-stream");
    server.Page("/empty", "");
    server.Routes().Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });
    TempFolder folder;
    WriteTextFile(folder / "out.txt", "old contents that are longer");

    EXPECT_TRUE(DownloadUrlToFile(Quick(server.Url("/bytes")), folder / "out.txt").written);
    EXPECT_EQ(ReadFileBytes(folder / "out.txt"), body);
    EXPECT_TRUE(DownloadUrlToFile(Quick(server.Url("/empty")), folder / "empty.txt").written);
    EXPECT_EQ(ReadFileBytes(folder / "empty.txt"), "");
    EXPECT_TRUE(DownloadUrlToFile(Quick(server.Url("/agent")), folder / "agent.txt").written);
    EXPECT_EQ(ReadFileBytes(folder / "agent.txt"), "research_tests");
}

TEST(DownloadUrlToFile, UnopenableUrlLeavesNoFileAndKeepsAnExistingOne) {
    TempFolder folder;
    const std::string url = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/";
    const auto result = DownloadUrlToFile(Quick(url), folder / "new.txt");
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.fileError.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "new.txt"));

    WriteTextFile(folder / "kept.txt", "kept");
    EXPECT_FALSE(DownloadUrlToFile(Quick(url), folder / "kept.txt").written);
    EXPECT_EQ(ReadFileBytes(folder / "kept.txt"), "kept");
}

TEST(DownloadUrlToFile, FileThatCannotBeCreatedIsAFileError) {
    LoopbackServer server;
    server.Page("/page", "body");
    server.Page("/empty", "");
    TempFolder folder;
    for (const std::string path : {"/page", "/empty"}) {
        const auto result = DownloadUrlToFile(Quick(server.Url(path)), folder / "no-such-folder" / "x.txt");
        EXPECT_FALSE(result.written) << path;
        EXPECT_FALSE(result.fileError.empty()) << path;
    }
}

}  // namespace
}  // namespace scribwell
