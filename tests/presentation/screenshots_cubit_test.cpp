// Paging today's screenshots in from the stand-in server.
#include "api_testbed.h"
#include "core/time/system_clock.h"
#include "data/datasources/remote/desktop_tracking_api_client.h"
#include "data/repositories/remote_screenshot_repository_impl.h"
#include "presentation/blocs/screenshots/screenshots_cubit.h"
#include "task_waiting.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class ScreenshotsCubitTest : public QObject {
    Q_OBJECT

private:
    ApiTestbed _bed;
    SystemClock _clock;
    QTemporaryDir _files;
    std::unique_ptr<DesktopTrackingApiClient> _api;
    std::unique_ptr<RemoteScreenshotRepositoryImpl> _remote;

    void failNextPages(const QJsonObject &how)
    {
        QJsonObject fault = how;
        fault.insert(QStringLiteral("path"), QStringLiteral("desktop-tracking/screenshots"));
        fault.insert(QStringLiteral("method"), QStringLiteral("GET"));
        fault.insert(QStringLiteral("times"), 10);
        _bed.arm(fault);
    }
    int pageRequests()
    {
        int requests = 0;
        for (const JournalEntry &entry : _bed.journalFor(QStringLiteral("desktop-tracking/screenshots"), 200)) {
            requests += entry.method == "GET" ? 1 : 0;
        }
        return requests;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(_bed.isReady(), qPrintable(_bed.server.startError()));
        _bed.signIn(TestAccounts::ada, TestAccounts::adaPassword);
        _api = std::make_unique<DesktopTrackingApiClient>(_bed.storage(), _bed.httpStack(), _clock);
        _remote = std::make_unique<RemoteScreenshotRepositoryImpl>(*_api);

        QList<ScreenshotEntity> shots;
        for (int i = 0; i < 5; ++i) {
            ScreenshotEntity shot;
            shot.id = QStringLiteral("shot-%1").arg(i);
            shot.filePath = _files.filePath(shot.id + QStringLiteral(".jpg"));
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(QColor(20 * i, 100, 200));
            QVERIFY(image.save(shot.filePath, "JPG"));
            shot.capturedAt = QDateTime::currentDateTime().addSecs(-60 * (5 - i));
            shot.keyboardStrokesCount = 10 * i;
            shot.mouseClicksCount = i;
            shots.append(shot);
        }
        waitForTask(_api->uploadScreenshots(shots));
    }

    void init()
    {
        _bed.clearFaults();
        _bed.clearJournal();
    }

    void theDayIsPagedInToItsEnd()
    {
        ScreenshotsCubit shots(*_remote);
        shots.setPageSize(2);
        waitForTask(shots.refresh());
        QCOMPARE(shots.state().status, ScreenshotsStatus::loaded);
        QCOMPARE(shots.state().items.size(), 2);
        QVERIFY(shots.state().screenshotCount >= 5);
        while (shots.state().hasMore) {
            waitForTask(shots.loadMore());
        }
        QCOMPARE(shots.state().items.size(), shots.state().total);
        QSet<QString> ids;
        for (const RemoteScreenshotEntity &shot : shots.state().items) {
            ids.insert(shot.clientCaptureId);
        }
        QCOMPARE(ids.size(), shots.state().items.size());

        const int requests = pageRequests();
        waitForTask(shots.loadMore());
        QCOMPARE(pageRequests(), requests);
    }

    void oneRequestAtATime()
    {
        ScreenshotsCubit shots(*_remote);
        auto first = shots.refresh();
        auto second = shots.refresh();
        auto more = shots.loadMore();
        waitForTask(std::move(first));
        waitForTask(std::move(second));
        waitForTask(std::move(more));
        QCOMPARE(pageRequests(), 1);
    }

    // A lost connection shows no text: the gallery keeps its tiles, or shows its empty view.
    void aLostConnectionIsNotShownAsAnError()
    {
        ScreenshotsCubit shots(*_remote);
        failNextPages({{QStringLiteral("action"), QStringLiteral("close_before_response")}});
        waitForTask(shots.refresh());
        QCOMPARE(shots.state().status, ScreenshotsStatus::failure);
        QVERIFY(!shots.state().error);

        _bed.clearFaults();
        waitForTask(shots.refresh());
        const qsizetype loaded = shots.state().items.size();
        QVERIFY(loaded > 0);
        failNextPages({{QStringLiteral("action"), QStringLiteral("close_before_response")}});
        waitForTask(shots.refresh(true));
        QCOMPARE(shots.state().status, ScreenshotsStatus::loaded);
        QCOMPARE(shots.state().items.size(), loaded);
        QVERIFY(!shots.state().error);
    }

    void otherFailuresShowTheirTextAndKeepTheTiles()
    {
        ScreenshotsCubit shots(*_remote);
        shots.setPageSize(2);
        waitForTask(shots.refresh());
        failNextPages({{QStringLiteral("status"), 500},
                       {QStringLiteral("body_type"), QStringLiteral("html")},
                       {QStringLiteral("body"), QStringLiteral("<html>down</html>")}});
        waitForTask(shots.loadMore());
        QCOMPARE(shots.state().status, ScreenshotsStatus::loaded);
        QCOMPARE(shots.state().items.size(), 2);
        QVERIFY(!shots.state().isLoadingMore);
        QVERIFY(shots.state().error && !shots.state().error->isEmpty());

        _bed.clearFaults();
        waitForTask(shots.loadMore());
        QCOMPARE(shots.state().items.size(), 4);
        QVERIFY(!shots.state().error);
    }
};

QTEST_GUILESS_MAIN(ScreenshotsCubitTest)
#include "screenshots_cubit_test.moc"
