#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// {"idle_time", "active_time", "attendance_reason", "clock_out_time"}, each only when given
// (texts only when not empty).
nlohmann::ordered_json clockOutRequestBody(std::optional<qint64> activeTime, const std::optional<QString> &clockOutTime,
                                           std::optional<qint64> idleTime, const std::optional<QString> &reason);
