#include "data/datasources/remote/clock_out_request_body.h"

nlohmann::ordered_json clockOutRequestBody(std::optional<qint64> activeTime, const std::optional<QString> &clockOutTime,
                                           std::optional<qint64> idleTime, const std::optional<QString> &reason)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (idleTime) {
        body["idle_time"] = *idleTime;
    }
    if (activeTime) {
        body["active_time"] = *activeTime;
    }
    if (reason && !reason->isEmpty()) {
        body["attendance_reason"] = reason->toStdString();
    }
    if (clockOutTime && !clockOutTime->isEmpty()) {
        body["clock_out_time"] = clockOutTime->toStdString();
    }
    return body;
}
