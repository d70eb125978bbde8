#pragma once

#include <QCoro/QCoroTask>

// Ends this process with `exitCode` through everything start-up got as far as making.
QCoro::Task<> leaveProcess(int exitCode);

// Leaves the application on the user's request, with exit code 0.
QCoro::Task<> runQuitSequence();
