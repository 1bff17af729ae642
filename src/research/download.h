#pragma once
// Page downloads: plain HTTP(S) GETs on libcurl, one handle per call, nothing shared between calls.
// Only http and https are spoken (redirects too); redirects are followed; the system proxy settings
// (the usual *_proxy variables) apply. A server's error page is a body like any other.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scribwell {

struct DownloadLimits {
    std::chrono::milliseconds connectTimeout{15'000};
    std::chrono::milliseconds transferTimeout{60'000};
    // A page that arrives slower than this many bytes a second for lowSpeedTime is cut off.
    long lowSpeedBytes = 512;
    std::chrono::seconds lowSpeedTime{20};
    // A longer body is cut here and used as far as it goes.
    std::size_t maxBodyBytes = std::size_t{32} * 1024 * 1024;
};

using Deadline = std::chrono::steady_clock::time_point;
inline constexpr Deadline kNoDeadline = Deadline::max();

struct DownloadRequest {
    std::string url;  // passed on as it stands: the callers build it, nothing is encoded here
    DownloadLimits limits;
    // Polled while the transfer runs (at least once a second): a set flag or a passed deadline stops it.
    const std::atomic<bool>* cancel = nullptr;
    Deadline deadline = kNoDeadline;
    // Sent instead of the program's own agent string when set.
    std::string userAgent{};
    // Further request header lines ("Name: value").
    std::vector<std::string> headers{};
};

struct DownloadResult {
    std::string body;
    Status status = Status::Ok();  // a failure carries the message shown to the user
    std::string detail;            // the client library's own reason, for diagnostics
    std::string charset;           // the charset of the Content-Type header, lower-cased; empty when none
    // Set when the transfer failed or the body stopped before its end (too slow, timed out, too large,
    // cancelled, the command's time limit): why, in words for the user. The body holds what came.
    std::string cut;
    bool cancelled = false;  // the cancel flag stopped the transfer
    long httpStatus = 0;     // the HTTP status of the last answer; 0 when none came
    bool Ok() const { return status.ok(); }
};

// The body as text, always fetched from the server. The body is taken in 1025-byte blocks and
// each block contributes only its bytes before its first zero byte, so the text never holds one.
// A transfer that breaks off after the body began gives the text received so far.
// Errors: "Unable to initialize Wininet", or "Cannot open URL " followed by the URL as given.
DownloadResult DownloadUrlToText(const DownloadRequest& request);
DownloadResult DownloadUrlToText(std::string_view url);

struct FileDownloadResult {
    bool written = false;              // false: the URL could not be opened, and no file was created or changed
    Status fileStatus = Status::Ok();  // fails when the file could not be created or written
    std::string detail;                // why the URL could not be opened, or why the body was cut
    bool cancelled = false;
    std::string charset;  // the charset of the Content-Type header, lower-cased; empty when none
};

// Writes the body, byte for byte, into the file (created, or emptied first). The agent string is the
// running program's file name.
// The line a command shows (and the CLI prints on standard error) for a page it cut short or left
// out: "Page #3 cut (reason): URL" or "Page #3 skipped (reason): URL", control characters escaped.
std::string PageNotice(std::size_t number, std::string_view url, std::string_view reason, bool skipped);

FileDownloadResult DownloadUrlToFile(const DownloadRequest& request, const std::filesystem::path& file);

}  // namespace scribwell
