#pragma once

#include "http_types.h"

#include <string>
#include <vector>

namespace devserver {

// How a request to the API strays from the exact form the tracker gives it: the headers each
// endpoint family names (present when required, with their values, in their order, no
// cookie), and the screenshot form's parts (every text field first, item by item, then every
// image, typed application/octet-stream and named after its capture id). A real server would
// let all of this pass; the stand-in journals each deviation so tests can insist on none.
// Requests outside the API (images, the admin endpoint) have no such form.
std::vector<std::string> contractDeviations(const HttpRequest &request);

// The screenshot form's part of the above, which the upload route also refuses: a server that
// took any other form would let a tracker that sends one pass its tests.
std::vector<std::string> screenshotFormDeviations(const HttpRequest &request);

} // namespace devserver
