#include "data/datasources/remote/activity_batch_request_body.h"

#include "core/desktop/desktop_tracking_date_helper.h"

nlohmann::ordered_json activityBatchRequestBody(const ActivityBatchPayload &payload)
{
    using DesktopTrackingDateHelper::formatUtcInstant;
    using Json = nlohmann::ordered_json;

    Json body = Json::object();
    body["started_at"] = formatUtcInstant(payload.startedAt).toStdString();
    body["ended_at"] = formatUtcInstant(payload.endedAt).toStdString();
    body["tracked_seconds"] = payload.trackedSeconds;
    body["active_seconds"] = payload.activeSeconds;
    body["idle_seconds"] = payload.idleSeconds;
    body["mouse_events"] = payload.mouseEvents;
    body["keyboard_events"] = payload.keyboardEvents;
    body["screenshot_count"] = payload.screenshotCount;
    body["meeting_time"] = payload.meetingTime;
    body["activity_rate_percentage"] = payload.activityRatePercentage();
    body["activity_rate_mouse_percentage"] = payload.activityRateMousePercentage();
    body["activity_rate_keyboard_percentage"] = payload.activityRateKeyboardPercentage();
    Json apps = Json::array();
    for (const AppUsageSummary &usage : payload.appUsage) {
        apps.push_back(usage.toJson());
    }
    body["app_usage"] = std::move(apps);
    if (!payload.sessionStates.isEmpty()) {
        Json states = Json::array();
        for (const SessionStateChange &change : payload.sessionStates) {
            Json state = Json::object();
            state["state"] = change.state.toStdString();
            state["occurred_at"] = formatUtcInstant(change.occurredAt).toStdString();
            states.push_back(std::move(state));
        }
        body["session_states"] = std::move(states);
    }
    return body;
}
