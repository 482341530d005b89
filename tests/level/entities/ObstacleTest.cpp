/*
 * Lays obstacles on flat ground and checks how they break, roll, report objectives and come back
 * when reset. Nothing walks into them here: the tests call OnPlayerEnter, Kill, Triggered and
 * OnReset by hand, then step the engine and read the state that results. Kill with null is a break
 * by the world, Kill with the collector a break by a runner. Rollers are set off by OnReset and
 * then Triggered, and roll toward lower x. Reports() empties the record as it reads it, so each
 * check covers only what came after the one before.
 */
#include "engine/physics/RigidBody.h"
#include "level/entities/EntityFixture.h"
#include "level/entities/ObstaclePhysics.h"
#include "level/entities/ObstacleStatic.h"
#include "level/entities/RollingObstacle.h"
#include "worlds/jungle/JungleCreatures.h"

namespace level_test {
namespace {

using enum ObjectiveEvent;
using testing::ElementsAre;
using testing::IsEmpty;

class Obstacles : public EntityTest {
protected:
    // Wide enough for every placement below, which lie between 10 and 60, and for the rollers,
    // which run from there toward lower x.
    Obstacles() { AddSlab({-50, 0}, {150, 0}); }
};

TEST_F(Obstacles, ACrateBreaksUnderARunnerAndPaysItsBananas) {
    auto& crate = Place<ObstaclePhysics_Crate>("{at: [10, 0], use: level/crate, value: 3}");
    engine.Frames(2);
    crate.OnPlayerEnter(collector);
    EXPECT_FALSE(crate.enabled());
    EXPECT_FALSE(crate.collider()->enabled());
    EXPECT_FALSE(crate.object().Find("Visuals")->activeSelf());
    // The 3 is the value given in the placement, handed over through AddPickup, which the
    // collector adds to its count.
    EXPECT_EQ(collector.bananas, 3);
    // The world broke it, and the runner is no hero: only the crate's own counts.
    EXPECT_THAT(Reports(), ElementsAre(Hit_Crate, Hit_CrateOrBarrel, Destroy_ObstacleOrCrateOrBarrel));

    // Being laid again has to undo every part of the break. The body must also be non-kinematic,
    // or physics would no longer move the crate and it could not fall in a stack.
    crate.OnReset();
    EXPECT_TRUE(crate.enabled());
    EXPECT_TRUE(crate.object().Find("Visuals")->activeSelf());
    EXPECT_FALSE(crate.rBody()->isKinematic());
}

TEST_F(Obstacles, GhostsAndInvulnerableRunnersLeaveACrateStanding) {
    auto& crate = Place<ObstaclePhysics_Crate>("{at: [10, 0], use: level/crate, value: 3}");
    collector.ghost = true;
    crate.OnPlayerEnter(collector);
    EXPECT_TRUE(crate.enabled());
    EXPECT_EQ(collector.bananas, 0);
    EXPECT_THAT(Reports(), IsEmpty());

    collector.ghost = false;
    collector.SetInvulnerable(true);
    crate.OnPlayerEnter(collector);
    EXPECT_TRUE(crate.enabled());
    // The count was still 0 after the ghost, so these 3 come from this second meeting: an
    // invulnerable runner is paid although the crate stays whole.
    EXPECT_EQ(collector.bananas, 3);
}

TEST_F(Obstacles, AStackHopsWhenItsBottomCrateBreaks) {
    std::vector<ObstaclePhysics*> stack;
    for (int i = 0; i < 3; ++i) {
        // The crates are laid at heights 0, 2 and 4, each on top of the one before; the doubled
        // braces are literal ones for the format call.
        stack.push_back(&Place<ObstaclePhysics>(fmt::format("{{at: [20, {0}], use: level/crate}}", 2 * i)));
    }
    // The stack needs time to settle and find its neighbours. The resting height is read only
    // after that, so the hop is measured from where the top crate really lies and not from the 4
    // it was laid at.
    engine.Seconds(1);
    EXPECT_EQ(stack[1]->obstacleBelow(), stack[0]);
    EXPECT_EQ(stack[2]->obstacleBelow(), stack[1]);
    const float restingTop = stack[2]->position().y;

    stack[0]->Kill(nullptr);
    engine.Frames(2);
    EXPECT_TRUE(stack[1]->lostObstacleBelow());
    // The top crate stood on the middle one, which is still there, so the loss has to be passed up
    // the stack for this to hold.
    EXPECT_TRUE(stack[2]->lostObstacleBelow());
    engine.Frames(6);
    EXPECT_GT(stack[2]->position().y, restingTop);
    // They come down again where the bottom one was.
    engine.Seconds(2);
    EXPECT_NEAR(stack[1]->position().y, 0, 0.1f);
}

TEST_F(Obstacles, ARockBrokenByTheWorldReportsNothingAndByARunnerReportsItsKind) {
    auto& rock = Place<ObstacleStatic_Rock>("{at: [10, 0], use: worlds/jungle/entities/rock}");
    rock.Kill(nullptr);
    EXPECT_FALSE(rock.object().Find("Visuals")->activeSelf());
    EXPECT_THAT(Reports(), IsEmpty());
    rock.OnReset();
    EXPECT_TRUE(rock.object().Find("Visuals")->activeSelf());
    rock.Kill(&collector);
    // There is no OnReset between the two kills, and the second reports the same three events
    // again: Kill does not itself hold back a repeat.
    rock.Kill(&collector);
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel, Destroy_Rock,
                                       Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel, Destroy_Rock));
}

TEST_F(Obstacles, ABoulderRollsDownhillAtTheHeroAndShattersOnARock) {
    auto& boulder = Place<RollingObstacle_Boulder>("{at: [40, 0], use: level/boulder}");
    Place("{at: [20, 0], use: worlds/jungle/entities/rock}");
    boulder.OnReset();
    boulder.Triggered();
    engine.Seconds(0.5f);
    EXPECT_EQ(boulder.currentState(), RollingObstacle::State::Rolling);
    // The speed is a distance per fixed step, not per second: 8.5 units a second times the length
    // of a step.
    EXPECT_NEAR(boulder.currentMoveSpeed, 8.5f * Time::kFixedStep, 1e-3f);
    EXPECT_NEAR(boulder.position().y, 0, 0.01f);

    EXPECT_TRUE(engine.RunUntil([&] { return boulder.currentState() == RollingObstacle::State::Destroyed; }, 4));
    // The boulder is stopped by its rim and not its centre, so it ends short of the rock's own x
    // of 20.
    EXPECT_GT(boulder.position().x - track.position().x, 20);
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(Obstacles, ABrokenLogBlowsItsPiecesApartAndGetsThemBackWhenReset) {
    auto& log = Place<RollingObstacle_Log>("{at: [30, 0], use: level/log}");
    log.OnReset();
    log.Triggered();
    engine.Seconds(0.3f);
    Object& piece = *log.object().Find("Roller/Pieces/Middle");
    // The pose is local to the piece's parent, so it stays the same while the log turns and can be
    // compared after the reset.
    const Vec3 rest = piece.localPosition();
    const Quat restTurn = piece.localRotation();
    EXPECT_TRUE(piece.GetComponent<RigidBody>()->isKinematic()) << "it rolls with the log";

    log.Kill(&collector);
    EXPECT_FALSE(log.object().Find("Roller/Wood")->activeSelf());
    EXPECT_TRUE(piece.activeInHierarchy()) << "the pieces stay, to fly";
    engine.Seconds(0.3f);
    EXPECT_FALSE(piece.GetComponent<RigidBody>()->isKinematic());
    EXPECT_GT(::Distance(piece.localPosition(), rest), 1);
    EXPECT_LT(piece.localScale().x, 0.9f) << "and shrink away";

    log.OnReset();
    engine.Frames(2);
    EXPECT_TRUE(piece.GetComponent<RigidBody>()->isKinematic());
    // The comparison is exact: the reset puts the stored pose back and does not merely bring the
    // piece near it.
    EXPECT_EQ(piece.localPosition(), rest);
    EXPECT_EQ(piece.localRotation(), restTurn);
    EXPECT_EQ(piece.localScale(), Vec3(1));
    EXPECT_TRUE(log.object().Find("Roller/Wood")->activeSelf());
}

TEST_F(Obstacles, ARollingBoulderBreaksACrateButASnowballWouldNot) {
    auto& crate = Place<ObstaclePhysics_Crate>("{at: [20, 0], use: level/crate}");
    auto& boulder = Place<RollingObstacle_Boulder>("{at: [30, 0], use: level/boulder}");
    boulder.OnReset();
    boulder.Triggered();
    EXPECT_TRUE(engine.RunUntil([&] { return !crate.enabled(); }, 3));
    // The crate gives way and the boulder survives it, unlike the rock above, which shatters it.
    // The snowball's side of this is checked in a test of its own further down.
    EXPECT_NE(boulder.currentState(), RollingObstacle::State::Destroyed);
}

TEST_F(Obstacles, ARollerWithoutAColliderSaysSoAndRollsWithoutTurning) {
    // Built by hand with no collider anywhere in it. The lookup is by the base type and finds the
    // boulder component.
    auto& roller = Place<RollingObstacle>(
        "{at: [30, 0], RollingObstacle_Boulder: {rotatingObject: Wheel, FX_Destroy: Fx, FX_Rolling: Fx}, "
        "children: [{name: Wheel}, {name: Fx, FXRef: {}}]}");
    EXPECT_TRUE(engine.log.Contains("Assign atleast 1 collider"));
    roller.OnReset();
    roller.Triggered();
    engine.Seconds(0.5f);
    EXPECT_LT(roller.position().x - track.position().x, 30);
    // This is the unturned pose that the wheel began with; the roller has moved on from 30 all the
    // same.
    EXPECT_EQ(roller.object().Find("Wheel")->localRotation(), Quat(1, 0, 0, 0));
}

// The worlds' own obstacles count for the missions that ask for them: broken by a runner, and passed.
TEST_F(Obstacles, EachWorldsObstacleReportsItsKindWhenBrokenAndPassed) {
    // The lists are compared whole, so order and repeats count: the mine must report
    // Destroy_Obstacle twice. The look is the part that must be hidden after the break, which for
    // the dripstone is a piece of its spire.
    const struct {
        std::string_view use;
        std::vector<ObjectiveEvent> broken, passed;
        std::string_view look = "Visuals";
    } cases[] = {
        {"worlds/beach/entities/statue",
         {Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel, Destroy_BeachStatue},
         {Pass_BeachStatue}},
        {"worlds/underwater/entities/mine",
         {Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel, Destroy_Obstacle, Destroy_Mine},
         {}},
        {"worlds/underground/entities/dino-skull",
         {Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel, Destroy_DinoSkull},
         {Pass_DinoSkull}},
        {"worlds/underground/entities/dripstone",
         {Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel, Destroy_StalactiteStatic},
         {},
         "Spire/Foot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        auto& obstacle = Place<ObstacleStatic>(Format("{{at: [10, 0], use: {0}}}", c.use));
        engine.Frames(1);
        obstacle.OnReset();
        obstacle.OnPlayerPassed(collector);
        EXPECT_EQ(Reports(), c.passed);
        obstacle.Kill(&collector);
        EXPECT_EQ(Reports(), c.broken);
        EXPECT_FALSE(obstacle.object().Find(c.look)->activeSelf());
        // Each case is laid at the same x of 10, so the last one has to go before the next is
        // placed.
        obstacle.object().Destroy();
    }
}

// A carved stone that is broken topples out of the way by its animation, and stands again when next placed.
TEST_F(Obstacles, AKingsStoneTopplesWhenBrokenAndStandsAgainWhenPlaced) {
    auto& stone = Place<ObstacleStatic_Animated>("{at: [10, 0], use: worlds/jungle/entities/idol-stone}");
    engine.Frames(1);
    stone.OnReset();
    const Object& part = *stone.object().FindDescendant("stone");
    stone.Kill(&collector);
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel));
    engine.Seconds(1);
    // The angle is in degrees from upright, so over 80 is close to a full quarter turn.
    EXPECT_GT(Angle(part.localRotation(), Quat(1, 0, 0, 0)), 80) << "it lies on its back";
    stone.OnReset();
    engine.Seconds(0.2f);
    EXPECT_LT(Angle(part.localRotation(), Quat(1, 0, 0, 0)), 1);
}

// A boar slab counts as the boar's own only when the boar breaks it.
TEST_F(Obstacles, ABoarSlabCountsOnlyForTheBoar) {
    auto& slab = Place<ObstacleBoarBlock>("{at: [10, 0], use: worlds/underground/entities/boar-slab}");
    slab.Kill(&collector);
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel));
    slab.OnReset();
    // The killer is the same collector as before; only what mount() returns has changed, and that
    // alone adds the last event.
    collector.ride = PlayableCharacter::Mount{.riderState = ZabuState::RideBoar};
    slab.Kill(&collector);
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Obstacle, Destroy_ObstacleOrCrateOrBarrel, Destroy_BoarBlock));
}

// A snowball rolls at the hero, fatter with every turn, and leaves a crate that it meets standing.
TEST_F(Obstacles, ASnowballGrowsAsItRollsAndLeavesACrateStanding) {
    auto& crate = Place<ObstaclePhysics_Crate>("{at: [20, 0], use: level/crate}");
    auto& snowball = Place<RollingObstacle_Snowball>("{at: [34, 0], use: worlds/snow/entities/snowball}");
    const Object& grow = *snowball.object().Find("Grow");
    snowball.OnReset();
    snowball.Triggered();
    engine.Seconds(1);
    EXPECT_EQ(snowball.currentState(), RollingObstacle::State::Rolling);
    // One second of rolling at a quarter per second takes the scale from 1 to about 1.25.
    EXPECT_NEAR(grow.localScale().x, 1.25f, 0.05f) << "a quarter bigger each second";
    // Waiting until it is 3 beyond the crate shows that it went by, and did not just stop short of
    // it.
    EXPECT_TRUE(engine.RunUntil([&] { return snowball.position().x < crate.position().x - 3; }, 3));
    EXPECT_TRUE(crate.enabled());
    EXPECT_THAT(Reports(), IsEmpty());

    snowball.OnReset();
    EXPECT_EQ(grow.localScale(), Vec3(1));
}

// A tumbleweed bounds at the hero without end: up, down under its weight, and up again once it lands.
TEST_F(Obstacles, ATumbleweedBoundsAtTheHeroHopAfterHop) {
    auto& tumbleweed = Place<RollingTumble>("{at: [60, 0], use: worlds/australia/entities/tumbleweed}");
    tumbleweed.OnReset();
    tumbleweed.Triggered();
    float highest = 0;
    int landings = 0;
    bool wasUp = false;
    for (int step = 0; step < 180; ++step) {
        engine.Frames(1);
        const float height = tumbleweed.position().y;
        highest = std::max(highest, height);
        // A landing is a frame under 0.05 straight after one above 0.5: heights of 0.8 then 0.02
        // count once, and a further 0.02 adds nothing.
        if (wasUp && height < 0.05f) ++landings;
        wasUp = height > 0.5f;
    }
    EXPECT_GT(highest, 1.5f);
    EXPECT_GE(landings, 2);
    EXPECT_LT(tumbleweed.position().x - track.position().x, 40) << "it comes at him as it hops";
}

// Of the pets, the toucan flies into bees and the snake into piranhas; each counts as an animal he hit, but a
// ghost's pet counts for nothing.
TEST_F(Obstacles, ThePetThatMeetsACreatureCountsItAsAnAnimalHit) {
    auto& bee = Place<Jungle_Bee>("{at: [10, 2], use: worlds/jungle/entities/bee}");
    auto& fish = Place<Jungle_Fish>("{at: [20, 0], use: worlds/jungle/entities/piranha}");
    // Each row gives the mount, whether its rider is a ghost, and what the bee and the fish should
    // each report. The boar is the pet that neither creature answers to.
    const struct {
        ZabuState ride;
        bool ghost;
        std::vector<ObjectiveEvent> bee, fish;
    } cases[] = {
        {ZabuState::RideBird, false, {Hit_Animal}, {}},
        {ZabuState::RideSnake, false, {}, {Hit_Animal}},
        {ZabuState::RideSnake, true, {}, {}},
        {ZabuState::RideBoar, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Format("{0}{1}", c.ride, c.ghost ? " of a ghost" : ""));
        collector.ride = PlayableCharacter::Mount{.riderState = c.ride};
        collector.ghost = c.ghost;
        // Resetting both makes them ready to report again, so no row depends on the one before it.
        bee.OnReset();
        fish.OnReset();
        bee.OnPlayerEnter(collector);
        EXPECT_EQ(Reports(), c.bee);
        fish.OnPlayerEnter(collector);
        // The second entry must add nothing: the snake's row expects a single Hit_Animal from the
        // two calls.
        fish.OnPlayerEnter(collector);
        EXPECT_EQ(Reports(), c.fish) << "once a placement";
    }
}

}  // namespace
}  // namespace level_test
