#include "devserver_fixture.h"

#include <QTest>

using namespace TestAccounts;

class DevServerHttpsTest : public QObject {
    Q_OBJECT

private:
    DevServer _server{{QStringLiteral("--https")}};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(_server.isRunning(), qPrintable(_server.startError()));
        QCOMPARE(_server.url(QString()).scheme(), QStringLiteral("https"));
        QVERIFY(QFile::exists(_server.certificatePath()));
    }

    void aClientThatTrustsTheCertificateSignsIn()
    {
        HttpClient client;
        client.trustCertificate(_server.certificatePath());

        const QString token = signIn(client, _server, ada, adaPassword);

        QVERIFY(!token.isEmpty());
        QCOMPARE(client.get(_server.api(QStringLiteral("home")), signedInHeaders(token)).status, 200);
    }

    void aClientThatDoesNotTrustItFailsTheHandshake()
    {
        HttpClient client;

        const HttpReply reply = client.get(_server.api(QStringLiteral("home")));

        QCOMPARE(reply.error, QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(reply.status, 0);
    }

    void plainHttpToTheSecurePortGetsNoReply()
    {
        HttpClient client;
        QUrl plain = _server.api(QStringLiteral("home"));
        plain.setScheme(QStringLiteral("http"));

        const HttpReply reply = client.get(plain);

        QVERIFY(reply.error != QNetworkReply::NoError);
        QCOMPARE(reply.status, 0);
    }
};

QTEST_GUILESS_MAIN(DevServerHttpsTest)
#include "devserver_https_test.moc"
