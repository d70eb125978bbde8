#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

// A local queue of things waiting for the server, as signing in and out sees it: it can be
// asked to deliver what it holds, and how much it still holds.
struct PendingUploads {
    QString what; // plural noun for the log, e.g. "activity batches"
    std::function<QCoro::Task<>()> flush;
    std::function<QCoro::Task<qint64>()> count;
};
