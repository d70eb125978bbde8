#pragma once

#include <QProcess>
#include <QStringList>

// Runs xdotool on the test's display (real pointer and keyboard events through the X server);
// true when it did what it was asked.
inline bool xdotool(const QStringList &arguments, int timeoutMs = 30000)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(timeoutMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}
