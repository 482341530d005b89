/*
 * Checks the ridden boar's states and a chain of blasting blocks against scripted play. The hero
 * runs into a boar spawned ahead of him, after which taps and swipes steer the boar, while hazards
 * are handed straight to OnHit instead of being run into. Free hits and invulnerability are set by
 * hand before such hits, to pick the outcome. The block tests start the blasts with Kill or with
 * the ridden boar itself, then watch the states of blocks and crates over time.
 */
#include "characters/entities/WorldCollider.h"
#include "characters/pets/PetFixture.h"
#include "characters/pets/PlayerBoar.h"
#include "level/entities/BoarHazard.h"

namespace hero_test {
namespace {

using S = ZabuState;
using B = BoarState;

/// The hero, and a boar waiting on the floor ahead of him.
class BoarTest : public PetTest {
protected:
    BoarTest() { Ground({-5, 0}, {400, 0}); }

    /// He runs into it and it charges off with him.
    void Mount() {
        // A failed ASSERT returns from Mount alone, so the calling test still runs on and its
        // later failures may simply follow from this one.
        StartRun();
        ASSERT_TRUE(StepUntil([&] { return state() == S::RideBoar; }));
        Step();
        ASSERT_EQ(boar.CurrentState(), B::Run);
    }
    // The collider gets no position, because the tests pass it to OnHit themselves. Doubled braces
    // come out of Format as single ones.
    WorldCollider& Hazard(std::string_view flags) {
        return engine.Spawn<WorldCollider>(
            Format("{{layer: Default, SphereCollider: {{radius: 0.5}}, WorldCollider: [{0}]}}", flags));
    }

    // Member initializers run before the constructor's body, so the boar is spawned before the
    // ground is laid.
    PlayerBoar& boar = engine.Spawn<PlayerBoar>(Format("{{use: characters/boar/boar, at: [{0}, 0]}}", kStart + 14));
};

TEST_F(BoarTest, HeMountsItAndItChargesOnFastThenAtItsOwnPaceAndJumpsOnATap) {
    EXPECT_TRUE(boar.isReady());
    EXPECT_FALSE(boar.isControlling());
    Mount();
    EXPECT_EQ(boar.attachedPlayer.get(), &hero);
    EXPECT_GT(boar.velocity().x, 1.5f * boar.baseMoveSpeed()) << "the mount's boost";
    Step(120);
    EXPECT_NEAR(boar.velocity().x, boar.baseMoveSpeed(), 0.02f) << "and it fades";
    EXPECT_NEAR(hero.position().x, boar.attachTarget->position().x, 0.5f) << "he rides along";

    Tap();
    Step();
    EXPECT_EQ(boar.CurrentState(), B::Jump);
    Step(10);
    Tap();
    Step();
    EXPECT_LT(boar.velocity().y, 0.2f) << "one jump only, without the highest upgrade";
    // The refused tap left nothing spent: raising the limit is enough for the very next tap to
    // jump.
    boar.jumpCountMax = 2;
    Tap();
    Step();
    EXPECT_GT(boar.velocity().y, 0.2f) << "with it, a second jump in the air";
}

TEST_F(BoarTest, ItsFreeHitTakesTheFirstBoarHazardAndTheSecondThrowsHimOff) {
    Mount();
    boar.freeHit.Initialize(1, PetRideType::Boar);
    WorldCollider& spikes = Hazard("HazardBoar");
    boar.OnHit(spikes);
    Step();
    EXPECT_FALSE(boar.isDead());
    boar.OnHit(spikes);
    Step();
    EXPECT_TRUE(boar.isDead());
    EXPECT_FALSE(boar.attachedPlayer) << "it threw him off";
    EXPECT_TRUE(StepUntil([&] { return state() != S::RideBoar; }, 1));
}

TEST_F(BoarTest, LavaBouncesItWhileInvulnerableOrWithAFreeHitAndKillsItOtherwise) {
    Mount();
    WorldCollider& lava = Hazard("Hazard, Liquid");
    // The bounce is read without a step between, so OnHit itself must change the state and the
    // speed.
    boar.SetInvulnerable(true);
    boar.OnHit(lava);
    EXPECT_EQ(boar.CurrentState(), B::Jump);
    EXPECT_GT(boar.velocity().y, 0.8f) << "thrown high out of it";
    EXPECT_EQ(boar.freeHit.hitCount(), 0) << "and it cost nothing";

    boar.SetInvulnerable(false);
    boar.freeHit.Initialize(0, PetRideType::Boar);
    boar.OnHit(lava);
    Step();
    EXPECT_TRUE(boar.isDead());
}

TEST_F(BoarTest, AHazardStunsItAndThreeTapsOrTheMeterGetItOut) {
    Mount();
    boar.OnHit(Hazard("Hazard"));
    Step();
    ASSERT_EQ(boar.CurrentState(), B::Stun);
    // Each tap gets a step of its own, so that three separate taps are seen.
    for (int tap = 0; tap < 3; ++tap) {
        Tap();
        Step();
    }
    EXPECT_EQ(boar.CurrentState(), B::Jump) << "three taps jump it out before its time";

    Step(60);
    // Cleared so that no invulnerability left from the first stun can stand in the second hazard's
    // way.
    boar.SetInvulnerable(false);
    boar.OnHit(Hazard("Hazard"));
    Step();
    ASSERT_EQ(boar.CurrentState(), B::Stun);
    Game::info->AddDash(1);
    SwipeRight();
    Step(2);
    EXPECT_EQ(boar.CurrentState(), B::Dash);
    EXPECT_TRUE(boar.isInvulnerable());
}

TEST_F(BoarTest, AnEventFinishLeavesItDashingOnAliveAndAnyOtherLetGoKillsIt) {
    Mount();
    boar.DetachPlayer(hero, PlayableCharacter::DetachType::EventFinish, true);
    Step();
    EXPECT_EQ(boar.CurrentState(), B::Dash);
    EXPECT_FALSE(boar.isDead());

    // The first finish left the boar dashing without its rider, so it is reset before he mounts it
    // again.
    boar.Initialize();
    Mount();
    boar.DetachPlayer(hero, PlayableCharacter::DetachType::Jump, true);
    Step();
    EXPECT_TRUE(boar.isDead());
}

/// Blasting blocks on the floor, put where the boar's blast would reach them.
class BoarHazardTest : public BoarTest {
protected:
    ObstaclePhysics_BoarHazard& Block(float x) {
        return engine.Spawn<ObstaclePhysics_BoarHazard>(
            Format("{{use: worlds/underground/entities/boar-hazard, at: [{0}, 0], ObstaclePhysics_BoarHazard: "
                   "{{explodeOffset: [0, 0.8, 0], explodeRadius: 6}}}}",
                   kStart + x));
    }
    ObstaclePhysics& Crate(float x) {
        return engine.Spawn<ObstaclePhysics>(Format("{{use: level/crate, at: [{0}, 0]}}", kStart + x));
    }
};

TEST_F(BoarHazardTest, ABrokenBlockSetsOffItsNeighbourALittleLaterWhichDoesNotSetItOffAgain) {
    auto& first = Block(100);
    auto& second = Block(102.5f);
    // The second block, at 102.5, is 7.3 from the far crate and so out of its radius of 6: the
    // first blast alone can throw that crate. The near crate is within reach of both.
    auto& nearCrate = Crate(97.6f);  // 0.4 of the radius from the blast.
    auto& farCrate = Crate(95.2f);   // 0.8 of it.
    Step(20);
    const float farHeight = farCrate.position().y;
    first.Kill(nullptr);
    first.Kill(nullptr);
    EXPECT_EQ(first.state(), ObstaclePhysics_BoarHazard::State::Exploded) << "killed twice, it goes off once";
    ASSERT_TRUE(StepUntil([&] { return second.state() != ObstaclePhysics_BoarHazard::State::Idle; }, 0.2f));
    EXPECT_EQ(second.state(), ObstaclePhysics_BoarHazard::State::Exploding) << "it waits a moment";
    EXPECT_TRUE(StepUntil([&] { return second.state() == ObstaclePhysics_BoarHazard::State::Exploded; }, 0.25f));
    // The crate falls back again, so its peak over thirty steps is kept rather than its height at
    // the end.
    float highest = farHeight;
    for (int step = 0; step < 30; ++step) {
        Step();
        highest = std::max(highest, farCrate.position().y);
    }
    EXPECT_FALSE(nearCrate.enabled()) << "broken";
    EXPECT_TRUE(farCrate.enabled()) << "only thrown up";
    EXPECT_GT(highest, farHeight + 0.1f);
}

TEST_F(BoarHazardTest, TheRiddenBoarSetsOffAChainOfBlocks) {
    auto& plain = engine.Spawn<ObstaclePhysics>(
        Format("{{use: worlds/underground/entities/boar-block, at: [{0}, 0]}}", kStart + 30));
    std::vector<ObstaclePhysics_BoarHazard*> row;
    // The blocks stand at 40, 42.2, 44.4 and 46.6. The last is 6.6 from the first, past the radius
    // of 6, so the first blast cannot set off the whole row by itself.
    for (int i = 0; i < 4; ++i) row.push_back(&Block(40 + 2.2f * static_cast<float>(i)));
    Mount();
    ASSERT_TRUE(StepUntil([&] { return row.front()->state() != ObstaclePhysics_BoarHazard::State::Idle; }, 4));
    EXPECT_TRUE(StepUntil([&] { return row.back()->state() == ObstaclePhysics_BoarHazard::State::Exploded; }, 1));
    EXPECT_FALSE(plain.enabled());
    EXPECT_NEAR(Game::info->dashMeter, 0.04f, 0.001f) << "a boar block pays dash charge";
}

}  // namespace
}  // namespace hero_test
