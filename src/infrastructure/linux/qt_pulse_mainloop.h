#pragma once

#include <QObject>

#include <pulse/mainloop-api.h>

#include <memory>
#include <vector>

// Lets libpulse run on the Qt event loop of the thread that creates this object: its file
// descriptors become socket notifiers, its timers Qt timers, its deferred calls run on the
// next pass of the loop. No thread of its own, so pulse callbacks arrive on that thread.
class QtPulseMainloop final : public QObject {
    Q_OBJECT

public:
    QtPulseMainloop();
    ~QtPulseMainloop() override;

    pa_mainloop_api *api() { return &_api; }

private:
    friend struct QtPulseEvents;

    void scheduleDeferred();
    void runDeferred();
    void collectGarbage();

    pa_mainloop_api _api{};
    std::vector<std::unique_ptr<pa_io_event>> _io;
    std::vector<std::unique_ptr<pa_time_event>> _timers;
    std::vector<std::unique_ptr<pa_defer_event>> _deferred;
    bool _deferredScheduled = false;
    bool _garbageScheduled = false;
};
