#pragma once

#include "infrastructure/windows/win32/input_counting.h"

namespace win32 {

// The low-level keyboard and mouse hooks and the one counting state of the process that their
// procedures update. Hooks call back on the thread that installed them, which must pump
// messages; every call here belongs on that thread.
namespace InputHooks {

// Removes any installed hooks, installs both again, forgets the reference point and counts
// the user as active now. Listening is on afterwards whatever the install calls answered.
void start();
// Removes each installed hook; the counts stay.
void stop();
bool isActive();
bool keyboardHookInstalled();
bool mouseHookInstalled();

InputCounting &counting();

// While listening: seconds since the last real input the hooks saw. Otherwise the system's own
// last-input time (GetLastInputInfo); 0 when that fails.
double idleSeconds();

} // namespace InputHooks

} // namespace win32
