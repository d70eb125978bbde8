#include "core/database/database_worker.h"

DatabaseWorker::DatabaseWorker()
    : _executor(new QObject)
    , _callerContext(new QObject)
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
    // The worker may be going away inside the resumption of one of its own jobs, that is
    // inside an event of this object; results still queued for it are delivered first.
    _callerContext->deleteLater();
}

void DatabaseWorker::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(_executor, std::move(work), Qt::QueuedConnection);
}

void DatabaseWorker::resumeOnCaller(std::coroutine_handle<> waiting)
{
    QMetaObject::invokeMethod(_callerContext, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
}
