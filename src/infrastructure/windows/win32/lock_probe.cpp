#include "infrastructure/windows/win32/lock_probe.h"

namespace win32 {

bool isSessionLocked(const InputDesktopCalls &calls)
{
    HDESK desktop = calls.open(0, FALSE, DESKTOP_SWITCHDESKTOP);
    if (desktop == nullptr) {
        return true;
    }
    calls.close(desktop);
    return false;
}

} // namespace win32
