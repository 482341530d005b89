#pragma once

#include <climits>
#include <vector>

#include "engine/core/Authored.h"

namespace Tavrin {

/// Higher is called earlier; equals are called in the order in which they were registered.
enum class EventPriority { Monitor = INT_MIN, VeryLow = -2, Low, Medium, High, VeryHigh, Default = Medium };

class HandlerList;

/// One handler's place on the bus. Dropping it leaves the handler bound until its listener dies.
class EventRegistration {
public:
    EventRegistration() = default;

    /// Harmless when repeated. A dispatch that is under way still calls the handler.
    void Unregister();
    /// Whether the handler is bound and its listener alive.
    bool isValid() const;
    explicit operator bool() const { return isValid(); }

private:
    friend class HandlerList;

    EventRegistration(HandlerList& list, uint64_t id) : list(&list), id(id) {}

    HandlerList* list = nullptr;
    uint64_t id = 0;
};

/// The handlers of one type of event, in calling order.
class HandlerList {
public:
    using Call = void (*)(Referent& listener, void* event);

    EventRegistration Add(Referent& listener, Call call, EventPriority priority);
    /// Stops after any handler that leaves `*isCancelled` set.
    void Dispatch(void* event, const bool* isCancelled);

private:
    friend class EventRegistration;

    struct Handler {
        RefBase listener;
        Call call;
        EventPriority priority;
        uint64_t id;
    };

    void Remove(uint64_t id);

    std::vector<Handler> handlers;
    std::vector<Handler> snapshots;  ///< Whom each running dispatch is to call; a nested one stacks on top.
    uint64_t lastId = 0;
};

/// The base of every event, whose payload is its fields: `GamePausedEvent{.isPaused = true}.CallEvent();`.
/// An event with a field `isCancelled` can be cancelled. Handlers must not keep the event.
template <class T>
struct Event {
    /// Calls the handlers that are bound now, and returns after the last.
    void CallEvent() {
        T* event = static_cast<T*>(this);
        if constexpr (requires { event->isCancelled; }) {
            handlerList.Dispatch(event, &event->isCancelled);
        } else {
            handlerList.Dispatch(event, nullptr);
        }
    }

    /// Binds one method, for a listener that comes and goes: `SomeEvent::Register<&Boar::OnSomething>(this)`.
    template <auto method, std::derived_from<Referent> Listener>
    static EventRegistration Register(Listener* listener, EventPriority priority = EventPriority::Medium) {
        const HandlerList::Call call = [](Referent& self, void* event) {
            (static_cast<Listener&>(self).*method)(*static_cast<T*>(event));
        };
        return handlerList.Add(*listener, call, priority);
    }

private:
    static inline HandlerList handlerList;
};

/// All the handlers that one call of EventSystem::Register bound.
class BulkEventRegistration {
public:
    void Unregister();

private:
    friend class EventSystem;

    std::vector<EventRegistration> eventsRegistered;
};

/// Binds listeners to events. It holds them weakly, so one that is destroyed need not unregister.
class EventSystem {
public:
    /// Binds what the listener's class lists in HANDLES, then what its bases list.
    template <class Listener>
    static BulkEventRegistration Register(Listener* listener) {
        BulkEventRegistration registration;
        listener->BindEventHandlers(registration);
        return registration;
    }

    // The rest serves HANDLES.

    template <auto method, class Listener>
    static void Bind(Listener* listener, EventPriority priority, BulkEventRegistration& registration) {
        using Handled = decltype(ParameterOf(method));
        static_assert(std::derived_from<Handled, Event<Handled>>, "a handler takes one event, by reference");
        registration.eventsRegistered.push_back(Handled::template Register<method>(listener, priority));
    }

    template <class Base>
    static void BindBase([[maybe_unused]] Base* listener, [[maybe_unused]] BulkEventRegistration& registration) {
        if constexpr (requires { listener->BindEventHandlers(registration); }) {
            listener->Base::BindEventHandlers(registration);
        }
    }

private:
    template <class Class, class Parameter>
    static std::remove_const_t<Parameter> ParameterOf(void (Class::*)(Parameter&));
};

}  // namespace Tavrin

/// Lists a class's event handlers, each a method that takes one event by reference; a priority goes in parentheses:
/// `HANDLES(LevelEntity, OnRestart, (OnPickSegment, VeryHigh))`. `EventSystem::Register(this)` binds them. The header
/// that holds the list must include the events. Do not list an override again.
#define HANDLES(Base, ...)                                                      \
    friend class ::Tavrin::EventSystem;                                         \
    virtual void BindEventHandlers(::Tavrin::BulkEventRegistration& bindings) { \
        __VA_OPT__(CALLABLE_RESCAN(HANDLES_EACH(__VA_ARGS__)))                  \
        ::Tavrin::EventSystem::BindBase<Base>(this, bindings);                  \
    }

#define HANDLES_EACH(entry, ...) \
    HANDLES_ENTRY(HANDLES_UNWRAP entry, Medium) __VA_OPT__(HANDLES_AGAIN CALLABLE_PARENTHESES(__VA_ARGS__))
#define HANDLES_AGAIN() HANDLES_EACH
// Either form of an entry is brought to `HANDLES_UNWRAP name[, priority]`, whose first word is then pasted away.
#define HANDLES_UNWRAP(...) HANDLES_UNWRAP __VA_ARGS__
#define HANDLES_ENTRY(...) HANDLES_PASTE(__VA_ARGS__)
#define HANDLES_PASTE(...) HANDLES_BIND(NO_##__VA_ARGS__, )
#define NO_HANDLES_UNWRAP
#define HANDLES_BIND(name, priority, ...)                                                                              \
    ::Tavrin::EventSystem::Bind<&std::remove_pointer_t<decltype(this)>::name>(this, ::Tavrin::EventPriority::priority, \
                                                                              bindings);
