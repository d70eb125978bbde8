#pragma once

#include <optional>

enum class AppWindowMode { dashboard, floatingOverlay };

enum class AppWindowPendingAction {
    none,
    // Asked for from the floating overlay; carried over to the dashboard, which starts it.
    startUnscheduledShift,
};

// What the one application window shows, and what it still has to do once it shows it.
struct AppWindowState {
    AppWindowMode mode = AppWindowMode::dashboard;
    AppWindowPendingAction pendingAction = AppWindowPendingAction::none;

    // `clearPendingAction` wins over a given `pendingAction`.
    AppWindowState copyWith(std::optional<AppWindowMode> newMode = std::nullopt,
                            std::optional<AppWindowPendingAction> newPendingAction = std::nullopt,
                            bool clearPendingAction = false) const
    {
        AppWindowState next = *this;
        if (newMode) {
            next.mode = *newMode;
        }
        if (clearPendingAction) {
            next.pendingAction = AppWindowPendingAction::none;
        } else if (newPendingAction) {
            next.pendingAction = *newPendingAction;
        }
        return next;
    }

    bool operator==(const AppWindowState &) const = default;
};
