#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>

// Runs asynchronous operations one at a time, in the order they were handed in. Each caller
// sees the outcome of its own operation; a failing one neither blocks nor fails the next.
class OperationQueue {
public:
    using Operation = std::function<QCoro::Task<>()>;

    QCoro::Task<> run(Operation operation)
    {
        co_await Turn{*this};
        std::exception_ptr failure;
        try {
            co_await operation();
        } catch (...) {
            failure = std::current_exception();
        }
        handOver();
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    bool isBusy() const { return _busy; }

private:
    struct Turn {
        OperationQueue &queue;

        bool await_ready() const noexcept
        {
            if (queue._busy) {
                return false;
            }
            queue._busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiting) { queue._waiting.push_back(waiting); }
        void await_resume() const noexcept {}
    };

    // The queue stays busy while the turn passes straight to the next waiting operation.
    void handOver()
    {
        if (_waiting.empty()) {
            _busy = false;
            return;
        }
        const std::coroutine_handle<> next = _waiting.front();
        _waiting.pop_front();
        next.resume();
    }

    bool _busy = false;
    std::deque<std::coroutine_handle<>> _waiting;
};
