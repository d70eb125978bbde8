#include "api_testbed.h"
#include "core/network/desktop_http_client.h"
#include "core/network/network_error.h"
#include "core/network/network_status_reporter.h"
#include "core/utils/log_channels.h"
#include "task_waiting.h"
#include "virtual_time.h"

#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

QStringList httpLog;

void captureHttpLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QByteArray(context.category) == logHttp().categoryName()) {
        httpLog.append(message);
    }
}

} // namespace

// The client chain against the stand-in server: what the retry layer and the failure kinds
// make of a port that refuses connections and of a certificate nobody vouches for.
class HttpStackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusedConnectionsAreTriedThreeTimesOnTheRetryClock()
    {
        ApiTestbed bed;
        QVERIFY2(bed.isReady(), qPrintable(bed.server.startError()));
        VirtualTime time;
        const std::unique_ptr<HttpClient> chain = createDesktopHttpClient(time);
        const QUrl url = bed.server.api(QStringLiteral("auth/forgot-password"));
        NetworkStatusReporter::instance().reportReachable();
        QCoreApplication::processEvents();
        QSignalSpy reachability(&NetworkStatusReporter::instance(), &NetworkStatusReporter::reachableChanged);

        bed.admin("POST", QStringLiteral("refuse-connections"), {{QStringLiteral("duration_ms"), 1500}});
        httpLog.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureHttpLog);
        auto sending = chain->send(HttpRequest{"POST", url, {{"Content-Type", "application/json"}}, "{}", {}});

        QVERIFY(spinUntil([] { return httpLog.size() == 1; }));
        QCOMPARE(httpLog.first(), QStringLiteral("Connection failed (SocketFailure), retry 1/2: POST ") + url.toString());
        time.advance(499ms);
        QCoreApplication::processEvents();
        QCOMPARE(httpLog.size(), 1);
        time.advance(1ms);
        QVERIFY(spinUntil([] { return httpLog.size() == 2; }));
        time.advance(1500ms);
        NetworkFailureKind kind{};
        try {
            waitForTask(std::move(sending));
        } catch (const NetworkFailure &failure) {
            kind = failure.kind();
        }
        qInstallMessageHandler(previous);
        QCOMPARE(kind, NetworkFailureKind::socket);
        QVERIFY(reachability.wait());
        QCOMPARE(reachability.size(), 1);
        QCOMPARE(reachability.first().first().toBool(), false);

        // Once the port opens again, the next answer of any status is reachable again.
        QEventLoop refusing;
        QTimer::singleShot(1700, &refusing, &QEventLoop::quit);
        refusing.exec();
        const HttpRequest home{"GET", bed.server.api(QStringLiteral("home")), {}, {}, {}};
        QVERIFY(waitForTask(chain->send(home)).statusCode >= 400);
        QVERIFY(reachability.wait());
        QCOMPARE(reachability.last().first().toBool(), true);
    }

    void anUnknownCertificateIsACertificateFailure()
    {
        DevServer secure({QStringLiteral("--https")});
        QVERIFY2(secure.isRunning(), qPrintable(secure.startError()));
        VirtualTime time;
        DesktopHttpClient client(time, [](const QUrl &) { return QStringLiteral("DIRECT"); });
        QVERIFY(secure.api(QStringLiteral("home")).scheme() == QStringLiteral("https"));

        try {
            waitForTask(client.send(HttpRequest{"GET", secure.api(QStringLiteral("home")), {}, {}, {}}));
            QFAIL("an unverified certificate was accepted");
        } catch (const NetworkFailure &failure) {
            QCOMPARE(failure.kind(), NetworkFailureKind::tlsCertificate);
            QVERIFY(isNetworkError(std::current_exception()));
            QVERIFY(errorMessageFor(std::current_exception()).startsWith(QStringLiteral("Couldn't establish a secure connection")));
        }
    }
};

QTEST_GUILESS_MAIN(HttpStackTest)
#include "http_stack_test.moc"
