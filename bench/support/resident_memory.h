#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

// Resident memory of a process (this one by default), in MiB, from /proc.
inline double residentMiB(qint64 pid = QCoreApplication::applicationPid())
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// Samples this process's resident memory on the event loop while a run goes on, so growth that
// comes and goes within the run shows as well as what is left at its end.
class ResidentMemoryTrace {
public:
    ResidentMemoryTrace()
    {
        _sampler.setInterval(20);
        QObject::connect(&_sampler, &QTimer::timeout, [this] { _samples.append(residentMiB()); });
    }

    void start()
    {
        _samples = {residentMiB()};
        _sampler.start();
    }

    void stop()
    {
        _sampler.stop();
        _samples.append(residentMiB());
    }

    double peakGrowth() const { return *std::max_element(_samples.cbegin(), _samples.cend()) - _samples.first(); }

    void report(benchmark::State &state) const
    {
        state.counters["rss_start_mib"] = _samples.first();
        state.counters["rss_mid_mib"] = _samples.at(_samples.size() / 2);
        state.counters["rss_end_mib"] = _samples.last();
        state.counters["rss_peak_growth_mib"] = peakGrowth();
    }

private:
    QTimer _sampler;
    QList<double> _samples;
};
