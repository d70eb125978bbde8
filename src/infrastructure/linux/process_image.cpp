#include "infrastructure/linux/process_image.h"

#include <QFile>

#include <unistd.h>

#include <array>

std::optional<QString> executablePathOf(qint64 pid)
{
    if (pid <= 0) {
        return std::nullopt;
    }
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    std::array<char, 4096> buffer{};
    const ssize_t length = ::readlink(link.constData(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) {
        return std::nullopt;
    }
    QString path = QFile::decodeName(QByteArray(buffer.data(), length));
    // An executable replaced by an update while running is still the same program.
    const QString deleted = QStringLiteral(" (deleted)");
    if (path.endsWith(deleted)) {
        path.chop(deleted.size());
    }
    return path;
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}
