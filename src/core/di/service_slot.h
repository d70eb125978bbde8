#pragma once

#include "core/utils/app_exception.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

// One registered type of the service registry, created while the registry is filled.
template<typename T>
class InstanceSlot {
public:
    void set(std::unique_ptr<T> instance)
    {
        if (_instance) {
            throw ProgrammingError(std::string("registered twice: ") + typeid(T).name());
        }
        _instance = std::move(instance);
    }

    T &get() const
    {
        if (!_instance) {
            throw ProgrammingError(std::string("looked up before registration: ") + typeid(T).name());
        }
        return *_instance;
    }

    bool exists() const { return _instance != nullptr; }

    // Only as the process ends: what holds windows or a tray icon must go before the
    // application object does.
    void dispose() { _instance.reset(); }

private:
    std::unique_ptr<T> _instance;
};

// One registered type whose instance is made on its first lookup and kept for the process.
// A creation step that fails leaves nothing behind, so the next lookup tries again.
template<typename T>
class LazySlot {
public:
    using CreationStep = std::function<std::unique_ptr<T>()>;

    void registerCreation(CreationStep step)
    {
        if (_step) {
            throw ProgrammingError(std::string("registered twice: ") + typeid(T).name());
        }
        _step = std::move(step);
    }

    T &get()
    {
        if (_instance) {
            return *_instance;
        }
        if (!_step) {
            throw ProgrammingError(std::string("looked up before registration: ") + typeid(T).name());
        }
        if (_creating) {
            throw ProgrammingError(std::string("dependency cycle while creating ") + typeid(T).name());
        }
        _creating = true;
        try {
            auto created = _step();
            _creating = false;
            if (!created) {
                throw ProgrammingError(std::string("creation step made nothing: ") + typeid(T).name());
            }
            _instance = std::move(created);
        } catch (...) {
            _creating = false;
            throw;
        }
        return *_instance;
    }

    bool exists() const { return _instance != nullptr; }

private:
    CreationStep _step;
    std::unique_ptr<T> _instance;
    bool _creating = false;
};
