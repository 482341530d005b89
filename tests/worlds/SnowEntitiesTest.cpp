/*
 * Runs the hero against the Snow's entities on ground that each test lays, and checks their
 * states, what they do to him and what they report. Most tests step the run until an entity
 * reaches a state, then measure; a few call Kill or the player callbacks directly to single out
 * one rule. Events pile up in the recorder for the whole test, so checks either count them or
 * compare with a count taken earlier.
 */
#include <gmock/gmock.h>

#include "characters/hero/HeroFixture.h"
#include "data/ObjectiveRecorder.h"
#include "data/objectives/ObjectivesManager.h"
#include "engine/core/Time.h"
#include "foundation/events/RunEvents.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"
#include "worlds/snow/SnowCreatures.h"
#include "worlds/snow/SnowPlatforms.h"

namespace snow_test {
namespace {

using enum ObjectiveEvent;
using S = ZabuState;
using testing::Contains;
using testing::Not;

/// The real hero in a run, meeting the Snow's real entities on a track that each test lays, with what they report
/// written down.
class SnowMeets : public hero_test::HeroOn<LevelFixture> {
protected:
    // The player pointer and the time scale are global and outlive the fixture, so both are put
    // back for the next test, even when this one stopped early.
    ~SnowMeets() override {
        Game::player = nullptr;
        Time::SetScale(1);
    }

    // `entity` is the name within the Snow's entities, and `extra` must start with a comma.
    // OnReset is called on every T, so T has to have one.
    template <class T>
    T& Place(std::string_view entity, float x, float y = 0, std::string_view extra = "") {
        Object& object =
            engine.Spawn(Format("{{at: [{0}, {1}], use: worlds/snow/entities/{2}{3}}}", kStart + x, y, entity, extra));
        T& component = *object.GetComponentInChildren<T>(Search::IncludeInactive);
        component.OnReset();
        return component;
    }

    ObjectiveRecorder reports;
};

TEST_F(SnowMeets, ATornadoComesAtHimFreezesHimOnceHeLingersInItAndHeTapsHisWayOut) {
    for (const float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        // Both passes run the same checks, so neither the distance that triggers the tornado nor
        // the freeze may depend on the game's speed.
        Game::info->globalSpeedModifierOverride = speed;
        Ground({-5, 0}, {300, 0});
        auto& tornado = Place<Snow_Tornado>("tornado", 60);
        const float start = tornado.position().x;
        StartRun();
        EXPECT_FALSE(tornado.isTriggered()) << "it waits until he is near";
        ASSERT_TRUE(StepUntil([&] { return tornado.isTriggered(); }, 5));
        // He is about 20 away when it triggers, although it was placed at 60. The start is used
        // because the tornado begins to move from there.
        EXPECT_NEAR(start - hero.position().x, 20, 0.5f);
        Step(30);
        EXPECT_LT(tornado.position().x, start - 1) << "it drifts toward him";
        ASSERT_TRUE(StepUntil([&] { return hero.isFrozen(); }, 3));
        EXPECT_THAT(reports.events, Not(Contains(Pass_Snowman)));
        // And four taps break him out of the ice, with a jump.
        for (int tap = 0; tap < 4; ++tap) {
            Tap();
            Step(2);
        }
        EXPECT_FALSE(hero.isFrozen());
        EXPECT_EQ(hero.CurrentState(), ZabuState::Jump);
        // Clears the events and sets the hero up afresh, so that the second pass does not see what
        // the first one left.
        reports.events.clear();
        hero.Initialize();
    }
}

TEST_F(SnowMeets, AGeyserRestsWarnsAndBlowsInStepAndLiftsOnlyTheHeroWhoDoesNotDash) {
    Ground({-5, 0}, {200, 0});
    // This geyser is only watched, far from where he starts; the one that blows at him is placed
    // later.
    auto& geyser = Place<Snow_Geyser>("geyser", 200);
    std::vector<Snow_Geyser::State> seen;
    for (int i = 0; i < 180; ++i, Step()) {
        // Notes a state only when it changes, so neighbours in the list always differ and each
        // entry's predecessor is the state it came from.
        if (seen.empty() || seen.back() != geyser.state()) seen.push_back(geyser.state());
    }
    using G = Snow_Geyser::State;
    EXPECT_THAT(seen, testing::IsSupersetOf({G::Off, G::Hint, G::On}));
    // Starts at 1 because the first state seen has none before it.
    for (size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] == G::On) {
            EXPECT_EQ(seen[i - 1], G::Hint) << "a warning always comes first";
        }
    }

    // Standing over it as it blows, he is carried up; dashing, he is not.
    auto& vent = Place<Snow_Geyser>("geyser", 30);
    for (const bool dashing : {false, true}) {
        StartRun(29);
        // He is put over the vent during the warning, so that he is already there when it starts
        // to blow.
        ASSERT_TRUE(StepUntil([&] { return vent.state() == G::Hint; }, 4));
        hero.runController->Teleport({kStart + 30, 0, 0});
        hero.ChangeState(dashing ? S::Dash : S::Idle);
        ASSERT_TRUE(StepUntil([&] { return vent.state() == G::On; }, 2));
        float highest = 0;
        for (int i = 0; i < 20; ++i, Step()) {
            highest = std::max(highest, y());
            // Holds him over the vent while keeping the height the steam has given him. The
            // dashing hero is left to move on.
            if (!dashing) hero.runController->Teleport({kStart + 30, y(), 0});
        }
        if (dashing) {
            EXPECT_LT(highest, 1);
        } else {
            EXPECT_GT(highest, 2) << "the steam lifts him";
        }
        hero.Initialize();
    }
}

TEST_F(SnowMeets, ASealTossesHimUpOnceAndTheWhaleThrowsHimHigher) {
    Ground({-5, 0}, {100, 0});
    Place<Snow_Seal>("seal", 20);
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return reports.Count(Jump_Seal) > 0; }, 3));
    float highest = 0;
    // The step is part of the loop's header, so the height is read before each step.
    for (int i = 0; i < 60; ++i, Step()) highest = std::max(highest, y());
    EXPECT_NEAR(highest, 6.2f, 1) << "a seal's jump of 7";
    EXPECT_THAT(reports.events, testing::IsSupersetOf({Hit_Animal, Touched_Seal}));

    // Back on it, he is no longer tossed.
    auto& seal = Place<Snow_Seal>("seal", 60);
    StartRun(50);
    // Bounce means he has already set this seal off, so putting him back on it is a second touch.
    ASSERT_TRUE(StepUntil([&] { return seal.state() == Snow_Seal::State::Bounce; }, 3));
    hero.runController->Teleport({kStart + 60, 0.5f, 0});
    hero.ChangeState(S::Fall);
    // Counted only now, so that the first toss of this seal is not taken for a second one.
    const int bounces = reports.Count(Jump_Seal);
    Step(30);
    EXPECT_EQ(reports.Count(Jump_Seal), bounces);

    // The whale always gives the high jump, from where he is.
    Place<Snow_Whale>("whale", 150, -3.5f);
    hero.runController->Teleport({kStart + 149, 2, 0});
    hero.ChangeState(S::Fall);
    ASSERT_TRUE(StepUntil([&] { return reports.Count(Jump_Whale) > 0; }, 2));
    // His height at the moment of the throw, since the jump is measured from where he is and not
    // from the ground.
    const float from = y();
    highest = from;
    for (int i = 0; i < 90; ++i, Step()) highest = std::max(highest, y());
    EXPECT_GT(highest - from, 10) << "the spout's jump of 13";
    // The second touch of the second seal has added nothing: 1 + 1 + 1 = 3.
    EXPECT_EQ(reports.Count(Hit_Animal), 3) << "each of the two seals, and the whale";
}

TEST_F(SnowMeets, AnIceCubeBurstsIntoBananasForWhoeverBreaksItAndGivesTheWorldNothing) {
    Ground({-5, 0}, {100, 0});
    auto& full = Place<Snow_IceCube>("ice-cube", 20, 0, ", bananas: true");
    StartRun();
    const int before = Game::info->bananasCollected;
    hero.ChangeState(S::Dash);
    ASSERT_TRUE(StepUntil([&] { return reports.Count(Destroy_IceCube) > 0; }, 3));
    // The bananas are already counted in the step in which the cube breaks; he does not have to
    // collect them one by one.
    EXPECT_GE(Game::info->bananasCollected - before, 5);
    EXPECT_FALSE(hero.isDead());
    EXPECT_THAT(reports.events, Not(Contains(Destroy_Obstacle))) << "it is no hazard";
    // Makes the cube whole again. Otherwise the kill below would meet a broken cube and prove
    // nothing.
    full.OnReset();

    const int now = Game::info->bananasCollected;
    full.Kill(nullptr);
    EXPECT_EQ(Game::info->bananasCollected, now);
    EXPECT_EQ(reports.Count(Destroy_IceCube), 1);
}

TEST_F(SnowMeets, AnIcicleDropsAsHeComesLandsOnTheGroundAndStandsStillWhileTheGameIsPaused) {
    Ground({-5, 0}, {200, 0});
    auto& icicle = Place<Snow_Icesticle>("icicle", 60, 8);
    StartRun();
    EXPECT_EQ(icicle.currentState(), Snow_Icesticle::State::Idle);
    ASSERT_TRUE(StepUntil([&] { return icicle.currentState() == Snow_Icesticle::State::Falling; }, 3));
    // It lets go while he is still up to 35.5 away, which gives it time to come down ahead of him.
    EXPECT_LT(icicle.position().x - hero.position().x, 35.5f);

    // Paused, frames go on but it stays where it is.
    Step(3);
    // Read a few steps into the fall, so that a falling icicle is paused and not one at rest.
    const float paused = icicle.fallPart()->position().y;
    Time::SetScale(0);
    engine.Frames(20);
    EXPECT_FLOAT_EQ(icicle.fallPart()->position().y, paused);
    Time::SetScale(1);

    ASSERT_TRUE(StepUntil([&] { return icicle.currentState() == Snow_Icesticle::State::Landed; }, 3));
    // The falling part stops 2.2 above the ground, which is at height 0 here.
    EXPECT_NEAR(icicle.fallPart()->position().y, 2.2f, 0.01f) << "the ground's height, and its check distance";

    // The reset must lift the part back to the 8 it was placed at, not just change the state.
    icicle.OnReset();
    EXPECT_EQ(icicle.currentState(), Snow_Icesticle::State::Idle);
    EXPECT_FLOAT_EQ(icicle.fallPart()->position().y, 8);
}

TEST_F(SnowMeets, HeKnocksTheSnowmansHatOffWithAJumpAndStillPassesHim) {
    Ground({-5, 0}, {200, 0});
    auto& snowman = Place<Snow_ObstacleStatic_Snowman>("snowman", 30);
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return x() > 25; }, 3));
    // Tapped when he is past 25, about 5 before the snowman, so that the jump carries him over it
    // and into the hat.
    Tap();
    ASSERT_TRUE(StepUntil([&] { return x() > 40; }, 3));
    EXPECT_FALSE(hero.isDead());
    EXPECT_FALSE(snowman.hasHat());
    EXPECT_EQ(reports.Count(Hit_Snowman_Hat), 1);
    // Losing the hat is not being destroyed, so the snowman still counts as passed.
    EXPECT_THAT(reports.events, Not(Contains(Destroy_Snowman)));
    EXPECT_THAT(reports.events, Contains(Pass_Snowman));
    snowman.OnReset();
    EXPECT_TRUE(snowman.hasHat());
}

TEST_F(SnowMeets, OnlyACharacterSmashesAnIcePlateauOrAPenguinBlock) {
    Ground({-5, 0}, {200, 0});
    auto& plateau = Place<Snow_IcePlateau>("ice-plateau", 200, 3);
    auto& block = Place<Snow_PenguinPlatform>("penguin-block", 220);
    Object* shelf = plateau.object().Find("Solid");
    Object* bricks = block.object().Find("Visuals");
    // Both are dereferenced below, so a missing child has to end the test here.
    ASSERT_TRUE(shelf && bricks);
    // Without a character neither may break, whatever else calls Kill on them.
    plateau.Kill(nullptr);
    block.Kill(nullptr);
    EXPECT_TRUE(shelf->activeSelf());
    EXPECT_TRUE(bricks->activeSelf());
    EXPECT_THAT(reports.events, Not(Contains(Destroy_IcePlateau)));

    plateau.Kill(&hero);
    block.Kill(&hero);
    EXPECT_FALSE(shelf->activeSelf());
    EXPECT_FALSE(bricks->activeSelf());
    EXPECT_EQ(reports.Count(Destroy_IcePlateau), 1);
    // The shelf was switched off by the kill, and a reset has to switch it on again.
    plateau.OnReset();
    EXPECT_TRUE(shelf->activeSelf());
}

// Whoever touches a floe first counts as the hero dealing with it, so that it is no longer passed by.
TEST_F(SnowMeets, AFloeIsHitAtItsFirstTouchAndPassedOnlyWhenNoOneTouchedIt) {
    auto& touched = Place<Snow_FloatingPlatform>("ice-floe", 40, -4);
    auto& untouched = Place<Snow_FloatingPlatform>("ice-floe", 80, -4);
    // The callbacks are called directly, so no ground or run is needed. Two touches of the same
    // floe must give one hit.
    touched.OnPlayerEnter(hero);
    touched.OnPlayerEnter(hero);
    touched.OnPlayerPassed(hero);
    untouched.OnPlayerPassed(hero);
    EXPECT_EQ(reports.Count(Hit_IcePlatform), 1);
    // The one pass comes from the untouched floe; the touched one must not report any.
    EXPECT_EQ(reports.Count(Pass_IcePlatform), 1);
    touched.OnReset();
    // The same call that reported nothing before the reset now counts, which takes the total from
    // 1 to 2.
    touched.OnPlayerPassed(hero);
    EXPECT_EQ(reports.Count(Pass_IcePlatform), 2) << "a reset forgets the touch";
}

}  // namespace
}  // namespace snow_test
