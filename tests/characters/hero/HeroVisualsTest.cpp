/*
 * Checks that what is seen of the hero agrees with his state. The first test compares state and
 * variant names with the animations his animator has. The others drive him through ice and a dash
 * as the movement tests do, and read the parts beneath him by name: which ice stage is active,
 * whether streaks are emitted, how strongly the body glows.
 */
#include "characters/hero/HeroFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/Renderer.h"

namespace hero_test {
namespace {

class HeroVisualsTest : public HeroTest {
protected:
    // The name must exist beneath the hero, as the result is dereferenced without a test.
    Object& Find(std::string_view name) { return *hero.object().FindDescendant(name); }
    /// Which stage of the ice shows, or -1 for none.
    int iceStage() {
        // A hidden parent hides the ice too, so the cube is asked about the whole hierarchy.
        // Below, the first active stage in the list gives the number, so IceCracked2 is 2.
        if (!Find("IceCube").activeInHierarchy()) return -1;
        const char* stages[] = {"IceWhole", "IceCracked1", "IceCracked2", "IceCracked3"};
        for (int stage = 0; stage < 4; ++stage) {
            if (Find(stages[stage]).activeSelf()) return stage;
        }
        return -1;
    }
};

TEST_F(HeroVisualsTest, EveryStateAndEveryVariantThatTheStatesAskForHasItsAnimation) {
    using S = ZabuState;
    // These borrow another's animation, play none of their own, or are no state of his.
    const S without[] = {S::None,
                         S::ExtendedDash,
                         S::RollJump,
                         S::TransitionDefault,
                         S::REMOVED,
                         S::DeadDrown,
                         S::TransitionRevive,
                         S::TransitionEventFinish,
                         S::DeadDissolveGhost};
    // Goes through the enum itself, so a newly added state needs either an animation or an entry
    // in the list above.
    for (const S state : EnumValues<S>()) {
        if (std::ranges::find(without, state) != std::end(without)) continue;
        EXPECT_TRUE(hero.animator->HasState(EnumName(state))) << EnumName(state);
    }
    // Variants are no enum values, so a new one has to be added here by hand.
    for (const char* variant :
         {"LandRoll", "SwingBonus", "SwimAction", "DeadFullStopSlide", "DeadDrown-0", "DeadDrown-1", "DeadDrown-2",
          "TransitionEventFinish", "TransitionEventFinish_Underwater", "RideBoar-Jump", "RideBoar-Dash",
          "RideSnake-Move-0", "RideSnake-Move-1", "RideSnake-Move-2", "RideSnake-Jump", "RideSnake-Glide",
          "RideSnake-Dash"}) {
        EXPECT_TRUE(hero.animator->HasState(variant)) << variant;
    }
}

TEST_F(HeroVisualsTest, TheIceCracksATapAtATimeAndGoesWhenHeIsFree) {
    Ground({-5, 0}, {300, 0});
    StartRun();
    EXPECT_EQ(iceStage(), -1);
    hero.ChangeState(ZabuState::Frozen);
    Step();
    EXPECT_EQ(iceStage(), 0);
    for (int tap = 1; tap <= 3; ++tap) {
        Tap();
        Step(2);
        // The stage equals the number of taps so far: 1 after the first, 3 after the third, and he
        // is still frozen.
        EXPECT_EQ(iceStage(), tap);
    }
    Tap();
    Step(2);
    EXPECT_EQ(state(), ZabuState::Jump);
    EXPECT_EQ(iceStage(), -1);
}

TEST_F(HeroVisualsTest, ADashStreaksAndGlowsUntilItsSafetyRunsOut) {
    Ground({-5, 0}, {300, 0});
    StartRun();
    auto& streaks = *Find("DashStreaks").GetComponent<ParticleEmitter>();
    const auto& body = *Find("Figure").GetComponent<Renderer>();
    hero.Dash();
    Step();
    EXPECT_TRUE(streaks.isEmitting());
    Step(5);
    EXPECT_GT(body.values.fresnelIntensity, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return state() == ZabuState::Run; }));
    EXPECT_FALSE(streaks.isEmitting());
    // The dash is over and its streaks are gone, but his protection lasts longer, and the glow
    // goes with the protection.
    ASSERT_TRUE(StepUntil([&] { return !hero.isInvulnerable(); }));
    // Gives the visuals a step to follow the loss of protection before the glow is compared with
    // exactly 0.
    Step();
    EXPECT_EQ(body.values.fresnelIntensity, 0);
}

}  // namespace
}  // namespace hero_test
