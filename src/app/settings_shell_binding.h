#pragma once

#include <QCoro/QCoroTask>

class AutoStartReconciler;
class DesktopShell;
class SettingsCubit;

// Shows the current settings in the shell's tray menu, and from then on, for as long as the
// shell lives, follows every change of the settings in the menu and in the start-at-login
// entry.
QCoro::Task<> bindSettingsToShell(DesktopShell &shell, SettingsCubit &settings, AutoStartReconciler &reconciler);
