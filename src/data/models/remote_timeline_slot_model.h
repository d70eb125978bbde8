#pragma once

#include "domain/entities/timeline_slot.h"

#include <QList>

#include <nlohmann/json.hpp>

// The day's 15-minute timeline in the server's reply.
struct RemoteTimelineSlotModel {
    static QList<TimelineSlot> listFromApiRoot(const nlohmann::ordered_json &root);
    static TimelineSlot fromJson(const nlohmann::ordered_json &json);
};
