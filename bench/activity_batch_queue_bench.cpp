// The batch queue's drain next to a plain QNetworkAccessManager POST loop, both against the
// stand-in server on loopback in the same run: 10,000 batches each, one request at a time,
// with the resident memory after each run.
//
//   build/bench/activity_batch_queue_bench --benchmark_repetitions=3

#include "core/attendance/attendance_auth_storage.h"
#include "core/attendance/token_vault.h"
#include "core/database/database_manager.h"
#include "core/network/desktop_http_client.h"
#include "core/network/logging_http_client.h"
#include "core/settings/preferences_store.h"
#include "core/time/qt_timer_factory.h"
#include "core/time/system_clock.h"
#include "data/datasources/local/activity_batch_dao.h"
#include "data/datasources/remote/activity_batch_request_body.h"
#include "data/datasources/remote/desktop_tracking_api_client.h"
#include "dev_server.h"
#include "domain/services/activity_batch_upload_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// EVIDEZU_BENCH_BATCHES overrides the count for a quick look.
const int kBatches = qEnvironmentVariableIntValue("EVIDEZU_BENCH_BATCHES") > 0
    ? qEnvironmentVariableIntValue("EVIDEZU_BENCH_BATCHES")
    : 10'000;

// A throwaway profile: the token is kept as it is.
class PlainVault final : public TokenVault {
public:
    bool isProtectedForm(const QString &) const override { return false; }
    QCoro::Task<QString> protect(QString token) override { co_return token; }
    QCoro::Task<std::optional<QString>> unprotect(QString) override { co_return std::nullopt; }
    QCoro::Task<> discard(QString) override { co_return; }
};

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

ActivityBatchPayload batchNumber(int index)
{
    ActivityBatchPayload payload;
    payload.startedAt = QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC).toLocalTime().addSecs(index);
    payload.endedAt = payload.startedAt.addSecs(1);
    payload.trackedSeconds = 1;
    payload.activeSeconds = 1;
    payload.keyboardEvents = 3;
    payload.appUsage = {AppUsageSummary{QStringLiteral("app"), QStringLiteral("code"), QStringLiteral("Code"), 1}};
    payload.intervalSamples = {ActivityIntervalSample{payload.startedAt, 1, 1, 0, 3, 0, 1}};
    return payload;
}

struct Environment {
    DevServer server;
    QTemporaryDir folder;
    QtTimerFactory timers;
    SystemClock clock;
    PlainVault vault;
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<AttendanceAuthStorage> storage;
    std::unique_ptr<DatabaseManager> database;
    std::unique_ptr<ActivityBatchDao> queue;
    std::unique_ptr<DesktopTrackingApiClient> api;
    ConnectivityService connectivity;
    std::unique_ptr<ActivityBatchUploadService> service;
    QNetworkAccessManager plain;

    QByteArray signIn()
    {
        QNetworkRequest request(server.url(QStringLiteral("/api/application/auth/login")));
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("Service-Code", TestAccounts::serviceCode.toUtf8());
        QNetworkReply *reply = plain.post(request, QJsonDocument(QJsonObject{{QStringLiteral("email"), TestAccounts::ada},
                                                                             {QStringLiteral("password"), TestAccounts::adaPassword}})
                                                       .toJson());
        QCoro::waitFor(qCoro(reply).waitForFinished());
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll())["data"]["token"].toString().toUtf8();
    }

    void open()
    {
        preferences = QCoro::waitFor(PreferencesStore::load(folder.filePath(QStringLiteral("preferences.json"))));
        storage = std::make_unique<AttendanceAuthStorage>(*preferences, vault);
        QCoro::waitFor(storage->saveBaseUrl(server.api(QString()).toString()));
        QCoro::waitFor(storage->saveServiceCode(TestAccounts::serviceCode));
        LoggedInUser user;
        user.id = 1;
        user.token = QString::fromUtf8(signIn());
        QCoro::waitFor(storage->saveUser(user));
        database = QCoro::waitFor(
            DatabaseManager::create(AppPaths::underRoot(folder.filePath(QStringLiteral("data"))), QStringLiteral("1")));
        queue = std::make_unique<ActivityBatchDao>(*database);
        api = std::make_unique<DesktopTrackingApiClient>(
            *storage, std::make_unique<LoggingHttpClient>(createDesktopHttpClient(timers)), clock);
        service = std::make_unique<ActivityBatchUploadService>(*api, *queue, *storage, UuidGenerator(), connectivity,
                                                               timers);
    }
};

Environment *environment = nullptr;

void drainTheQueue(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        for (int index = 0; index < kBatches; ++index) {
            QCoro::waitFor(environment->queue->insert(ActivityBatchModel::fromPayload(UuidGenerator().v4(), batchNumber(index))));
        }
        const double before = residentMiB();
        state.ResumeTiming();
        QCoro::waitFor(environment->service->flushPending());
        state.PauseTiming();
        state.counters["rss_growth_mib"] = residentMiB() - before;
        if (!QCoro::waitFor(environment->queue->getAll()).isEmpty()) {
            state.SkipWithError("the queue did not drain");
        }
        state.ResumeTiming();
    }
    state.counters["batches_per_s"] = benchmark::Counter(double(kBatches) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_mib"] = residentMiB();
}

QCoro::Task<> postPlainly(QNetworkAccessManager &manager, QNetworkRequest request)
{
    for (int index = 0; index < kBatches; ++index) {
        const QByteArray body = QByteArray::fromStdString(activityBatchRequestBody(batchNumber(index)).dump());
        QNetworkReply *reply = manager.post(request, body);
        co_await qCoro(reply).waitForFinished();
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 201) {
            qFatal("plain post refused");
        }
        reply->deleteLater();
    }
}

void plainPostLoop(benchmark::State &state)
{
    QNetworkRequest request(environment->server.api(QStringLiteral("desktop-tracking/activity-batches")));
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Authorization", "Bearer " + environment->storage->token()->toUtf8());
    request.setRawHeader("Service-Code", TestAccounts::serviceCode.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    for (auto _ : state) {
        const double before = residentMiB();
        QCoro::waitFor(postPlainly(environment->plain, request));
        state.counters["rss_growth_mib"] = residentMiB() - before;
    }
    state.counters["batches_per_s"] = benchmark::Counter(double(kBatches) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_mib"] = residentMiB();
}

BENCHMARK(plainPostLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(drainTheQueue)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Environment shared;
    if (!shared.server.isRunning()) {
        qFatal("stand-in server: %s", qPrintable(shared.server.startError()));
    }
    shared.open();
    environment = &shared;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
