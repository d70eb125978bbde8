#pragma once

#include "infrastructure/windows/win32/win32_api.h"

namespace win32 {

// The two calls the lock probe makes, replaceable so that a locked session (which cannot be
// produced on a test desktop) can be shown with stand-ins.
struct InputDesktopCalls {
    HDESK (*open)(DWORD flags, BOOL inherit, ACCESS_MASK access) = OpenInputDesktop;
    BOOL (*close)(HDESK desktop) = CloseDesktop;
};

// Locked exactly when the input desktop cannot be opened for switching (the secure desktop of
// a locked session has it); a desktop that opens is closed at once.
bool isSessionLocked(const InputDesktopCalls &calls = {});

} // namespace win32
