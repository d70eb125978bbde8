#include "data/datasources/platform/power_monitor.h"
#include "virtual_time.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// A lock state the test sets, as the session manager would report it.
class SettableLock final : public ScreenLockProbe {
public:
    explicit SettableLock(bool &locked, bool &failing) : _locked(locked), _failing(failing) {}
    QCoro::Task<bool> isLocked() override
    {
        if (_failing) {
            throw std::runtime_error("session manager unreachable");
        }
        co_return _locked;
    }

private:
    bool &_locked;
    bool &_failing;
};

} // namespace

class PowerMonitorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachSeenLockGivesOneUnlockAtTheFirstPollAfterIt()
    {
        VirtualTime time;
        bool locked = true;
        bool failing = false;
        PowerMonitorImpl monitor(time, std::make_unique<SettableLock>(locked, failing));
        int unlocks = 0;
        monitor.start([&] { ++unlocks; });

        time.advance(3s); // the first poll sees a lock, but never reports anything itself
        QCOMPARE(unlocks, 0);
        locked = false;
        time.advance(3s);
        QCOMPARE(unlocks, 1);
        time.advance(9s);
        QCOMPARE(unlocks, 1);

        // A lock between two polls goes unnoticed.
        locked = true;
        time.advance(1s);
        locked = false;
        time.advance(2s);
        QCOMPARE(unlocks, 1);
    }

    void aFailingProbeReadsAsNotLocked()
    {
        VirtualTime time;
        bool locked = true;
        bool failing = false;
        PowerMonitorImpl monitor(time, std::make_unique<SettableLock>(locked, failing));
        int unlocks = 0;
        monitor.start([&] { ++unlocks; });

        time.advance(3s);
        failing = true; // counts as unlocked
        time.advance(3s);
        QCOMPARE(unlocks, 1);
        time.advance(3s);
        QCOMPARE(unlocks, 1);
    }

    void aFirstPollThatSeesNoLockReportsNothing()
    {
        VirtualTime time;
        bool locked = false;
        bool failing = false;
        PowerMonitorImpl monitor(time, std::make_unique<SettableLock>(locked, failing));
        int unlocks = 0;
        monitor.start([&] { ++unlocks; });
        time.advance(30s);
        QCOMPARE(unlocks, 0);
    }
};

QTEST_GUILESS_MAIN(PowerMonitorTest)
#include "power_monitor_test.moc"
