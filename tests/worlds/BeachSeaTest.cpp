/*
 * Places the Beach's entities around the hero and checks how each moves, changes state and reports
 * objective events. The fixture spawns the objectives manager and the sea's controller before a
 * test starts. A test then lays ground and places entities, and either calls their callbacks
 * directly, which needs no real contact, or runs frames and steps so that they meet him by
 * themselves. Positions along the track are offsets from kStart, while heights are absolute. What
 * entities report gathers in one recorder, which a test empties before the action it wants to
 * judge.
 */
#include <gmock/gmock.h>

#include "characters/hero/HeroFixture.h"
#include "data/ObjectiveRecorder.h"
#include "data/objectives/ObjectiveConditions.h"
#include "data/objectives/ObjectivesManager.h"
#include "engine/physics/spline/Spline.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "level/entities/RollingObstacle.h"
#include "level/entities/WaterController.h"
#include "worlds/beach/BeachSmallEntities.h"
#include "worlds/beach/BeachSnakeHazard.h"
#include "worlds/beach/BeachSurfboard.h"
#include "worlds/beach/BeachWater.h"
#include "worlds/beach/BeachWindArea.h"

namespace beach_test {
namespace {

using enum ObjectiveEvent;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The height the sea is spawned at, and the one it must come back to after a restart or a revive.
constexpr float kSea = -1.6f;

/// The hero on a beach with the Beach's sea beside it, and what entities report written down.
class BeachSea : public hero_test::HeroTest {
protected:
    // The frame at the end lets the sea's controller run once before a test asks for it through
    // Sea().
    BeachSea() {
        Game::objectives = &engine.Spawn<ObjectivesManager>("ObjectivesManager: {}");
        engine.Spawn(Format("{{at: [{0}, {1}], use: level/water, Beach_WaterHeightController: {{}}}}", kStart, kSea));
        engine.Frames(1);
    }
    // This body runs before the base class lets go of the engine, so the global pointer is cleared
    // before the manager it points to can go.
    ~BeachSea() override { Game::objectives = nullptr; }

    // `extra` is pasted in just before the closing brace, so it has to bring its own leading
    // comma, as in ", hidden: true". The result is dereferenced unchecked: a T that is not in the
    // spawned object would crash the test.
    template <class T>
    T& Place(std::string_view use, float x, float y = 0, std::string_view extra = "") {
        Object& object = engine.Spawn(Format("{{at: [{0}, {1}], use: {2}{3}}}", kStart + x, y, use, extra));
        T& entity = *object.GetComponentInChildren<T>(Search::IncludeInactive);
        // Level objects are reset as when a segment is laid. The check is made at compile time, so
        // a T that is not a LevelObject needs no OnReset.
        if constexpr (std::is_base_of_v<LevelObject, T>) entity.OnReset();
        return entity;
    }
    void PutHeroAt(float at, float y = 0) { hero.runController->Teleport({kStart + at, y, 0}); }
    // Hands over the events and leaves the list empty, so each check sees only what came since the
    // last call. Called for nothing, it simply drops what is there.
    std::vector<ObjectiveEvent> Reports() { return std::exchange(reports.events, {}); }
    static Beach_WaterHeightController& Sea() { return *Beach_WaterHeightController::instance; }
    /// A board afloat off the end of the sand, and the hero behind it: once he is past it, it follows him.
    Beach_Surfboard& SurfboardAhead() {
        // The sand stops at 14 and the board waits at 15.5, so he has to leave the sand to reach
        // it.
        Ground({-20, 0}, {14, 0});
        PutHeroAt(0);
        // As in a segment, it stands where it was placed within its parent.
        return *engine
                    .Spawn(Format("{{at: [{0}, {1}], children: [{{use: worlds/beach/entities/surfboard}}]}}",
                                  kStart + 15.5f, kSea))
                    .GetComponentInChildren<Beach_Surfboard>();
    }

    ObjectiveRecorder reports;
};

TEST_F(BeachSea, TheTideFollowsItsCurveAlongTheBoxAndALevelSeaReturnsAfterARestartOrARevive) {
    Ground({-20, 0}, {200, 0});
    auto& tide = Place<Beach_WaterHeightSpline>("worlds/beach/entities/water-height", 40, 0,
                                                ", points: [[0, -1.6], [10, 1], [20, 3.4]]");
    // Wherever he is, only the share of the way along the box counts: before it, the first end; past it, the last.
    for (const auto& [at, height] : {std::pair{30.0f, -1.6f}, std::pair{50.0f, 1.0f}, std::pair{75.0f, 3.4f}}) {
        // The entity stands at 40 and its points run from 0 to 20. At 50 he is 10 along, where the
        // curve gives 1; at 30 and 75 he is outside and gets the end heights, -1.6 and 3.4.
        PutHeroAt(at);
        tide.OnPlayerUpdate(hero);
        EXPECT_NEAR(Sea().currentHeight(), height, 0.05f) << at;
    }
    // The sea is tilted as well by now, 0.68 * 5 = 3.4 away from level, so the restart below has a
    // rotation to undo and not just a height.
    EXPECT_NEAR(Angle(Sea().object().rotation(), Quat(1, 0, 0, 0)), 0.68f * 5, 0.05f);

    GameRestartEvent{}.CallEvent();
    EXPECT_FLOAT_EQ(Sea().currentHeight(), kSea);
    EXPECT_LT(Angle(Sea().object().rotation(), Quat(1, 0, 0, 0)), 1e-3f);
    // The restart has already levelled the sea, so it is moved off its height again; otherwise the
    // check after the next event would pass without the event doing anything.
    Sea().SetWaterHeight(0);
    PlayerMovedToSafePositionEvent{}.CallEvent();
    EXPECT_FLOAT_EQ(Sea().currentHeight(), kSea);

    // A spline without points must give an empty box and not one stretched by unset limits.
    EXPECT_EQ(SplineExtensions::GetBounds(engine.Spawn<Spline>("Spline: {}")).extents, Vec3(0));
}

TEST_F(BeachSea, AHiddenRaftRisesAsHeNearsAndSpringsUnderHisFeet) {
    Ground({-20, 0}, {10, 0});
    auto& raft = Place<Beach_FloatingPlatform>("worlds/beach/entities/raft", 40, 0, ", hidden: true");
    PutHeroAt(0);
    engine.Frames(2);
    EXPECT_EQ(raft.currentState(), Beach_FloatingPlatform::State::Hidden);
    // The raft hides by lowering its spring object 4 below its own origin, so the local height is
    // checked here and the raft's own height further down.
    EXPECT_FLOAT_EQ(raft.springObject().localPosition().y, -4);
    // From 0 he was 40 away and the raft stayed hidden; from 21 he is 19 away, which is near
    // enough to wake it.
    PutHeroAt(21);
    engine.Frames(1);
    EXPECT_EQ(raft.currentState(), Beach_FloatingPlatform::State::Unhiding);
    engine.Frames(1);
    EXPECT_EQ(raft.currentState(), Beach_FloatingPlatform::State::Visible);
    // The state is Visible after two frames, but the climb from -4 to 0 is given its own time to
    // finish.
    engine.Seconds(1.1f);
    EXPECT_NEAR(raft.springObject().localPosition().y, 0, 0.01f);
    // It floats at the sea's height.
    EXPECT_NEAR(raft.position().y, kSea, 0.6f);

    // Called by hand, without him landing on it: the raft must dip within three frames and be back
    // at rest 0.6 seconds later.
    raft.SpringEffect(hero, 1);
    engine.Frames(3);
    EXPECT_LT(raft.springObject().localPosition().y, -0.05f);
    engine.Seconds(0.6f);
    EXPECT_NEAR(raft.springObject().localPosition().y, 0, 1e-3f);
}

TEST_F(BeachSea, ABarrelBreaksForACharacterOnlyAndCoconutsFallInTheTimeTheirDropTakes) {
    Ground({-20, 0}, {200, 0});
    auto& barrel = Place<Beach_Barrel>("worlds/beach/entities/barrel", 30, kSea);
    // With no character given, the kill must change nothing and report nothing.
    barrel.Kill(nullptr);
    EXPECT_TRUE(barrel.object().Find("Visuals")->activeSelf());
    EXPECT_THAT(Reports(), IsEmpty());
    barrel.Kill(&hero);
    EXPECT_FALSE(barrel.object().Find("Visuals")->activeSelf());
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel));

    auto& palm = Place<Beach_Coconut>("worlds/beach/entities/coconut", 60, 9.25f);
    palm.SetEndPos();
    // The drop is from 9.25 to -0.75, which is 10, and the fall speed is that drop over 20, so
    // 0.5.
    EXPECT_NEAR(palm.endPos, -0.75f, 0.01f);
    EXPECT_NEAR(palm.fallSpeed, 10 / 20.0f, 0.01f);
    // At 300 the ground, which ends at 200, is no longer below, so the end falls back to -100. The
    // drop of 109 over 20 would be 5.45, yet the speed is 1.
    auto& overSea = Place<Beach_Coconut>("worlds/beach/entities/coconut", 300, 9);
    overSea.SetEndPos();
    EXPECT_FLOAT_EQ(overSea.endPos, -100);
    EXPECT_FLOAT_EQ(overSea.fallSpeed, 1);

    // An invulnerable hero runs through the coconuts and leaves them lying.
    hero.SetInvulnerable(true);
    palm.OnPlayerEnter(hero);
    EXPECT_THAT(Reports(), ElementsAre(Hit_Coconut));
    EXPECT_TRUE(palm.object().Find("Center")->activeSelf());
}

TEST_F(BeachSea, AFrogThrowsHimUpFromItsOwnHeightButNotWhileHeDashes) {
    Ground({-20, 0}, {200, 0});
    auto& frog = Place<Beach_Frog>("worlds/beach/entities/frog", 30, 1);
    StartRun();
    hero.ChangeState(ZabuState::Fall);
    Step();
    // Drops whatever the start of the run and the fall reported, so that the next check sees the
    // frog's events alone.
    Reports();
    frog.OnPlayerEnter(hero);
    EXPECT_THAT(Reports(), ElementsAre(Jump_Frog, Hit_Animal));
    // The throw shows in his state only after a step, so state and velocity are read after it.
    Step();
    EXPECT_EQ(state(), ZabuState::Jump);
    const float takeOff = hero.runController->velocity().y;
    EXPECT_GT(takeOff, 0);

    hero.ForceState(ZabuState::Dash);
    Reports();
    frog.OnPlayerEnter(hero);
    EXPECT_THAT(Reports(), ElementsAre(Hit_Animal));
    // He has touched this frog, so going past it must not count as passing it.
    frog.OnPlayerPassed(hero);
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(BeachSea, AWaveRollsOnlyOnceTriggeredAPoleKnowsTheSeaAndACastleCrumblesForARoller) {
    Ground({-20, 0}, {100, 0});
    auto& wave = Place<Beach_MovingWave>("worlds/beach/entities/wave", 40, 0, ", range: 20, speed: 6");
    auto& still = Place<Beach_MovingWave>("worlds/beach/entities/wave", 45, 0, ", range: 20, speed: 0");
    PutHeroAt(0);
    engine.Seconds(0.5f);
    EXPECT_FALSE(wave.triggered);
    EXPECT_FLOAT_EQ(wave.position().x, kStart + 40);
    // The wave's range is 20. From 0 it was 40 away and kept still; from 26 it is 14 away, and one
    // second at speed 6 takes it from 40 to 34.
    PutHeroAt(26);
    engine.Seconds(1);
    EXPECT_TRUE(wave.triggered);
    EXPECT_NEAR(wave.position().x, kStart + 40 - 6, 0.2f);
    // At 45 this one is 19 away and is triggered too, but with speed 0 it must not move.
    EXPECT_TRUE(still.triggered);
    EXPECT_FLOAT_EQ(still.position().x, kStart + 45);

    EXPECT_FALSE(Place<Beach_Pole>("worlds/beach/entities/pole", 60).isPlacedInWater());
    // This pole stands past the end of the ground at 100 and below the sea's height, the other one
    // on the sand.
    EXPECT_TRUE(Place<Beach_Pole>("worlds/beach/entities/pole", 150, -4).isPlacedInWater());

    auto& castle = Place<Beach_SandCastle>("worlds/beach/entities/sandcastle", 80);
    castle.OnLevelEntityEnter(Place<RollingObstacle>("level/boulder", 90));
    EXPECT_FALSE(castle.object().Find("Visuals")->activeSelf());
    // The boulder broke the castle and not the hero, so nothing counts toward his objectives.
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(BeachSea, WindHoldsHimToItsBandAndLettingGoGivesBackHisNormalSpeed) {
    Ground({-20, 0}, {200, 0});
    auto& tail = Place<Beach_WindArea>("worlds/beach/entities/wind", 20, 0, ", width: 40, force: 6, band: 1.5");
    auto& head = Place<Beach_WindArea>("worlds/beach/entities/wind", 80, 0, ", width: 40, force: -30, band: 1.5");
    StartRun();
    const float normal = hero.config().GetPhysicsConfig(ZabuState::Run).moveSpeed;
    // Coming in faster than the band allows, he is held to it at once.
    hero.runController->SetVelocityForward(normal * 3);
    tail.OnPlayerUpdate(hero);
    // He came in at 3 times his normal speed, and a single update cuts that to the band's 1.5
    // times, although this wind blows forward.
    EXPECT_FLOAT_EQ(hero.runController->velocity().x, normal * 1.5f);
    // A head wind this strong pushes him back, to the band's other side at most.
    for (int i = 0; i < 200; ++i) head.OnPlayerUpdate(hero);
    EXPECT_FLOAT_EQ(hero.runController->velocity().x, -normal * 1.5f);
    // Leaving sets the speed outright: from -1.5 times normal he is back at normal with no frames
    // in between.
    head.OnPlayerExit(hero);
    EXPECT_FLOAT_EQ(hero.runController->velocity().x, normal);
}

TEST_F(BeachSea, ASandSnakeKnockedOffItsPathFallsOnceAndHoldsStillWhileTheGameIsPaused) {
    Ground({-20, 0}, {200, 0});
    auto& snake = Place<Beach_SnakeHazard>("worlds/beach/entities/sand-snake", 30);
    // Lets the snake move along its path for a while, then drops what was reported meanwhile.
    engine.Seconds(2);
    Reports();
    snake.Kill(nullptr);
    EXPECT_FALSE(snake.isDead());
    EXPECT_THAT(Reports(), IsEmpty());

    hero.runController->SetVelocity({0.3f, 0.4f, 0});
    snake.Kill(&hero);
    // The second kill must add nothing: the list below is exact, so a repeated event would fail
    // it.
    snake.Kill(&hero);
    EXPECT_TRUE(snake.isDead());
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Obstacle, Destroy_ObstacleLiving, Destroy_ObstacleOrCrateOrBarrel,
                                       Destroy_SnakeHazard));
    // The upward speed is the length of the hero's velocity: the root of 0.3 * 0.3 + 0.4 * 0.4 is
    // 0.5.
    EXPECT_FLOAT_EQ(snake.velocity.y, 0.5f);
    EXPECT_FALSE(snake.object().Find("Head")->activeSelf());
    engine.Frames(1);
    const Vec3 flying = snake.position();
    EXPECT_GT(flying.x, kStart + 30);

    // Frames go on at time scale 0, so a fall that moved by a fixed amount per frame would show up
    // here. The scale is global and is set back to 1 before the last check.
    Time::SetScale(0);
    engine.Frames(10);
    EXPECT_EQ(snake.position(), flying);
    Time::SetScale(1);
    engine.Frames(1);
    EXPECT_NE(snake.position(), flying);
}

TEST_F(BeachSea, HeBoardsTheSurfboardHopsOffItLandsAgainAndTheShoreThrowsHimOff) {
    Beach_Surfboard& board = SurfboardAhead();

    // The shore: a box from 70 to 90 along the track, its top at 0 and its bottom at -6, so the
    // floating board runs into its front face.
    engine.Spawn(
        Format("{{at: [{0}, 0], layer: Ground, BoxCollider: {{size: [20, 6, 4], center: [10, -3]}}, "
               "WorldCollider: [Ground, DeathFullStop]}}",
               kStart + 70));
    engine.Seconds(0.5f);
    // It floats with its origin half a unit under the surface.
    EXPECT_NEAR(board.position().y, Game::waterController->GetSurfaceHeight(board.position().x) - 0.5f, 0.1f);

    StartRun();
    ASSERT_TRUE(StepUntil([&] { return state() == ZabuState::Surf; }, 3));
    EXPECT_TRUE(board.isMoving());
    EXPECT_THAT(reports.events, Contains(Ride_Surfboard));
    // What he picks up now counts for a mission that wants it done on the board.
    EXPECT_TRUE(ObjectiveConditions::IsConditionTrue(ObjectiveCondition::Ride_Surfboard));
    EXPECT_FALSE(ObjectiveConditions::IsConditionTrue(ObjectiveCondition::Ride_Nothing));
    // He gets twenty steps on the board before its speed is compared with the base speed, less a
    // little for rounding.
    Step(20);
    EXPECT_GE(board.controller().velocity().x, board.baseMoveSpeed() - 1e-4f);

    // A tap while surfing makes him jump, and the board then goes on in Follow, which is what lets
    // him land on it again.
    Tap();
    Step();
    Step();
    EXPECT_EQ(board.currentState(), Beach_Surfboard::State::Follow);
    EXPECT_EQ(state(), ZabuState::Jump);
    ASSERT_TRUE(StepUntil([&] { return state() == ZabuState::Surf; }, 3));
    EXPECT_TRUE(board.isMoving());

    // The board dies at the shore, but he must live on and the surfboard condition must end with
    // the ride.
    ASSERT_TRUE(StepUntil([&] { return board.isDead(); }, 8));
    Step(2);
    EXPECT_NE(state(), ZabuState::Surf);
    EXPECT_FALSE(hero.isDead());
    EXPECT_FALSE(ObjectiveConditions::IsConditionTrue(ObjectiveCondition::Ride_Surfboard));
}

TEST_F(BeachSea, HeSurfsOnABoardThatRidesAboveTheWaves) {
    Beach_Surfboard& board = SurfboardAhead();
    // The middle of the board as it rocks, and half its thickness above that.
    const Object& middle = *board.object().FindDescendant("Board")->FindDescendant("board");
    engine.Seconds(0.5f);
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return state() == ZabuState::Surf; }, 3));
    Step(40);  // past his landing's dip
    // Starts far above any real gap, so the first step replaces it and the smallest one is kept.
    float lowestAboveTheSea = 10;
    for (int step = 0; step < 120; ++step) {
        Step();
        const float top = middle.position().y + 0.12f;
        // The surface is asked for at the board's own place in each step, since the waves make it
        // differ along the track.
        lowestAboveTheSea =
            std::min(lowestAboveTheSea, top - Game::waterController->GetSurfaceHeight(middle.position().x));
        EXPECT_NEAR(hero.position().y, top, 0.1f) << "his feet on it";
    }
    EXPECT_GT(lowestAboveTheSea, 0.05f) << "its top never goes under";
}

}  // namespace
}  // namespace beach_test
