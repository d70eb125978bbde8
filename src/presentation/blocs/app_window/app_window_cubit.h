#pragma once

#include "core/utils/cubit.h"
#include "presentation/blocs/app_window/app_window_state.h"

#include <QCoro/QCoroTask>

class WindowManagerService;

// Decides how the application window is laid out and is the screens' only way to change it.
// A state is published around the window work: the overlay view only once the window is
// small (so it is never built for a dashboard-sized window), the dashboard view on the way
// out of the overlay only once the window is large again, except for signing out, where the
// login screen takes over before the window changes. A failed window operation surfaces to
// the caller; what was published stays published.
class AppWindowCubit : public Cubit<AppWindowState> {
    Q_OBJECT

public:
    explicit AppWindowCubit(WindowManagerService &windows, QObject *parent = nullptr);

    QCoro::Task<> enterLoginLayout();
    QCoro::Task<> applyDashboardLayout();
    QCoro::Task<> restoreDashboard();
    QCoro::Task<> restoreDashboardForUnscheduledShift();
    QCoro::Task<> enterFloatingOverlay();
    QCoro::Task<> ensureLargeDashboard();
    QCoro::Task<> ensureCompactDashboard();
    QCoro::Task<> enterFullScreen();
    QCoro::Task<> exitFullScreen();
    QCoro::Task<> pinPromptToFront();
    QCoro::Task<> unpinPrompt();
    QCoro::Task<> releaseResumeSpotlight();
    QCoro::Task<> surfaceAfterSystemResume();
    void clearPendingAction();

private:
    bool isFloating() const { return state().mode == AppWindowMode::floatingOverlay; }

    WindowManagerService &_windows;
};
