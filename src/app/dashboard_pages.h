#pragma once

#include "core/utils/cubit.h"
#include "presentation/blocs/activity_counter/activity_counter_state.h"

class ActivityBloc;
class AppTheme;
class ConnectivityCubit;
class QWidget;
class ServiceRegistry;
class SessionCapabilityProbe;
class WindowNavigatorHost;

// What the root view itself keeps for the pages it builds (the registry holds the rest).
struct RootViewHolders {
    ActivityBloc &activity;
    ConnectivityCubit &connectivity;
    Cubit<ActivityCounterState> &counters;
    SessionCapabilityProbe *capabilities; // none where the platform has nothing to check
};

// The dashboard: the home shell with its four tabs, wired to the state holders.
QWidget *buildDashboardPage(const AppTheme &theme, ServiceRegistry &registry, RootViewHolders &holders,
                            WindowNavigatorHost &dialogs);
