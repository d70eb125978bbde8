#pragma once

#include "domain/entities/app_usage_page.h"

#include <nlohmann/json.hpp>

// The day's app and website usage in the server's reply.
struct RemoteAppUsageModel {
    static AppUsagePage pageFromApiRoot(const nlohmann::ordered_json &root);
    static AppUsageItem fromJson(const nlohmann::ordered_json &json);
};
