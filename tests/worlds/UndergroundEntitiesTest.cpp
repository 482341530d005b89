/*
 * Puts the Underground's hazards and platforms around the hero on a plain floor and checks their
 * states, timing and effect on him. Entities are written in world coordinates, while Start counts
 * from the floor's beginning at -10000, so Start(2) and an entity at -9980 are 18 apart. Some
 * tests let frames pass until a state is reached; others call a callback or Explode directly to
 * leave out approach and timing. Chance is tested by many resets and a tolerance around the
 * expected count.
 */
#include "engine/core/Time.h"
#include "level/entities/ObstaclePhysics.h"
#include "worlds/UndergroundFixture.h"
#include "worlds/underground/UndergroundHazards.h"
#include "worlds/underground/UndergroundPlatforms.h"

/// The hero on a long, plain floor, with the Underground's entities put beside him.
class UndergroundEntities : public UndergroundSegment {
protected:
    // The floor covers -10000 to -9880, so entities placed at -9860 hang over nothing.
    UndergroundEntities() { Put("{use: worlds/underground/segments/parts/ground, at: [-10000, 0], length: 120}"); }

    /// He starts at x on the floor; with `run` he runs, else he stands still.
    void Start(float x, bool run = true) {
        // Initialising him again clears what an earlier start left, so a test can call this
        // repeatedly, even after he has died.
        hero.Initialize();
        hero.runController->Teleport({-10000 + x, 0, 0});
        hero.ChangeState(run ? ZabuState::Run : ZabuState::Idle);
        engine.Frames(2);
    }

    template <class T>
    T& PutEntity(std::string_view yaml) {
        // The YAML must contain a T, on the object or below it, because the result is dereferenced
        // unchecked.
        return *Put(yaml).GetComponentInChildren<T>(Search::IncludeInactive);
    }

    /// Steps until the condition holds, for at most that many seconds; whether it did.
    bool StepUntil(const std::function<bool()>& condition, float seconds = 5) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last. Five seconds makes 300 frames and at most 301 tests.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (condition()) return true;
            engine.Frames(1);
        }
        return condition();
    }
};

TEST_F(UndergroundEntities, BatsCatchTheHeroFollowHimAndFleeButHangStillWhileTheGameIsPaused) {
    auto& bats = PutEntity<Underground_Bats>("{use: worlds/underground/entities/bats, at: [-9980, 0.2]}");
    Start(2);
    ASSERT_TRUE(StepUntil([&] { return bats.state != Underground_Bats::State::Idle; }));
    EXPECT_EQ(bats.state, Underground_Bats::State::CaughtPlayer);

    // Measured from the catch: at 1.05 seconds they are on him and still holding, and by 1.55 they
    // have let go.
    engine.Seconds(1.05f);
    EXPECT_NEAR(bats.position().x, hero.position().x, 0.05f) << "a second after the catch they are on him";
    EXPECT_EQ(bats.state, Underground_Bats::State::CaughtPlayer);
    engine.Seconds(0.5f);
    ASSERT_EQ(bats.state, Underground_Bats::State::Flee);

    // Frames still run at scale 0 but game time stands still, so a swarm moved by real time or by
    // frame count would drift here.
    Time::SetScale(0);
    const Vec3 paused = bats.position();
    engine.Frames(30);
    EXPECT_EQ(bats.position(), paused) << "a fleeing swarm waits for the game";
    // The scale is global, so it is put back. The swarm must then cover more than a unit to the
    // left in ten frames, which shows that it was waiting and not stuck.
    Time::SetScale(1);
    engine.Frames(10);
    EXPECT_LT(bats.position().x, paused.x - 1);
}

TEST_F(UndergroundEntities, AFireballRisesThroughTheLavaAndEndsQuietlyWhenItFallsBackIn) {
    // Taken about its position, the box reaches from -6 to -2, so the ball at -3 starts inside the
    // lava and has to leave it before it can fall back in.
    Put("{layer: Water, at: [-9860, -4], BoxCollider: {size: [10, 4, 4], isTrigger: true}}");
    // With the loop off it is not thrown again, so Done is still there to be read afterwards.
    auto& ball = PutEntity<Underground_Fireball>(
        "{use: worlds/underground/entities/fireball, at: [-9860, -3], enter: AlwaysOn, loop: false, force: [0, 12]}");
    engine.Frames(5);
    EXPECT_EQ(ball.state, Underground_Fireball::State::Triggered) << "rising, it passes through the lava";
    ASSERT_TRUE(StepUntil([&] { return ball.state != Underground_Fireball::State::Triggered; }));
    EXPECT_EQ(ball.state, Underground_Fireball::State::Done);
    EXPECT_LT(ball.currentVelocity.y, 0);
    EXPECT_LT(ball.timer, 0.1f) << "it fell back in before its time was up, so it did not burst";
}

TEST_F(UndergroundEntities, AFireballThatBurstsKillsWhoeverIsNearUnlessInvulnerableAndBreaksCrates) {
    // The mortal case comes first, so the protection of the second cannot leak into it.
    for (const bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable ? "invulnerable" : "mortal");
        Start(10, false);
        if (invulnerable) hero.SetInvulnerable(true);
        auto& crate = PutEntity<ObstaclePhysics>("{use: level/crate, at: [-9988.8, 0]}");
        // The ball is 1 above his feet and the crate 1.2 to his side, so one burst reaches both.
        auto& ball = PutEntity<Underground_Fireball>("{use: worlds/underground/entities/fireball, at: [-9990, 1]}");
        // Exploding it by hand leaves out the throw and the flight.
        ball.Explode();
        engine.Frames(2);
        EXPECT_EQ(hero.isDead(), !invulnerable);
        EXPECT_FALSE(crate.enabled()) << "the world broke it";
        EXPECT_EQ(ball.state, Underground_Fireball::State::Done);
        // Ball and crate are removed so that the second case meets only its own pair.
        ball.object().Destroy();
        crate.object().Destroy();
    }
}

TEST_F(UndergroundEntities, AFireballIsNotThrownAtARevivingHeroButItsLoopGoesOn) {
    Start(2, false);
    // He must be reviving before the ball exists, because its very first frame decides whether it
    // is thrown.
    hero.ForceState(ZabuState::TransitionRevive);
    // He stands 138 units away, so the range of 200 takes in the distance and leaves his state as
    // the reason for no throw.
    auto& ball = PutEntity<Underground_Fireball>(
        "{use: worlds/underground/entities/fireball, at: [-9860, -4], range: 200}");  // Past the floor.
    engine.Frames(1);
    EXPECT_EQ(ball.state, Underground_Fireball::State::Done);
    // Still waiting after 1.1 seconds and thrown by 1.5, so the time-out ends between the two.
    engine.Seconds(1.1f);
    EXPECT_EQ(ball.state, Underground_Fireball::State::Done);
    engine.Seconds(0.4f);
    EXPECT_EQ(ball.state, Underground_Fireball::State::Triggered) << "thrown again once its time-out has passed";
}

TEST_F(UndergroundEntities, TheSkeletonsReachGrowsWithTheRunsSpeed) {
    // The speed is set before the skeleton is placed, so it holds from the skeleton's first frame.
    Game::info->globalSpeedModifierOverride = 1.5f;
    auto& skeleton = PutEntity<Underground_Skeleton>("{use: worlds/underground/entities/skeleton, at: [-9970, 0]}");
    // The skeleton is at 30, so he is 15.5 away here and 14.5 after the teleport below, on either
    // side of the expected 15.
    Start(14.5f, false);
    engine.Frames(1);
    EXPECT_FALSE(skeleton.playerInRange());
    hero.runController->Teleport({-10000 + 15.5f, 0, 0});
    engine.Frames(2);
    EXPECT_TRUE(skeleton.playerInRange()) << "15 units before him at a run speed of 1.5";
}

TEST_F(UndergroundEntities, AStalactiteDropsThroughCratesAndLandsOnTheFloor) {
    auto& low = PutEntity<ObstaclePhysics>("{use: level/crate, at: [-9975, 0]}");
    auto& high = PutEntity<ObstaclePhysics>("{use: level/crate, at: [-9975, 2.05]}");
    auto& stalactite =
        PutEntity<Underground_Stalactite>("{use: worlds/underground/entities/stalactite, at: [-9975, 12]}");
    // He waits 23 units short of the stalactite, out from under it and the crates.
    Start(2, false);
    ASSERT_TRUE(StepUntil([&] { return stalactite.state == Underground_Stalactite::State::Landed; }));
    EXPECT_FALSE(high.enabled());
    EXPECT_FALSE(low.enabled());
    // The child Fall moves while the root stays where it was placed. Coming to rest on a crate
    // would leave it higher than 3.6.
    EXPECT_NEAR(stalactite.object().Find("Fall")->position().y, 3.6f, 0.001f) << "standing on the floor";
}

TEST_F(UndergroundEntities, AStalactiteIsMirroredInAboutHalfOfItsResets) {
    auto& stalactite =
        PutEntity<Underground_Stalactite>("{use: worlds/underground/entities/stalactite, at: [-9900, 12]}");
    // The look is mirrored by a negative x scale, so the sign alone tells the two cases apart.
    Object& look = *stalactite.object().Find("Fall/Spike/Look");
    int mirrored = 0;
    for (int i = 0; i < 1000; ++i) {
        stalactite.OnReset();
        if (look.localScale().x < 0) ++mirrored;
    }
    // Between 450 and 570 passes. The count of 1000 even draws strays by about 16, so chance alone
    // hardly ever fails this.
    EXPECT_NEAR(mirrored, 510, 60);
}

TEST_F(UndergroundEntities, TheLavaSinksOnlyStrictlyWithinABoatSegment) {
    Object& lava =
        Put("{name: Lava, Underground_LavaRepeating: {bones: [A, B, C, D]}, children: [{name: A, at: [-9990, 0]}, "
            "{name: B, at: [-9980, 0]}, {name: C, at: [-9970, 0]}, {name: D, at: [-9960, 0]}]}");
    // The segment runs from -9990 to -9970, which puts bones A and C exactly on its ends, B inside
    // and D beyond.
    auto& boat = engine.Spawn<LevelSegment>(
        "{at: [-9990, 0], LevelSegment: {segmentId: 1, endPos: 20, conditions: {flags: Teleport}}, children: "
        "[{use: level/teleports/rocket, to: Level_Australia, at: [10, 0]}]}");
    // The segment was spawned straight into the engine, so the placing event is raised by hand for
    // the lava to learn of it.
    LevelPlacedSegmentEvent{.levelSegment = &boat}.CallEvent();
    engine.Frames(1);
    EXPECT_EQ(lava.Find("A")->localPosition().y, 0) << "at the segment's start";
    EXPECT_EQ(lava.Find("B")->localPosition().y, -25);
    EXPECT_EQ(lava.Find("C")->localPosition().y, 0) << "at its end";
    EXPECT_EQ(lava.Find("D")->localPosition().y, 0);
}

TEST_F(UndergroundEntities, AFountainRisesWithTheHerosProgressStopsWithHimAndStaysUp) {
    auto& fountain = PutEntity<Underground_LavaFountain>(
        "{use: worlds/underground/entities/lava-fountain, at: [-9960, -4, 10]}");  // Out of his way.
    Start(20);
    ASSERT_TRUE(StepUntil([&] { return fountain.state == Underground_LavaFountain::State::Moving; }));
    engine.Frames(20);
    hero.ForceState(ZabuState::Idle);
    // Two frames let the forced stop take effect before the timer is read.
    engine.Frames(2);
    const float stopped = fountain.timer;
    engine.Frames(30);
    EXPECT_FLOAT_EQ(fountain.timer, stopped) << "it waits while he does";
    // Without this, a timer that had never started would pass the check above.
    EXPECT_GT(stopped, 0);

    hero.ChangeState(ZabuState::Run);
    ASSERT_TRUE(StepUntil([&] { return fountain.state == Underground_LavaFountain::State::High; }, 10))
        << fountain.timer << " with him at " << hero.position().x + 10000 << " going " << hero.velocity().x;
    engine.Seconds(3);
    EXPECT_EQ(fountain.state, Underground_LavaFountain::State::High) << "a fountain that does nothing stays up";
    // The jump passed in comes back nearly unchanged, because a fountain that has stopped rising
    // has no speed to lend.
    EXPECT_NEAR(fountain.ModifyJump(0.4f), 0.4f, 0.01f) << "at the top of its travel it adds next to nothing";
}

TEST_F(UndergroundEntities, ARisingFountainAddsToAJumpButNeverMoreThanItsLimit) {
    // He starts 38 units away, well within the enter distance of 100, so it can rise during the 30
    // frames below.
    auto& fountain = PutEntity<Underground_LavaFountain>(
        "{use: worlds/underground/entities/lava-fountain, at: [-9960, -4], speed: 20, enterDistance: 100}");
    Start(2);
    for (int frame = 0; frame < 30; ++frame) {
        engine.Frames(1);
        const float jump = fountain.ModifyJump(0.4f);
        EXPECT_GE(jump, 0.4f);
        // The most it may add is 0.3; the last term just allows for rounding.
        EXPECT_LE(jump, 0.4f + 0.3f + 1e-6f);
    }
    // Without a cap the bonus would exceed 0.3, so the upper bound in the loop is really put to
    // use.
    EXPECT_GT(fountain.Rate() * 0.8f, 0.3f) << "fast enough for the limit to matter";
}

TEST_F(UndergroundEntities, APlatformTipsTowardWhereHeStandsAndKeepsItsTiltOnceLeft) {
    auto& platform =
        PutEntity<Underground_Platform>("{use: worlds/underground/entities/tilt-platform, at: [-9950, 3]}");
    Object& plank = *platform.object().Find("Plank");
    Start(50, false);
    // He is set down 3.5 to the right of the middle, just above the plank.
    hero.runController->Teleport({-9950 + 3.5f, 3.2f, 0});
    engine.Seconds(1.5f);
    EXPECT_GT(platform.alpha, 0.6f) << "toward the right end, where he stands";
    // Turns an angle of 0 to 360 into -180 to 180, so that a small tip to the right reads as
    // negative: 350 becomes 530, wraps to 170 and gives -10.
    const auto signedTilt = [&] { return Repeat(EulerAngles(plank.localRotation()).z + 180, 360.0f) - 180; };
    const float tilt = signedTilt();
    EXPECT_LT(tilt, -5) << "tipped down on his side";

    hero.runController->Teleport({-10000 + 20, 0, 0});
    engine.Seconds(3);
    // Alpha follows where he stands and goes back to the middle, while the plank's rotation stays.
    EXPECT_LT(std::abs(platform.alpha), 0.1f);
    EXPECT_LT(signedTilt(), tilt + 1) << "left alone it stays tipped";
}

TEST_F(UndergroundEntities, ARopeSlabWithAChanceOfAHalfSnapsUnderAboutHalfOfFirstLandings) {
    auto& slab = PutEntity<Underground_CollapsePlatform>(
        "{use: worlds/underground/entities/collapse-platform, at: [-9900, 2], chance: 0.5}");
    Start(2, false);
    int snapped = 0;
    for (int i = 0; i < 400; ++i) {
        // The reset undoes the last collapse and allows a new draw, so the 400 rounds are
        // independent.
        slab.OnReset();
        slab.OnPlayerEnter(hero);
        const bool first = slab.collapsed();
        slab.OnPlayerEnter(hero);
        EXPECT_EQ(slab.collapsed(), first) << "a second landing before its reset changes nothing";
        if (first) ++snapped;
    }
    // Between 160 and 240 passes, four times the usual spread of about 10.
    EXPECT_NEAR(snapped, 200, 40);
}

TEST_F(UndergroundEntities, AnUpdraftBlowsOnTheGameClockAndLiftsOnlyAGlidingHero) {
    auto& updraft = PutEntity<Underground_Updraft>("{use: worlds/underground/entities/updraft, at: [-9990, -4]}");
    // At 60 frames a second, 200 frames take about 3.3 seconds, a little more than one full cycle.
    for (int frame = 0; frame < 200; ++frame) {
        engine.Frames(1);
        // The cycle lasts 3 seconds, with one second for each state: 0.5 is Off, 1.5 is Hint and
        // 2.5 is On.
        const float t = Repeat(Time::fixedTime(), 3.0f);
        // Close to a change, clock and state may differ by a frame, so those samples are skipped.
        if (std::abs(t - 1) < 0.03f || std::abs(t - 2) < 0.03f || t < 0.03f) continue;
        const auto expected = t <= 1   ? Underground_Updraft::State::Off
                              : t <= 2 ? Underground_Updraft::State::Hint
                                       : Underground_Updraft::State::On;
        EXPECT_EQ(updraft.state(), expected) << "at " << t;
    }
    // Stopping at the start of On leaves nearly a second of blowing, enough for the two frames
    // that Start runs.
    ASSERT_TRUE(StepUntil([&] { return updraft.state() == Underground_Updraft::State::On; }));
    Start(10, false);
    hero.runController->Teleport({-9990, 4, 0});
    hero.ForceState(ZabuState::Fall);
    // The speed is set after the state, so entering the state cannot overwrite it. No frame runs
    // before the check, so a change can only come from the updraft.
    hero.controller().SetVelocityUp(-0.1f);
    updraft.OnPlayerUpdate(hero);
    EXPECT_FLOAT_EQ(hero.controller().velocity().y, -0.1f) << "falling, not gliding";
    hero.ForceState(ZabuState::Glide);
    hero.controller().SetVelocityUp(-0.1f);
    updraft.OnPlayerUpdate(hero);
    EXPECT_GT(hero.controller().velocity().y, 0) << "gliding, he is lifted";
}
