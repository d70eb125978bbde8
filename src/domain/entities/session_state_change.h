#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

// A session state as the server names it ("started", "idle_paused", ...) and when it happened.
struct SessionStateChange {
    QString state;
    QDateTime occurredAt;

    // Keys in the order "state", "occurred_at".
    nlohmann::ordered_json toJson() const;
    // "occurred_at" is required; a missing state reads "". Raises std::invalid_argument.
    static SessionStateChange fromJson(const nlohmann::ordered_json &json);

    bool operator==(const SessionStateChange &) const = default;
};
