#include "core/desktop/app_display_name.h"

#include <QRegularExpression>

QString appDisplayNameFrom(const QString &processName)
{
    const QString trimmed = processName.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("Unknown");
    }
    static const QRegularExpression executableSuffix(QStringLiteral("\\.(app|exe)$"),
                                                     QRegularExpression::CaseInsensitiveOption);
    QString name = trimmed;
    name.remove(executableSuffix);
    const qsizetype lastDot = name.lastIndexOf(u'.');
    if (lastDot >= 0 && lastDot < name.size() - 1) {
        name = name.mid(lastDot + 1);
    }
    if (name.isEmpty()) {
        return trimmed;
    }
    return name.left(1).toUpper() + name.mid(1);
}
