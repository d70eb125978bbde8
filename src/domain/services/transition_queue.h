#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <functional>

// Runs asynchronous steps strictly one after another, in the order they were asked for: a step
// begins only once every earlier one has finished (or failed), so it sees the state they left.
// Nothing blocks: a step asked for while another runs waits suspended for its turn.
class TransitionQueue {
public:
    using Step = std::function<QCoro::Task<>()>;

    TransitionQueue() = default;
    TransitionQueue(const TransitionQueue &) = delete;
    TransitionQueue &operator=(const TransitionQueue &) = delete;

    // Completes when `step` has run; its error reaches the caller and does not stop later steps.
    QCoro::Task<> run(Step step);

    // True while a step runs or waits.
    bool isBusy() const { return _busy; }

private:
    struct Turn {
        TransitionQueue &queue;
        bool await_ready() const noexcept { return !queue._busy; }
        void await_suspend(std::coroutine_handle<> waiter) { queue._waiting.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    void handOver();

    bool _busy = false;
    std::deque<std::coroutine_handle<>> _waiting;
};
