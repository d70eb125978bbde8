#include "infrastructure/windows/win32/data_protection.h"

#include "infrastructure/windows/win32/win32_api.h"

#include <dpapi.h>

namespace win32 {

namespace {

std::optional<std::vector<std::uint8_t>> run(const std::vector<std::uint8_t> &input, bool protect)
{
    DATA_BLOB in{DWORD(input.size()), const_cast<BYTE *>(input.data())};
    DATA_BLOB out{0, nullptr};
    // No description, no extra entropy, no prompt: the token is bound to the user alone.
    const BOOL done = protect
        ? CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)
        : CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    if (done == 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> result(out.pbData, out.pbData + out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return result;
}

} // namespace

std::optional<std::vector<std::uint8_t>> protectForCurrentUser(const std::vector<std::uint8_t> &plain)
{
    return run(plain, true);
}

std::optional<std::vector<std::uint8_t>> unprotectForCurrentUser(const std::vector<std::uint8_t> &blob)
{
    return run(blob, false);
}

} // namespace win32
