#pragma once

#include "core/utils/app_exception.h"
#include "core/utils/cubit.h"
#include "core/utils/log_channels.h"

#include <QCoro/QCoroTask>

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

// A state holder driven by events: `add` hands each event to the one handler registered for
// its type. Handlers of a kind run concurrently unless registered as sequential, in which
// case a new event waits until the previous one of the same kind has finished.
template<typename State>
class Bloc : public Cubit<State> {
public:
    using Cubit<State>::Cubit;

    ~Bloc() override { *_alive = false; }

    template<typename Event>
    void add(Event event)
    {
        if (this->isClosed()) {
            return;
        }
        const auto found = _routes.find(std::type_index(typeid(Event)));
        if (found == _routes.end()) {
            throw ProgrammingError(std::string("no handler registered for event ") + typeid(Event).name());
        }
        Route &route = found->second;
        if (route.order == EventOrder::concurrent) {
            [[maybe_unused]] auto running = runGuarded(route.handle, std::any(std::move(event)));
            return;
        }
        route.queue.push_back(std::any(std::move(event)));
        if (!route.busy) {
            [[maybe_unused]] auto draining = drain(route);
        }
    }

protected:
    enum class EventOrder { concurrent, sequential };

    template<typename Event>
    void on(std::function<QCoro::Task<>(Event)> handler, EventOrder order = EventOrder::concurrent)
    {
        const auto kind = std::type_index(typeid(Event));
        if (_routes.contains(kind)) {
            throw ProgrammingError(std::string("handler registered twice for event ") + typeid(Event).name());
        }
        _routes.emplace(kind, Route{order,
                                    [handler = std::move(handler)](std::any event) {
                                        return handler(std::any_cast<Event>(std::move(event)));
                                    },
                                    {},
                                    false});
    }

private:
    using Handler = std::function<QCoro::Task<>(std::any)>;

    struct Route {
        EventOrder order;
        Handler handle;
        std::deque<std::any> queue;
        bool busy;
    };

    static QCoro::Task<> runGuarded(const Handler &handle, std::any event)
    {
        try {
            co_await handle(std::move(event));
        } catch (...) {
            qCWarning(logStateHolder).noquote()
                << QStringLiteral("event handler failed: ") + describeError(std::current_exception());
        }
    }

    // Route references stay valid: the map is node based and routes are never erased.
    QCoro::Task<> drain(Route &route)
    {
        const auto alive = _alive;
        route.busy = true;
        while (!route.queue.empty()) {
            std::any event = std::move(route.queue.front());
            route.queue.pop_front();
            co_await runGuarded(route.handle, std::move(event));
            if (!*alive) {
                co_return;
            }
        }
        route.busy = false;
    }

    std::unordered_map<std::type_index, Route> _routes;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
