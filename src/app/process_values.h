#pragma once

#include "app/main_window.h"
#include "app/process_exit.h"
#include "core/desktop/desktop_shell.h"
#include "core/desktop/single_instance_guard.h"
#include "core/di/service_slot.h"
#include "core/utils/one_shot_frame_gate.h"

#include <memory>

// The values start-up sets exactly once for the life of the process.
struct ProcessValues {
    InstanceSlot<SingleInstanceGuard> singleInstanceGuard;
    InstanceSlot<DesktopShell> desktopShell;
    std::unique_ptr<MainWindow> mainWindow;
    // Pins the window to the front once, after the first frame that follows start-up.
    std::unique_ptr<OneShotFrameGate> resumeSpotlightGate;
    ProcessExit exit;
};

ProcessValues &processValues();

// Windows must go before the application object does.
void disposeProcessViews();

// The window goes to the tray (its "Show" entry brings it back).
void hideWindowToTray();
