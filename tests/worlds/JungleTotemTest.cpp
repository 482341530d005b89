/*
 * Stands two totems apart, announces that the prize of one was collected, and checks that only
 * this one cheers until it is reset.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "foundation/events/LevelEvents.h"
#include "level/entities/EntityFixture.h"
#include "level/entities/Pickups.h"
#include "worlds/jungle/JunglePlants.h"

namespace level_test {
namespace {

class JungleTotems : public EntityTest {
protected:
    // Borrowed pointers into one spawned totem, so copying a Totem copies no entity.
    struct Totem {
        JungleTotem* totem;
        PickupGoldenBanana* prize;
        Animator* carving;
        ParticleEmitter* confetti;
    };

    Totem Stand(float x) {
        auto& totem = Place<JungleTotem>(Format("{{use: worlds/jungle/entities/totem, at: [{0}, 0]}}", x));
        return {&totem, totem.object().GetComponentInChildren<PickupGoldenBanana>(Search::IncludeInactive),
                totem.object().Find("Carving")->GetComponent<Animator>(),
                totem.object().FindDescendant("Confetti")->GetComponent<ParticleEmitter>()};
    }
    // Either sign counts as cheering, so a false result means that both the carving and the
    // confetti are at rest.
    static bool Cheers(const Totem& totem) { return totem.carving->IsIn("Triggered") || totem.confetti->isPlaying(); }
};

// A totem cheers for its own prize only, not for the golden banana of another totem, and is calm again once its
// segment is laid anew.
TEST_F(JungleTotems, CheerForTheirOwnPrizeOnlyAndAreCalmWhenLaidAgain) {
    const Totem first = Stand(0), second = Stand(20);
    engine.Frames(1);
    for (const Totem& totem : {first, second}) totem.totem->OnReset();
    engine.Frames(2);

    // The event is raised by hand and nothing is picked up: the pointer to the prize is all a
    // totem has to tell whose it is.
    SpecialItemCollectedEvent{.specialItem = second.prize}.CallEvent();
    engine.Frames(2);
    EXPECT_FALSE(Cheers(first));
    EXPECT_TRUE(second.carving->IsIn("Triggered"));
    EXPECT_TRUE(second.confetti->isPlaying());

    // Resetting must both stop the confetti and take the carving out of its triggered state.
    second.totem->OnReset();
    engine.Frames(2);
    EXPECT_FALSE(Cheers(second));
}

}  // namespace
}  // namespace level_test
