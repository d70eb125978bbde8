#pragma once

#include "http_types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

// Reading request bodies the way a strict server does: anything that is not the expected
// JSON object, or a field of the wrong kind, is refused with 422 and a sentence naming it.

Json parseJsonObjectBody(const HttpRequest &request);

[[noreturn]] void failValidation(const std::string &field, const std::string &sentence);

std::string requiredString(const Json &object, const std::string &key);
std::optional<std::string> optionalString(const Json &object, const std::string &key);
std::int64_t requiredCount(const Json &object, const std::string &key);
std::optional<std::int64_t> optionalCount(const Json &object, const std::string &key);
std::optional<std::int64_t> optionalId(const Json &object, const std::string &key);
std::int64_t requiredPercentage(const Json &object, const std::string &key);
std::optional<bool> optionalBool(const Json &object, const std::string &key);

// Snapshot helpers: an absent value is written as null and read back as absent.
template<typename T>
Json optionalJson(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

template<typename T>
std::optional<T> optionalFrom(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    return found->template get<T>();
}

// Whole non-negative decimal numbers as sent in query strings and form fields.
std::optional<std::int64_t> parseCount(const std::string &text);

} // namespace devserver
