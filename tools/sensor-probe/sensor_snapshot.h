#pragma once

#include "core/time/clock.h"
#include "core/time/timer_factory.h"
#include "data/datasources/platform/active_window_tracker.h"
#include "data/datasources/platform/input_event_counter.h"
#include "data/datasources/platform/microphone_usage_sensor.h"
#include "data/datasources/platform/screen_capture_sensor.h"
#include "data/datasources/platform/screen_lock_probe.h"
#include "data/datasources/platform/system_idle_datasource.h"

#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <memory>

// Every sensor of the platform, read together into one JSON object.
class SensorSnapshot {
public:
    SensorSnapshot(Clock &clock, TimerFactory &timers);
    ~SensorSnapshot();

    // Starts what must run between readings (input counting).
    QCoro::Task<> start();
    QCoro::Task<nlohmann::ordered_json> read();

private:
    Clock &_clock;
    std::unique_ptr<ActiveWindowTracker> _windows;
    std::unique_ptr<InputEventCounter> _input;
    std::unique_ptr<SystemIdleDataSource> _idle;
    std::unique_ptr<MicrophoneUsageSensor> _microphone;
    std::unique_ptr<ScreenCaptureSensor> _screenCapture;
    std::unique_ptr<ScreenLockProbe> _lock;
};
