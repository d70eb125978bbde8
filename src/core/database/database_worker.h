#pragma once

#include <QObject>
#include <QThread>

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

// The one thread on which every database statement runs. Jobs run one at a time in the
// order they were submitted; the coroutine that awaits a job is resumed on the thread that
// created the worker (the event loop's), so the event loop never waits for the disk.
class DatabaseWorker {
public:
    DatabaseWorker();
    ~DatabaseWorker();

    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    template<typename Result>
    class Job;

    // `co_await worker.submit(work)` runs `work` on the worker and yields its result, or
    // raises what it raised.
    template<typename Work>
    auto submit(Work work)
    {
        using Result = std::invoke_result_t<Work &>;
        return Job<Result>(*this, std::function<Result()>(std::move(work)));
    }

    // Stops the thread and returns when it has ended: the running job finishes, jobs still
    // queued are dropped (their callers are never resumed). Calling it again does nothing.
    void stop();

private:
    void post(std::function<void()> work);
    void resumeOnCaller(std::coroutine_handle<> waiting);

    QThread _thread;
    std::atomic<bool> _stopping = false;
    QObject *_executor;      // lives on _thread
    QObject *_callerContext; // lives on the creating thread
};

template<typename Result>
class DatabaseWorker::Job {
public:
    Job(DatabaseWorker &worker, std::function<Result()> work)
        : _worker(worker)
        , _work(std::move(work))
        , _outcome(std::make_shared<Outcome>())
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        _worker.post([worker = &_worker, work = std::move(_work), outcome = _outcome, waiting] {
            if (worker->_stopping) {
                return;
            }
            try {
                if constexpr (std::is_void_v<Result>) {
                    work();
                    outcome->value.emplace();
                } else {
                    outcome->value.emplace(work());
                }
            } catch (...) {
                outcome->error = std::current_exception();
            }
            worker->resumeOnCaller(waiting);
        });
    }

    Result await_resume()
    {
        if (_outcome->error) {
            std::rethrow_exception(_outcome->error);
        }
        if constexpr (!std::is_void_v<Result>) {
            return std::move(*_outcome->value);
        }
    }

private:
    struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>> value;
        std::exception_ptr error;
    };

    DatabaseWorker &_worker;
    std::function<Result()> _work;
    std::shared_ptr<Outcome> _outcome;
};
