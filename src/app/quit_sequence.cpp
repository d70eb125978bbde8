#include "app/quit_sequence.h"

#include "app/process_values.h"

#include <QCoreApplication>

QCoro::Task<> runQuitSequence()
{
    if (processValues().singleInstanceGuard.exists()) {
        processValues().singleInstanceGuard.get().release();
    }
    QCoreApplication::exit(0);
    co_return;
}
