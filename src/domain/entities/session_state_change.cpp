#include "domain/entities/session_state_change.h"

#include "core/time/local_timestamp.h"
#include "domain/entities/json_fields.h"

nlohmann::ordered_json SessionStateChange::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["state"] = JsonFields::toUtf8(state);
    json["occurred_at"] = JsonFields::toUtf8(formatLocalTimestamp(occurredAt));
    return json;
}

SessionStateChange SessionStateChange::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonFields;
    return SessionStateChange{textOr(json, "state", QString()), requiredTimestamp(json, "occurred_at")};
}
