#include "data/models/remote_screenshot_model.h"

#include "core/desktop/desktop_tracking_date_helper.h"
#include "data/models/json_values.h"
#include "data/models/remote_page_fields.h"

RemoteScreenshotPage RemoteScreenshotModel::pageFromApiRoot(const nlohmann::ordered_json &root, const QDateTime &now)
{
    using JsonValues::field;
    const nlohmann::ordered_json *data = JsonValues::objectField(root, "data");
    if (!data) {
        return RemoteScreenshotPage{};
    }
    const nlohmann::ordered_json *inner = JsonValues::objectField(*data, "data");
    const bool listedHere = data->contains("items") || data->contains("screenshots");
    const nlohmann::ordered_json &page = !listedHere && inner ? *inner : *data;

    RemoteScreenshotPage result;
    const nlohmann::ordered_json *items = field(page, "items");
    if (!items) {
        items = field(page, "screenshots");
    }
    if (items && items->is_array()) {
        for (const nlohmann::ordered_json &item : *items) {
            if (std::optional<RemoteScreenshotEntity> screenshot = fromJson(item, now)) {
                result.items.append(std::move(*screenshot));
            }
        }
    }
    result.screenshotCount = JsonValues::integer(field(page, "screenshot_count")).value_or(result.items.size());
    const RemotePageFields paging = RemotePageFields::fromJson(page, result.items.size());
    result.currentPage = paging.currentPage;
    result.perPage = paging.perPage;
    result.total = paging.total;
    result.hasMore = paging.hasMore;
    return result;
}

std::optional<RemoteScreenshotEntity> RemoteScreenshotModel::fromJson(const nlohmann::ordered_json &json,
                                                                      const QDateTime &now)
{
    using JsonValues::field;
    const std::optional<qint64> id = JsonValues::integer(field(json, "id"));
    if (!id) {
        return std::nullopt;
    }
    const auto count = [&json](const char *key) { return JsonValues::integer(field(json, key)).value_or(0); };
    const auto words = [&json](const char *key) { return JsonValues::textForm(field(json, key)); };
    RemoteScreenshotEntity screenshot;
    screenshot.id = *id;
    screenshot.sessionId = count("session_id");
    screenshot.workDate = words("work_date").value_or(QString());
    screenshot.capturedAt = DesktopTrackingDateHelper::parseCapturedAt(words("captured_at"), now);
    screenshot.mouseEvents = count("mouse_events");
    screenshot.keyboardEvents = count("keyboard_events");
    screenshot.mimeType = words("mime_type").value_or(QStringLiteral("image/jpeg"));
    screenshot.fileSize = count("file_size");
    screenshot.width = JsonValues::integer(field(json, "width"));
    screenshot.height = JsonValues::integer(field(json, "height"));
    screenshot.clientCaptureId = words("client_capture_id").value_or(QString());
    screenshot.url = words("url");
    return screenshot;
}
