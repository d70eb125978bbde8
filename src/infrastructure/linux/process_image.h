#pragma once

#include <QString>

#include <optional>

// The full path of a running process's executable, as the kernel records it; none when the
// process is gone or belongs to someone this process may not inspect.
std::optional<QString> executablePathOf(qint64 pid);

// The part of a path after its last "/", the whole path when it has none.
QString fileNameOf(const QString &path);
