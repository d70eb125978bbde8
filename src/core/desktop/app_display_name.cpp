#include "core/desktop/app_display_name.h"

#include "core/desktop/linux_program_name.h"

#include <QRegularExpression>

QString appDisplayNameFrom(const QString &processName)
{
    const QString trimmed = processName.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("Unknown");
    }
    static const QRegularExpression extension(QStringLiteral("\\.(app|exe)$"),
                                              QRegularExpression::CaseInsensitiveOption);
#if defined(Q_OS_LINUX)
    QString name = linuxProgramName(trimmed);
#else
    QString name = trimmed;
#endif
    name.remove(extension);
    // Bundle identifiers name the application in their last part.
    const qsizetype firstDot = name.indexOf(u'.');
    if (firstDot >= 0 && firstDot < name.size() - 1) {
        name = name.mid(name.lastIndexOf(u'.') + 1);
    }
    if (name.isEmpty()) {
        return trimmed;
    }
    return name.left(1).toUpper() + name.mid(1);
}
