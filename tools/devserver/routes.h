#pragma once

#include "fault_plan.h"
#include "request_journal.h"
#include "router.h"
#include "screenshot_folder.h"
#include "server_state.h"
#include "wire_time.h"

#include <chrono>
#include <functional>

namespace devserver {

// What the routes work on. Everything here outlives the HTTP server.
struct ServerContext {
    ServerState &state;
    ServerClock &clock;
    ScreenshotFolder &screenshots;
    FaultPlan &faults;
    RequestJournal &journal;
    std::function<void(std::chrono::milliseconds)> refuseConnections;
    std::function<void()> releaseDelayedReplies;
};

inline constexpr const char *apiPrefix = "/api/application/";
inline constexpr const char *imagePrefix = "/storage/screenshots/";

void addAuthRoutes(Router &router, ServerContext &context);
void addAttendanceRoutes(Router &router, ServerContext &context);
void addTrackingRoutes(Router &router, ServerContext &context);
void addScreenshotRoutes(Router &router, ServerContext &context);
void addAdminRoutes(Router &router, ServerContext &context);

} // namespace devserver
