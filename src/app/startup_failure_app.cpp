#include "app/startup_failure_app.h"

#include "app/rudodarur_app.h"
#include "presentation/screens/startup_failure_screen.h"

#include <QApplication>

#include <memory>

namespace {

std::unique_ptr<StartupFailureScreen> failureWindow;

} // namespace

namespace StartupFailureApp {

void show(const QString &errorText)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    failureWindow = std::make_unique<StartupFailureScreen>(errorText);
    failureWindow->setWindowTitle(RudodarurApp::kTitle);
    failureWindow->resize(RudodarurApp::kDesignSize);
    failureWindow->show();
}

void dispose()
{
    failureWindow.reset();
}

} // namespace StartupFailureApp
