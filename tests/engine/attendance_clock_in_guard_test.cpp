#include "engine_rig.h"
#include "task_waiting.h"

#include <QSignalSpy>
#include <QTest>

class AttendanceClockInGuardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<std::optional<AttendanceStatus>>("shown"); // none: the server cannot be asked
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("proceed");
        QTest::newRow("working") << std::optional<AttendanceStatus>(AttendanceStatus::working) << true << true;
        QTest::newRow("unreachable") << std::optional<AttendanceStatus>() << false << true;
        QTest::newRow("clocked out") << std::optional<AttendanceStatus>(AttendanceStatus::clockedOut) << true << false;
        QTest::newRow("on a break") << std::optional<AttendanceStatus>(AttendanceStatus::inBreak) << true << false;
        QTest::newRow("no record") << std::optional<AttendanceStatus>() << true << false;
    }

    void answers()
    {
        QFETCH(std::optional<AttendanceStatus>, shown);
        QFETCH(bool, reachable);
        QFETCH(bool, proceed);
        EngineRig rig;
        rig.server.home.reset();
        if (reachable) {
            rig.server.home = AttendanceHomeModel{};
            if (shown) {
                rig.server.showStatus(*shown);
            }
        }
        QSignalSpy observed(rig.clockInGuard.get(), &AttendanceClockInGuard::serverStatusObserved);
        waitForTask(rig.orchestrator->initialize());
        waitForTask(rig.orchestrator->startSession(QStringLiteral("work")));
        rig.runSeconds(5);

        QCOMPARE(waitForTask(rig.clockInGuard->ensureClockedIn()), proceed);
        rig.settle();
        QCOMPARE(rig.server.homeLoads, 1);
        QCOMPARE(rig.orchestrator->session().has_value(), proceed);
        QCOMPARE(observed.count(), proceed ? 0 : 1);
        if (!proceed) {
            QCOMPARE(observed.first().first().value<std::optional<AttendanceStatus>>(), shown);
            QCOMPARE(rig.eventTypes().last(), QStringLiteral("sessionStopped"));
        } else {
            waitForTask(rig.orchestrator->stopSession());
        }
    }
};

QTEST_GUILESS_MAIN(AttendanceClockInGuardTest)
#include "attendance_clock_in_guard_test.moc"
