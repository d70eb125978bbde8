#include "data/models/remote_session_state_model.h"

#include "core/desktop/desktop_tracking_date_helper.h"
#include "data/models/json_values.h"

#include <array>
#include <utility>

namespace {

std::optional<SessionEventType> eventTypeOf(const QString &word)
{
    static const std::array<std::pair<QLatin1String, SessionEventType>, 8> states = {{
        {QLatin1String("started"), SessionEventType::sessionStarted},
        {QLatin1String("stopped"), SessionEventType::sessionStopped},
        {QLatin1String("idle_soon"), SessionEventType::approachingIdle},
        {QLatin1String("idle_paused"), SessionEventType::idleStarted},
        {QLatin1String("resumed"), SessionEventType::idleEnded},
        {QLatin1String("break_started"), SessionEventType::breakStarted},
        {QLatin1String("break_resumed"), SessionEventType::breakResumed},
        {QLatin1String("clock_out"), SessionEventType::clockOut},
    }};
    for (const auto &[state, type] : states) {
        if (word == state) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace

QList<SessionStateEntity> RemoteSessionStateModel::listFromApiRoot(const nlohmann::ordered_json &root)
{
    using JsonValues::field;
    const nlohmann::ordered_json *data = JsonValues::objectField(root, "data");
    if (!data) {
        return {};
    }
    const nlohmann::ordered_json *list = field(*data, "session_states");
    if (!list) {
        if (const nlohmann::ordered_json *inner = JsonValues::objectField(*data, "data")) {
            list = field(*inner, "session_states");
        }
    }
    QList<SessionStateEntity> states;
    if (list && list->is_array()) {
        for (const nlohmann::ordered_json &state : *list) {
            if (state.is_object()) {
                states.append(fromJson(state));
            }
        }
    }
    return states;
}

SessionStateEntity RemoteSessionStateModel::fromJson(const nlohmann::ordered_json &json)
{
    using JsonValues::field;
    SessionStateEntity state;
    state.id = JsonValues::integer(field(json, "id")).value_or(0);
    state.rawState = JsonValues::textForm(field(json, "state")).value_or(QString());
    state.type = eventTypeOf(state.rawState.trimmed().toLower());
    state.occurredAt = DesktopTrackingDateHelper::parseServerInstant(JsonValues::textForm(field(json, "occurred_at")));
    state.sessionId = JsonValues::integer(field(json, "session_id"));
    state.workDate = JsonValues::textForm(field(json, "work_date")).value_or(QString());
    return state;
}
