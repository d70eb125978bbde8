#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <stdexcept>

// Readers for the JSON form of the batch entities. A value of the wrong kind raises
// std::invalid_argument, so the caller can skip that one item.
namespace JsonFields {

using Json = nlohmann::ordered_json;

// A number truncated to an integer; 0 when missing or null.
qint64 integerOrZero(const Json &object, const char *key);
// A text; `fallback` when missing or null.
QString textOr(const Json &object, const char *key, const QString &fallback);
// A required local timestamp text.
QDateTime requiredTimestamp(const Json &object, const char *key);

std::string toUtf8(const QString &text);

} // namespace JsonFields
