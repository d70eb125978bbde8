#include "app/startup_failure_app.h"

#include "app/rudodarur_app.h"
#include "presentation/screens/startup_failure_screen.h"

#include <QApplication>

#include <QPointer>

namespace {

QPointer<StartupFailureScreen> failureWindow;

} // namespace

namespace StartupFailureApp {

void show(const QString &errorText)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    delete failureWindow;
    failureWindow = new StartupFailureScreen(errorText);
    failureWindow->setAttribute(Qt::WA_DeleteOnClose);
    failureWindow->setWindowTitle(RudodarurApp::kTitle);
    failureWindow->resize(RudodarurApp::kDesignSize);
    failureWindow->show();
}

void dispose()
{
    delete failureWindow;
}

} // namespace StartupFailureApp
