#include "devserver_fixture.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QSslCertificate>

namespace {

constexpr int startTimeoutMs = 15000;
constexpr int replyTimeoutMs = 20000;

const char *testSeed = R"({
  "accounts": [
    {
      "id": 1, "email": "ada@example.test", "user_name": "ada", "password": "ada-password-1",
      "service_code": "acme.test", "first_name": "Ada", "last_name": "Lovelace", "job": "Analyst",
      "is_shift_user": true, "unscheduled_shift": true, "location_required": false,
      "shift": {"start": "00:00", "end": "23:59", "profession_id": 11},
      "default_work_minutes": 480, "default_break_minutes": 30,
      "clock_out_reason": "always", "unqualified_profession_ids": [13],
      "sites": [
        {"id": 1, "name": "Head office", "professions": [{"id": 11, "name": "Developer"}, {"id": 12, "name": "Tester", "title": "QA tester"}]},
        {"id": 2, "name": "Warehouse", "professions": [{"id": 13, "name": "Forklift driver"}]}
      ]
    },
    {
      "id": 2, "email": "lee@example.test", "user_name": "lee", "password": "lee-password-1",
      "service_code": "acme.test", "first_name": "Lee",
      "unscheduled_shift": false, "location_required": true,
      "shift": {"start": "00:00", "end": "23:59"}, "clock_out_reason": "never"
    },
    {
      "id": 3, "email": "sam@globex.test", "password": "sam-password-1", "service_code": "globex.test"
    }
  ],
  "productivity": [
    {"match": "code", "category": "Development", "class": "productive"},
    {"match": "youtube.com", "category": "Entertainment", "class": "unproductive"}
  ]
})";

} // namespace

DevServer::DevServer(const QStringList &extraArguments, bool admin)
{
    const QString seed = _folder.filePath(QStringLiteral("seed.json"));
    QFile seedFile(seed);
    seedFile.open(QIODevice::WriteOnly);
    seedFile.write(testSeed);
    seedFile.close();

    _arguments = {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--seed"), seed,
                  QStringLiteral("--data"), _folder.filePath(QStringLiteral("data"))};
    if (admin) {
        _arguments << QStringLiteral("--admin");
    }
    _arguments << extraArguments;
    // Local times in replies are then the UTC times the tests send.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    _process.setProcessEnvironment(environment);
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start();
}

DevServer::~DevServer()
{
    stop();
}

bool DevServer::start()
{
    _origin.clear();
    _certificatePath.clear();
    _process.start(QStringLiteral(EVIDEZU_DEVSERVER_PATH), _arguments);
    if (!_process.waitForStarted(startTimeoutMs)) {
        _startError = QStringLiteral("could not start: ") + _process.errorString();
        return false;
    }
    // The banner is a few lines written at once; the first names the address.
    QByteArray banner;
    while (!banner.contains("\n\n") && _process.waitForReadyRead(startTimeoutMs)) {
        banner += _process.readAllStandardOutput();
        if (banner.contains("listening on ") && (banner.contains("admin endpoint") || !_arguments.contains(QStringLiteral("--admin")))
            && (banner.contains("certificate: ") || !_arguments.contains(QStringLiteral("--https")))) {
            break;
        }
    }
    const QList<QByteArray> lines = banner.split('\n');
    if (lines.isEmpty() || !lines.first().startsWith("listening on ")) {
        _startError = QStringLiteral("no address line; printed: ") + QString::fromUtf8(banner);
        return false;
    }
    for (const QByteArray &line : lines) {
        if (line.startsWith("certificate: ")) {
            _certificatePath = QString::fromUtf8(line.mid(13));
        }
    }
    _origin = QUrl(QString::fromUtf8(lines.first().mid(13)));
    return true;
}

void DevServer::stop()
{
    if (_process.state() != QProcess::NotRunning) {
        _process.terminate();
        _process.waitForFinished(startTimeoutMs);
    }
    _origin.clear();
}

bool DevServer::restart()
{
    stop();
    return start();
}

QUrl DevServer::url(const QString &pathAndQuery) const
{
    return QUrl(_origin.toString() + pathAndQuery);
}

QJsonObject HttpReply::json() const
{
    return QJsonDocument::fromJson(body).object();
}

QNetworkRequest HttpClient::request(const QUrl &url, const HeaderList &headers) const
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers) {
        request.setRawHeader(name, value);
    }
    request.setSslConfiguration(_tls);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

HttpReply HttpClient::send(const QByteArray &verb, const QUrl &url, const HeaderList &headers, const QByteArray &body)
{
    return finish(_manager.sendCustomRequest(request(url, headers), verb, body));
}

HttpReply HttpClient::postMultipart(const QUrl &url, const HeaderList &headers, QHttpMultiPart *form)
{
    QNetworkReply *reply = _manager.post(request(url, headers), form);
    form->setParent(reply);
    return finish(reply);
}

void HttpClient::trustCertificate(const QString &pemFile)
{
    _tls.setCaCertificates(QSslCertificate::fromPath(pemFile));
}

HttpReply HttpClient::finish(QNetworkReply *reply)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished()) {
        finished.wait(replyTimeoutMs);
    }
    HttpReply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.body = reply->readAll();
    result.contentType = reply->rawHeader("Content-Type");
    if (reply->hasRawHeader("Content-Length")) {
        result.contentLength = reply->rawHeader("Content-Length").toLongLong();
    }
    reply->deleteLater();
    return result;
}

HeaderList publicHeaders(const QString &serviceCode)
{
    HeaderList headers{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    if (!serviceCode.isEmpty()) {
        headers.append({"Service-Code", serviceCode.toUtf8()});
    }
    return headers;
}

HeaderList signedInHeaders(const QString &token, const QString &serviceCode)
{
    HeaderList headers{{"Accept", "*/*"}, {"Content-Type", "application/json"}, {"X-Lang", "en"}};
    if (!token.isEmpty()) {
        headers.append({"Authorization", "Bearer " + token.toUtf8()});
    }
    if (!serviceCode.isEmpty()) {
        headers.append({"Service-Code", serviceCode.toUtf8()});
    }
    return headers;
}

QByteArray jsonBody(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString signIn(HttpClient &client, const DevServer &server, const QString &login, const QString &password)
{
    const HttpReply reply = client.post(server.api(QStringLiteral("auth/login")), publicHeaders(),
                                        jsonBody({{QStringLiteral("email"), login}, {QStringLiteral("password"), password}}));
    return reply.json().value(QStringLiteral("data")).toObject().value(QStringLiteral("token")).toString();
}

HttpReply admin(HttpClient &client, const DevServer &server, const QByteArray &verb, const QString &path, const QJsonObject &body)
{
    return client.send(verb, server.url(QStringLiteral("/__admin/") + path), {{"Content-Type", "application/json"}},
                       body.isEmpty() ? QByteArray() : jsonBody(body));
}

QByteArray tinyJpeg(int width, int height)
{
    QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000");
    jpeg += QByteArray::fromHex("ffc0001108");
    jpeg += char((height >> 8) & 0xff);
    jpeg += char(height & 0xff);
    jpeg += char((width >> 8) & 0xff);
    jpeg += char(width & 0xff);
    jpeg += QByteArray::fromHex("03012200021101031101ffd9");
    return jpeg;
}
