/*
 * Follows single states from entry to exit: dash, ice, swimming, full stop, event finish, death
 * and the underwater hero. Most tests put him into the state directly, through Dash, ChangeState,
 * ForceState or Kill, then step and compare speed, height and protection with the expected values.
 * Apart from ForceState, these requests show in state() after the next step, so a Step stands
 * between request and check. The last test builds its own engine and input, because the fixture
 * would spawn the hero who runs on land.
 */
#include "characters/controller/RunControllerK2D.h"
#include "characters/entities/WorldCollider.h"
#include "characters/hero/HeroFixture.h"
#include "characters/hero/states/DeathStates.h"
#include "characters/hero/states/TransitionStates.h"

namespace hero_test {
namespace {

using S = ZabuState;

TEST_F(HeroTest, ADashFliesLevelAndInvulnerableThenFallsBackToRunningSpeed) {
    Ground({-5, 0}, {300, 0});
    StartRun();
    Step(30);
    Tap();
    Step(8);
    // Taken in mid-jump, while he still has upward speed. The dash has to cancel that to stay
    // level.
    const float height = y();
    hero.Dash();
    Step();
    EXPECT_EQ(state(), S::Dash);
    EXPECT_TRUE(hero.isInvulnerable());
    Step(20);
    EXPECT_NEAR(hero.runController->velocity().x, 0.6f, 0.01f);
    EXPECT_NEAR(y(), height, 0.05f) << "a dash holds its height";
    ASSERT_TRUE(StepUntil([&] { return state() != S::Dash; }, 1));
    EXPECT_EQ(state(), S::Fall);
    EXPECT_NEAR(hero.runController->velocity().x, 0.2f, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return state() == S::Run; }));
}

TEST_F(HeroTest, ADashStartedInAPitRisesToTheTrack) {
    Ground({-5, -6}, {300, -6});
    StartRun(0, -6);
    hero.Dash();
    Step();
    EXPECT_EQ(state(), S::Dash);
    // One step lifts him the whole 6 units from the pit's floor to height 0.
    EXPECT_NEAR(y(), 0, 0.01f);
}

TEST_F(HeroTest, FourTapsBreakTheIceAndNoneLetItMelt) {
    Ground({-5, 0}, {300, 0});
    StartRun();
    hero.ChangeState(S::Frozen);
    Step();
    ASSERT_EQ(state(), S::Frozen);
    EXPECT_FALSE(hero.canBeHit());
    // Each tap gets two steps: one that reads it and one for a state change it asks for. The
    // fourth tap frees him.
    for (int tap = 0; tap < 4; ++tap) {
        Tap();
        Step(2);
    }
    EXPECT_EQ(state(), S::Jump);
    EXPECT_TRUE(hero.canBeHit());

    ASSERT_TRUE(StepUntil([&] { return state() == S::Run; }));
    hero.ChangeState(S::Frozen);
    Step();
    ASSERT_TRUE(StepUntil([&] { return state() != S::Frozen; }, 2));
    EXPECT_EQ(state(), S::Run);
    // With the limit of 2 seconds above, this brackets the melting: longer than 1.5 and no longer
    // than 2.
    EXPECT_GT(hero.GetState<PlayerZabuState>(S::Frozen)->TimeInState(), 1.5f);
}

TEST_F(HeroTest, ASwimStrokeLiftsHimWithinItsBounds) {
    hero.runController->Teleport({kStart, 5, 0});
    // ChangeState would use up the next step, which is the one that has to answer the first tap.
    hero.ForceState(S::Swim);
    // The three speeds rule out a plain addition of 0.2: from -0.3 that would give -0.1, below the
    // lower bound, and from 0.25 it would give 0.45, above the upper one.
    for (float sinking : {-0.3f, 0.0f, 0.25f}) {
        hero.runController->SetVelocityUp(sinking);
        Tap();
        Step();
        const float stroke = hero.runController->velocity().y;
        EXPECT_GE(stroke, 0.2f - 0.006f) << sinking;  // less one step of the water's pull
        EXPECT_LE(stroke, 0.3f) << sinking;
    }
}

TEST_F(HeroTest, AFullStopWithoutAKnownWallKeepsHimWhereHeStood) {
    Ground({-5, 0}, {300, 0});
    Object& wall =
        engine.Spawn(Format("{{at: [{0}, 0], layer: Ground, BoxCollider: {{size: [2, 8, 4], center: [1, 4]}}, "
                            "WorldCollider: [Ground, Hazard, DeathFullStop]}}",
                            kStart + 20.6f));
    hero.runController->Teleport({kStart + 19.4f, 0, 0});
    Step(3);
    // x() counts from kStart, so a hero thrown to the origin would read 10000 here.
    const float before = x();
    // The sweep back along a standing body finds nothing: he must not be thrown to the origin.
    hero.Kill(CollisionFlag::Hazard | CollisionFlag::DeathFullStop, wall.GetComponent<WorldCollider>(), nullptr);
    Step();
    EXPECT_EQ(state(), S::DeadFullStop);
    EXPECT_NEAR(x(), before, 0.01f);
}

TEST_F(HeroTest, TheEventFinishHopsOffTheGround) {
    Ground({-5, 0}, {300, 0});
    StartRun();
    Step(40);
    // The speed he arrives with is handed over by the caller. It must be set before the next step,
    // in which the state begins.
    hero.ChangeState<PlayerZabuState_TransitionEventFinish>(S::TransitionEventFinish)->velocityPreviousState =
        hero.runController->velocity();
    Step();
    float peak = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        peak = std::max(peak, y());
    }
    EXPECT_NEAR(peak, 1.7f, 0.2f) << "a hop of 2, less a step's gravity";
    EXPECT_TRUE(hero.isTransitioning());
    EXPECT_TRUE(hero.isInvulnerable());
}

TEST_F(HeroTest, DyingHandsTheRunToTheReviveAndStopsTheBody) {
    Ground({-5, 0}, {300, 0});
    StartRun();
    Step(30);
    hero.Kill(CollisionFlag::Hazard, nullptr, nullptr);
    // The fatal hit is known at once, while the death state waits for the step.
    EXPECT_TRUE(hero.isHitFatally());
    Step();
    EXPECT_EQ(state(), S::DeadSlide);
    EXPECT_TRUE(hero.isDead());
    EXPECT_TRUE(engine.log.Contains("GameOverMeta")) << "the death is reported";
    // DeadDrown would lead to a different state, so a second death could not pass unnoticed.
    hero.Kill(CollisionFlag::Hazard | CollisionFlag::DeadDrown, nullptr, nullptr);
    Step();
    EXPECT_EQ(state(), S::DeadSlide) << "a dead hero is not killed again";
    ASSERT_TRUE(StepUntil([&] { return hero.runController->velocity().x < 0.01f; }, 5));
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

TEST(UnderwaterHeroTest, HeSwimsBetweenTheSeaFloorAndTheSurface) {
    TestEngine engine;
    // Game::input points at this local, so it is set back to null before the test ends. The checks
    // here are EXPECTs, which carry on after a failure; a failing ASSERT would return before that
    // line.
    GameInput input{.flags = GameInput::Flag::Up};
    Game::input = &input;
    auto& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero-underwater");
    hero.Initialize();
    hero.runController->Teleport({-10000, 8, 0});
    hero.ChangeState(hero.DefaultState());
    engine.Frames(1);
    EXPECT_EQ(hero.CurrentState(), ZabuState::Swim);
    // He starts at 8 and ends near 0.5, so the dives together would take him lower if the floor
    // did not hold him.
    for (int dive = 0; dive < 3; ++dive) {
        input.Set(GameInput::Flag::SwipeDown);
        engine.Frames(1);
        input.ClearAtEndOfFrame();
        engine.Seconds(1.6f);
    }
    EXPECT_NEAR(hero.runController->motor().position().y, 0.5f, 0.3f) << "no dive goes below the sea floor";
    for (int stroke = 0; stroke < 40; ++stroke) {
        input.Set(GameInput::Flag::Pressed);
        engine.Frames(1);
        input.ClearAtEndOfFrame();
        engine.Frames(4);
    }
    EXPECT_LE(hero.runController->motor().position().y, 16.01f) << "nor any stroke above the surface";
    Game::input = nullptr;
}

}  // namespace
}  // namespace hero_test
