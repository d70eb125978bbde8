#include "presentation/blocs/attendance/attendance_reconcile_schedule.h"

#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

class AttendanceReconcileScheduleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void delaysVaryByAQuarterAroundTheirBase_data()
    {
        QTest::addColumn<milliseconds>("duration");
        QTest::addColumn<milliseconds>("shortest");
        QTest::addColumn<milliseconds>("longest");
        QTest::newRow("2 min") << milliseconds(120s) << milliseconds(90s) << milliseconds(150s);
        QTest::newRow("5 min") << milliseconds(300s) << milliseconds(225s) << milliseconds(375s);
        QTest::newRow("2 ms") << 2ms << 1ms << 3ms;
        QTest::newRow("1 ms: too short to vary") << 1ms << 1ms << 1ms;
    }

    void delaysVaryByAQuarterAroundTheirBase()
    {
        QFETCH(milliseconds, duration);
        QFETCH(milliseconds, shortest);
        QFETCH(milliseconds, longest);
        std::mt19937 random(7);
        milliseconds seenShortest = duration * 2;
        milliseconds seenLongest{0};
        for (int draw = 0; draw < 2000; ++draw) {
            const milliseconds delay = AttendanceReconcileSchedule::jitteredInterval(duration, random);
            seenShortest = std::min(seenShortest, delay);
            seenLongest = std::max(seenLongest, delay);
        }
        // Nothing beyond the ends, and the draws spread over most of the range between them.
        QVERIFY(seenShortest >= shortest);
        QVERIFY(seenLongest <= longest);
        QVERIFY(seenLongest - seenShortest >= (longest - shortest) * 9 / 10);
    }
};

QTEST_GUILESS_MAIN(AttendanceReconcileScheduleTest)
#include "attendance_reconcile_schedule_test.moc"
