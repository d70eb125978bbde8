#include "domain/entities/activity_interval_sample.h"

#include "core/time/local_timestamp.h"
#include "domain/entities/json_fields.h"

nlohmann::ordered_json ActivityIntervalSample::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["bucket_start"] = JsonFields::toUtf8(formatLocalTimestamp(bucketStart));
    json["bucket_seconds"] = bucketSeconds;
    json["active_seconds"] = activeSeconds;
    json["mouse_events"] = mouseEvents;
    json["keyboard_events"] = keyboardEvents;
    json["mouse_seconds"] = mouseSeconds;
    json["keyboard_seconds"] = keyboardSeconds;
    return json;
}

ActivityIntervalSample ActivityIntervalSample::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonFields;
    return ActivityIntervalSample{requiredTimestamp(json, "bucket_start"), integerOrZero(json, "bucket_seconds"),
                                  integerOrZero(json, "active_seconds"),   integerOrZero(json, "mouse_events"),
                                  integerOrZero(json, "keyboard_events"),  integerOrZero(json, "mouse_seconds"),
                                  integerOrZero(json, "keyboard_seconds")};
}
