#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// Focus time of one application or website within a period.
struct AppUsageSummary {
    QString type; // "app" or "website"
    QString identifier;
    QString title;
    qint64 focusSeconds = 0;

    // Keys in the order "type", "identifier", "title", "focus_seconds".
    nlohmann::ordered_json toJson() const;
    // Missing "type" reads "app", missing texts "", missing seconds 0. Raises
    // std::invalid_argument for a value of the wrong kind.
    static AppUsageSummary fromJson(const nlohmann::ordered_json &json);

    bool operator==(const AppUsageSummary &) const = default;
};
