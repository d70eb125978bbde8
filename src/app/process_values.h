#pragma once

#include "app/process_exit.h"
#include "app/rudodarur_app.h"
#include "core/desktop/single_instance_guard.h"
#include "core/di/service_slot.h"

#include <memory>

// The values start-up sets exactly once for the life of the process.
struct ProcessValues {
    InstanceSlot<SingleInstanceGuard> singleInstanceGuard;
    std::unique_ptr<RudodarurApp> rootView;
    ProcessExit exit;
};

ProcessValues &processValues();

// Windows must go before the application object does.
void disposeProcessViews();
