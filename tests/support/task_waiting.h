#pragma once

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

// Runs a nested event loop until `task` has finished, then returns its result or rethrows its
// error. (QCoro::waitFor never returns when the task fails.) Only tests block like this;
// application code always awaits.
template<typename T>
T waitForTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool finished = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};

    // A coroutine lambda's captures live in the closure, which must outlive the coroutine.
    const auto run = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
        loop.quit();
    };
    auto runner = run();
    if (!finished) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

// The error of type `Exception` that `task` fails with; any other outcome ends the test run.
template<typename Exception, typename T>
Exception failureOf(QCoro::Task<T> task)
{
    try {
        waitForTask(std::move(task));
    } catch (const Exception &failure) {
        return failure;
    }
    qFatal("the call did not fail with the expected error");
}

// Lets the event loop run until `done` holds, for at most `timeoutMs`; false when it never did.
// For waits on other processes (the stand-in server), which virtual time cannot drive.
inline bool spinUntil(const std::function<bool()> &done, int timeoutMs = 15000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs) {
            return false;
        }
        QEventLoop pause;
        QTimer::singleShot(10, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}
