#include "task_waiting.h"
#include "core/network/desktop_http_client.h"
#include "core/network/network_error.h"
#include "virtual_time.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A loopback peer that answers every connection with fixed bytes (or silence), keeping what
// each request looked like on the wire.
class RawPeer : public QObject {
public:
    explicit RawPeer(QByteArray answer, bool closeAfterAnswer = true)
        : _answer(std::move(answer))
        , _closeAfterAnswer(closeAfterAnswer)
    {
        QVERIFY(_server.listen(QHostAddress::LocalHost));
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = _server.nextPendingConnection()) {
                auto request = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                    const QByteArray bytes = socket->readAll();
                    received += bytes;
                    const bool headerComplete = request->contains("\r\n\r\n");
                    *request += bytes;
                    if (headerComplete || !request->contains("\r\n\r\n")) {
                        return;
                    }
                    socket->write(_answer);
                    socket->flush();
                    if (_closeAfterAnswer) {
                        socket->disconnectFromHost();
                    }
                });
            }
        });
    }

    QUrl url(const QString &path = "/api/application/home") const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
    }

    QByteArray received;

private:
    QTcpServer _server;
    QByteArray _answer;
    bool _closeAfterAnswer;
};

NetworkFailureKind failureKindOf(HttpClient &client, HttpRequest request)
{
    return failureOf<NetworkFailure>(client.send(std::move(request))).kind();
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when probe goes
}

} // namespace

class DesktopHttpClientTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorStatusesAreAnswersWithTheirBody()
    {
        RawPeer peer("HTTP/1.1 422 Unprocessable Entity\r\nContent-Type: application/json\r\nContent-Length: 21\r\n\r\n{\"message\":\"invalid\"}");
        VirtualTime time;
        DesktopHttpClient client(time, [](const QUrl &) { return QStringLiteral("DIRECT"); });

        const HttpResponse response = waitForTask(client.send(HttpRequest{"POST", peer.url(), {}, "{}", {}}));

        QCOMPARE(response.statusCode, 422);
        QCOMPARE(response.body, QByteArray("{\"message\":\"invalid\"}"));
    }

    void headersGoOnTheWireInTheirOrder()
    {
        RawPeer peer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
        VirtualTime time;
        DesktopHttpClient client(time, [](const QUrl &) { return QStringLiteral("DIRECT"); });
        const HttpHeaders headers{{"Accept", "*/*"}, {"Content-Type", "application/json"}, {"X-Lang", "en"},
                                  {"Authorization", "Bearer t0k3n"}, {"Service-Code", "ACME"}};

        waitForTask(client.send(HttpRequest{"GET", peer.url(), headers, {}, {}}));

        const QByteArray wire = peer.received;
        QVERIFY2(wire.startsWith("GET /api/application/home HTTP/1.1\r\n"), wire.constData());
        qsizetype previous = -1;
        for (const auto &[name, value] : headers) {
            const qsizetype at = wire.indexOf(name + ": " + value + "\r\n");
            QVERIFY2(at > previous, name.constData());
            previous = at;
        }
    }

    void failuresAreSortedByWhatBroke()
    {
        VirtualTime time;
        DesktopHttpClient client(time, [](const QUrl &) { return QStringLiteral("DIRECT"); });

        const QUrl refused(QStringLiteral("http://127.0.0.1:%1/api/application/home").arg(closedPort()));
        QCOMPARE(failureKindOf(client, HttpRequest{"GET", refused, {}, {}, {}}), NetworkFailureKind::socket);

        RawPeer silentClose(QByteArray{});
        QCOMPARE(failureKindOf(client, HttpRequest{"GET", silentClose.url(), {}, {}, {}}), NetworkFailureKind::httpClient);

        RawPeer cutShort("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"data\":");
        QCOMPARE(failureKindOf(client, HttpRequest{"GET", cutShort.url(), {}, {}, {}}), NetworkFailureKind::httpClient);
    }

    void unreachableProxyFallsBackToADirectConnection()
    {
        RawPeer peer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
        VirtualTime time;
        const QString directive = QStringLiteral("PROXY 127.0.0.1:%1; DIRECT").arg(closedPort());
        DesktopHttpClient client(time, [directive](const QUrl &) { return directive; });

        const HttpResponse response = waitForTask(client.send(HttpRequest{"GET", peer.url(), {}, {}, {}}));
        QCOMPARE(response.statusCode, 200);
    }

    void connectionThatNeverOpensTimesOutAsASocketFailure()
    {
        // A peer that accepts the TCP connection and then never speaks: the secure connection
        // is never established, as behind a firewall that swallows the handshake.
        QTcpServer stalledPeer;
        QVERIFY(stalledPeer.listen(QHostAddress::LocalHost));
        VirtualTime time;
        DesktopHttpClient client(time, [](const QUrl &) { return QStringLiteral("DIRECT"); });
        const QUrl url(QStringLiteral("https://127.0.0.1:%1/api/application/home").arg(stalledPeer.serverPort()));

        QSignalSpy connections(&stalledPeer, &QTcpServer::newConnection);
        auto sending = client.send(HttpRequest{"GET", url, {}, {}, {}});
        QVERIFY(connections.wait());
        QVERIFY(!sending.isReady());

        time.advance(DesktopHttpClient::kConnectTimeout);
        NetworkFailureKind kind{};
        try {
            waitForTask(std::move(sending));
        } catch (const NetworkFailure &failure) {
            kind = failure.kind();
        }
        QCOMPARE(kind, NetworkFailureKind::socket);
    }
};

QTEST_GUILESS_MAIN(DesktopHttpClientTest)
#include "desktop_http_client_test.moc"
