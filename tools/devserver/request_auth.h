#pragma once

#include "account_directory.h"
#include "http_types.h"
#include "server_state.h"
#include "wire_time.h"

#include <cstdint>
#include <string>

namespace devserver {

// The account behind the bearer token, checked against the "Service-Code" header: a missing or
// unknown token answers 401, a missing or foreign service code 406. The state must be locked.
Account &authenticate(const HttpRequest &request, ServerState &state);

// The company named by "Service-Code" on the public endpoints; 406 when none is known.
std::string requireKnownServiceCode(const HttpRequest &request, const ServerState &state);

// The optional "date" query parameter (yyyy-MM-dd), else today.
std::string requestedDate(const HttpRequest &request, Instant now);

struct PageRequest {
    std::int64_t page = 1;
    std::int64_t perPage = 20;
};
PageRequest requestedPage(const HttpRequest &request);
// {"items", "current", "per", "total", "next_page_url"} for one page of `items`;
// `nextQuery` is the query the next page's link keeps besides page and per_page.
Json pageOf(const Json &items, const PageRequest &page, const HttpRequest &request, const std::string &nextQuery);

} // namespace devserver
