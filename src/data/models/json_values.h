#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// Lenient readers for server replies: a value of an unexpected kind reads as absent, so one odd
// field never fails a whole reply.
namespace JsonValues {

using Json = nlohmann::ordered_json;

// The value under `key` of an object; none when `object` is no object, or the key is missing or null.
const Json *field(const Json &object, std::string_view key);
// The object under `key`, or none.
const Json *objectField(const Json &object, std::string_view key);

// A text as it stands; any other value as its JSON text ("12", "true").
std::optional<QString> textForm(const Json *value);
// Only a JSON text.
std::optional<QString> text(const Json *value);
// Only a JSON boolean.
std::optional<bool> boolean(const Json *value);
// A JSON number, integer or real.
std::optional<double> number(const Json *value);
// A JSON number, or a text that reads as one ("12.5").
std::optional<double> numberOrNumericText(const Json *value);
// A JSON number truncated to an integer (none when it does not fit).
std::optional<qint64> integer(const Json *value);

} // namespace JsonValues
