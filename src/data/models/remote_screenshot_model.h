#pragma once

#include "domain/entities/remote_screenshot_page.h"

#include <nlohmann/json.hpp>

// The uploaded screenshots in the server's reply.
struct RemoteScreenshotModel {
    // `now` stands in for a capture time the server wrote unreadably.
    static RemoteScreenshotPage pageFromApiRoot(const nlohmann::ordered_json &root, const QDateTime &now);
    // None unless "id" is a number.
    static std::optional<RemoteScreenshotEntity> fromJson(const nlohmann::ordered_json &json, const QDateTime &now);
};
