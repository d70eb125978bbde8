#pragma once

#include "core/attendance/attendance_auth_storage.h"
#include "core/attendance/token_vault.h"
#include "core/network/http_message.h"
#include "core/settings/preferences_store.h"
#include "core/time/qt_timer_factory.h"
#include "dev_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

// Keeps secrets in memory, the way a reachable keyring would keep them.
class MemoryTokenVault final : public TokenVault {
public:
    bool isProtectedForm(const QString &stored) const override;
    QCoro::Task<QString> protect(QString token) override;
    QCoro::Task<std::optional<QString>> unprotect(QString stored) override;
    QCoro::Task<> discard(QString stored) override;

private:
    QMap<QString, QString> _secrets;
};

// One request as the stand-in server's journal recorded it.
struct JournalEntry {
    QByteArray method;
    QString path;
    QString target;
    HttpHeaders headers; // wire order
    QByteArray body;
    int status = 0;

    QByteArray header(const QByteArray &name) const;
    QStringList headerNames() const;
};

// A fault that makes the stand-in server answer `path` with this reply instead of the real one.
QJsonObject cannedReply(const QString &path, int status, const QString &bodyType,
                        const QJsonValue &body = QJsonValue::Null);
QJsonObject jsonOf(const char *text);

// The stand-in server on a loopback port with a private stored sign-in pointing at it: what
// every test of the API clients starts from.
class ApiTestbed {
public:
    ApiTestbed();

    bool isReady() const { return server.isRunning() && _storage != nullptr; }
    QString baseUrl() const;
    AttendanceAuthStorage &storage() { return *_storage; }
    TimerFactory &timers() { return _timers; }
    // A fresh client chain as the registry gives each API client.
    std::unique_ptr<HttpClient> httpStack();

    // Signs in through the real endpoint and stores the user, token and service code.
    void signIn(const QString &email, const QString &password);

    // The stand-in server's admin endpoint.
    QList<JournalEntry> journal(int limit = 50);
    QList<JournalEntry> journalFor(const QString &pathSuffix, int limit = 50);
    void clearJournal();
    void arm(const QJsonObject &fault);
    void clearFaults();
    HttpResponse admin(const QByteArray &verb, const QString &path, const QJsonObject &body = {});
    // Fails the running test for each way the requests since the last call strayed from the
    // form the API gives them (headers, their order and values, the screenshot form's parts).
    void verifyRequestsKeptTheirForm();

    DevServer server;

private:
    QTemporaryDir _folder;
    QtTimerFactory _timers;
    MemoryTokenVault _vault;
    std::unique_ptr<PreferencesStore> _preferences;
    std::unique_ptr<AttendanceAuthStorage> _storage;
    std::unique_ptr<HttpClient> _adminClient;
};
