#include "core/navigation/app_navigator.h"

#include "core/navigation/route_stack.h"
#include "core/time/timer_factory.h"

namespace {

AppNavigator *g_appNavigator = nullptr;

} // namespace

AppNavigator::AppNavigator(TimerFactory &timers)
    : _timers(timers)
{
}

AppNavigator::~AppNavigator()
{
    if (g_appNavigator == this) {
        g_appNavigator = nullptr;
    }
}

void AppNavigator::bind(RouteStack *routes, SnackBarPresenter *snackBars)
{
    hideSnackBar();
    _routes = routes;
    _snackBars = snackBars;
}

void AppNavigator::unbind()
{
    bind(nullptr, nullptr);
}

void AppNavigator::showSnackBar(const SnackBar &bar)
{
    hideSnackBar();
    if (!_snackBars) {
        return;
    }
    _snackBars->present(bar);
    _snackBarShown = true;
    if (bar.duration.count() > 0) {
        _hideTimer = _timers.startOneShot(bar.duration, [this] { hideSnackBar(); });
    }
}

void AppNavigator::hideSnackBar()
{
    _hideTimer.reset();
    if (_snackBarShown && _snackBars) {
        _snackBars->dismiss();
    }
    _snackBarShown = false;
}

void AppNavigator::dismissAllDialogs()
{
    hideSnackBar();
    if (_routes) {
        _routes->popToFirst();
    }
}

void setAppNavigator(AppNavigator *navigator)
{
    g_appNavigator = navigator;
}

AppNavigator *appNavigator()
{
    return g_appNavigator;
}

void showAppSnackBar(const SnackBar &bar)
{
    if (g_appNavigator) {
        g_appNavigator->showSnackBar(bar);
    }
}

void hideAppSnackBar()
{
    if (g_appNavigator) {
        g_appNavigator->hideSnackBar();
    }
}

void dismissAllAppDialogs()
{
    if (g_appNavigator) {
        g_appNavigator->dismissAllDialogs();
    }
}
