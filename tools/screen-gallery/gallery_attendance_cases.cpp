#include "gallery_case.h"

#include "presentation/screens/attendance_screen.h"
#include "presentation/widgets/window_navigator_host.h"
#include "virtual_time.h"

#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr QSize kDashboard{500, 392};
constexpr QSize kLargeDashboard{600, 560};
constexpr QSize kNarrow{360, 560};
constexpr QSize kWide{1100, 720};

// A state that never changes; nothing is clicked in a picture.
class StillAttendance final : public Bloc<AttendanceState> {
public:
    StillAttendance(AttendanceState state, QObject *parent)
        : Bloc(std::move(state), parent)
    {
    }
};

const VirtualTime &galleryClock()
{
    static const VirtualTime clock(QDateTime(QDate(2026, 1, 5), QTime(14, 20), Qt::LocalTime));
    return clock;
}

QDateTime today(int hour, int minute)
{
    return QDateTime(QDate(2026, 1, 5), QTime(hour, minute));
}

AttendanceState day(AttendanceStatus status)
{
    AttendanceState state;
    AttendanceHomeModel home;
    home.user = AttendanceUser{QStringLiteral("Dana Demo"), false, false};
    AttendanceRecord record;
    record.status = status;
    record.defaultWorkTime = 480;
    record.defaultBreakTime = 30;
    record.startShiftTime = today(9, 0);
    record.endShiftTime = today(17, 0);
    if (status != AttendanceStatus::idle) {
        record.clockIn = today(8, 52);
        state.workTime = 5h + 12min + 7s;
        state.totalBreakTime = 18min + 40s;
    }
    if (status == AttendanceStatus::inBreak) {
        state.breakTime = 6min + 12s;
    }
    if (status == AttendanceStatus::clockedOut) {
        record.clockOut = today(17, 34);
        state.workTime = 9h + 4min;
        state.totalBreakTime = 41min;
    }
    home.attendance = record;
    state.model = home;
    state.userDisplayName = QStringLiteral("Dana Demo");
    state.userId = 1042;
    return state;
}

AttendanceState withDialog(AttendanceDialogType dialog)
{
    AttendanceState state = day(dialog == AttendanceDialogType::clockOutConfirm ||
                                        dialog == AttendanceDialogType::clockOutReason
                                    ? AttendanceStatus::working
                                    : AttendanceStatus::idle);
    state.dialog = dialog;
    state.sites = {SelectBoxItemModel{1, QStringLiteral("Head office"), std::nullopt},
                   SelectBoxItemModel{2, QStringLiteral("Warehouse"), std::nullopt},
                   SelectBoxItemModel{3, QStringLiteral("Remote desk"), std::nullopt}};
    state.professions = {SelectBoxItemModel{11, QStringLiteral("Developer"), std::nullopt},
                         SelectBoxItemModel{12, QStringLiteral("Tester"), std::nullopt}};
    return state;
}

std::function<void(QWidget *, GalleryContext &)> attendance(AttendanceState state)
{
    return [state](QWidget *window, GalleryContext &context) {
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *host = new WindowNavigatorHost(context.theme, window, context.navigator);
        AttendanceScreen::Hooks hooks{[host](QWidget *dialog) { host->openDialog(dialog); },
                                      [host](QWidget *dialog) { host->closeDialog(dialog); },
                                      [](const QString &) {}, {}};
        column->addWidget(
            new AttendanceScreen(context.theme, *new StillAttendance(state, window), galleryClock(), {}, hooks, window));
    };
}

AttendanceState loading()
{
    AttendanceState state;
    state.isLoading = true;
    return state;
}

AttendanceState failed(bool offline)
{
    AttendanceState state;
    state.isConnectivityError = offline;
    state.errorMessage = offline ? QStringLiteral("No internet connection. Check your network and try again.")
                                 : QStringLiteral("Your company account is suspended. Contact your administrator.");
    return state;
}

AttendanceState busy()
{
    AttendanceState state = day(AttendanceStatus::working);
    state.isBreakLoading = true;
    return state;
}

} // namespace

std::vector<GalleryCase> attendanceGalleryCases()
{
    return {
        {QStringLiteral("attendance-loading"), kDashboard, attendance(loading())},
        {QStringLiteral("attendance-not-started"), kLargeDashboard, attendance(day(AttendanceStatus::idle))},
        {QStringLiteral("attendance-working"), kLargeDashboard, attendance(day(AttendanceStatus::working))},
        {QStringLiteral("attendance-on-break"), kLargeDashboard, attendance(day(AttendanceStatus::inBreak))},
        {QStringLiteral("attendance-clocked-out-overtime"), kLargeDashboard,
         attendance(day(AttendanceStatus::clockedOut))},
        {QStringLiteral("attendance-break-loading"), kDashboard, attendance(busy())},
        {QStringLiteral("attendance-narrow"), kNarrow, attendance(day(AttendanceStatus::working))},
        {QStringLiteral("attendance-wide"), kWide, attendance(day(AttendanceStatus::inBreak))},
        {QStringLiteral("attendance-offline"), kDashboard, attendance(failed(true))},
        {QStringLiteral("attendance-error"), kDashboard, attendance(failed(false))},
        {QStringLiteral("attendance-dialog-clock-out"), kLargeDashboard,
         attendance(withDialog(AttendanceDialogType::clockOutConfirm))},
        {QStringLiteral("attendance-dialog-reason"), kLargeDashboard,
         attendance(withDialog(AttendanceDialogType::clockOutReason))},
        {QStringLiteral("attendance-dialog-job-warning"), kLargeDashboard,
         attendance(withDialog(AttendanceDialogType::jobNotQualified))},
        {QStringLiteral("attendance-dialog-sites"), kLargeDashboard,
         attendance(withDialog(AttendanceDialogType::selectSite))},
        {QStringLiteral("attendance-dialog-professions"), kDashboard,
         attendance(withDialog(AttendanceDialogType::selectProfession))},
    };
}
