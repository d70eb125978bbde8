#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <sys/types.h>

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;

namespace devserver {

// One accepted client connection, plain or TLS, owned from accept to close. Reads wait at
// most the given time; every failure is a plain "no" so the caller just drops the connection.
class SocketConnection {
public:
    SocketConnection(int socket, SSL_CTX *tls);
    ~SocketConnection();
    SocketConnection(const SocketConnection &) = delete;
    SocketConnection &operator=(const SocketConnection &) = delete;

    bool handshake(std::chrono::milliseconds timeout);
    bool waitReadable(std::chrono::milliseconds timeout) const;
    ssize_t read(char *buffer, std::size_t size);
    bool writeAll(const char *data, std::size_t size);
    // Ends the connection at once, without a reply or a TLS goodbye.
    void abort();

    int socket() const { return _socket; }
    void peerAddress(std::string &address, int &port) const;
    void localAddress(std::string &address, int &port) const;

private:
    int _socket;
    SSL *_tls = nullptr;
    bool _aborted = false;
};

} // namespace devserver
