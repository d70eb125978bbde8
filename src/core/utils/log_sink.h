#pragma once

#include <QString>

// Where the developer log goes: always stderr, and once the process knows it is the only
// instance, also a size-rotated file ("tracker.log", then ".1", ".2" ...) in the given folder.
namespace LogSink {

struct FileRotation {
    qint64 maxBytes = 2 * 1024 * 1024;
    int keptFiles = 3;
};

void install();
// Returns false (and keeps logging to stderr) when the folder or file cannot be opened.
bool attachFile(const QString &folder, FileRotation rotation = {});
void detachFile();

} // namespace LogSink
