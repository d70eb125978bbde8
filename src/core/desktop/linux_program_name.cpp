#include "core/desktop/linux_program_name.h"

#include <QRegularExpression>

namespace {

QString withoutWrapperMarks(QString name)
{
    // Packagers hide the real binary behind a launcher script under these marks.
    static const QRegularExpression wrapperSuffix(QStringLiteral("([.-]bin|\\.real|[.-]wrapped)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    if (name.startsWith(u'.')) {
        name.remove(0, 1);
    }
    name.remove(wrapperSuffix);
    return name;
}

QString withoutVersion(QString name)
{
    // A dotted version after the name ("3.11", "-2.10"), never digits that belong to it ("x11").
    static const QRegularExpression dottedVersion(QStringLiteral("(?<=[A-Za-z])[-_]?\\d+(\\.\\d+)+$"));
    // Interpreters install one binary per major version: "python3", "pypy3", "perl5".
    static const QRegularExpression interpreterVersion(
        QStringLiteral("^(python|pypy|perl|ruby|php|lua|luajit|node|tclsh|wish|guile)\\d+$"),
        QRegularExpression::CaseInsensitiveOption);
    name.remove(dottedVersion);
    if (const auto interpreter = interpreterVersion.match(name); interpreter.hasMatch()) {
        name = interpreter.captured(1);
    }
    return name;
}

} // namespace

QString linuxProgramName(const QString &executable)
{
    const QString program = withoutVersion(withoutWrapperMarks(executable));
    return program.isEmpty() ? executable : program;
}
