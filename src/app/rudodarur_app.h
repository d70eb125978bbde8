#pragma once

#include "core/navigation/app_navigator.h"
#include "presentation/theme/app_theme.h"

#include <QWidget>

class AppRootShell;
class AppWindowCubit;
class AppsCubit;
class AuthCubit;
class Clock;
class ForgotPasswordCubit;
class TimerFactory;
class WindowNavigatorHost;

// The root view: everything inside the main window. It gives the screens below it their
// state holders, the theme scaled to the window (design size 500 × 360, fonts following the
// window's width) and the application's navigator, and shows the root shell.
class RudodarurApp : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize = LayoutScale::kDesignSize;

    // The state holders the screens below use; each lives longer than the root view.
    struct StateHolders {
        AuthCubit &auth;
        AppWindowCubit &appWindow;
        ForgotPasswordCubit &forgotPassword;
        AppsCubit &apps;
    };

    RudodarurApp(StateHolders holders, const Clock &clock, TimerFactory &timers, QWidget *parent = nullptr);
    ~RudodarurApp() override;

    const AppTheme &theme() const { return _theme; }
    AppRootShell &rootShell() const { return *_rootShell; }

private:
    AppTheme _theme;
    AppNavigator _navigator;
    WindowNavigatorHost *_navigatorHost;
    AppRootShell *_rootShell;
};
