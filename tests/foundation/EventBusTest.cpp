/*
 * Rings a bell event and reads from its text who heard it and in what order. Listeners sign the
 * string as they are called, so one comparison covers order, omissions and repeats. BellListener
 * registers a single handler for itself, while BellBase and BellDerived register the handlers they
 * list with HANDLES in one go.
 */
#include <gtest/gtest.h>

#include "foundation/events/Event.h"

namespace {

using Tavrin::EventPriority;
using Tavrin::EventSystem;

struct BellEvent : Tavrin::Event<BellEvent> {
    std::string heard;
    bool isCancelled = false;
};

std::string RingBell() {
    BellEvent bell;
    bell.CallEvent();
    return bell.heard;
}

/// Signs each event with its letter, then does what the test asks.
struct BellListener : Referent {
    explicit BellListener(char letter, EventPriority priority = EventPriority::Medium)
        : letter(letter), registration(BellEvent::Register<&BellListener::OnBell>(this, priority)) {}

    void OnBell(BellEvent& bell) {
        bell.heard += letter;
        // The action is taken out before it runs, so it happens once. A handler that rings the
        // bell again would otherwise call itself without end.
        if (auto action = std::exchange(once, {})) action(bell);
    }

    char letter;
    Tavrin::EventRegistration registration;
    std::function<void(BellEvent&)> once;
};

class BellBase : public Referent {
public:
    // Called on the base, yet it binds the handlers of the derived class too.
    Tavrin::BulkEventRegistration Listen() { return EventSystem::Register(this); }

private:
    void Inherited(BellEvent& bell) { bell.heard += "base "; }
    virtual void Replaced(BellEvent& bell) { bell.heard += "old "; }
    HANDLES(Referent, Inherited, Replaced)
};

class BellDerived : public BellBase {
    // Not listed below, because the base already lists it: the binding made there reaches this
    // override.
    void Replaced(BellEvent& bell) override { bell.heard += "new "; }
    void First(BellEvent& bell) { bell.heard += "first "; }
    void Second(BellEvent& bell) { bell.heard += "second "; }
    void Urgent(BellEvent& bell) { bell.heard += "urgent "; }
    HANDLES(BellBase, First, (Urgent, High), Second)
};

TEST(EventBus, CallsByPriorityThenInOrderOfRegistration) {
    BellListener monitor('m', EventPriority::Monitor), a('a'), top('T', EventPriority::VeryHigh), b('b');
    BellListener high('H', EventPriority::High), secondTop('U', EventPriority::VeryHigh);
    // T and U share the highest priority and keep their order of registration, as do a and b.
    // Monitor comes last although m registered first.
    EXPECT_EQ(RingBell(), "TUHabm");
}

TEST(EventBus, BindsAClassBeforeItsBaseAndUnbindsThemTogether) {
    BellDerived listener;
    Tavrin::BulkEventRegistration registration = listener.Listen();
    BellListener other('x');
    EXPECT_EQ(RingBell(), "urgent first second base new x");

    registration.Unregister();
    // A second call must do nothing.
    registration.Unregister();
    EXPECT_EQ(RingBell(), "x");
}

TEST(EventBus, ChangesDuringADispatchShowFromTheNext) {
    BellListener a('a'), b('b');
    std::optional<BellListener> late;
    a.once = [&](BellEvent&) {
        b.registration.Unregister();
        late.emplace('L', EventPriority::Low);
    };
    // b still hears the ring in which it was unregistered, and L, added during it, does not.
    EXPECT_EQ(RingBell(), "ab");
    EXPECT_EQ(RingBell(), "aL");
}

TEST(EventBus, NeverCallsAListenerThatHasDied) {
    BellListener a('a');
    std::optional<BellListener> b('b');
    const Tavrin::EventRegistration registration = b->registration;
    // Death works at once, unlike unregistering: b is skipped in the very ring that destroyed it.
    // The copied handle outlives b and turns invalid.
    a.once = [&](BellEvent&) { b.reset(); };
    EXPECT_TRUE(registration.isValid());
    EXPECT_EQ(RingBell(), "a");
    EXPECT_FALSE(registration.isValid());
}

TEST(EventBus, CancellingStopsAfterTheHandlerThatDidIt) {
    BellListener a('a'), b('b'), c('c');
    b.once = [](BellEvent& bell) { bell.isCancelled = true; };
    EXPECT_EQ(RingBell(), "ab");

    BellEvent cancelled{.isCancelled = true};
    cancelled.CallEvent();
    // The flag is looked at after each handler, so an event that starts out cancelled still
    // reaches the first one.
    EXPECT_EQ(cancelled.heard, "a");
}

TEST(EventBus, ANestedDispatchEndsBeforeTheOuterGoesOn) {
    BellListener a('a'), b('b'), c('c');
    b.once = [](BellEvent& bell) { bell.heard += "(" + RingBell() + ")"; };
    // The inner ring has its own event and runs through all three listeners, b included, before c
    // hears the outer one.
    EXPECT_EQ(RingBell(), "ab(abc)c");
}

}  // namespace
