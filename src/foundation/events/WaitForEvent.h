#pragma once

#include <functional>

#include "engine/core/Sequence.h"
#include "foundation/events/Event.h"

namespace Tavrin {

/// Holds a sequence until an event passes the predicate: `co_await WaitForEvent<SomeEvent>(isWanted);`. Only the
/// latest event counts, so one that fails hides an earlier success in the same frame.
template <class T>
class WaitForEvent final : public Wait, public Referent {
public:
    explicit WaitForEvent(std::function<bool(const T&)> predicate)
        : predicate(std::move(predicate)), registration(T::template Register<&WaitForEvent::OnEvent>(this)) {}
    WaitForEvent(const WaitForEvent&) = delete;
    ~WaitForEvent() override { registration.Unregister(); }

    bool IsOver() override { return eventCalled; }

private:
    void OnEvent(const T& event) { eventCalled = predicate(event); }

    std::function<bool(const T&)> predicate;
    EventRegistration registration;
    bool eventCalled = false;
};

}  // namespace Tavrin
