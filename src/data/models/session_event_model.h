#pragma once

#include <QVariantMap>

#include <optional>

// A row of "session_events" (written, never read back).
struct SessionEventModel {
    QString id;
    QString eventType;
    QString recordedAt;
    std::optional<QString> note;

    QVariantMap toMap() const;
};
