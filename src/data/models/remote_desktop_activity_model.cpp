#include "data/models/remote_desktop_activity_model.h"

#include "data/models/json_values.h"
#include "data/models/remote_desktop_activity_session_model.h"

std::optional<DesktopActivitySummary> RemoteDesktopActivityModel::fromApiRoot(const nlohmann::ordered_json &root)
{
    const nlohmann::ordered_json *data = JsonValues::objectField(root, "data");
    if (!data) {
        return std::nullopt;
    }
    const nlohmann::ordered_json *inner = JsonValues::objectField(*data, "data");
    return fromJson(inner ? *inner : *data);
}

DesktopActivitySummary RemoteDesktopActivityModel::fromJson(const nlohmann::ordered_json &json)
{
    using JsonValues::field;
    const auto count = [&json](const char *key) { return JsonValues::integer(field(json, key)).value_or(0); };
    DesktopActivitySummary summary;
    summary.date = JsonValues::textForm(field(json, "date")).value_or(QString());
    summary.totalTrackedSeconds = count("total_tracked_seconds");
    summary.activeSeconds = count("active_seconds");
    summary.idleSeconds = count("idle_seconds");
    summary.mouseEvents = count("mouse_events");
    summary.keyboardEvents = count("keyboard_events");
    summary.screenshotCount = count("screenshot_count");
    summary.sessionCount = count("session_count");
    summary.meetingTime = count("meeting_time");
    summary.activityRatePercentage = count("activity_rate_percentage");
    summary.mouseRatePercentage = count("mouse_rate_percentage");
    summary.keyboardRatePercentage = count("keyboard_rate_percentage");
    summary.appsCount = count("apps_count");
    if (const nlohmann::ordered_json *sessions = field(json, "sessions"); sessions && sessions->is_array()) {
        for (const nlohmann::ordered_json &session : *sessions) {
            if (session.is_object()) {
                summary.sessions.append(RemoteDesktopActivitySessionModel::fromJson(session));
            }
        }
    }
    return summary;
}
