#include "core/utils/log_channels.h"

Q_LOGGING_CATEGORY(logStartup, "Startup")
Q_LOGGING_CATEGORY(logHttp, "HTTP")
Q_LOGGING_CATEGORY(logActivity, "Activity")
Q_LOGGING_CATEGORY(logScreenshot, "Screenshot")
Q_LOGGING_CATEGORY(logAutoStart, "AutoStart")
Q_LOGGING_CATEGORY(logSingleInstanceGuard, "SingleInstanceGuard")
Q_LOGGING_CATEGORY(logAttendanceClockInGuard, "AttendanceClockInGuard")
Q_LOGGING_CATEGORY(logDesktopShell, "DesktopShell")
Q_LOGGING_CATEGORY(logStateHolder, "StateHolder")
Q_LOGGING_CATEGORY(logWindow, "Window")
Q_LOGGING_CATEGORY(logSession, "Session")
