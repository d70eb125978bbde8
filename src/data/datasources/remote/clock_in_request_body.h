#pragma once

#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

// {"platform", "profession_id", "confirm", "site_id"}: the profession's keys only with a
// profession, "confirm" with a profession or when confirmed.
nlohmann::ordered_json clockInRequestBody(bool confirm, std::optional<qint64> professionId,
                                          std::optional<qint64> siteId);
