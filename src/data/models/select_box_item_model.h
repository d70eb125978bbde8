#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// A site or a profession the employee can clock in for.
struct SelectBoxItemModel {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> title;

    static SelectBoxItemModel fromJson(const nlohmann::ordered_json &json);
    bool operator==(const SelectBoxItemModel &) const = default;
};
