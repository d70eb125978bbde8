#include "app/readable_error_widget.h"

#include "core/utils/app_exception.h"
#include "presentation/screens/startup_failure_screen.h"

QWidget *buildReadableErrorWidget(const ScreenBuildFailure &details, QWidget *parent)
{
    return new StartupFailureScreen(describeError(details.error), parent);
}
