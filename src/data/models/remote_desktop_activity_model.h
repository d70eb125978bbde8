#pragma once

#include "domain/entities/desktop_activity_summary.h"

#include <nlohmann/json.hpp>

#include <optional>

// The day's activity summary in the server's reply.
struct RemoteDesktopActivityModel {
    // Reads "data"."data" when that is an object, else "data"; none when neither is one.
    static std::optional<DesktopActivitySummary> fromApiRoot(const nlohmann::ordered_json &root);
    static DesktopActivitySummary fromJson(const nlohmann::ordered_json &json);
};
