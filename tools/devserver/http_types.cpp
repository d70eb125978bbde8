#include "http_types.h"

#include <algorithm>
#include <cctype>

namespace devserver {

const std::string *HttpRequest::header(std::string_view name) const
{
    const auto found = std::find_if(headers.begin(), headers.end(),
                                    [&](const auto &entry) { return equalsIgnoringCase(entry.first, name); });
    return found == headers.end() ? nullptr : &found->second;
}

std::optional<std::string> HttpRequest::queryValue(const std::string &name) const
{
    const auto found = query.find(name);
    if (found == query.end()) {
        return std::nullopt;
    }
    return found->second;
}

HttpError::HttpError(int status, const std::string &message, Json extra)
    : std::runtime_error(message)
    , _status(status)
    , _extra(std::move(extra))
{
}

Json HttpError::replyBody() const
{
    Json body = {{"status", false}, {"message", what()}};
    for (const auto &[key, value] : _extra.items()) {
        body[key] = value;
    }
    return body;
}

std::string dumpJson(const Json &value)
{
    // Texts that came from a client are valid UTF-8 (the parser insists); the journal's raw
    // bodies may not be, and must not stop a reply from being written.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

HttpResponse jsonResponse(int status, const Json &body)
{
    return HttpResponse{status, "application/json", dumpJson(body), {}};
}

HttpResponse errorResponse(int status, const std::string &message)
{
    return jsonResponse(status, HttpError(status, message).replyBody());
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string toLower(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

} // namespace devserver
