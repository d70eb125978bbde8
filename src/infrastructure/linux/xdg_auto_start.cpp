#include "infrastructure/linux/xdg_auto_start.h"

#include "core/utils/log_channels.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kEntryFileName = QStringLiteral("dozazur-evidezu.desktop");

QString userAutostartFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : QDir(config).filePath(QStringLiteral("autostart"));
}

} // namespace

XdgAutoStart::XdgAutoStart(QString executablePath, QString autostartFolder)
    : _executablePath(std::move(executablePath))
    , _folder(autostartFolder.isEmpty() ? userAutostartFolder() : std::move(autostartFolder))
{
}

QCoro::Task<bool> XdgAutoStart::isSupported()
{
    co_return !_folder.isEmpty() && !_executablePath.isEmpty();
}

QString XdgAutoStart::entryPath() const
{
    return QDir(_folder).filePath(kEntryFileName);
}

QString XdgAutoStart::execValueFor(const QString &executablePath)
{
    // Inside the quotes, the program's argument quoting escapes ", `, $ and \; the file
    // format then escapes every backslash once more, and % stands for itself only doubled.
    QString argument;
    for (const QChar c : executablePath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            argument.append(u'\\');
        }
        argument.append(c);
    }
    QString value = u'"' + argument + u'"';
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'%', QStringLiteral("%%"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\t', QStringLiteral("\\t"));
    value.replace(u'\r', QStringLiteral("\\r"));
    return value;
}

void XdgAutoStart::enable()
{
    if (!QDir().mkpath(_folder)) {
        qCWarning(logAutoStart).noquote() << QStringLiteral("cannot create the autostart folder ") + _folder;
        return;
    }
    const QString entry = QStringLiteral(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Dozazur Evidezu\n"
        "Exec=%1\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n").arg(execValueFor(_executablePath));
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit()) {
        qCWarning(logAutoStart).noquote()
            << QStringLiteral("cannot write the autostart entry: ") + file.errorString();
    }
}

void XdgAutoStart::disable()
{
    QFile::remove(entryPath());
}
