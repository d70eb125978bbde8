#include "app/rudodarur_app.h"

#include "app/process_values.h"
#include "core/desktop/session_capabilities.h"
#include "core/di/injection.h"
#include "infrastructure/platform/session_capability_probe_factory.h"
#include "domain/services/tracking_orchestrator.h"
#include "presentation/blocs/activity/activity_bloc.h"
#include "presentation/blocs/activity_counter/activity_counter_cubit.h"
#include "presentation/blocs/apps/apps_cubit.h"
#include "presentation/blocs/attendance/attendance_bloc.h"
#include "presentation/blocs/auth/auth_cubit.h"
#include "presentation/blocs/connectivity/connectivity_cubit.h"
#include "presentation/blocs/forgot_password/forgot_password_cubit.h"
#include "presentation/blocs/timer/timer_bloc.h"
#include "presentation/screens/app_root_shell.h"
#include "presentation/screens/sign_in_page.h"
#include "presentation/widgets/window_navigator_host.h"

#include <QVBoxLayout>

RudodarurApp::RudodarurApp(ServiceRegistry &registry, QWidget *parent)
    : QWidget(parent)
    , _registry(registry)
    , _navigator(registry.timerFactory())
    , _activity(std::make_unique<ActivityBloc>(ActivityBloc::Collaborators{
          registry.remoteActivityRepository(), registry.activityBatchUploadService(), registry.inputEventCounter(),
          registry.trackingOrchestrator(), registry.timerFactory(), registry.clock()}))
    , _connectivity(std::make_unique<ConnectivityCubit>(registry.connectivityService(), registry.networkStatusReporter()))
    , _timer(std::make_unique<TimerBloc>(TimerBloc::Collaborators{*_activity, registry.attendanceBloc(),
                                                                  registry.trackingOrchestrator(),
                                                                  registry.taskRepository(), registry.clock(),
                                                                  registry.timerFactory()}))
    , _counters(std::make_unique<ActivityCounterCubit>(ActivityCounterCubit::Collaborators{
          *_activity, registry.attendanceBloc(),
          [&orchestrator = registry.trackingOrchestrator()] { return orchestrator.isInCall(); }, *_timer,
          registry.clock(), registry.timerFactory()}))
    , _capabilities(PlatformServices::createSessionCapabilityProbeFor(registry.autoStartService()))
    , _holders{*_activity, *_connectivity, *_timer, *_counters, _capabilities.get()}
    , _navigatorHost(new WindowNavigatorHost(_theme, this, _navigator))
    , _rootShell(new AppRootShell(_theme, registry.authCubit(), registry.appWindowCubit(), registry.timerFactory(), this))
{
    _theme.scale().track(this);
    _theme.applyTo(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_rootShell);
    AuthCubit &auth = registry.authCubit();
    ForgotPasswordCubit &recovery = registry.forgotPasswordCubit();
    auto *signIn = new SignInPage(_theme, {auth, auth, recovery, recovery}, registry.clock(), registry.timerFactory());
    connect(signIn, &SignInPage::hideRequested, this, [] { hideWindowToTray(); });
    _rootShell->setSignInPage(signIn);
    _rootShell->setPageFactories({
        .dashboard = [this] { return buildDashboardPage(_theme, _registry, _holders, *_navigatorHost); },
        .floating = {},
    });
    setAppNavigator(&_navigator);

    AttendanceBloc &attendance = registry.attendanceBloc();
    connect(_rootShell, &AppRootShell::signedOut, this, &RudodarurApp::resetSessionHolders);
    connect(_rootShell, &AppRootShell::attendanceDialogDismissed, this,
            [&attendance] { attendance.add(AttendanceDialogDismissed{}); });
    connect(_rootShell, &AppRootShell::unscheduledShiftRequested, this,
            [&attendance] { attendance.add(AttendanceUnscheduledShiftRequested{}); });
}

RudodarurApp::~RudodarurApp()
{
    // The screens listen to the holders below; they go first.
    delete _rootShell;
    setAppNavigator(nullptr);
}

void RudodarurApp::resetSessionHolders()
{
    // The next user must not see this user's day.
    _registry.attendanceBloc().add(AttendanceReset{});
    _activity->add(ActivityResetRequested{});
    _registry.appsCubit().reset();
}
