// The tracker as it spends most of the day: signed in, clocked in, a session measured every
// second, first with the mini tracker on screen and then with everything hidden in the tray.
// Each phase is watched for EVIDEZU_BENCH_SESSION_SECONDS (600): CPU of one core, wake-ups and
// resident memory of the whole process, from /proc. Workrave, a break reminder that also
// watches input all day, runs beside it for the same time as the reference.
//
// The person at work is on a call: xdotool's input is synthesised, which the tracker counts for
// nobody, so without the call a phase longer than the idle threshold (5 minutes) would end in
// the idle prompt. Workrave does take that input, and the pointer moves now and then for it.
//
//   scripts/test-env.sh --x11 --audio --a11y --keyring -- build/bench/app/working_session_bench

#include "dev_server.h"
#include "process_figures.h"
#include "resident_memory.h"
#include "status_notifier_host.h"
#include "tracker_process.h"
#include "tracker_window_driver.h"
#include "wait_until.h"
#include "xdotool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <QThread>

#include <benchmark/benchmark.h>


namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kNudgeSeconds = 30;

// Whether the process shows a window on the screen (xdotool finds visible ones only).
bool showsAWindow(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid), QStringLiteral("--name"), QStringLiteral("^Dozazur Evidezu$")});
}

struct Watch {
    double cpuPercent = 0;
    double wakeupsPerSecond = 0;
    double residentMiB = 0;
};

// Both processes over the same stretch of time.
std::pair<Watch, Watch> watch(qint64 tracker, qint64 reference, int seconds)
{
    const double trackerCpu = cpuSeconds(tracker);
    SchedulingTally trackerScheduled(tracker);
    const double referenceCpu = cpuSeconds(reference);
    SchedulingTally referenceScheduled(reference);
    for (int second = 1; second <= seconds; ++second) {
        QThread::sleep(1);
        trackerScheduled.sample();
        referenceScheduled.sample();
        // For Workrave, someone at work: the pointer moves now and then.
        if (second % kNudgeSeconds == 0) {
            xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                     QString::number(second % (2 * kNudgeSeconds) ? 1 : -1), QStringLiteral("0")});
        }
    }
    return {{(cpuSeconds(tracker) - trackerCpu) / seconds * 100.0, trackerScheduled.total() / seconds,
             residentMiB(tracker)},
            {(cpuSeconds(reference) - referenceCpu) / seconds * 100.0, referenceScheduled.total() / seconds,
             residentMiB(reference)}};
}

void report(benchmark::State &state, const QString &phase, const std::pair<Watch, Watch> &figures)
{
    const auto counter = [&state, &phase](const char *name, double value) {
        state.counters[(phase + QLatin1Char('_') + QLatin1String(name)).toStdString()] = value;
    };
    counter("cpu_percent", figures.first.cpuPercent);
    counter("wakeups_per_s", figures.first.wakeupsPerSecond);
    counter("rss_mib", figures.first.residentMiB);
    counter("workrave_cpu_percent", figures.second.cpuPercent);
    counter("workrave_wakeups_per_s", figures.second.wakeupsPerSecond);
    counter("workrave_rss_mib", figures.second.residentMiB);
}

void workingSession(benchmark::State &state)
{
    const int seconds = qEnvironmentVariableIntValue("EVIDEZU_BENCH_SESSION_SECONDS") > 0
        ? qEnvironmentVariableIntValue("EVIDEZU_BENCH_SESSION_SECONDS")
        : 600;
    StatusNotifierHost tray;
    tray.start();
    DevServer server{{QStringLiteral("--seed"), QFileInfo(QStringLiteral(EVIDEZU_DEVSERVER_PATH))
                                                    .dir()
                                                    .filePath(QStringLiteral("demo-seed.json"))}};
    QTemporaryDir runtime;
    QTemporaryDir data;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TrackerProcess tracker(QStringLiteral(EVIDEZU_TRACKER_PATH), server.api(QString()), runtime.path(), data.path(),
                           TrackerProcess::Accessibility::alwaysOn);
    if (!server.isRunning() || !tracker.process().waitForStarted(kTimeoutMs)) {
        state.SkipWithError("the stand-in server or the tracker did not start");
        return;
    }
    TrackerWindowDriver driver(tracker.processId());
    if (!server.advanceClockTo(QTime(18, 0)) || !driver.signInAsDemo() || !driver.clockInAtHeadOffice()) {
        state.SkipWithError(qPrintable(QStringLiteral("could not clock in; controls shown: ")
                                       + driver.controls().showingNames().join(QStringLiteral(", "))));
        return;
    }
    QProcess call;
    call.setStandardOutputFile(QProcess::nullDevice());
    // A call application as the sound server sees it (only those make a recording a call), on
    // the microphone of test-env.sh's sound server.
    QProcessEnvironment callApplication = QProcessEnvironment::systemEnvironment();
    callApplication.insert(QStringLiteral("PULSE_PROP_OVERRIDE"), QStringLiteral("application.process.binary='zoom'"));
    call.setProcessEnvironment(callApplication);
    call.start(QStringLiteral("parec"), {QStringLiteral("--device"), QStringLiteral("evidezu_microphone"),
                                         QStringLiteral("--client-name"), QStringLiteral("Call")});
    if (!call.waitForStarted(kTimeoutMs)) {
        state.SkipWithError("nothing records from the microphone");
        return;
    }
    // Started once the typing is done: its windows would take the keyboard.
    QProcess workrave;
    workrave.start(QStringLiteral("workrave"), {});
    if (!workrave.waitForStarted(kTimeoutMs)) {
        state.SkipWithError("Workrave did not start");
        return;
    }
    for (auto _ : state) {
        // Settled once the clock-in has been answered (its request may wait for a position).
        if (!driver.press(QStringLiteral("Minimize")) || !driver.shows(QStringLiteral("Pause tracking"))) {
            state.SkipWithError("the mini tracker did not come up");
            break;
        }
        QThread::sleep(3);
        report(state, QStringLiteral("mini"), watch(tracker.processId(), workrave.processId(), seconds));
        if (!driver.press(QStringLiteral("Hide to tray"))
            || !waitUntil([&] { return !showsAWindow(tracker.processId()); })) {
            state.SkipWithError("the mini tracker did not hide");
            break;
        }
        QThread::sleep(3);
        report(state, QStringLiteral("hidden"), watch(tracker.processId(), workrave.processId(), seconds));
    }
    workrave.kill();
    workrave.waitForFinished(kTimeoutMs);
    call.kill();
    call.waitForFinished(kTimeoutMs);
}
BENCHMARK(workingSession)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
