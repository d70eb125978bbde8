#pragma once

#include "infrastructure/windows/win32/win32_api.h"

#include <string>
#include <vector>

namespace win32 {

inline constexpr const wchar_t *kConsentStoreRoot =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore";

// The privacy consent store of the current user: for a capability ("microphone",
// "graphicsCaptureWithoutBorder", ...), the applications using it now, that is whose
// "LastUsedTimeStop" is 0. Packaged applications come first (by package family name), then
// desktop programs (by executable file name). Any registry failure gives fewer names.
// `root` is HKEY_CURRENT_USER except where a test lays out its own store.
std::vector<std::wstring> appsUsing(const std::wstring &capability, HKEY root = HKEY_CURRENT_USER);

// The applications using the microphone, and those capturing the screen (each capture
// capability in turn; a program under both is named twice).
std::vector<std::wstring> appsUsingMicrophone(HKEY root = HKEY_CURRENT_USER);
std::vector<std::wstring> appsCapturingScreen(HKEY root = HKEY_CURRENT_USER);

} // namespace win32
