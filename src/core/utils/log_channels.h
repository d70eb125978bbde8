#pragma once

#include <QLoggingCategory>

// The developer log's named channels. Every diagnostic line goes to exactly one of them.
Q_DECLARE_LOGGING_CATEGORY(logStartup)
Q_DECLARE_LOGGING_CATEGORY(logHttp)
Q_DECLARE_LOGGING_CATEGORY(logActivity)
Q_DECLARE_LOGGING_CATEGORY(logScreenshot)
Q_DECLARE_LOGGING_CATEGORY(logAutoStart)
Q_DECLARE_LOGGING_CATEGORY(logSingleInstanceGuard)
Q_DECLARE_LOGGING_CATEGORY(logAttendanceClockInGuard)
Q_DECLARE_LOGGING_CATEGORY(logDesktopShell)
// Failures inside state-holder event handlers, which have no channel of their own.
Q_DECLARE_LOGGING_CATEGORY(logStateHolder)
// Laying out, pinning and moving the main window.
Q_DECLARE_LOGGING_CATEGORY(logWindow)
// Signing in and out, and what happens to the local data then.
Q_DECLARE_LOGGING_CATEGORY(logSession)
