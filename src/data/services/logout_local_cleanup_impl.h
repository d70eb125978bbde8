#pragma once

#include "domain/services/logout_local_cleanup.h"
#include "domain/services/pending_uploads.h"

#include <chrono>
#include <functional>
#include <optional>

class DesktopTrackingSessionStore;
class TimerFactory;

// Signing out: tracking stops, what waits for the server gets a bounded chance to go out while
// the token is still stored, then the screenshots are deleted and the clock session forgotten.
// The user's database stays (with any batch that did not go out) until another user signs in.
class LogoutLocalCleanupImpl final : public LogoutLocalCleanup {
public:
    static constexpr std::chrono::seconds kDeliveryBound{10};

    struct Collaborators {
        // An ordinary stop (not a clock-out) of the running session; nothing when none runs.
        std::function<QCoro::Task<>()> stopTracking;
        PendingUploads activityBatches;
        // Both absent while nothing keeps screenshots on this computer.
        std::optional<PendingUploads> screenshots;
        std::function<QCoro::Task<>()> clearAllScreenshots;
        DesktopTrackingSessionStore &sessionStore;
        TimerFactory &timers;
    };

    explicit LogoutLocalCleanupImpl(Collaborators collaborators);

    // Every step is tried even when an earlier one fails; failures are logged.
    QCoro::Task<> clearLocalData() override;

private:
    QCoro::Task<> deliverWithinBound();
    QCoro::Task<> logUndelivered();

    Collaborators _deps;
};
