#include "core/database/database_worker.h"

DatabaseWorker::DatabaseWorker()
    : _executor(new QObject)
{
    _thread.setObjectName(QStringLiteral("database"));
    _executor->moveToThread(&_thread);
    _thread.start();
}

DatabaseWorker::~DatabaseWorker()
{
    // A job that is running finishes; jobs still queued are dropped with the process.
    _thread.quit();
    _thread.wait();
    delete _executor;
}

void DatabaseWorker::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(_executor, std::move(work), Qt::QueuedConnection);
}

void DatabaseWorker::resumeOnCaller(std::coroutine_handle<> waiting)
{
    QMetaObject::invokeMethod(&_callerContext, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
}
