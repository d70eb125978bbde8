#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The signed-in user as the server describes it, with the access token.
struct LoggedInUser {
    std::optional<qint64> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> imageUrl;
    std::optional<QString> phone;
    std::optional<QString> job;
    std::optional<bool> isManager;
    std::optional<bool> isShiftUser;
    std::optional<QString> token;

    // All ten keys in order ("id", "first_name", "last_name", "email", "image", "phone",
    // "job", "isManager", "isShiftUser", "token"); absent values as null.
    nlohmann::ordered_json toJson() const;
    QString toRawJson() const;
    // Reads snake-case keys first, then the camel-case ones; an id may be a number or a
    // text, and one that is not an integer reads as absent.
    static LoggedInUser fromJson(const nlohmann::ordered_json &json);
    // None for absent text and for text that is not a JSON object.
    static std::optional<LoggedInUser> tryFromRawJson(const std::optional<QString> &text);

    // The names that are present joined with a space; "Employee" when there are none.
    QString displayName() const;

    bool operator==(const LoggedInUser &) const = default;
};
