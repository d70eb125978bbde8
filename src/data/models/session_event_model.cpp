#include "data/models/session_event_model.h"

#include "data/models/row_reader.h"

QVariantMap SessionEventModel::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("event_type"), eventType},
            {QStringLiteral("recorded_at"), recordedAt},
            {QStringLiteral("note"), nullable(note)}};
}
