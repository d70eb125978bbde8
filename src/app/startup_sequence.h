#pragma once

#include <QCoro/QCoroTask>

#include <functional>

// The start-up sequence, step by step; any error it raises reaches `runStartup`.
QCoro::Task<> bootstrap();

// Runs `startUp` and, when it fails, logs "startup failed: <error>" under "Startup" and shows
// the start-up failure application with the error; closing it ends the process with a
// non-zero exit code. Never raises.
QCoro::Task<> runStartup(std::function<QCoro::Task<>()> startUp);
