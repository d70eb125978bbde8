#include "engine_rig.h"
#include "task_waiting.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString kTask = QStringLiteral("work");

QList<qint64> chunkDurations(const EngineRig &rig)
{
    QList<qint64> durations;
    for (const QVariantMap &row : rig.rows(QStringLiteral("SELECT duration_seconds FROM time_logs ORDER BY start_time"))) {
        durations.append(row.value(QStringLiteral("duration_seconds")).toLongLong());
    }
    return durations;
}

void startSession(EngineRig &rig)
{
    waitForTask(rig.orchestrator->initialize());
    waitForTask(rig.orchestrator->startSession(kTask));
}

} // namespace

class TrackingOrchestratorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void breakSplitsTheSessionIntoTwoChunks()
    {
        EngineRig rig;
        QSignalSpy sessions(rig.orchestrator.get(), &TrackingOrchestrator::sessionChanged);
        startSession(rig);
        QVERIFY(rig.orchestrator->isTracking());
        QVERIFY(rig.desktop.countingInput);
        rig.runSeconds(600);
        waitForTask(rig.orchestrator->pauseSession());
        QCOMPARE(rig.orchestrator->session()->status, SessionStatus::paused);
        QVERIFY(!rig.orchestrator->isTracking());
        QVERIFY(!rig.activityEngine->isRunning());
        rig.runSeconds(300);
        waitForTask(rig.orchestrator->resumeSession());
        QCOMPARE(rig.orchestrator->idleElapsed(), 300s);
        rig.runSeconds(1200);
        QCOMPARE(rig.orchestrator->taskElapsed(), 1800s);
        waitForTask(rig.orchestrator->stopSession());
        rig.settle();

        QCOMPARE(chunkDurations(rig), (QList<qint64>{600, 1200}));
        QCOMPARE(rig.eventTypes(), (QStringList{"sessionStarted", "breakStarted", "breakResumed", "sessionStopped"}));
        QCOMPARE(rig.orchestrator->idleElapsed(), 0s);
        QVERIFY(!rig.orchestrator->session());
        QVERIFY(!rig.desktop.countingInput);
        QCOMPARE(rig.orchestrator->trackedActiveSeconds(), 1800); // the break counts nothing
        QCOMPARE(rig.orchestrator->trackedIdleSeconds(), 0);
        QCOMPARE(rig.orchestrator->todayTotal(), 1800s);
        // Start, pause, resume and stop each published the session.
        QCOMPARE(sessions.count(), 4);
        QVERIFY(!sessions.last().first().value<std::optional<TrackingSession>>());
        QCOMPARE(rig.rows(QStringLiteral("SELECT count(*) AS n FROM timeline_minutes")).value(0).value("n").toInt(), 30);
    }

    void pauseGuards()
    {
        EngineRig rig;
        QSignalSpy idleThreshold(rig.orchestrator.get(), &TrackingOrchestrator::idleThresholdReached);
        startSession(rig);
        rig.runSeconds(5);
        // Two quick break requests: the second finds the first under way.
        auto first = rig.orchestrator->pauseSession();
        auto second = rig.orchestrator->pauseSession();
        waitForTask(std::move(first));
        waitForTask(std::move(second));
        // Idle while on a break: no idle pause, no prompt.
        rig.desktop.idleSeconds = 900;
        waitForTask(rig.orchestrator->pauseForIdle());
        rig.runSeconds(3);
        waitForTask(rig.orchestrator->pauseSession()); // not running: nothing
        rig.settle();
        QCOMPARE(rig.eventTypes(), (QStringList{"sessionStarted", "breakStarted"}));
        QCOMPARE(idleThreshold.count(), 0);

        waitForTask(rig.orchestrator->stopSession(true));
        waitForTask(rig.orchestrator->stopSession()); // no session: nothing
        waitForTask(rig.orchestrator->resumeSession());
        rig.settle();
        QCOMPARE(rig.eventTypes(), (QStringList{"sessionStarted", "breakStarted", "clockOut"}));
    }

    void idleSignalPausesAndTheAnswersAdjustTheBuffer()
    {
        EngineRig rig;
        QSignalSpy idleThreshold(rig.orchestrator.get(), &TrackingOrchestrator::idleThresholdReached);
        startSession(rig);
        rig.runSeconds(100);
        rig.desktop.idleSeconds = 300; // the user left 300 seconds ago
        rig.runSeconds(1);
        QTRY_COMPARE(idleThreshold.count(), 1);
        rig.settle();
        QCOMPARE(rig.orchestrator->session()->status, SessionStatus::paused);
        QCOMPARE(chunkDurations(rig), (QList<qint64>{101}));

        // Away: the buffer comes off the finished chunk, never below zero.
        rig.orchestrator->setActivityCountMode(ActivityCountMode::forceIdle);
        rig.runSeconds(20);
        waitForTask(rig.orchestrator->confirmWasAwayDeductBuffer());
        QCOMPARE(chunkDurations(rig), (QList<qint64>{0}));
        QCOMPARE(rig.orchestrator->trackedIdleSeconds(), 20);
        QCOMPARE(rig.orchestrator->session()->status, SessionStatus::paused);

        // Back, not clocked in: the buffer is credited and a new chunk starts.
        rig.desktop.idleSeconds = 0;
        rig.orchestrator->setActivityCountMode(ActivityCountMode::automatic);
        waitForTask(rig.orchestrator->confirmWorkingPreservingBuffer());
        QCOMPARE(rig.orchestrator->session()->status, SessionStatus::running);
        rig.runSeconds(10);
        waitForTask(rig.orchestrator->stopSession());
        rig.settle();
        QCOMPARE(chunkDurations(rig), (QList<qint64>{300, 10}));
        QCOMPARE(rig.eventTypes(), (QStringList{"sessionStarted", "idleStarted", "idleEnded", "sessionStopped"}));
    }

    void stopDuringAnIdlePauseEndsWithoutIdleEnded()
    {
        EngineRig rig;
        startSession(rig);
        rig.runSeconds(10);
        waitForTask(rig.orchestrator->pauseForIdle());
        rig.runSeconds(30);
        waitForTask(rig.orchestrator->stopSession(true));
        rig.settle();
        QCOMPARE(rig.eventTypes(), (QStringList{"sessionStarted", "idleStarted", "clockOut"}));
        QCOMPARE(chunkDurations(rig), (QList<qint64>{10}));
    }

    void samplerCountsPromptTimeActiveAndAwayTimeIdle()
    {
        EngineRig rig;
        startSession(rig);
        rig.runSeconds(10);
        waitForTask(rig.orchestrator->pauseForIdle());
        rig.runSeconds(5); // paused, automatic: nothing counts
        rig.orchestrator->setActivityCountMode(ActivityCountMode::forceActive); // the prompt is open
        rig.runSeconds(7);
        rig.orchestrator->setActivityCountMode(ActivityCountMode::forceIdle); // the user was away
        rig.runSeconds(4);
        QCOMPARE(rig.orchestrator->trackedActiveSeconds(), 17);
        QCOMPARE(rig.orchestrator->trackedIdleSeconds(), 4);
        waitForTask(rig.orchestrator->stopSession());
        rig.runSeconds(3);
        QCOMPARE(rig.orchestrator->activityCountMode(), ActivityCountMode::automatic);
        QCOMPARE(rig.orchestrator->trackedIdleSeconds(), 4); // kept after the stop
    }

    void approachingIdle_data()
    {
        QTest::addColumn<double>("idleSeconds");
        QTest::addColumn<bool>("approaching");
        QTest::newRow("298.999") << 298.999 << false;
        QTest::newRow("299.0") << 299.0 << true;
        QTest::newRow("299.999") << 299.999 << true;
        QTest::newRow("300") << 300.0 << false;
    }

    void approachingIdle()
    {
        QFETCH(double, idleSeconds);
        QFETCH(bool, approaching);
        EngineRig rig;
        startSession(rig);
        rig.desktop.idleSeconds = idleSeconds;
        QCOMPARE(waitForTask(rig.orchestrator->isApproachingIdle()), approaching);
        // In a meeting nobody is approaching idle.
        rig.desktop.window = windowOf(QStringLiteral("zoom.exe"), QString());
        rig.desktop.idleSeconds = 0;
        rig.runSeconds(1);
        rig.desktop.idleSeconds = idleSeconds;
        QVERIFY(!waitForTask(rig.orchestrator->isApproachingIdle()));
        waitForTask(rig.orchestrator->stopSession());
    }

    void approachingIdleIsLoggedOncePerApproach()
    {
        EngineRig rig;
        startSession(rig);
        for (const double idle : {299.2, 299.6, 299.9, 12.0, 299.1}) {
            rig.desktop.idleSeconds = idle;
            waitForTask(rig.orchestrator->logApproachingIdleIfNeeded());
        }
        QCOMPARE(rig.eventTypes(), (QStringList{"sessionStarted", "approachingIdle", "approachingIdle"}));
        QCOMPARE(rig.stateBuffer.drain().last().state, QStringLiteral("idle_soon"));
        waitForTask(rig.orchestrator->stopSession());
    }

    void unlockingRunsTheUnlockAction()
    {
        EngineRig rig;
        waitForTask(rig.orchestrator->initialize());
        QVERIFY(rig.unlockHandler);
        rig.unlockHandler();
        QCOMPARE(rig.unlockActions, 1);
    }
};

QTEST_GUILESS_MAIN(TrackingOrchestratorTest)
#include "tracking_orchestrator_test.moc"
