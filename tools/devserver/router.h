#pragma once

#include "http_types.h"

#include <functional>
#include <string>
#include <vector>

namespace devserver {

using RouteHandler = std::function<HttpResponse(const HttpRequest &)>;

// Exact method-and-path routes, plus prefix routes for served files. Every failure leaves as a
// JSON reply with a "message": unknown paths 404, known paths with another method 405, a
// route's HttpError with its own status, anything unexpected 500.
class Router {
public:
    void add(const std::string &method, const std::string &path, RouteHandler handler);
    void addPrefix(const std::string &method, const std::string &prefix, RouteHandler handler);
    HttpResponse dispatch(const HttpRequest &request) const;

private:
    struct Route {
        std::string method;
        std::string path;
        bool isPrefix = false;
        RouteHandler handler;

        bool matchesPath(const std::string &requestPath) const;
    };
    std::vector<Route> _routes;
};

} // namespace devserver
