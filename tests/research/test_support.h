#pragma once
// Support for the research tests: temporary folders, closed ports, servers that never answer.

#include <filesystem>
#include <string>

#include "../support/temp_folder.h"

namespace scribwell::test {

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort();

// Accepts connections (the kernel does) and never answers a request.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace scribwell::test
