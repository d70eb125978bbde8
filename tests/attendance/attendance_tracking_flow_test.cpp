#include "attendance_server_rig.h"
#include "task_waiting.h"

#include <QTest>

namespace {

const QString kTask = QStringLiteral("work");

} // namespace

// Tracking driven the way attendance drives it, with the clock-in guard asking the stand-in
// server before each report: what the server already shows must not swallow the batch that
// tells it about the change.
class AttendanceTrackingFlowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clockingOutDeliversTheLastBatchWithTheClockOut()
    {
        AttendanceServerRig rig;
        QVERIFY2(rig.isReady(), qPrintable(rig.bed.server.startError()));
        waitForTask(rig.attendance->clockIn(false, false, std::nullopt, std::nullopt));
        waitForTask(rig.engine.orchestrator->startSession(kTask));
        rig.engine.runSeconds(90);

        // The server lets the employee go first; tracking follows.
        const std::optional<QString> reason = QStringLiteral("Leaving early");
        QVERIFY(!waitForTask(rig.attendance->clockOut(std::nullopt, std::nullopt, std::nullopt, false, reason)));
        waitForTask(rig.engine.orchestrator->stopSession(true));
        rig.engine.settle();

        QVERIFY(!rig.engine.orchestrator->session());
        QCOMPARE(rig.postedStates(), (QStringList{"started", "clock_out"}));
        QCOMPARE(rig.postedBatches().last().value(QStringLiteral("active_seconds")).toInt(), 90);
    }

    void aBreakPausesTheSessionAndTheServerHearsBothEnds()
    {
        AttendanceServerRig rig;
        QVERIFY2(rig.isReady(), qPrintable(rig.bed.server.startError()));
        waitForTask(rig.attendance->clockIn(false, false, std::nullopt, std::nullopt));
        waitForTask(rig.engine.orchestrator->startSession(kTask));
        const QString timeLogBefore = rig.engine.orchestrator->session()->timeLogId;
        rig.engine.runSeconds(60);

        waitForTask(rig.attendance->takeBreak(false));
        waitForTask(rig.engine.orchestrator->pauseSession());
        rig.engine.settle();
        QVERIFY(rig.engine.orchestrator->session());
        QCOMPARE(rig.engine.orchestrator->session()->status, SessionStatus::paused);
        rig.engine.runSeconds(120);

        waitForTask(rig.attendance->takeBreak(false));
        waitForTask(rig.engine.orchestrator->resumeSession());
        rig.engine.settle();
        QVERIFY(rig.engine.orchestrator->session());
        QCOMPARE(rig.engine.orchestrator->session()->status, SessionStatus::running);
        QVERIFY(rig.engine.orchestrator->session()->timeLogId != timeLogBefore);
        QCOMPARE(rig.engine.eventTypes(), (QStringList{"sessionStarted", "breakStarted", "breakResumed"}));
        QCOMPARE(rig.postedStates(), (QStringList{"started", "break_started", "break_resumed"}));
    }

    void aClockOutFromElsewhereStopsTrackingAndSendsNothingMore()
    {
        AttendanceServerRig rig;
        QVERIFY2(rig.isReady(), qPrintable(rig.bed.server.startError()));
        waitForTask(rig.attendance->clockIn(false, false, std::nullopt, std::nullopt));
        waitForTask(rig.engine.orchestrator->startSession(kTask));
        rig.engine.runSeconds(30);
        rig.forceClockOut();

        // A report nobody asked for through attendance still checks with the server.
        waitForTask(rig.engine.orchestrator->flushActivityBatch());
        rig.engine.settle();
        QVERIFY(!rig.engine.orchestrator->session());
        QVERIFY(rig.postedBatches().isEmpty());
    }
};

QTEST_GUILESS_MAIN(AttendanceTrackingFlowTest)
#include "attendance_tracking_flow_test.moc"
