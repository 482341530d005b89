/*
 * Sets the real hero among beach balls, armadillos, rocks and crabs on flat sand and checks how
 * they move, whom they hit and what is reported. The fixture lays the ground, and Place spawns an
 * entity and resets it, ready for use. Tests either run the hero into it or put him at a chosen
 * distance and step, since many reactions depend on how far away he is. Reports hands over the
 * events since it was last called, so the exact lists in the tests cover one stretch each.
 */
#include <gmock/gmock.h>

#include "characters/hero/HeroFixture.h"
#include "data/ObjectiveRecorder.h"
#include "data/objectives/ObjectivesManager.h"
#include "foundation/events/RunEvents.h"
#include "level/entities/KickedRollers.h"
#include "level/entities/ObstacleStatic.h"
#include "level/generation/LevelSegment.h"
#include "worlds/beach/BeachCrab.h"

namespace beach_test {
namespace {

using enum ObjectiveEvent;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using CrabState = Beach_Crab::State;
using RollerState = RollingObstacle::State;

/// The real hero on a beach of flat sand, meeting the Beach's entities, with what they report written down.
class Beach : public hero_test::HeroTest {
protected:
    // The base fixture is built first, so the engine is ready here. The manager is reached through
    // a global pointer, which the destructor clears so that it does not outlive the engine's
    // objects.
    Beach() {
        Game::objectives = &engine.Spawn<ObjectivesManager>("ObjectivesManager: {}");
        Ground({-50, 0}, {400, 0});
    }
    ~Beach() override { Game::objectives = nullptr; }

    template <class T>
    T& Place(std::string_view use, float x, float y = 0, std::string_view extra = "") {
        // Doubled braces print as single ones. The extra text is put straight after the path, so
        // it has to begin with a comma, as in ", waits: true".
        Object& object = engine.Spawn(Format("{{at: [{0}, {1}], use: {2}{3}}}", kStart + x, y, use, extra));
        // Inactive children are searched too, and the result is used unchecked: the spawned entity
        // must hold a T.
        T& entity = *object.GetComponentInChildren<T>(Search::IncludeInactive);
        entity.OnReset();
        return entity;
    }

    /// Moves the hero to x on the sand without running him there.
    void PutHeroAt(float at) { hero.runController->Teleport({kStart + at, 0, 0}); }

    // Returns the events and leaves the list empty, so two calls in a row give the events and then
    // nothing.
    std::vector<ObjectiveEvent> Reports() { return std::exchange(reports.events, {}); }

    ObjectiveRecorder reports;
};

TEST_F(Beach, AWaitingBallStaysUntilHisKickSendsItFlyingAheadOfHim) {
    auto& ball = Place<RollingObstacle_Beachball>("worlds/beach/entities/beach-ball", 40, 0, ", waits: true");
    const float start = ball.position().x;
    StartRun();
    // He is still up to 15 away from the ball at 40 here, and it must not have moved at all.
    ASSERT_TRUE(StepUntil([&] { return x() > 25; }));
    EXPECT_EQ(ball.currentState(), RollerState::Idle);
    EXPECT_EQ(ball.position().x, start);
    Reports();

    ASSERT_TRUE(StepUntil([&] { return ball.hitByPlayer; }, 3));
    EXPECT_THAT(Reports(), ElementsAre(Hit_Beachball, DoLeasureActivity));
    // Thrown up and forward at one and a half times his pace, it leaves him behind.
    Step(30);
    EXPECT_GT(ball.position().x - hero.position().x, 3);
    EXPECT_FALSE(hero.isDead());
    Step(120);
    EXPECT_GT(ball.position().x - hero.position().x, 10);
    // The gap keeps growing, from over 3 to over 10, and the one kick is not counted again.
    EXPECT_THAT(Reports(), Not(Contains(Hit_Beachball)));
    // Nothing breaks it.
    ball.Kill(&hero);
    EXPECT_NE(ball.currentState(), RollerState::Destroyed);
}

TEST_F(Beach, ABallInRangeRollsAtHimAndAKickedOneCrushesTheCrabItMeets) {
    auto& rolling = Place<RollingObstacle_Beachball>("worlds/beach/entities/beach-ball", 60, 0, ", range: 30");
    PutHeroAt(0);
    Step();
    EXPECT_EQ(rolling.currentState(), RollerState::Idle);
    // The ball at 60 has a range of 30: from 0 he is 60 away and it waits, from 31 he is 29 away
    // and it rolls.
    PutHeroAt(31);
    Step();
    EXPECT_EQ(rolling.currentState(), RollerState::Rolling);
    Step(30);
    EXPECT_LT(rolling.position().x, kStart + 60);

    auto& ball = Place<RollingObstacle_Beachball>("worlds/beach/entities/beach-ball", 100, 0, ", waits: true");
    auto& crab = Place<Beach_Crab>("worlds/beach/entities/crab", 125);
    Reports();
    ball.Triggered();
    *ball.fields().Find("moveSpeed")->As<float>() = -12;  // Forward, as a kick sends it.
    ASSERT_TRUE(StepUntil([&] { return crab.currentState() == CrabState::Killed; }, 4));
    // The ball counts the crab; the world's kill counts nothing more for it.
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Crab, Destroy_CrabWithBeachball));
}

TEST_F(Beach, ALandingRollerSquashesAndReboundsByThreeQuartersOfItsFall) {
    auto& ball = Place<RollingObstacle_Beachball>("worlds/beach/entities/beach-ball", 40, 0, ", waits: true");
    Object& squash = *ball.object().Find("Squash");
    ball.fallVelocity = 0.4f;
    ball.Land();
    // Land leaves one and a half times the landing speed, 0.4 * 1.5 = 0.6, still downward. The
    // throw back up comes with the next step, which the following test covers.
    EXPECT_FLOAT_EQ(ball.fallVelocity, 0.6f);
    engine.Seconds(0.1f);
    EXPECT_NEAR(squash.localScale().x, 1.32f, 0.01f);
    // As wide by 1.32 as it is flattened, so width times height stays 1.
    EXPECT_NEAR(squash.localScale().y, 1 / 1.32f, 0.01f);

    // A soft touch-down does not squash.
    ball.fallVelocity = 0.05f;
    ball.Land();
    // Unlike the landing at 0.4, one at 0.05 leaves the speed as it was.
    EXPECT_FLOAT_EQ(ball.fallVelocity, 0.05f);
}

// It lands on the sand 0.4 a step fast; on the next roll step it is thrown back up three quarters as fast, 0.3 a
// step, and rises by as much, then falls back and rolls on.
TEST_F(Beach, ALandingRollerIsThrownBackUpByThreeQuartersOfItsLandingSpeed) {
    auto& ball = Place<RollingObstacle_Beachball>("worlds/beach/entities/beach-ball", 40, 0, ", waits: true");
    PutHeroAt(0);
    Step();
    const float ground = ball.position().y;
    ball.fallVelocity = 0.4f;
    ball.Land();
    Step();
    // A negative fall velocity points up: 0.4 * 0.75 = 0.3, and the height gained in this step is
    // the same 0.3.
    EXPECT_NEAR(ball.fallVelocity, -0.3f, 1e-5f);
    EXPECT_NEAR(ball.position().y - ground, 0.3f, 1e-3f);
    EXPECT_TRUE(StepUntil([&] { return ball.currentState() == RollerState::Rolling && ball.fallVelocity >= 0; }, 2))
        << "it falls back and rolls on";
}

TEST_F(Beach, AnArmadilloCurlsUpWaitsForTheKickAndRollsThroughARock) {
    auto& armadillo = Place<RollingObstacle_Armadillo>("level/armadillo", 60);
    auto& rock = Place<ObstacleStatic_Rock>("worlds/jungle/entities/rock", 120);
    EXPECT_FALSE(armadillo.isHazard());
    PutHeroAt(40);
    Step(2);
    // From 20 away he makes it curl up, but it stays Idle until it is kicked.
    EXPECT_TRUE(armadillo.isRolledUp);
    EXPECT_EQ(armadillo.currentState(), RollerState::Idle);
    EXPECT_TRUE(armadillo.object().FindDescendant("Curl")->activeSelf());

    // Kicked at a base speed of 0.3 a step, it rolls off at 0.45 a step, thrown 0.425 up.
    armadillo.StartRolling(-0.3f);
    EXPECT_NEAR(armadillo.fallVelocity, -0.425f, 1e-6f);
    Step();
    EXPECT_NEAR(armadillo.currentMoveSpeed, -0.45f, 1e-4f);
    Reports();
    ASSERT_TRUE(StepUntil([&] { return !rock.object().Find("Visuals")->activeSelf(); }, 4));
    EXPECT_THAT(Reports(), ElementsAre(Destroy_ObstacleWithArmadillo, Destroy_RockWithArmadillo));
    // Taken after the rock broke, to show that the armadillo rolls on and is not stopped or
    // destroyed by it.
    const float past = armadillo.position().x;
    Step(10);
    EXPECT_GT(armadillo.position().x, past);
    EXPECT_NE(armadillo.currentState(), RollerState::Destroyed);
}

TEST_F(Beach, AnArmadilloHopsAsHighAsAskedAndNotAtAllWhenAskedForLessThanNothing) {
    auto& armadillo = Place<RollingObstacle_Armadillo>("level/armadillo", 60);
    // The speed gravity adds in one step, negative because it is given upward-negative like the
    // fall velocity.
    const float g = -1.1f * Time::kFixedStep;
    armadillo.Jump(-3);
    EXPECT_FLOAT_EQ(armadillo.fallVelocity, g);
    armadillo.Jump(0);
    EXPECT_FLOAT_EQ(armadillo.fallVelocity, g);
    armadillo.Jump(2);
    // The root is the take-off speed for a height of 2, from v * v = 2 * g * h. For 0 it vanishes
    // and g alone is left. A height of -3 must give the same as 0, as the root of a negative
    // number would not be a number.
    EXPECT_FLOAT_EQ(armadillo.fallVelocity, g - std::sqrt(-2 * g * 2));
}

TEST_F(Beach, ABuriedCrabShakesAsHeNearsAndLeapsUpWhenHeIsClose) {
    auto& crab = Place<Beach_Crab>("worlds/beach/entities/crab", 100);
    // Hidden after Place, because Place resets the crab.
    crab.SetHidden(true);
    PutHeroAt(100 - 35);
    Step(3);
    EXPECT_EQ(crab.currentState(), CrabState::Hidden);
    EXPECT_TRUE(crab.object().Find("Sand")->activeSelf());
    // At 35 away it stayed buried and at 33 it stirs, so the distance that wakes it lies between
    // the two. The leap follows at 13.5.
    PutHeroAt(100 - 33);
    Step(2);
    EXPECT_EQ(crab.currentState(), CrabState::HiddenTriggered);
    PutHeroAt(100 - 13.5f);
    Step(2);
    EXPECT_EQ(crab.currentState(), CrabState::Jumping);
    EXPECT_FALSE(crab.object().Find("Sand")->activeSelf());
    Step(10);
    // Straight up: it leaps in front of him, not at him.
    EXPECT_NEAR(crab.position().x, kStart + 100, 1e-3f);
    EXPECT_GT(crab.position().y, 1);
    ASSERT_TRUE(engine.RunUntil([&] { return crab.currentState() == CrabState::BackToStart; }, 4));
    EXPECT_NEAR(crab.position().y, 0, 0.05f);
}

TEST_F(Beach, AStandingCrabLeapsAfterHimOnceHeIsPastButNotWhileHeIsRevived) {
    auto& crab = Place<Beach_Crab>("worlds/beach/entities/crab", 50);
    // 1.5 past the crab is not enough, 2.5 is. It then leaps forward at about 4, after him.
    PutHeroAt(51.5f);
    Step(3);
    EXPECT_EQ(crab.currentState(), CrabState::Idle);
    PutHeroAt(52.5f);
    Step(2);
    EXPECT_EQ(crab.currentState(), CrabState::Jumping);
    EXPECT_NEAR(crab.currentVelocity.x, 4, 0.1f);

    crab.OnReset();
    // He is still 2.5 past the crab, which made it leap a moment ago. Only his revive state holds
    // it back now.
    hero.ForceState(ZabuState::TransitionRevive);
    Step(3);
    EXPECT_EQ(crab.currentState(), CrabState::Idle);
}

TEST_F(Beach, ACrabCatchesHimAndLetsGoWhenHeIsSetDownSafe) {
    auto& crab = Place<Beach_Crab>("worlds/beach/entities/crab", 30);
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return crab.currentState() == CrabState::CaughtPlayer; }, 4));
    EXPECT_THAT(reports.events, Contains(Hit_Animal));
    Step(30);
    EXPECT_TRUE(hero.isDead());
    // The crab hangs on at a fixed offset from him, a little ahead and 0.9 up, so it has to follow
    // him while he is dead.
    EXPECT_LT(::Distance(crab.position(), hero.position() + Vec3(0.2f, 0.9f, -0.7f)), 0.5f);

    // A revive that sets him down on safe ground never passes through the revive transition.
    PlayerMovedToSafePositionEvent{}.CallEvent();
    Step(2);
    EXPECT_EQ(crab.currentState(), CrabState::BackToStart);
    Reports();
    // Having caught him, the crab must not also count as one he got past.
    crab.OnPlayerPassed(hero);
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(Beach, AKilledCrabFliesOffCountsOnceForACharacterAndCatchesNoOne) {
    auto& crab = Place<Beach_Crab>("worlds/beach/entities/crab", 30);
    crab.SetHidden(true);
    const Vec3 start = crab.position();
    crab.Kill(&hero);
    // The list is exact and in order: the general obstacle counts come first, then the crab's own,
    // and the last because it was hidden.
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Obstacle, Destroy_ObstacleLiving, Destroy_ObstacleOrCrateOrBarrel,
                                       Destroy_Crab, Destroy_CrabHidden));
    EXPECT_FALSE(crab.object().Find("Pinch")->activeSelf());
    // The kill is primed, not yet current: running into it now catches no one.
    crab.OnPlayerEnter(hero);
    EXPECT_THAT(Reports(), ElementsAre(Hit_Animal));
    // This step makes the primed kill the current state, and the crab is flung forward from here.
    Step();
    EXPECT_EQ(crab.currentState(), CrabState::Killed);
    const Vec3 from = crab.position();
    Step(20);
    EXPECT_GT(crab.position().x, from.x + 3);

    // A kill by the world reports nothing, and the reset afterwards brings back the pincers and
    // the starting place.
    crab.Kill(nullptr);
    EXPECT_THAT(Reports(), IsEmpty());
    crab.OnReset();
    EXPECT_TRUE(crab.object().Find("Pinch")->activeSelf());
    EXPECT_EQ(crab.position(), start);
}

TEST_F(Beach, APooledCrabWalksBackToWhereItsSegmentPutItNotWhereThePoolKeptIt) {
    // The pool has to be there, with a frame run, before a segment asks it for a crab.
    engine.Spawn("{use: level/pools, LevelObjectPooler: {crab: {levelObject: worlds/beach/entities/crab}}}");
    engine.Frames(1);
    Object& segment =
        engine.Spawn(Format("{{at: [{0}, 0], LevelSegment: {{segmentId: 1, endPos: 40}}, children: [{{use: "
                            "level/spots/crab, at: [30, 0]}}]}}",
                            kStart));
    LevelSegment& laid = *segment.GetComponent<LevelSegment>();
    laid.OnReset();
    // The segment holds only a spot for a crab. Once this has run, a crab from the pool is found
    // below it.
    laid.PrepareSpawn();
    auto& crab = *segment.GetComponentInChildren<Beach_Crab>();
    EXPECT_NEAR(crab.position().x, kStart + 30, 1e-3f);
    // Moved 5 off its spot and told to go home. Had it kept the place it had in the pool as its
    // start, it would not end up at 30.
    crab.SetPosition(crab.position() + Vec3(5, 0, 0));
    crab.ChangeState(CrabState::BackToStart);
    engine.Seconds(3);
    EXPECT_NEAR(crab.position().x, kStart + 30, 0.05f);
}

}  // namespace
}  // namespace beach_test
