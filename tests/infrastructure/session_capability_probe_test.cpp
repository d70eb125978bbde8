// What the permissions screen reports, checked against a desktop session that has every
// service the tracker uses and against one that has none of them. EVIDEZU_EXPECT_SESSION says
// which of the two this run was given.
#include "infrastructure/linux/linux_session_capability_probe.h"
#include "infrastructure/linux/xdg_auto_start.h"
#include "task_waiting.h"

#include <QGuiApplication>
#include <QTest>

class SessionCapabilityProbeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSessionIsReportedAsItIs()
    {
        const bool full = qEnvironmentVariable("EVIDEZU_EXPECT_SESSION") == QLatin1String("full");
        XdgAutoStart autoStart(QStringLiteral("/usr/bin/dozazur-evidezu"));
        LinuxSessionCapabilityProbe probe(autoStart);

        const SessionCapabilities found = waitForTask(probe.probe());

        QCOMPARE(found.windowSystem, full);
        QCOMPARE(found.accessibilityBus, full);
        QCOMPARE(found.soundServer, full);
        QCOMPARE(found.secretService, full);
        // The private data folders of every test run have an autostart place.
        QVERIFY(found.startAtLogin);
    }
};

QTEST_MAIN(SessionCapabilityProbeTest)
#include "session_capability_probe_test.moc"
