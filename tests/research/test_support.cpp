#include "test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace scribwell::test {
namespace {

int BindLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||  // NOLINT
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {             // NOLINT
        // A failed socket, bind or lookup reports port 0.
        port = 0;
        return fd;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

int ClosedPort() {
    int port = 0;
    const int fd = BindLoopback(port);
    close(fd);
    return port;
}

SilentServer::SilentServer() {
    fd_ = BindLoopback(port_);
    listen(fd_, 4);  // the kernel accepts connections; nobody ever answers them
}

SilentServer::~SilentServer() { close(fd_); }

}  // namespace scribwell::test
