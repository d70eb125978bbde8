#pragma once

#include "http_types.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

enum class FaultAction {
    respond,             // answer with the given reply instead of handling the request
    pass,                // handle the request normally (after the delay)
    closeBeforeResponse, // read the request, drop the connection without a byte of reply
    closeMidResponse,    // handle the request, send the headers and half the body, drop the connection
};

struct Fault {
    std::string method; // empty: any method
    std::string path;
    int remaining = 1;
    std::chrono::milliseconds delay{0};
    FaultAction action = FaultAction::respond;
    HttpResponse reply;
    std::string setCookie; // sent as a Set-Cookie header with the reply, whichever it is

    Json describe() const;
};

// Faults armed through the admin endpoint, each for the next N requests to one path; several
// faults for the same path apply one after the other, in the order they were armed.
class FaultPlan {
public:
    void arm(Fault fault);
    void clear();
    std::optional<Fault> take(const std::string &method, const std::string &path);
    Json describe() const;

    // Reads the admin request body; throws HttpError 422 on anything it does not understand.
    static Fault fromRequestBody(const Json &body);

private:
    mutable std::mutex _mutex;
    std::deque<Fault> _faults;
};

} // namespace devserver
