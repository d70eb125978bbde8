#pragma once

#include "domain/entities/desktop_activity_summary.h"

#include <nlohmann/json.hpp>

// One session of the server's activity summary.
struct RemoteDesktopActivitySessionModel {
    static DesktopActivitySession fromJson(const nlohmann::ordered_json &json);
};
