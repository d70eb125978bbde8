#pragma once

#include <nlohmann/json.hpp>

#include <optional>

// Finds the server's time-tracking id in a reply, wherever this server version put it.
namespace TimeTrackingIdParser {

// An object is searched by its known keys, then its known nested objects; any other value is
// read as the integer its text form spells.
std::optional<long long> parse(const nlohmann::ordered_json &value);

} // namespace TimeTrackingIdParser
