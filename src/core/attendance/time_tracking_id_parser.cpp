#include "core/attendance/time_tracking_id_parser.h"

#include "data/models/json_values.h"

#include <array>
#include <string_view>

namespace TimeTrackingIdParser {

namespace {

using JsonValues::Json;

constexpr std::array<std::string_view, 9> idKeys = {"time_tracking_id", "timeTrackingId", "tracking_id",
                                                    "trackingId",       "attendance_id",  "attendanceId",
                                                    "time_log_id",      "timeLogId",      "id"};
constexpr std::array<std::string_view, 5> nestedKeys = {"time_log", "timeLog", "tracking", "time_tracking",
                                                        "attendance"};

std::optional<long long> integerOfText(const Json &value)
{
    const std::optional<QString> written = JsonValues::textForm(&value);
    bool ok = false;
    const long long parsed = written ? written->trimmed().toLongLong(&ok) : 0;
    return ok ? std::optional<long long>(parsed) : std::nullopt;
}

std::optional<long long> search(const Json &object)
{
    for (const std::string_view key : idKeys) {
        if (const Json *value = JsonValues::field(object, key)) {
            const std::optional<long long> id = integerOfText(*value);
            if (id && *id > 0) {
                return id;
            }
        }
    }
    for (const std::string_view key : nestedKeys) {
        if (const Json *nested = JsonValues::objectField(object, key)) {
            if (const std::optional<long long> id = search(*nested)) {
                return id;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<long long> parse(const Json &value)
{
    if (value.is_object()) {
        return search(value);
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    return integerOfText(value);
}

} // namespace TimeTrackingIdParser
