#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QProcess>
#include <QSslConfiguration>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class QHttpMultiPart;

// Accounts every devserver test starts with (written as the server's seed file).
namespace TestAccounts {
inline const QString serviceCode = QStringLiteral("acme.test");
// Unscheduled shifts allowed, always asked for a clock-out reason, not qualified for profession 13.
inline const QString ada = QStringLiteral("ada@example.test");
inline const QString adaPassword = QStringLiteral("ada-password-1");
// Must send a position; clocks out without a reason; no unscheduled shifts.
inline const QString lee = QStringLiteral("lee@example.test");
inline const QString leePassword = QStringLiteral("lee-password-1");
} // namespace TestAccounts

// One running evidezu-devserver on a free loopback port, with the admin endpoint and the
// test accounts, in its own temporary folder. The port is read from the first line it prints.
class DevServer {
public:
    explicit DevServer(const QStringList &extraArguments = {}, bool admin = true);
    ~DevServer();

    bool isRunning() const { return _origin.isValid(); }
    QString startError() const { return _startError; }
    QString folder() const { return _folder.path(); }
    QString certificatePath() const { return _certificatePath; }

    QUrl url(const QString &pathAndQuery) const;
    QUrl api(const QString &pathAndQuery) const { return url(QStringLiteral("/api/application/") + pathAndQuery); }

    // Stops the server the way a user does (SIGTERM) and waits for it to end.
    void stop();
    // Starts it again with the same arguments (and so the same state file, if any).
    bool restart();

private:
    bool start();

    QTemporaryDir _folder;
    QStringList _arguments;
    QProcess _process;
    QUrl _origin;
    QString _certificatePath;
    QString _startError;
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpReply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
    qint64 contentLength = -1; // as announced by the reply's header

    QJsonObject json() const;
    QString message() const { return json().value(QStringLiteral("message")).toString(); }
};

// Blocking requests for tests (each waits for its reply in a local event loop).
class HttpClient {
public:
    HttpReply send(const QByteArray &verb, const QUrl &url, const HeaderList &headers = {}, const QByteArray &body = {});
    HttpReply get(const QUrl &url, const HeaderList &headers = {}) { return send("GET", url, headers); }
    HttpReply post(const QUrl &url, const HeaderList &headers, const QByteArray &body) { return send("POST", url, headers, body); }
    HttpReply postMultipart(const QUrl &url, const HeaderList &headers, QHttpMultiPart *form);
    void trustCertificate(const QString &pemFile);

private:
    HttpReply finish(QNetworkReply *reply);
    QNetworkRequest request(const QUrl &url, const HeaderList &headers) const;

    QNetworkAccessManager _manager;
    QSslConfiguration _tls = QSslConfiguration::defaultConfiguration();
};

// The public calls' headers, as the tracker sends them.
HeaderList publicHeaders(const QString &serviceCode = TestAccounts::serviceCode);
// The signed-in calls' headers, in the tracker's order.
HeaderList signedInHeaders(const QString &token, const QString &serviceCode = TestAccounts::serviceCode);
QByteArray jsonBody(const QJsonObject &object);
// Signs in and returns the token, or an empty text.
QString signIn(HttpClient &client, const DevServer &server, const QString &login, const QString &password);
// Calls the admin endpoint with a JSON body (or none) and returns its reply.
HttpReply admin(HttpClient &client, const DevServer &server, const QByteArray &verb, const QString &path,
                const QJsonObject &body = {});
// A small valid JPEG of the given size (start-of-image, a frame header, end-of-image).
QByteArray tinyJpeg(int width, int height);
