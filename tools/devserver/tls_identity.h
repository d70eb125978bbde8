#pragma once

#include <filesystem>
#include <memory>

using SSL_CTX = struct ssl_ctx_st;

namespace devserver {

// The server side of the HTTPS mode: a TLS context with a certificate and its key, either
// given as PEM files or made at start as a self-signed certificate for localhost and
// 127.0.0.1, whose PEM is written out so that a client can choose to trust it.
class TlsIdentity {
public:
    static TlsIdentity fromFiles(const std::filesystem::path &certificate, const std::filesystem::path &key);
    static TlsIdentity selfSigned(const std::filesystem::path &certificateOut);

    SSL_CTX *context() const { return _context.get(); }
    const std::filesystem::path &certificateFile() const { return _certificateFile; }

private:
    struct ContextFree {
        void operator()(SSL_CTX *context) const;
    };
    TlsIdentity(std::unique_ptr<SSL_CTX, ContextFree> context, std::filesystem::path certificateFile);

    std::unique_ptr<SSL_CTX, ContextFree> _context;
    std::filesystem::path _certificateFile;
};

} // namespace devserver
