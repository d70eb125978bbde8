#include "core/time/qt_timer_factory.h"
#include "core/time/system_clock.h"
#include "infrastructure/linux/atspi_address_bar_reader.h"
#include "infrastructure/linux/x11_active_window_tracker.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace {

std::optional<ForegroundWindowInfo> pollOnce(ActiveWindowTracker &tracker)
{
    return QCoro::waitFor(tracker.pollNow());
}

QString pollTitle(ActiveWindowTracker &tracker)
{
    const auto reading = pollOnce(tracker);
    return reading ? reading->windowTitle : QString();
}

} // namespace

// The foreground window of a real X server with a window manager.
class X11ActiveWindowTrackerTest : public QObject {
    Q_OBJECT

private:
    SystemClock clock;
    QtTimerFactory timers;
    std::shared_ptr<XcbConnection> connection;
    std::unique_ptr<X11ActiveWindowTracker> tracker;

private Q_SLOTS:
    void initTestCase()
    {
        // An application entry for the client program, as a desktop would install it.
        const QString applications = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("applications");
        QVERIFY(QDir().mkpath(applications));
        QFile entry(QDir(applications).filePath("message-box.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Message Box\nExec=xmessage\n"
                    "StartupWMClass=evidezu-probe\n");
        entry.close();

        connection = XcbConnection::open();
        QVERIFY(connection->isUsable());
        tracker = std::make_unique<X11ActiveWindowTracker>(
            connection, timers, std::make_unique<BrowserUrlResolver>(std::make_unique<AtspiAddressBarReader>(), clock, timers),
            std::make_unique<DesktopEntryAppNameResolver>());
    }

    void readsTheWindowOfAnotherProgramWithItsDisplayName()
    {
        QProcess client;
        client.start("xmessage", {"-name", "evidezu-probe", "-title", "Quarterly report", "hello"});
        QVERIFY(client.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(pollTitle(*tracker), QString("Quarterly report"), 10000);

        const auto reading = pollOnce(*tracker);
        QCOMPARE(reading->processName, "xmessage");
        QCOMPARE(reading->displayName, std::optional<QString>("Message Box"));
        QCOMPARE(reading->url, std::nullopt);
        QCOMPARE(tracker->current(), reading);

        // A destroyed window: the reading moves on to whatever is active now, or none.
        client.kill();
        client.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(pollTitle(*tracker) != "Quarterly report", 10000);
        QCOMPARE(tracker->current()->windowTitle, "Quarterly report");
    }

    void titleChangesOfTheSameProgramChangeTheCurrentWindow()
    {
        QWidget window;
        window.setWindowTitle("Draft 1");
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(pollTitle(*tracker), QString("Draft 1"), 10000);
        const QString ownExecutable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QCOMPARE(tracker->current()->processName, ownExecutable);

        window.setWindowTitle("Draft 2");
        QTRY_COMPARE_WITH_TIMEOUT(pollTitle(*tracker), QString("Draft 2"), 10000);
        QCOMPARE(tracker->current()->windowTitle, "Draft 2");
    }

    void aStaleActiveWindowGivesNoReadingAndKeepsTheCurrentOne()
    {
        QWidget window;
        window.setWindowTitle("Still here");
        window.show();
        window.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(pollTitle(*tracker), QString("Still here"), 10000);

        // The window manager announces a window that no longer exists.
        const xcb_window_t vanished = xcb_generate_id(connection->raw());
        xcb_change_property(connection->raw(), XCB_PROP_MODE_REPLACE, connection->root(),
                            connection->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &vanished);
        xcb_flush(connection->raw());
        QCOMPARE(pollOnce(*tracker), std::nullopt);
        QCOMPARE(tracker->current()->windowTitle, "Still here");
    }

    void startPollsAtOnceAndThenEveryTwoSeconds()
    {
        QWidget window;
        window.setWindowTitle("Polled");
        window.show();
        window.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(pollTitle(*tracker), QString("Polled"), 10000);
        QCoro::waitFor(tracker->start());
        QCOMPARE(tracker->current()->windowTitle, "Polled");
        window.setWindowTitle("Polled again");
        QTRY_COMPARE_WITH_TIMEOUT(tracker->current()->windowTitle, QString("Polled again"), 5000);
        QCoro::waitFor(tracker->stop());
        window.setWindowTitle("Not polled");
        QTest::qWait(2500);
        QCOMPARE(tracker->current()->windowTitle, "Polled again");
    }
};

QTEST_MAIN(X11ActiveWindowTrackerTest)
#include "x11_active_window_tracker_test.moc"
