#include "data/models/remote_desktop_activity_session_model.h"

#include "core/desktop/desktop_tracking_date_helper.h"
#include "data/models/json_values.h"

DesktopActivitySession RemoteDesktopActivitySessionModel::fromJson(const nlohmann::ordered_json &json)
{
    using JsonValues::field;
    const auto count = [&json](const char *key) { return JsonValues::integer(field(json, key)).value_or(0); };
    const auto instant = [&json](const char *key) {
        return DesktopTrackingDateHelper::parseServerInstant(JsonValues::textForm(field(json, key)));
    };
    DesktopActivitySession session;
    session.id = count("id");
    session.timeTrackingId = JsonValues::integer(field(json, "time_tracking_id"));
    session.clockSessionId = JsonValues::integer(field(json, "clock_session_id"));
    session.workDate = JsonValues::textForm(field(json, "work_date")).value_or(QString());
    session.startedAt = instant("started_at");
    session.endedAt = instant("ended_at");
    session.totalTrackedSeconds = count("total_tracked_seconds");
    session.activeSeconds = count("active_seconds");
    session.idleSeconds = count("idle_seconds");
    session.mouseEvents = count("mouse_events");
    session.keyboardEvents = count("keyboard_events");
    session.screenshotCount = count("screenshot_count");
    session.meetingTime = count("meeting_time");
    session.activityRatePercentage = count("activity_rate_percentage");
    session.mouseRatePercentage = count("mouse_rate_percentage");
    session.keyboardRatePercentage = count("keyboard_rate_percentage");
    return session;
}
