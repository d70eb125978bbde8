#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The process's resident memory now, and the most it has had so far; none where the
// platform does not tell.
std::optional<qint64> residentMemoryBytes();
std::optional<qint64> peakResidentMemoryBytes();

// Whole MiB, no decimals; "?" for none.
QString formatResidentMiB(std::optional<qint64> bytes);
