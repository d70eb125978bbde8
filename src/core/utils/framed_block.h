#pragma once

#include <QString>

// A report block for the developer log: a line break, a rule, a line break, the title line,
// the message, a line break and the rule again.
QString framedBlock(const QString &title, const QString &message);
