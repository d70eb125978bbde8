#pragma once

class ActivityBloc;
class ActivityCounterCubit;
class AppTheme;
class ConnectivityCubit;
class QWidget;
class ServiceRegistry;
class SessionCapabilityProbe;
class TimerBloc;
class WindowNavigatorHost;

// What the root view itself keeps for the pages it builds (the registry holds the rest).
struct RootViewHolders {
    ActivityBloc &activity;
    ConnectivityCubit &connectivity;
    TimerBloc &timer;
    ActivityCounterCubit &counters;
    SessionCapabilityProbe *capabilities; // none where the platform has nothing to check
};

// The dashboard: the home shell with its four tabs, wired to the state holders.
QWidget *buildDashboardPage(const AppTheme &theme, ServiceRegistry &registry, RootViewHolders &holders,
                            WindowNavigatorHost &dialogs);
// The floating overlay's mini tracker, wired to the same holders.
QWidget *buildFloatingPage(const AppTheme &theme, ServiceRegistry &registry, RootViewHolders &holders);
