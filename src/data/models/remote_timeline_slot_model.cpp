#include "data/models/remote_timeline_slot_model.h"

#include "core/desktop/desktop_tracking_date_helper.h"
#include "data/models/json_values.h"

namespace {

TimelineBand bandOf(const QString &word)
{
    if (word == QLatin1String("high")) {
        return TimelineBand::high;
    }
    if (word == QLatin1String("medium")) {
        return TimelineBand::medium;
    }
    return word == QLatin1String("low") ? TimelineBand::low : TimelineBand::none;
}

} // namespace

QList<TimelineSlot> RemoteTimelineSlotModel::listFromApiRoot(const nlohmann::ordered_json &root)
{
    using JsonValues::field;
    const nlohmann::ordered_json *data = JsonValues::objectField(root, "data");
    if (!data) {
        return {};
    }
    const nlohmann::ordered_json *timeline = field(*data, "timeline");
    if (!timeline) {
        if (const nlohmann::ordered_json *inner = JsonValues::objectField(*data, "data")) {
            timeline = field(*inner, "timeline");
        }
    }
    QList<TimelineSlot> slots;
    if (timeline && timeline->is_array()) {
        for (const nlohmann::ordered_json &slot : *timeline) {
            if (slot.is_object()) {
                slots.append(fromJson(slot));
            }
        }
    }
    return slots;
}

TimelineSlot RemoteTimelineSlotModel::fromJson(const nlohmann::ordered_json &json)
{
    using JsonValues::field;
    const auto count = [&json](const char *key) { return JsonValues::integer(field(json, key)).value_or(0); };
    TimelineSlot slot;
    slot.rangeStart = DesktopTrackingDateHelper::parseServerInstant(JsonValues::textForm(field(json, "range_start")));
    slot.rangeEnd = DesktopTrackingDateHelper::parseServerInstant(JsonValues::textForm(field(json, "range_end")));
    slot.hasData = JsonValues::boolean(field(json, "has_data")).value_or(false);
    slot.activityRatePercentage = count("activity_rate_percentage");
    slot.band = bandOf(JsonValues::textForm(field(json, "band")).value_or(QString()).trimmed().toLower());
    slot.mousePerMin = count("mouse_per_min");
    slot.keyboardPerMin = count("keyboard_per_min");
    slot.idleSeconds = count("idle_seconds");
    return slot;
}
