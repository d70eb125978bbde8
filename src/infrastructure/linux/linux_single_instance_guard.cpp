#include "infrastructure/linux/linux_single_instance_guard.h"

#include "core/utils/log_channels.h"

#include <QCoro/QCoroLocalSocket>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

const QByteArray kFocusRequest = "focus\n";
const QByteArray kFocusAnswer = "ok\n";
constexpr auto kPeerTimeout = 2s;
constexpr qint64 kMaxLine = 64;

QString privateRuntimeFolder(QString requested)
{
    if (requested.isEmpty()) {
        // Qt creates this folder with mode 0700 when it is missing.
        requested = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    QDir().mkpath(requested);
    QFile::setPermissions(requested,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return requested;
}

bool peerIsThisUser(const QLocalSocket &peer)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    const int descriptor = static_cast<int>(peer.socketDescriptor());
    if (getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == geteuid();
}

} // namespace

LinuxSingleInstanceGuard::LinuxSingleInstanceGuard(QString runtimeFolder)
{
    const QDir folder(privateRuntimeFolder(std::move(runtimeFolder)));
    _lockPath = folder.filePath(QStringLiteral("DozazurEvidezu.lock"));
    _socketPath = folder.filePath(QStringLiteral("DozazurEvidezu.socket"));
}

LinuxSingleInstanceGuard::~LinuxSingleInstanceGuard()
{
    release();
}

QCoro::Task<bool> LinuxSingleInstanceGuard::tryAcquire()
{
    auto lock = std::make_unique<QLockFile>(_lockPath);
    // Age never makes a lock stale: only a holder that is no longer running does.
    lock->setStaleLockTime(0);
    bool alreadyRunning = false;
    if (lock->tryLock(0)) {
        _lock = std::move(lock);
        listenForFocusRequests();
    } else if (lock->error() == QLockFile::LockFailedError) {
        alreadyRunning = true;
    } else {
        // The lock could not even be examined: behave as the only instance rather than
        // refuse to start at all.
        qCWarning(logSingleInstanceGuard).noquote()
            << QStringLiteral("single-instance: lock file unusable, running unguarded: ") + _lockPath;
    }

    qCInfo(logSingleInstanceGuard).noquote()
        << QStringLiteral("single-instance: alreadyRunning=%1 handle=%2")
               .arg(alreadyRunning ? QStringLiteral("true") : QStringLiteral("false"),
                    _lock ? _lockPath : QStringLiteral("none"));
    co_return !alreadyRunning;
}

QCoro::Task<> LinuxSingleInstanceGuard::focusExistingInstance()
{
    QLocalSocket socket;
    socket.connectToServer(_socketPath);
    if (!co_await qCoro(socket).waitForConnected(kPeerTimeout)) {
        qCWarning(logSingleInstanceGuard).noquote()
            << QStringLiteral("single-instance: running instance not reachable: ") + socket.errorString();
        co_return;
    }
    socket.write(kFocusRequest);
    const QByteArray answer = co_await qCoro(socket).readLine(kMaxLine, kPeerTimeout);
    if (answer != kFocusAnswer) {
        qCWarning(logSingleInstanceGuard) << "single-instance: running instance did not confirm the focus request";
    }
    socket.disconnectFromServer();
}

void LinuxSingleInstanceGuard::release()
{
    if (_server) {
        _server->close();
        _server.reset();
    }
    if (_lock) {
        _lock->unlock();
        _lock.reset();
    }
}

void LinuxSingleInstanceGuard::setFocusRequestHandler(std::function<void()> showWindow)
{
    _showWindow = std::move(showWindow);
}

void LinuxSingleInstanceGuard::listenForFocusRequests()
{
    // We hold the lock, so a socket file still there belongs to a process that has died.
    QLocalServer::removeServer(_socketPath);
    _server = std::make_unique<QLocalServer>();
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(_socketPath)) {
        qCWarning(logSingleInstanceGuard).noquote()
            << QStringLiteral("single-instance: cannot listen for focus requests: ") + _server->errorString();
        return;
    }
    QObject::connect(_server.get(), &QLocalServer::newConnection, _server.get(), [this] {
        while (QLocalSocket *peer = _server->nextPendingConnection()) {
            answerFocusRequest(peer);
        }
    });
}

void LinuxSingleInstanceGuard::answerFocusRequest(QLocalSocket *peer)
{
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!peerIsThisUser(*peer)) {
        qCWarning(logSingleInstanceGuard) << "single-instance: refused a focus request from another user";
        peer->abort();
        return;
    }
    QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        if (!peer->canReadLine()) {
            return;
        }
        if (peer->readLine(kMaxLine) == kFocusRequest) {
            peer->write(kFocusAnswer);
            peer->flush();
            if (_showWindow) {
                _showWindow();
            }
        }
        peer->disconnectFromServer();
    });
}
