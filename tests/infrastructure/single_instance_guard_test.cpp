#include "task_waiting.h"
#include "infrastructure/linux/linux_single_instance_guard.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

constexpr int kTimeoutMs = 10000;

// Another process holding the guard in `folder`.
class Holder {
public:
    explicit Holder(const QString &folder)
    {
        _process.start(QStringLiteral(EVIDEZU_HOLDER_PATH), {folder});
    }
    ~Holder()
    {
        _process.kill();
        _process.waitForFinished();
    }

    QByteArray nextLine()
    {
        while (!_process.canReadLine()) {
            if (!_process.waitForReadyRead(kTimeoutMs)) {
                return {};
            }
        }
        return _process.readLine().trimmed();
    }

    void killWithoutCleanup()
    {
        ::kill(static_cast<pid_t>(_process.processId()), SIGKILL);
        _process.waitForFinished();
    }

private:
    QProcess _process;
};

} // namespace

class SingleInstanceGuardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyTheFirstAcquiresAndTheSecondAsksItToShow()
    {
        QTemporaryDir folder;
        LinuxSingleInstanceGuard first(folder.path());
        int focusRequests = 0;
        first.setFocusRequestHandler([&] { ++focusRequests; });
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("single-instance: alreadyRunning=false handle=.*DozazurEvidezu.lock"));
        QVERIFY(waitForTask(first.tryAcquire()));

        LinuxSingleInstanceGuard second(folder.path());
        QTest::ignoreMessage(QtInfoMsg, "single-instance: alreadyRunning=true handle=none");
        QVERIFY(!waitForTask(second.tryAcquire()));
        waitForTask(second.focusExistingInstance());
        QCOMPARE(focusRequests, 1);

        first.release();
        LinuxSingleInstanceGuard third(folder.path());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("alreadyRunning=false"));
        QVERIFY(waitForTask(third.tryAcquire()));
    }

    void anotherLiveProcessKeepsTheGuardAndHearsTheFocusRequest()
    {
        QTemporaryDir folder;
        Holder holder(folder.path());
        QCOMPARE(holder.nextLine(), QByteArray("held"));

        LinuxSingleInstanceGuard guard(folder.path());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("alreadyRunning=true"));
        QVERIFY(!waitForTask(guard.tryAcquire()));
        waitForTask(guard.focusExistingInstance());
        QCOMPARE(holder.nextLine(), QByteArray("focus requested"));
    }

    void lockOfAKilledProcessDoesNotBlock()
    {
        QTemporaryDir folder;
        Holder holder(folder.path());
        QCOMPARE(holder.nextLine(), QByteArray("held"));
        holder.killWithoutCleanup();
        QVERIFY(QFile::exists(QDir(folder.path()).filePath("DozazurEvidezu.lock")));

        LinuxSingleInstanceGuard guard(folder.path());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("alreadyRunning=false"));
        QVERIFY(waitForTask(guard.tryAcquire()));

        // The dead process's socket was replaced: focus requests reach the new holder.
        int focusRequests = 0;
        guard.setFocusRequestHandler([&] { ++focusRequests; });
        LinuxSingleInstanceGuard newcomer(folder.path());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("alreadyRunning=true"));
        QVERIFY(!waitForTask(newcomer.tryAcquire()));
        waitForTask(newcomer.focusExistingInstance());
        QCOMPARE(focusRequests, 1);
    }

    void focusWithNobodyListeningReturnsQuietly()
    {
        QTemporaryDir folder;
        LinuxSingleInstanceGuard lonely(folder.path());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("running instance not reachable"));
        waitForTask(lonely.focusExistingInstance());
    }

    void runtimeFolderIsPrivateToTheUser()
    {
        QTemporaryDir parent;
        const QString folder = QDir(parent.path()).filePath("runtime");
        LinuxSingleInstanceGuard guard(folder);
        QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions{});
    }
};

QTEST_GUILESS_MAIN(SingleInstanceGuardTest)
#include "single_instance_guard_test.moc"
