#pragma once

#include <QCoro/QCoroTask>

// Leaves the application on the user's request: closes the database, releases what other
// processes can see and ends the event loop with exit code 0.
QCoro::Task<> runQuitSequence();
