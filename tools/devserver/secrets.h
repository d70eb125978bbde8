#pragma once

#include <cstddef>
#include <string>

namespace devserver {

// Passwords and access tokens are never kept in the clear, in memory or in the snapshot:
// passwords as salted PBKDF2 digests, tokens as SHA-256 digests.

std::string randomHex(std::size_t byteCount);
std::string sha256Hex(const std::string &text);
// "salt$digest", both in hex.
std::string hashPassword(const std::string &password);
bool passwordMatches(const std::string &storedHash, const std::string &password);

} // namespace devserver
