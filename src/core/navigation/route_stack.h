#pragma once

#include <functional>
#include <memory>
#include <vector>

// One page or dialog on the navigator's stack. Destroying a route takes whatever it shows away.
class Route {
public:
    virtual ~Route() = default;

    // A route with an inner history (a dialog with steps, say) handles a pop itself while it
    // can; the route stays on the stack.
    virtual bool handlesPopInternally() const { return false; }
    // Returns whether anything changed; a route that cannot go back further returns false.
    virtual bool popInternally() { return false; }
};

// The application's routes: the first one is the home screen and never leaves; dialogs are
// pushed above it.
class RouteStack {
public:
    explicit RouteStack(std::unique_ptr<Route> first);
    ~RouteStack();

    void push(std::unique_ptr<Route> route);
    bool canPop() const;
    // Pops the top route (or lets it pop internally); false when nothing could be popped.
    bool pop();
    // Pops until the first route is alone and has nothing of its own to pop.
    void popToFirst();
    // Removes the first route above the first one that `matches`, wherever it is on the
    // stack (a dialog that closed itself).
    void removeWhere(const std::function<bool(const Route &)> &matches);

    int depth() const { return static_cast<int>(_routes.size()); }
    Route *top() const { return _routes.back().get(); }

private:
    std::unique_ptr<Route> takeTop();

    std::vector<std::unique_ptr<Route>> _routes;
};
