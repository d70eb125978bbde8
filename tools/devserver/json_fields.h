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

// Whole non-negative decimal numbers as sent in query strings and form fields.
std::optional<std::int64_t> parseCount(const std::string &text);

} // namespace devserver
