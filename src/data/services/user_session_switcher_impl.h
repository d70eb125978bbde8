#pragma once

#include "domain/services/pending_uploads.h"
#include "domain/services/user_session_switcher.h"

#include <functional>

class DatabaseManager;
class DesktopTrackingSessionStore;

// Each user has a database file of their own. Signing in as the user whose file is open keeps
// everything; signing in as someone else wipes what the previous user left on this computer
// (screenshots, the clock session, tracked counters, their database) before the new user's file
// is used, so nobody ever writes into another user's file.
class UserSessionSwitcherImpl final : public UserSessionSwitcher {
public:
    struct Collaborators {
        DatabaseManager &database;
        // Absent while nothing keeps screenshots on this computer.
        std::function<QCoro::Task<>()> clearAllScreenshots;
        DesktopTrackingSessionStore &sessionStore;
        std::function<void()> resetTrackedActivity;
        std::function<QCoro::Task<>()> resetInputCounter;
        // The open database's queue, counted before it is deleted.
        PendingUploads activityBatches;
    };

    explicit UserSessionSwitcherImpl(Collaborators collaborators);

    QCoro::Task<> switchToUser(QString userId) override;

private:
    QCoro::Task<> logDroppedBatches();

    Collaborators _deps;
};
