#include "app/process_values.h"

#include "app/startup_failure_app.h"

ProcessValues &processValues()
{
    static ProcessValues values;
    return values;
}

void disposeProcessViews()
{
    processValues().rootView.reset();
    StartupFailureApp::dispose();
}
