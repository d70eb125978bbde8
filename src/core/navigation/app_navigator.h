#pragma once

#include "core/navigation/snack_bar.h"

#include <memory>

class RouteStack;
class Timer;
class TimerFactory;

// The application-wide navigator: the route stack of the window and its snack-bar host, bound
// once the window exists. Before that (and after `unbind`) every call does nothing.
class AppNavigator {
public:
    explicit AppNavigator(TimerFactory &timers);
    ~AppNavigator();

    void bind(RouteStack *routes, SnackBarPresenter *snackBars);
    void unbind();
    RouteStack *routes() const { return _routes; }

    // Replaces any bar already shown; a bar with a duration hides itself after it.
    void showSnackBar(const SnackBar &bar);
    void hideSnackBar();
    bool isSnackBarShown() const { return _snackBarShown; }
    // Hides the bar and closes every route above the first.
    void dismissAllDialogs();

private:
    TimerFactory &_timers;
    RouteStack *_routes = nullptr;
    SnackBarPresenter *_snackBars = nullptr;
    std::unique_ptr<Timer> _hideTimer;
    bool _snackBarShown = false;
};

// The navigator the whole application talks to (the root view sets it); none by default.
void setAppNavigator(AppNavigator *navigator);
AppNavigator *appNavigator();

void showAppSnackBar(const SnackBar &bar);
void hideAppSnackBar();
void dismissAllAppDialogs();
