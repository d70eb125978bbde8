#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs the process in another local time zone until destroyed. Qt reads the zone from the C
// library on every local-time conversion, so this reaches every QDateTime made afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const QByteArray &zone)
        : _hadZone(qEnvironmentVariableIsSet("TZ"))
        , _previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (_hadZone) {
            qputenv("TZ", _previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool _hadZone;
    QByteArray _previous;
};
