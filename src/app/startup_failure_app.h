#pragma once

#include <QString>

// The minimal application shown when start-up fails: its only window holds the failure
// screen with the error's text. Every other top-level window is hidden.
namespace StartupFailureApp {

void show(const QString &errorText);

// Destroys the window; called before the application object goes away.
void dispose();

} // namespace StartupFailureApp
