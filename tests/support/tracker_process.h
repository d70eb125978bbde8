#pragma once

#include <QProcess>
#include <QUrl>

// The real tracker executable in folders of the test's own, talking to the server at `apiBase`,
// with everything it prints kept; `extra` adds to (or overrides) its environment. One still
// running when the test ends is killed, so a failed check leaves no tracker behind.
class TrackerProcess {
public:
    static constexpr int kTimeoutMs = 30000;

    enum class Accessibility { asTheDesktopSays, alwaysOn };

    TrackerProcess(const QString &executable, const QUrl &apiBase, const QString &runtimeDir, const QString &dataDir,
                   Accessibility accessibility = Accessibility::asTheDesktopSays,
                   const QProcessEnvironment &extra = QProcessEnvironment())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataDir);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (accessibility == Accessibility::alwaysOn) {
            // Screen readers find its controls even where no desktop switched accessibility on.
            environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        }
        environment.insert(QStringLiteral("EVIDEZU_API_BASE_URL"), apiBase.toString());
        environment.insert(extra);
        _process.setProcessEnvironment(environment);
        _process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&_process, &QProcess::readyRead, &_process,
                         [this] { _log += QString::fromUtf8(_process.readAll()); });
        _process.start(executable, {});
    }
    ~TrackerProcess()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(kTimeoutMs);
        }
    }
    TrackerProcess(const TrackerProcess &) = delete;
    TrackerProcess &operator=(const TrackerProcess &) = delete;

    QProcess &process() { return _process; }
    qint64 processId() const { return _process.processId(); }
    const QString &log() const { return _log; }
    void clearLog() { _log.clear(); }

private:
    QProcess _process;
    QString _log;
};
