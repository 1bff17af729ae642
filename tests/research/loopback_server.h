#pragma once
// A web server on 127.0.0.1 for the research tests: it plays the search service and the pages.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace scribwell::test {

class LoopbackServer {
public:
    LoopbackServer() {
        // Loopback requests must not be sent to a proxy the machine may have configured.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
        port_ = server_.bind_to_any_port("127.0.0.1");  // listening from here on; requests queue
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server whose loop has begun; wait for it, or an early stop is lost.
        while (port_ > 0 && !server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return server_; }
    int Port() const { return port_; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return "http://" + Host() + path; }

    // Serves a fixed body with status 200 (or the given status) and a type.
    void Page(const std::string& path, std::string body, int status = 200, const std::string& type = "text/html") {
        server_.Get(path, [body = std::move(body), status, type](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }

    // Serves head at once, then one more byte of body text every gap, until the client goes away or
    // the server stops: a page that never ends (or, with a gap over a second, a server too slow).
    void Trickle(const std::string& path, std::string head, std::chrono::milliseconds gap) {
        server_.Get(path, [this, head = std::move(head), gap](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/html", [this, head, gap](std::size_t, httplib::DataSink& sink) {
                if (!sink.write(head.data(), head.size())) return false;
                while (!stopping_) {
                    std::this_thread::sleep_for(gap);
                    if (!sink.write(" x", 2)) return false;
                }
                return false;
            });
        });
    }

private:
    std::atomic<bool> stopping_{false};
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace scribwell::test
