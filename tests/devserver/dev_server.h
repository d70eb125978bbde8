#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>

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
    // Moves the server's clock on to `time` of today when it is earlier (the demo shift ends at
    // 17:00: later, clocking in asks for a site and clocking out asks no reason).
    bool advanceClockTo(QTime time);

private:
    bool start();

    QTemporaryDir _folder;
    QStringList _arguments;
    QProcess _process;
    QUrl _origin;
    QString _certificatePath;
    QString _startError;
};

// A small valid JPEG of the given size (start-of-image, a frame header, end-of-image).
QByteArray tinyJpeg(int width, int height);
