#include "research/download.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "html/page_text.h"

#include <atomic>
#include <functional>
#include <thread>
#include "loopback_server.h"
#include "test_support.h"

#include <atomic>
#include <thread>

namespace scribwell {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using test::TempFolder;

// Only the two time-outs are set. Every other limit keeps its default.
DownloadRequest Quick(const std::string& url) {
    DownloadRequest request{url, {}};
    request.limits.connectTimeout = 2s;
    request.limits.transferTimeout = 2s;
    return request;
}

// Letters cycle from start through 26 codes, so Filler(n) is always a prefix of Filler(m) for n <
// m. HugeBodyIsCapped relies on that.
std::string Filler(std::size_t size, char start = 'a') {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>(start + static_cast<char>(i % 26));
    }
    return text;
}

// Bodies arrive in 1025-byte blocks, and a zero byte ends its block's text there. The zero at
// index 1034 is offset 9 of the second block (1025..2049), so 0..1033 is kept and the text resumes
// at 2050. In the 1030-byte body, the last block is 1025..1029, and its zero at 1027 leaves
// substr(0, 1027).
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
        ASSERT_TRUE(result.Ok()) << c.path << ": " << result.status.Message();
        EXPECT_EQ(result.body, c.expected) << c.path;
    }
}

// An HTTP error status is not a download failure. The error page's body is returned as the text.
TEST(DownloadUrlToText, ErrorPageIsThePage) {
    LoopbackServer server;
    server.Page("/missing", "<html><body>Not here</body></html>", 404);
    const auto result = DownloadUrlToText(Quick(server.Url("/missing")));
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.body, "<html><body>Not here</body></html>");
}

// The charset from the Content-Type header is reported in lower case. With it, HtmlToText keeps
// the page's bytes as they are. With no charset, HtmlToText turns the same three bytes into the
// single byte \x92.
TEST(DownloadUrlToText, CarriesTheContentTypeCharset) {
    LoopbackServer server;
    const std::string page = "<p>board\xE2\x80\x99s</p>";  // UTF-8 that declares nothing
    server.Page("/named", page, 200, "text/html; charset=ISO-8859-1");
    server.Page("/unnamed", page);
    const auto named = DownloadUrlToText(Quick(server.Url("/named")));
    ASSERT_TRUE(named.Ok()) << named.status.Message();
    EXPECT_EQ(named.charset, "iso-8859-1");
    EXPECT_EQ(HtmlToText(named.body, named.charset), "board\xE2\x80\x99s");  // as the server says
    const auto unnamed = DownloadUrlToText(Quick(server.Url("/unnamed")));
    EXPECT_EQ(unnamed.charset, "");
    EXPECT_EQ(HtmlToText(unnamed.body, unnamed.charset), "board\x92s");
}

// The redirect is followed, and the result holds the target's body.
TEST(DownloadUrlToText, FollowsHttpRedirects) {
    LoopbackServer server;
    server.Page("/target", "arrived");
    server.Routes().Get(
        "/moved", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.Url("/target")); });
    const auto result = DownloadUrlToText(Quick(server.Url("/moved")));
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    EXPECT_EQ(result.body, "arrived");
}

// Every failure, whether refused, redirected to a non-HTTP scheme, or not a URL at all, gives the
// same kNetwork status and an empty body. The message names the URL exactly as passed, space
// included.
TEST(DownloadUrlToText, UnopenableUrlsAreErrorsNamingTheUrl) {
    LoopbackServer server;
    server.Routes().Get(
        "/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    server.Routes().Get("/to-ftp", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x");
    });
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/page?q=a b",  // refused
        server.Url("/to-file"),                                                    // redirect refused
        server.Url("/to-ftp"),
        "file:///etc/passwd",  // only http and https are spoken
        "ftp://127.0.0.1/",
        "not a url",
    };
    for (const auto& url : urls) {
        const auto result = DownloadUrlToText(Quick(url));
        EXPECT_FALSE(result.Ok()) << url;
        EXPECT_EQ(result.status, Status::Fail(StatusCode::kNetwork, "Cannot open URL " + url));
        EXPECT_TRUE(result.body.empty()) << url;
    }
}

// Only the transfer time-out is shortened here. The result must come long before the default would
// expire.
TEST(DownloadUrlToText, ServerThatNeverAnswersTimesOutAsAnError) {
    test::SilentServer silent;
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/";
    DownloadRequest request{url, {}};
    request.limits.transferTimeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const auto result = DownloadUrlToText(request);
    EXPECT_EQ(result.status, Status::Fail(StatusCode::kNetwork, "Cannot open URL " + url));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // the limit was used, not the default minute
}

// The content provider promises 10000 bytes, sends 3000, then fails. The 3000 bytes are still
// delivered as a success, and a non-empty detail records the break.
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
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    EXPECT_EQ(result.body, sent);
    EXPECT_FALSE(result.detail.empty());
}

// With maxBodyBytes at 4096, the body is exactly the first 4096 bytes, and cut states the limit.
TEST(DownloadUrlToText, HugeBodyIsCapped) {
    LoopbackServer server;
    server.Page("/huge", Filler(50'000));
    DownloadRequest request = Quick(server.Url("/huge"));
    request.limits.maxBodyBytes = 4096;
    const auto result = DownloadUrlToText(request);
    ASSERT_TRUE(result.Ok()) << result.status.Message();
    EXPECT_EQ(result.body, Filler(4096));
    EXPECT_EQ(result.cut, "longer than 4096 bytes, cut there");
}

// A page that never ends is stopped by whichever bound applies, well before the per-page time-out,
// and keeps what came; the reason says which bound it was.
TEST(DownloadUrlToText, EndlessPageStopsAtItsBoundAndSaysWhy) {
    // Trickle sends two bytes per gap, so /slow gives 2 bytes per 400 ms, about 5 bytes a second.
    // That is under the 100 bytes a second the first case demands over one second. The 60 s
    // transfer limit keeps the time-out out of play.
    LoopbackServer server;
    server.Trickle("/slow", "<p>head</p>", 400ms);   // 5 bytes a second
    server.Trickle("/endless", "<p>head</p>", 5ms);  // fast enough, but never done
    struct Case {
        const char* name;
        const char* path;
        std::function<void(DownloadRequest&, std::atomic<bool>&)> set;
        std::string reasonPart;
        bool cancelled;
    };
    const std::vector<Case> cases = {
        {"too slow", "/slow",
         [](DownloadRequest& r, std::atomic<bool>&) {
             r.limits.lowSpeedBytes = 100;
             r.limits.lowSpeedTime = 1s;
         },
         "too slow", false},
        {"deadline", "/endless",
         [](DownloadRequest& r, std::atomic<bool>&) { r.deadline = std::chrono::steady_clock::now() + 700ms; },
         "the command's time limit was reached", false},
        {"cancel", "/endless", [](DownloadRequest& r, std::atomic<bool>& flag) { r.cancel = &flag; }, "cancelled",
         true},
    };
    // The canceller thread raises its flag after 700 ms in every case. Only the "cancel" case has
    // request.cancel pointing at that flag, so the other cases are stopped by their own bound.
    for (const auto& c : cases) {
        DownloadRequest request{server.Url(c.path), {}};
        request.limits.transferTimeout = 60s;
        request.limits.lowSpeedBytes = 1;
        std::atomic<bool> flag{false};
        c.set(request, flag);
        std::thread canceller([&flag] {
            std::this_thread::sleep_for(700ms);
            flag = true;
        });
        const auto start = std::chrono::steady_clock::now();
        const auto result = DownloadUrlToText(request);
        const auto took = std::chrono::steady_clock::now() - start;
        canceller.join();
        EXPECT_TRUE(result.Ok()) << c.name << ": " << result.status.Message();
        // rfind with position 0 checks that the body begins with the head that was sent.
        EXPECT_EQ(result.body.rfind("<p>head</p>", 0), 0U) << c.name;
        EXPECT_NE(result.cut.find(c.reasonPart), std::string::npos) << c.name << ": " << result.cut;
        EXPECT_EQ(result.cancelled, c.cancelled) << c.name;
        EXPECT_LT(took, 10s) << c.name;
    }
}

// A deadline that passes before any answer arrives is a failure, unlike one that passes mid-body.
// The cut reason is still filled in.
TEST(DownloadUrlToText, DeadlineBeforeTheAnswerIsAnErrorWithItsReason) {
    test::SilentServer silent;
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/";
    DownloadRequest request{url, {}};
    request.deadline = std::chrono::steady_clock::now() + 300ms;
    const auto start = std::chrono::steady_clock::now();
    const auto result = DownloadUrlToText(request);
    EXPECT_EQ(result.status, Status::Fail(StatusCode::kNetwork, "Cannot open URL " + url));
    EXPECT_FALSE(result.cut.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// The second argument's control bytes are written as \xNN in upper-case hex, and the reason's
// newline as \n. The last argument chooses "skipped" (true) or "cut" (false).
TEST(PageNotice, NamesThePageAndEscapesControlCharacters) {
    EXPECT_EQ(PageNotice(3, "http://a/\x1b[2J", "too slow", false), "Page #3 cut (too slow): http://a/\\x1B[2J");
    EXPECT_EQ(PageNotice(10, "http://b/", "Timeout\n", true), "Page #10 skipped (Timeout\\n): http://b/");
}

// The server echoes the User-Agent header back as the body.
TEST(DownloadUrlToText, SendsItsFixedAgent) {
    LoopbackServer server;
    server.Routes().Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });
    const auto result = DownloadUrlToText(Quick(server.Url("/agent")));
    EXPECT_EQ(result.body, "Mozilla/5.0 (compatible; Scribwell/1.0)");
}

// Every byte is written, zero bytes included, even under a 404 status. The longer old file is
// fully replaced, and an empty body still creates an empty file. This path sends a different
// User-Agent from the text path.
TEST(DownloadUrlToFile, WritesEveryByteAndSendsTheProgramName) {
    LoopbackServer server;
    const std::string body("ab\0cd\0\0ef", 9);
    server.Page("/bytes", body, 404, "application/octet-stream");
    server.Page("/empty", "");
    server.Routes().Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });
    TempFolder folder;
    EXPECT_TRUE(WriteTextFile(folder / "out.txt", "old contents that are longer").ok());

    EXPECT_TRUE(DownloadUrlToFile(Quick(server.Url("/bytes")), folder / "out.txt").written);
    EXPECT_EQ(ReadFileBytes(folder / "out.txt"), body);
    EXPECT_TRUE(DownloadUrlToFile(Quick(server.Url("/empty")), folder / "empty.txt").written);
    EXPECT_EQ(ReadFileBytes(folder / "empty.txt"), "");
    EXPECT_TRUE(DownloadUrlToFile(Quick(server.Url("/agent")), folder / "agent.txt").written);
    EXPECT_EQ(ReadFileBytes(folder / "agent.txt"), "research_tests");
}

// A network failure reports written false while fileStatus stays ok. It neither creates the target
// file nor touches an existing one.
TEST(DownloadUrlToFile, UnopenableUrlLeavesNoFileAndKeepsAnExistingOne) {
    TempFolder folder;
    const std::string url = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/";
    const auto result = DownloadUrlToFile(Quick(url), folder / "new.txt");
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.fileStatus.ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "new.txt"));

    EXPECT_TRUE(WriteTextFile(folder / "kept.txt", "kept").ok());
    EXPECT_FALSE(DownloadUrlToFile(Quick(url), folder / "kept.txt").written);
    EXPECT_EQ(ReadFileBytes(folder / "kept.txt"), "kept");
}

// A target in a missing folder is a kIo file error, whether the body is empty or not.
TEST(DownloadUrlToFile, FileThatCannotBeCreatedIsAFileError) {
    LoopbackServer server;
    server.Page("/page", "body");
    server.Page("/empty", "");
    TempFolder folder;
    for (const std::string path : {"/page", "/empty"}) {
        const auto result = DownloadUrlToFile(Quick(server.Url(path)), folder / "no-such-folder" / "x.txt");
        EXPECT_FALSE(result.written) << path;
        EXPECT_EQ(result.fileStatus.Code(), StatusCode::kIo) << path;
    }
}

}  // namespace
}  // namespace scribwell

namespace scribwell {
namespace {

// A Cancel reaches a transfer that waits for a server that never answers.
TEST(DownloadUrlToText, StopsWhenTheCancelFlagIsRaised) {
    // Without a cancel, the request would wait out its transfer limit. Raising the flag after 300
    // ms must end it as a failure well within the 30 s bound.
    test::SilentServer server;
    std::atomic<bool> cancel{false};
    DownloadRequest request{"http://127.0.0.1:" + std::to_string(server.Port()) + "/", {}};
    request.cancel = &cancel;
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    const auto started = std::chrono::steady_clock::now();
    const DownloadResult result = DownloadUrlToText(request);
    const auto waited = std::chrono::steady_clock::now() - started;
    canceller.join();
    EXPECT_FALSE(result.Ok());
    // Not a timing test: without the Cancel the transfer would wait out its 60 s time-out.
    EXPECT_LT(waited, std::chrono::seconds(30));
}

}  // namespace
}  // namespace scribwell
