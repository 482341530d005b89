/*
 * Follows a state machine through a trace its states write: e, x or u for entering, leaving and
 * updating, then the letter of the state. ChangeState only records a wish, UpdateState carries it
 * out and then updates the state it ends in, and ForceState switches at once. The Moods helper can
 * also make a state ask for another one while it is being entered or left.
 */
#include <gtest/gtest.h>

#include "engine/base/Enum.h"
#include "foundation/StateMachine.h"

namespace {

ENUM(Mood, None, Calm, Alert, Angry);

/// A machine whose states write down what happens to them, and may ask for more.
struct Moods {
    // The callbacks hold a pointer to this object, so it must stay where it was built.
    Moods() {
        for (const Mood mood : {Mood::Calm, Mood::Alert, Mood::Angry}) {
            // Picks the letter by the enum's number, so the string must follow the order of Mood,
            // with the dash for None.
            const char letter = "-cAX"[static_cast<int>(mood)];
            machine.CreateState(
                mood, [this, letter](float) { trace += std::string("u") + letter; },
                [this, letter, mood] {
                    trace += std::string("e") + letter;
                    // Looking up a mood that has no wish adds None to the map, which means no
                    // change. The exchange clears a wish as it is used, so entering the state
                    // again later does not repeat it.
                    if (auto wish = std::exchange(onEnter[mood], Mood::None); wish != Mood::None)
                        machine.ChangeState(wish);
                },
                [this, letter, mood] {
                    trace += std::string("x") + letter;
                    if (auto wish = std::exchange(onExit[mood], Mood::None); wish != Mood::None)
                        machine.ChangeState(wish);
                });
        }
    }

    std::string Take() { return std::exchange(trace, {}); }

    StateMachine<Mood> machine;
    std::string trace;
    std::map<Mood, Mood> onEnter, onExit;
};

TEST(StateMachine, AWishWaitsForTheNextUpdateAndTheLastOneWins) {
    Moods moods;
    moods.machine.ForceState(Mood::Calm);
    // There was no state to leave, so nothing but the entering is written, and no update is needed
    // for it.
    EXPECT_EQ(moods.Take(), "ec");
    EXPECT_EQ(moods.machine.PreviousStateID(), Mood::None);

    moods.machine.ChangeState(Mood::Alert);
    moods.machine.ChangeState(Mood::Angry);
    EXPECT_EQ(moods.machine.CurrentStateID(), Mood::Calm);
    EXPECT_EQ(moods.machine.NextStateID(), Mood::Angry);
    moods.machine.UpdateState(1 / 60.0f);
    // Alert was replaced as the wish before any update, so it is neither entered nor left. The new
    // state gets its update in the same call.
    EXPECT_EQ(moods.Take(), "xceXuX");
    EXPECT_EQ(moods.machine.PreviousStateID(), Mood::Calm);
    EXPECT_EQ(moods.machine.NextStateID(), Mood::None);

    // Asking for the state it is in leaves and enters it again.
    moods.machine.ChangeState(Mood::Angry);
    moods.machine.UpdateState(1 / 60.0f);
    EXPECT_EQ(moods.Take(), "xXeXuX");
    EXPECT_EQ(moods.machine.PreviousStateID(), Mood::Angry);
}

TEST(StateMachine, WishesMadeWhileEnteringOrLeavingAreHonouredInTurn) {
    Moods moods;
    moods.machine.ForceState(Mood::Calm);
    moods.Take();

    // Entering Alert asks for Angry, which waits for the update after.
    moods.onEnter[Mood::Alert] = Mood::Angry;
    moods.machine.ChangeState(Mood::Alert);
    moods.machine.UpdateState(0);
    // The wish made while entering must survive the switch in progress, so the old wish has to be
    // cleared before the enter callback runs. Alert still gets its own update first.
    EXPECT_EQ(moods.Take(), "xceAuA");
    moods.machine.UpdateState(0);
    EXPECT_EQ(moods.Take(), "xAeXuX");

    // Leaving Angry for Calm redirects the switch to Alert.
    moods.onExit[Mood::Angry] = Mood::Alert;
    moods.machine.ChangeState(Mood::Calm);
    moods.machine.UpdateState(0);
    // Calm is never entered: the state to enter is read after the exit callback, which has changed
    // it to Alert by then.
    EXPECT_EQ(moods.Take(), "xXeAuA");

    // A forced change drops a pending wish.
    moods.machine.ChangeState(Mood::Calm);
    moods.machine.ForceState(Mood::Angry);
    moods.machine.UpdateState(0);
    // The forced switch writes xAeX and the update only uX. Had the wish for Calm survived,
    // leaving Angry would follow.
    EXPECT_EQ(moods.Take(), "xAeXuX");
}

// Adds nothing but a type of its own, so that GetState can tell it from a plain state. It inherits
// the constructors for AddState to build it with.
struct Special : StateMachine<Mood>::State {
    using State::State;
};

TEST(StateMachine, RefusesUnknownAndRepeatedStatesAndChecksTheClassAskedFor) {
    Log::Capture log;
    StateMachine<Mood> machine;
    machine.AddState<Special>(Mood::Calm);
    machine.CreateState(Mood::Calm);
    machine.CreateState(Mood::Alert);
    // Still a Special, so the second state offered for Calm was refused and did not replace the
    // first.
    EXPECT_NE(machine.GetState<Special>(Mood::Calm), nullptr);
    // Alert exists but was made as a plain state, so asking for it as a Special gives null.
    EXPECT_EQ(machine.GetState<Special>(Mood::Alert), nullptr);

    machine.ForceState(Mood::Calm);
    machine.ChangeState(Mood::Angry);
    // A wish for a state that was never added is logged and dropped right away, not at the next
    // update.
    EXPECT_EQ(machine.NextStateID(), Mood::None);
    EXPECT_EQ(machine.CurrentStateID(), Mood::Calm);
    EXPECT_TRUE(log.Contains("state Calm has already been added"));
    EXPECT_TRUE(log.Contains("state Angry was never added"));
}

}  // namespace
