#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class AppTheme;
class QWidget;
class WindowNavigatorHost;

// Asks "Log out"; on yes, and while `dashboard` is still shown, runs `signOut` behind a progress
// dialog the user cannot close. Any other way of closing the question counts as no. The progress
// dialog closes when the sign-out ends, also when it failed; the failure is left to the caller's log.
void askToSignOut(const AppTheme &theme, WindowNavigatorHost &dialogs, QWidget *dashboard,
                  std::function<QCoro::Task<>()> signOut);
