#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace win32 {

// The operating system's per-user encryption (DPAPI): only the same Windows user on the same
// computer can unprotect what was protected. None when the system refuses.
std::optional<std::vector<std::uint8_t>> protectForCurrentUser(const std::vector<std::uint8_t> &plain);
std::optional<std::vector<std::uint8_t>> unprotectForCurrentUser(const std::vector<std::uint8_t> &blob);

} // namespace win32
