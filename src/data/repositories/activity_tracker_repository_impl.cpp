#include "data/repositories/activity_tracker_repository_impl.h"

QCoro::Task<double> ActivityTrackerRepositoryImpl::getSystemIdleSeconds()
{
    co_return co_await _source->getIdleSeconds();
}
