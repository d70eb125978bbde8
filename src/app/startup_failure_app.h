#pragma once

#include <QString>

#include <functional>

// The minimal application shown when start-up fails: its only window holds the failure
// screen with the error's text. Every other top-level window is hidden.
namespace StartupFailureApp {

// `onClosed` runs once the user has closed the window.
void show(const QString &errorText, std::function<void()> onClosed);

// Shows the window again in front of the others (a newer launch asked for it).
void bringToFront();

// Destroys the window without it counting as closed; called before the application object
// goes away.
void dispose();

} // namespace StartupFailureApp
