#include "app/process_values.h"

#include "app/startup_failure_app.h"

#include <QCoreApplication>

ProcessValues &processValues()
{
    static ProcessValues values{{}, {}, {}, {}, ProcessExit([](int exitCode) { QCoreApplication::exit(exitCode); })};
    return values;
}

void disposeProcessViews()
{
    ProcessValues &values = processValues();
    values.resumeSpotlightGate.reset();
    values.desktopShell.dispose();
    values.mainWindow.reset();
    StartupFailureApp::dispose();
}
