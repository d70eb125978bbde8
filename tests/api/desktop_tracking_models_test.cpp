#include "core/desktop/desktop_tracking_date_helper.h"
#include "data/models/remote_app_usage_model.h"
#include "data/models/remote_screenshot_model.h"
#include "data/models/remote_session_state_model.h"
#include "data/models/remote_timeline_slot_model.h"
#include "domain/entities/activity_batch_payload.h"
#include "domain/entities/desktop_activity_summary.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using namespace DesktopTrackingDateHelper;

class DesktopTrackingModelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void serverInstantsReadAsLocalWallClock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: none
        const QDateTime ten(QDate(2024, 5, 1), QTime(10, 0), Qt::LocalTime);
        QTest::newRow("Z") << "2024-05-01T10:00:00Z" << ten;
        QTest::newRow("offset without colon, space") << " 2024-05-01 10:00:00+0200 " << ten;
        QTest::newRow("offset with colon") << "2024-05-01T10:00:00-05:30" << ten;
        QTest::newRow("minutes only") << "2024-05-01T10:00" << ten;
        QTest::newRow("fraction") << "2024-05-01T10:00:00.250Z" << ten.addMSecs(250);
        QTest::newRow("empty") << "  " << QDateTime();
        QTest::newRow("not a time") << "yesterday" << QDateTime();
    }

    void serverInstantsReadAsLocalWallClock()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsed = parseServerInstant(text);
        QCOMPARE(parsed.value_or(QDateTime()), expected);
    }

    void instantsGoOutAsUtcSeconds()
    {
        const QDateTime local = QDateTime(QDate(2024, 5, 1), QTime(8, 30, 0, 999), Qt::UTC).toLocalTime();
        QCOMPARE(formatUtcInstant(local), QStringLiteral("2024-05-01T08:30:00Z"));
    }

    void ratesRoundHalvesUpAndStayWithinAHundred_data()
    {
        QTest::addColumn<qint64>("part");
        QTest::addColumn<qint64>("tracked");
        QTest::addColumn<int>("expected");
        QTest::newRow("2 of 3") << qint64(2) << qint64(3) << 67;
        QTest::newRow("30 of 40") << qint64(30) << qint64(40) << 75;
        QTest::newRow("half") << qint64(1) << qint64(8) << 13;
        QTest::newRow("nothing tracked") << qint64(5) << qint64(0) << 0;
        QTest::newRow("more than tracked") << qint64(181) << qint64(180) << 100;
    }

    void ratesRoundHalvesUpAndStayWithinAHundred()
    {
        QFETCH(qint64, part);
        QFETCH(qint64, tracked);
        QFETCH(int, expected);
        ActivityBatchPayload payload;
        payload.trackedSeconds = tracked;
        payload.activeSeconds = part;
        payload.mouseActiveSeconds = part;
        QCOMPARE(payload.activityRatePercentage(), expected);
        QCOMPARE(payload.activityRateMousePercentage(), expected);
        QCOMPARE(payload.activityRateKeyboardPercentage(), 0);
    }

    void screenshotPagesKeepOnlyNumberedItems()
    {
        const QDateTime now(QDate(2024, 5, 1), QTime(12, 0));
        const Json root = Json::parse(R"({"data": {"data": {
            "screenshots": [{"id": "7"}, {"id": 8, "captured_at": "soon", "width": 640},
                            {"id": 9.0, "mime_type": "image/png", "url": "  ", "captured_at": "2024-05-01T09:00:00Z"}, 3],
            "current": 2, "next_page_url": "null"}}})");

        const RemoteScreenshotPage page = RemoteScreenshotModel::pageFromApiRoot(root, now);

        QCOMPARE(page.items.size(), 2);
        QCOMPARE(page.items[0].id, qint64(8));
        QCOMPARE(page.items[0].mimeType, QStringLiteral("image/jpeg"));
        QCOMPARE(page.items[0].capturedAt, now);
        QCOMPARE(page.items[0].width.value_or(0), qint64(640));
        QVERIFY(!page.items[1].hasImageUrl());
        QCOMPARE(page.items[1].capturedAt, QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        QCOMPARE(page.screenshotCount, qint64(2));
        QCOMPARE(page.total, qint64(2));
        QCOMPARE(page.currentPage, qint64(2));
        QCOMPARE(page.perPage, qint64(20));
        QVERIFY(!page.hasMore);
        QVERIFY(RemoteScreenshotModel::pageFromApiRoot(Json::parse(R"({"data": []})"), now) == RemoteScreenshotPage{});
    }

    void appPagesAndWordsAreReadLeniently()
    {
        const Json root = Json::parse(R"({"data": {"data": {"items": [
            {"type": " Website ", "identifier": "example.org", "productivity_class": "UNPRODUCTIVE", "focus_seconds": 12.9},
            {"type": "plugin", "productivity_class": 3}, "skip"],
            "total": 40, "next_page_url": "/apps?page=2"}}})");

        const AppUsagePage page = RemoteAppUsageModel::pageFromApiRoot(root);

        QCOMPARE(page.items.size(), 2);
        QCOMPARE(page.items[0].type, AppUsageType::website);
        QCOMPARE(page.items[0].productivityClass, ProductivityClass::unproductive);
        QCOMPARE(page.items[0].focusSeconds, qint64(12));
        QCOMPARE(page.items[1].type, AppUsageType::unknown);
        QCOMPARE(page.items[1].productivityClass, ProductivityClass::unknown);
        QCOMPARE(page.total, qint64(40));
        QVERIFY(page.hasMore);
    }

    void timelineAndStatesFallBackToTheInnerData()
    {
        const Json root = Json::parse(R"({"data": {"data": {
            "timeline": [{"has_data": 1, "band": "High", "range_start": "2024-05-01T09:00:00Z"}, {"has_data": true}],
            "session_states": [{"id": 1, "state": "idle_paused"}, {"id": 2, "state": "lunch"}]}}})");

        const QList<TimelineSlot> slots = RemoteTimelineSlotModel::listFromApiRoot(root);
        QCOMPARE(slots.size(), 2);
        QVERIFY(!slots[0].hasData);
        QVERIFY(slots[1].hasData);
        QCOMPARE(slots[0].band, TimelineBand::high);

        const QList<SessionStateEntity> states = RemoteSessionStateModel::listFromApiRoot(root);
        QVERIFY(states[0].type == SessionEventType::idleStarted);
        QVERIFY(!states[1].type);
        QCOMPARE(states[1].rawState, QStringLiteral("lunch"));
    }

    void anActivitySummaryOfAnotherDayIsNotToday_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("today");
        QTest::newRow("today") << "2024-05-01" << true;
        QTest::newRow("yesterday") << "2024-04-30" << false;
        QTest::newRow("yesterday as a UTC midnight") << "2024-04-30T00:00:00.000000Z" << false;
        QTest::newRow("today as a UTC midnight") << "2024-05-01T00:00:00.000000Z" << true;
        QTest::newRow("today with an offset") << "2024-05-01T23:30:00+02:00" << true;
        QTest::newRow("yesterday with a space and time") << "2024-04-30 08:00:00" << false;
        QTest::newRow("yesterday with blanks") << " 2024-04-30 " << false;
        QTest::newRow("unreadable: words") << "unknown" << true;
        QTest::newRow("unreadable: empty") << "" << true;
        QTest::newRow("unreadable: no such date") << "2024-02-30" << true;
        QTest::newRow("unreadable: date and words") << "2024-04-30Tlater" << true;
    }

    void anActivitySummaryOfAnotherDayIsNotToday()
    {
        QFETCH(QString, date);
        QFETCH(bool, today);
        const QDateTime now(QDate(2024, 5, 1), QTime(23, 59));
        QCOMPARE(DesktopActivitySummary::emptyFor(now).date, QStringLiteral("2024-05-01"));
        DesktopActivitySummary summary;
        summary.date = date;
        QCOMPARE(summary.isForLocalDay(now), today);
    }
};

QTEST_GUILESS_MAIN(DesktopTrackingModelsTest)
#include "desktop_tracking_models_test.moc"
