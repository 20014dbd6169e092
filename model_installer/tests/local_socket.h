#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

// A socket bound to a free port of 127.0.0.1, closed when this goes.
class LocalSocket {
  public:
    LocalSocket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("no local socket");
        }
        port_ = std::to_string(ntohs(address.sin_port));
    }
    ~LocalSocket() { Close(); }
    LocalSocket(const LocalSocket&) = delete;
    LocalSocket& operator=(const LocalSocket&) = delete;

    // The kernel completes the clients' connections; nobody ever reads or answers them.
    void Listen() {
        if (::listen(fd_, 8) != 0) throw std::runtime_error("listen failed");
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    const std::string& port() const { return port_; }

  private:
    int fd_;
    std::string port_;
};
