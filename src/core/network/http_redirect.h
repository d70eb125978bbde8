#pragma once

#include "core/network/http_message.h"

#include <optional>

// Where a redirect answer leads: the request to send next, or none when the answer stands as
// it is (a status other than 301, 302, 303, 307 and 308, or no Location to an http or https
// address). A 303, and a 301 or 302 to a POST, turn the request into a bodiless GET, as
// browsers do; 307 and 308 keep the method and body. Credentials never follow a redirect to
// another origin. A redirect from https to plain http fails as an HTTP-client NetworkFailure.
std::optional<HttpRequest> redirectedRequest(const HttpRequest &sent, const HttpResponse &response);
