#include "infrastructure/linux/x11_input_event_counter.h"
#include "infrastructure/linux/x11_system_idle_datasource.h"

#include <QProcess>
#include <QTest>

namespace {

void xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
}

} // namespace

// Input synthesised through XTEST (as xdotool does) while a session counts input.
class X11InputIdleTest : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<X11InputMonitor> monitor;
    std::unique_ptr<X11InputEventCounter> counter;
    std::unique_ptr<X11SystemIdleDataSource> idle;

    double idleSeconds() { return QCoro::waitFor(idle->getIdleSeconds()); }

private Q_SLOTS:
    void init()
    {
        monitor = std::make_shared<X11InputMonitor>(XcbConnection::open());
        counter = std::make_unique<X11InputEventCounter>(monitor);
        idle = std::make_unique<X11SystemIdleDataSource>(monitor, XcbConnection::open());
    }

    void injectedInputIsNotCountedButResetsTheSystemIdleTime()
    {
        QCoro::waitFor(counter->start());
        QVERIFY(monitor->isListening());
        QVERIFY(idleSeconds() < 0.5); // right after start

        QTRY_VERIFY_WITH_TIMEOUT(idleSeconds() >= 1.5, 5000);
        xdotool({"key", "a", "click", "1", "click", "3", "mousemove", "200", "200", "mousemove", "600", "500"});
        QCOMPARE(QCoro::waitFor(counter->getCounts()), (InputEventCounts{0, 0}));
        QVERIFY(idleSeconds() >= 1.5);            // injected: not the user
        QVERIFY(idle->serverIdleSeconds() < 1.0); // but the server saw input

        QCoro::waitFor(counter->stop());
        QVERIFY(!monitor->isListening());
        QVERIFY(idleSeconds() < 1.0); // the system measure again
    }

    void withoutASessionIdleTimeIsTheServersOwn()
    {
        QTRY_VERIFY_WITH_TIMEOUT(idleSeconds() >= 1.2, 5000);
        xdotool({"mousemove_relative", "--", "3", "0"});
        QVERIFY(idleSeconds() < 1.0);
    }

    void countersShareTheCountsOfTheProcess()
    {
        // Two counters from the shared monitor see one set of counts.
        X11InputEventCounter first(X11InputMonitor::shared());
        X11InputEventCounter second(X11InputMonitor::shared());
        QCoro::waitFor(first.start());
        QCoro::waitFor(second.reset());
        QCOMPARE(QCoro::waitFor(first.snapshotIntervalAndReset()), (InputEventCounts{0, 0}));
        QCoro::waitFor(second.stop());
        QVERIFY(!X11InputMonitor::shared()->isListening());
    }
};

QTEST_GUILESS_MAIN(X11InputIdleTest)
#include "x11_input_idle_test.moc"
