/*
 * Fetches one URL with a fresh libcurl easy handle per call and passes the body through a BodySink
 * whose put callback either appends to a string or writes a file. Perform sets the options and
 * runs the transfer. It reports in a Transfer whether the body began, why the transfer stopped,
 * and the HTTP status and charset. OnBody enforces the size cap, and OnProgress enforces the
 * cancel flag and the deadline; each records its cause for CutReason. DownloadUrlToText then drops
 * zero bytes from the collected body, while DownloadUrlToFile creates its file only when the first
 * byte arrives.
 */
#include "research/download.h"

#include "base/html_escape.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>

#include "html/html_document.h"

namespace scribwell {
namespace {

constexpr std::string_view kTextAgent = "Mozilla/5.0 (compatible; Scribwell/1.0)";
constexpr std::size_t kTextBlock = 1025;
constexpr long kMaxRedirects = 20;

// Frees the whole chain with curl_slist_free_all, so a HeaderList owns the head that
// curl_slist_append returns.
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

// curl_global_init is not thread-safe; downloads may start on any thread, so it runs once, here.
bool CurlReady() {
    // A function-local static is initialised exactly once, even when first calls race, so every
    // caller shares this one curl_global_init result; a failed init stays failed for the life of
    // the process.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Receives the body; put() returns false when the bytes cannot be stored.
struct BodySink {
    std::function<bool(const char*, std::size_t)> put;
    std::size_t maxBytes = 0;
    std::size_t received = 0;
    bool capped = false;
    bool storeFailed = false;
};

// libcurl treats any return other than the byte count as an error and aborts, so returning 0 is
// how both a store failure and the cap end the transfer. Example: maxBytes 100, received 90, a
// 30-byte chunk: 10 bytes are stored, received becomes 100, capped is set and the transfer stops.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    // received never exceeds maxBytes, because taken is at most room, so this subtraction does not
    // wrap.
    const std::size_t room = sink->maxBytes - sink->received;
    const std::size_t taken = std::min(bytes, room);
    if (taken > 0 && !sink->put(data, taken)) {
        sink->storeFailed = true;
        return 0;  // aborts the transfer
    }
    sink->received += taken;
    if (taken < bytes) {
        sink->capped = true;
        return 0;
    }
    return bytes;
}

// Checked by the client library while a transfer runs, also while it waits for bytes.
struct Watch {
    const std::atomic<bool>* cancel = nullptr;
    Deadline deadline = kNoDeadline;
    bool cancelled = false;
    bool expired = false;
};

// A nonzero return makes libcurl end the transfer as aborted by callback. Cancel is tested before
// the deadline, so when both hold, the transfer counts as cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* watch = static_cast<Watch*>(user);
    if (watch->cancel != nullptr && watch->cancel->load()) {
        watch->cancelled = true;
        return 1;  // aborts the transfer
    }
    if (watch->deadline != kNoDeadline && std::chrono::steady_clock::now() >= watch->deadline) {
        watch->expired = true;
        return 1;
    }
    return 0;
}

struct Transfer {
    bool initialised = false;
    bool opened = false;  // the URL answered and its body began (or completed empty)
    bool cancelled = false;
    std::string detail;
    std::string charset;
    std::string cut;  // why a transfer that failed or stopped early did so, in the user's words
    long status = 0;
};

// The per-page time-out, shortened so that no page runs long past the command's deadline. The
// progress callback stops the transfer at the deadline itself; this second after it is a backstop.
long TransferTimeoutMs(const DownloadRequest& request) {
    auto timeout = request.limits.transferTimeout;
    if (request.deadline != kNoDeadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(request.deadline - std::chrono::steady_clock::now());
        // Example: 2.5 s left with a 60 s page limit gives 3500 ms; a deadline 5 s past gives
        // -4000 ms, raised to 1 ms, because libcurl reads 0 as no time-out at all.
        timeout = std::clamp(left + std::chrono::milliseconds{1000}, std::chrono::milliseconds{1}, timeout);
    }
    return static_cast<long>(timeout.count());
}

std::string CutReason(const Watch& watch, const BodySink& sink, const std::string& detail) {
    if (watch.cancelled) {
        return "cancelled";
    }
    // The backstop time-out fires after the deadline, possibly before OnProgress marked it, so the
    // clock is read again here. The order is cancel, then deadline, then size cap; otherwise the
    // library's reason stands.
    if (watch.expired || (watch.deadline != kNoDeadline && std::chrono::steady_clock::now() >= watch.deadline)) {
        return "the command's time limit was reached";
    }
    if (sink.capped) {
        return "longer than " + std::to_string(sink.maxBytes) + " bytes, cut there";
    }
    return detail;
}

Transfer Perform(const DownloadRequest& request, const std::string& agent, BodySink& sink) {
    Transfer transfer;
    // A failed global or handle init leaves initialised false, which the callers report as their
    // initialisation error.
    EasyHandle handle(CurlReady() ? curl_easy_init() : nullptr);
    if (!handle) {
        return transfer;
    }
    transfer.initialised = true;
    // c_str() would end the URL at the zero byte and fetch a shorter address; returning here
    // leaves opened false, so the caller reports the URL as not opened.
    if (request.url.find('\0') != std::string::npos) {
        transfer.detail = "URL holds a zero byte";
        return transfer;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_USERAGENT, request.userAgent.empty() ? agent.c_str() : request.userAgent.c_str());
    HeaderList headers;
    for (const auto& line : request.headers) {
        // For a non-empty list curl_slist_append returns the same head, and reset on the pointer
        // already held would free it, so the list is released first. A failed append returns null
        // and keeps the list without that line.
        curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
        if (longer != nullptr) {
            static_cast<void>(headers.release());
            headers.reset(longer);
        }
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // Limits both the first request and every redirect target to http and https.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Stops libcurl from using signals for its time-outs, since downloads may run on any thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.limits.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, TransferTimeoutMs(request));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, request.limits.lowSpeedBytes);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.limits.lowSpeedTime.count()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    Watch watch{request.cancel, request.deadline};
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &watch);
    // Without this libcurl never calls OnProgress, and neither the cancel flag nor the deadline
    // would be seen.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(h);
    transfer.cancelled = watch.cancelled;
    // A transfer cut off (connection lost, time-out, size cap) after the body began still delivers
    // what came; one that never reached the body could not open the URL.
    transfer.opened = code == CURLE_OK || (!sink.storeFailed && sink.received > 0);
    // Stays 0 when no response arrived.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &transfer.status);
    char* contentType = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr) {
        transfer.charset = ContentTypeCharset(contentType);
    }
    if (code != CURLE_OK) {
        // The error buffer is empty when libcurl had no specific message, and then the generic
        // text for the code is used. cut is set only on failure, so a complete transfer carries
        // none.
        transfer.detail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        transfer.cut = CutReason(watch, sink, transfer.detail);
    }
    return transfer;
}

// Each 1025-byte block of the body contributes its bytes up to its first zero byte.
std::string DropFromZeroBytes(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    // Example: 2050 bytes with a zero at offset 10 give 10 bytes from the first block and all 1025
    // bytes of the second. A block without a zero is kept whole, because find returns npos.
    for (std::size_t start = 0; start < body.size(); start += kTextBlock) {
        const std::string_view block = body.substr(start, kTextBlock);
        text.append(block.substr(0, block.find('\0')));
    }
    return text;
}

std::string ProgramFileName() {
    std::error_code error;
    // Linux's /proc/self/exe link names the running binary; when it cannot be read, the fixed name
    // scribwell is sent instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.filename().empty()) {
        return "scribwell";
    }
    return exe.filename().string();
}

}  // namespace

DownloadResult DownloadUrlToText(const DownloadRequest& request) {
    std::string raw;
    BodySink sink;
    sink.maxBytes = request.limits.maxBodyBytes;
    // Appending to a string never reports a store failure, so here only the cap, cancel, deadline
    // or a network error ends the body early.
    sink.put = [&raw](const char* data, std::size_t size) {
        raw.append(data, size);
        return true;
    };
    const Transfer transfer = Perform(request, std::string(kTextAgent), sink);
    DownloadResult result;
    result.detail = transfer.detail;
    result.cut = transfer.cut;
    result.cancelled = transfer.cancelled;
    result.httpStatus = transfer.status;
    // The three outcomes exclude one another. body and charset are set only when the URL opened,
    // while detail, cut, cancelled and httpStatus are copied in every case.
    if (!transfer.initialised) {
        result.status = Status::Fail(StatusCode::kNetwork, "Unable to initialize Wininet");
    } else if (!transfer.opened) {
        result.status = Status::Fail(StatusCode::kNetwork, "Cannot open URL " + request.url);
    } else {
        result.body = DropFromZeroBytes(raw);
        result.charset = transfer.charset;
    }
    return result;
}

std::string PageNotice(std::size_t number, std::string_view url, std::string_view reason, bool skipped) {
    return "Page #" + std::to_string(number) + (skipped ? " skipped (" : " cut (") + EscapeControls(reason) +
           "): " + EscapeControls(url);
}

DownloadResult DownloadUrlToText(std::string_view url) {
    // Default limits, no cancel flag and no deadline.
    return DownloadUrlToText(DownloadRequest{std::string(url), {}});
}

FileDownloadResult DownloadUrlToFile(const DownloadRequest& request, const std::filesystem::path& file) {
    // The file is created only once the body begins, so a URL that cannot be opened leaves no file.
    std::ofstream out;
    const auto openFile = [&out, &file] {
        out.open(file, std::ios::binary | std::ios::trunc);
        return out.is_open();
    };
    BodySink sink;
    sink.maxBytes = request.limits.maxBodyBytes;
    sink.put = [&](const char* data, std::size_t size) {
        // The file is opened at the first chunk. A failed open or write returns false, so OnBody
        // sets storeFailed and ends the transfer.
        if (!out.is_open() && !openFile()) {
            return false;
        }
        out.write(data, static_cast<std::streamsize>(size));
        return static_cast<bool>(out);
    };
    const Transfer transfer = Perform(request, ProgramFileName(), sink);
    FileDownloadResult result;
    // cut falls back on the library's reason, so it explains a URL that failed as well as a
    // shortened body; it is empty after a complete transfer.
    result.detail = transfer.cut;
    result.cancelled = transfer.cancelled;
    result.charset = transfer.charset;
    // Checked before opened, because a store failure also leaves opened false; the file may then
    // hold what was written before the failure.
    if (sink.storeFailed) {
        result.fileStatus = Status::Fail(StatusCode::kIo, "Cannot write file " + file.string());
        return result;
    }
    // put never ran, so no file was opened or truncated; an existing file keeps its contents and
    // fileStatus stays Ok.
    if (!transfer.opened) {
        return result;
    }
    // A transfer that succeeds with an empty body never calls put, so the empty file is created
    // here.
    if (!out.is_open() && !openFile()) {
        result.fileStatus = Status::Fail(StatusCode::kIo, "Cannot create file " + file.string());
        return result;
    }
    // Closing flushes the stream, so a write error that shows only at the flush is still caught by
    // the fail check.
    out.close();
    if (out.fail()) {
        result.fileStatus = Status::Fail(StatusCode::kIo, "Cannot write file " + file.string());
        return result;
    }
    result.written = true;
    return result;
}

}  // namespace scribwell
