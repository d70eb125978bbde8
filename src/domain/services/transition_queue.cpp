#include "domain/services/transition_queue.h"

#include <exception>

QCoro::Task<> TransitionQueue::run(Step step)
{
    Turn turn{*this};
    co_await turn;
    // A waiter resumed by handOver() takes the turn over from its predecessor: busy throughout.
    _busy = true;
    std::exception_ptr failure;
    try {
        co_await step();
    } catch (...) {
        failure = std::current_exception();
    }
    handOver();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TransitionQueue::handOver()
{
    if (_waiting.empty()) {
        _busy = false;
        return;
    }
    const std::coroutine_handle<> next = _waiting.front();
    _waiting.pop_front();
    next.resume();
}
