#include "secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace devserver {

namespace {

constexpr int pbkdf2Iterations = 20000;
constexpr std::size_t digestLength = 32;

std::string toHex(const unsigned char *bytes, std::size_t length)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (std::size_t index = 0; index < length; ++index) {
        hex.push_back(digits[bytes[index] >> 4]);
        hex.push_back(digits[bytes[index] & 0x0f]);
    }
    return hex;
}

std::string pbkdf2Hex(const std::string &password, const std::string &salt)
{
    std::array<unsigned char, digestLength> digest{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.data()), static_cast<int>(salt.size()),
                          pbkdf2Iterations, EVP_sha256(), static_cast<int>(digest.size()), digest.data())
        != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return toHex(digest.data(), digest.size());
}

} // namespace

std::string randomHex(std::size_t byteCount)
{
    std::vector<unsigned char> bytes(byteCount);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the random source failed");
    }
    return toHex(bytes.data(), bytes.size());
}

std::string sha256Hex(const std::string &text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return toHex(digest.data(), length);
}

std::string hashPassword(const std::string &password)
{
    const std::string salt = randomHex(16);
    return salt + "$" + pbkdf2Hex(password, salt);
}

bool passwordMatches(const std::string &storedHash, const std::string &password)
{
    const std::size_t separator = storedHash.find('$');
    if (separator == std::string::npos) {
        return false;
    }
    const std::string expected = storedHash.substr(separator + 1);
    const std::string actual = pbkdf2Hex(password, storedHash.substr(0, separator));
    return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), expected.size()) == 0;
}

} // namespace devserver
