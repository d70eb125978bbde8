#include "presentation/screens/floating_tracker_strip.h"

#include <QTest>

namespace {

using namespace std::chrono_literals;

AttendanceState attendanceWith(std::optional<AttendanceStatus> status, bool unscheduledAllowed = false)
{
    AttendanceState state;
    if (status) {
        AttendanceHomeModel model;
        model.user = AttendanceUser{QStringLiteral("Ana"), unscheduledAllowed, false};
        AttendanceRecord record;
        record.status = *status;
        model.attendance = record;
        state.model = model;
    }
    state.workTime = 1h + 2min + 3s;
    return state;
}

TimerState timerWith(std::optional<SessionStatus> session)
{
    TimerState timer;
    timer.selectedTaskId = QStringLiteral("work");
    timer.chronometerText = QStringLiteral("00:10:00");
    timer.taskTitleText = QStringLiteral("Work");
    if (session) {
        timer.session = TrackingSession{QStringLiteral("log"), QStringLiteral("work"), *session, {}};
    }
    return timer;
}

} // namespace

Q_DECLARE_METATYPE(AttendanceState)
Q_DECLARE_METATYPE(TimerState)
Q_DECLARE_METATYPE(MiniTrackerValues)
Q_DECLARE_METATYPE(FloatingToggle)

class FloatingTrackerStripTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStripFollowsAttendanceAndWithoutItTheTimer_data()
    {
        QTest::addColumn<AttendanceState>("attendance");
        QTest::addColumn<TimerState>("timer");
        QTest::addColumn<MiniTrackerValues>("strip");
        QTest::addColumn<FloatingToggle>("toggle");

        const TimerState running = timerWith(SessionStatus::running);
        QTest::newRow("working") << attendanceWith(AttendanceStatus::working) << running
                                 << MiniTrackerValues{"01:02:03", "Working", true, false, true, false, false}
                                 << FloatingToggle::toggleBreak;
        QTest::newRow("on break") << attendanceWith(AttendanceStatus::inBreak) << running
                                  << MiniTrackerValues{"01:02:03", "On break", false, true, true, false, false}
                                  << FloatingToggle::toggleBreak;
        QTest::newRow("clocked out") << attendanceWith(AttendanceStatus::clockedOut) << running
                                     << MiniTrackerValues{"00:10:00", "Clock in", false, false, true, false, false}
                                     << FloatingToggle::clockIn;
        QTest::newRow("idle, unscheduled shifts allowed")
            << attendanceWith(AttendanceStatus::idle, true) << running
            << MiniTrackerValues{"00:10:00", "Clock in", false, false, true, false, false}
            << FloatingToggle::restoreForUnscheduledShift;
        QTest::newRow("no attendance, timer running")
            << attendanceWith(std::nullopt) << running
            << MiniTrackerValues{"00:10:00", "Work", true, false, true, false, false} << FloatingToggle::toggleTimer;
        QTest::newRow("no attendance, timer paused")
            << attendanceWith(std::nullopt) << timerWith(SessionStatus::paused)
            << MiniTrackerValues{"00:10:00", "Work", false, true, true, false, false} << FloatingToggle::toggleTimer;

        TimerState noTask;
        QTest::newRow("no attendance, no task")
            << attendanceWith(std::nullopt) << noTask
            << MiniTrackerValues{"00:00:00", "No task selected", false, false, false, false, false}
            << FloatingToggle::toggleTimer;

        TimerState prompting = running;
        prompting.showIdleDialog = true;
        QTest::newRow("idle prompt up") << attendanceWith(AttendanceStatus::working) << prompting
                                        << MiniTrackerValues{"01:02:03", "Working", true, false, false, false, false}
                                        << FloatingToggle::toggleBreak;

        AttendanceState breaking = attendanceWith(AttendanceStatus::working);
        breaking.isBreakLoading = true;
        breaking.isLoading = true;
        QTest::newRow("break under way") << breaking << running
                                         << MiniTrackerValues{"01:02:03", "Working", true, false, false, true, true}
                                         << FloatingToggle::toggleBreak;
    }

    void theStripFollowsAttendanceAndWithoutItTheTimer()
    {
        QFETCH(AttendanceState, attendance);
        QFETCH(TimerState, timer);
        QFETCH(MiniTrackerValues, strip);
        QFETCH(FloatingToggle, toggle);
        const MiniTrackerValues derived = deriveFloatingTrackerStrip(attendance, timer);
        QCOMPARE(derived.chronometerText, strip.chronometerText);
        QCOMPARE(derived.label, strip.label);
        QCOMPARE(derived.isRunning, strip.isRunning);
        QCOMPARE(derived.isPaused, strip.isPaused);
        QCOMPARE(derived.canToggle, strip.canToggle);
        QCOMPARE(derived.isActionLoading, strip.isActionLoading);
        QCOMPARE(derived.isLoading, strip.isLoading);
        QCOMPARE(floatingToggleFor(attendance), toggle);
    }
};

QTEST_APPLESS_MAIN(FloatingTrackerStripTest)
#include "floating_tracker_strip_test.moc"
