#include "app/rudodarur_app.h"

#include "presentation/blocs/apps/apps_cubit.h"
#include "presentation/blocs/auth/auth_cubit.h"
#include "presentation/blocs/forgot_password/forgot_password_cubit.h"
#include "presentation/screens/app_root_shell.h"
#include "presentation/screens/sign_in_page.h"
#include "presentation/widgets/window_navigator_host.h"

#include <QVBoxLayout>

RudodarurApp::RudodarurApp(StateHolders holders, const Clock &clock, TimerFactory &timers, QWidget *parent)
    : QWidget(parent)
    , _navigator(timers)
    , _navigatorHost(new WindowNavigatorHost(_theme, this, _navigator))
    , _rootShell(new AppRootShell(_theme, holders.auth, holders.appWindow, timers, this))
{
    _theme.scale().track(this);
    _theme.applyTo(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_rootShell);
    _rootShell->setSignInPage(
        new SignInPage(_theme, {holders.auth, holders.auth, holders.forgotPassword, holders.forgotPassword}, clock, timers));
    setAppNavigator(&_navigator);
    // The next user must not see this user's day.
    connect(_rootShell, &AppRootShell::signedOut, this, [&apps = holders.apps] { apps.reset(); });
}

RudodarurApp::~RudodarurApp()
{
    setAppNavigator(nullptr);
}
