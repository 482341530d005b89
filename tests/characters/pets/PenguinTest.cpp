/*
 * Checks the penguin's slide, its jumps, its landings on slopes and the ways a ride ends. Each
 * test lays its own ground and makes its penguin through a helper, because several of them try one
 * case after another in the same world. Such loops end by destroying what the case spawned and
 * stepping once, so that the next case starts afresh. Reports to the objectives are counted by a
 * recorder that goes on adding up for the whole test.
 */
#include "characters/entities/WorldCollider.h"
#include "characters/pets/PetFixture.h"
#include "characters/pets/PlayerPenguin.h"
#include "data/ObjectiveRecorder.h"
#include "foundation/events/RunEvents.h"

namespace hero_test {
namespace {

using S = ZabuState;
using P = PenguinState;
using enum ObjectiveEvent;

/// The hero, and a penguin waiting on the snow ahead of him.
class PenguinTest : public PetTest {
protected:
    /// Made and started: from its first frame on it waits.
    PlayerPenguin& Penguin(float x, float y = 0) {
        auto& penguin =
            engine.Spawn<PlayerPenguin>(Format("{{use: characters/penguin/penguin, at: [{0}, {1}]}}", kStart + x, y));
        engine.Frames(1);
        return penguin;
    }
    /// He runs into it and rides off on it.
    void Mount(PlayerPenguin& penguin) {
        StartRun();
        ASSERT_TRUE(StepUntil([&] { return state() == S::RidePenguin; }));
        ASSERT_TRUE(StepUntil([&] { return penguin.CurrentState() == P::Move; }, 2));
    }

    ObjectiveRecorder reports;
};

TEST_F(PenguinTest, HeMountsItAndItSlidesOnFasterThanHeRanAndJumpsAtATap) {
    Ground({-5, 0}, {400, 0});
    PlayerPenguin& penguin = Penguin(14);
    EXPECT_TRUE(penguin.isReady());
    EXPECT_FALSE(penguin.isControlling());
    Mount(penguin);
    EXPECT_TRUE(penguin.isControlling());
    EXPECT_EQ(penguin.attachedPlayer.get(), &hero);
    Step(30);
    EXPECT_GE(penguin.runController->velocity().x, 0.22f - 0.001f) << "its own speed on level snow";
    Tap();
    Step(2);
    EXPECT_EQ(penguin.CurrentState(), P::Jump);
    float highest = 0;
    // One second holds the whole jump, so the peak is taken on the way and the penguin is sliding
    // again at the end.
    for (int i = 0; i < 60; ++i, Step()) highest = std::max(highest, penguin.position().y);
    EXPECT_NEAR(highest, 4.3f, 0.4f);
    EXPECT_EQ(penguin.CurrentState(), P::Move);
    EXPECT_GE(reports.Count(Player_Jump), 1);
}

// Each landing on a descending slope boosts it, for longer and more the steeper the slope.
TEST_F(PenguinTest, ALandingOnADescentBoostsItAndOnTwentyFiveDegreesOrMoreIsPerfect) {
    struct Case {
        float degrees, factor, seconds;
        bool perfect;
    };
    // Steepness counts up to 25 degrees, so 45 gets the full 1.4 for one second. Ten degrees gets
    // 0.1333 on top of 1, a third of the full gain, for 0.4333 seconds. Level and rising ground
    // give no modifier at all, written here as a factor of 0.
    for (const Case& c :
         {Case{45, 1.4f, 1, true}, Case{10, 1.1333f, 0.4333f, false}, Case{0, 0, 0, false}, Case{-20, 0, 0, false}}) {
        SCOPED_TRACE(c.degrees);
        const float run = 30 * std::cos(c.degrees * kDegToRad), drop = 30 * std::sin(c.degrees * kDegToRad);
        Object& slope = Ground({100, 0}, {100 + run, -drop});
        PlayerPenguin& penguin = Penguin(110, 6);
        // At 10 along in x the slope has fallen by 10 * tan(degrees), and the penguin starts 1.5
        // above that point. At 45 degrees this is -10 + 1.5 = -8.5, and at -20, where the ground
        // rises, about 3.64 + 1.5 = 5.14.
        penguin.runController->Teleport({kStart + 110, -10 * std::tan(c.degrees * kDegToRad) + 1.5f, 0});
        penguin.ForceState(P::Fall);
        const int perfect = reports.Count(Ride_PenguinLandPerfect);
        ASSERT_TRUE(StepUntil([&] { return penguin.CurrentState() == P::Move; }, 2));
        const auto& modifier = penguin.runController->configModifier;
        if (c.factor > 0) {
            ASSERT_TRUE(modifier.has_value());
            EXPECT_NEAR(*modifier->moveSpeedMultiply, c.factor, 0.01f);
            EXPECT_NEAR(modifier->duration, c.seconds, 0.01f);
        } else {
            EXPECT_FALSE(modifier.has_value());
        }
        EXPECT_EQ(reports.Count(Ride_PenguinLandPerfect) - perfect, c.perfect ? 1 : 0);
        penguin.object().Destroy();
        slope.Destroy();
        Step();
    }
}

TEST_F(PenguinTest, ATapJustBeforeLandingJumpsOnLandingAndOneJustAfterARampLaunchStillCounts) {
    Ground({-5, 0}, {400, 0});
    // How many steps a drop from 8 takes, and then a tap that many seconds before the landing.
    int fallSteps = 0;
    // The pass with -1 must come first: it never taps, and it measures the fall that the others
    // count back from. At 60 steps a second, 0.1 taps 6 steps before landing and still jumps,
    // while 0.2 taps 12 steps before and is forgotten.
    for (const auto& [before, jumps] : {std::pair{-1.0f, false}, std::pair{0.1f, true}, std::pair{0.2f, false}}) {
        SCOPED_TRACE(before);
        PlayerPenguin& penguin = Penguin(50, 0);
        penguin.runController->Teleport({kStart + 50, 8, 0});
        penguin.ForceState(P::Fall);
        int steps = 0;
        while (!penguin.runController->collidingWithGround() && steps < 200) {
            if (before > 0 && steps == fallSteps - RoundToInt(before * 60)) Tap();
            Step();
            ++steps;
        }
        if (before < 0) {
            fallSteps = steps;
        } else {
            Step(2);
            EXPECT_EQ(penguin.CurrentState() == P::Jump, jumps);
        }
        penguin.object().Destroy();
        Step();
    }

    // Up a ramp, and through its lip: it flies, and a tap right after flies it higher.
    for (const auto& [after, jumps] : {std::pair{3, true}, std::pair{6, false}}) {
        SCOPED_TRACE(after);
        Object& ramp = Ground({100, 0}, {110, 5});
        PlayerPenguin& penguin = Penguin(101, 0.5f);
        penguin.ForceState(P::Move);
        // It must be touching the ramp when released, since the launch takes its angle from the
        // slope.
        ASSERT_TRUE(StepUntil(
            [&] { return penguin.runController->collidingWithGround() && penguin.position().x > kStart + 104; }, 2));
        penguin.ReleaseRamp();
        EXPECT_EQ(penguin.CurrentState(), P::Jump);
        // The ramp rises 5 over 10, an angle of 26.565 degrees with a tangent of 0.5, so the
        // launch upwards is half the forward speed. From a forward speed of 0.6 on, the cap of 0.3
        // holds.
        EXPECT_NEAR(penguin.runController->velocity().y,
                    std::min(0.3f, std::tan(26.565f * kDegToRad) * penguin.runController->velocity().x), 0.01f);
        Step(after - 1);
        Tap();
        Step();
        // The ramp alone gives no more than 0.3, so anything above that comes from the tap.
        EXPECT_EQ(penguin.runController->velocity().y > 0.3f, jumps);
        penguin.object().Destroy();
        ramp.Destroy();
        Step();
    }
}

TEST_F(PenguinTest, AFreeHitSavesItFromHazardousWaterWithABounceAndWithoutOneItDiesAndThrowsHimOff) {
    Ground({-5, 0}, {400, 0});
    for (const bool free : {true, false}) {
        SCOPED_TRACE(free);
        hero.Initialize();
        PlayerPenguin& penguin = Penguin(14);
        Mount(penguin);
        penguin.freeHit.Initialize(free ? 1 : 0, PetRideType::Penguin);
        // Placed 3 ahead of where the penguin is now, since the mount does not end at a fixed
        // spot.
        Object& water =
            engine.Spawn(Format("{{at: [{0}, 0], layer: Water, BoxCollider: {{size: [3, 4, 4], isTrigger: true}}, "
                                "WorldCollider: [Hazard, Liquid]}}",
                                penguin.position().x + 3));
        Step(20);
        if (free) {
            EXPECT_FALSE(penguin.isDead());
            EXPECT_GT(penguin.position().y, 3) << "bounced out of the water";
            EXPECT_EQ(penguin.attachedPlayer.get(), &hero);
        } else {
            EXPECT_TRUE(penguin.isDead());
            EXPECT_FALSE(penguin.attachedPlayer);
            EXPECT_NE(state(), S::RidePenguin);
        }
        water.Destroy();
        penguin.object().Destroy();
        Step();
    }
}

TEST_F(PenguinTest, ThePetFinishLetsHimOffAndKillsItButAnEventFinishSendsItDashingOnAlone) {
    Ground({-5, 0}, {400, 0});
    for (const auto detach : {PlayableCharacter::DetachType::Jump, PlayableCharacter::DetachType::EventFinish}) {
        hero.Initialize();
        PlayerPenguin& penguin = Penguin(14);
        Mount(penguin);
        penguin.DetachPlayer(hero, detach, true);
        // He is let go within the call itself; the penguin's new state is read a step later.
        EXPECT_FALSE(penguin.attachedPlayer);
        Step();
        EXPECT_EQ(penguin.CurrentState(), detach == PlayableCharacter::DetachType::Jump ? P::Dead : P::Dash);
        penguin.object().Destroy();
        Step();
    }
}

TEST_F(PenguinTest, AfterAPerfectLandingItsBananasAreDoubledForFiveSeconds) {
    Ground({-5, 0}, {400, 0});
    PlayerPenguin& penguin = Penguin(14);
    Mount(penguin);
    penguin.isPerfectLandingBonusActive = true;
    penguin.timePerfectLanding.Reset();
    const auto paid = [&] {
        const int before = Game::info->bananasCollected;
        penguin.AddPickup(1, penguin.position(), false);
        return Game::info->bananasCollected - before;
    };
    // The plain pay is measured with the bonus off and the flag is then put back, without
    // resetting the timer.
    const int single = [&] {
        penguin.isPerfectLandingBonusActive = false;
        const int amount = paid();
        penguin.isPerfectLandingBonusActive = true;
        return amount;
    }();
    EXPECT_EQ(paid(), 2 * single);
    // 4.9 and then 0.3 more make 5.2, so the two checks lie on either side of the five seconds.
    engine.Seconds(4.9f);
    EXPECT_EQ(paid(), 2 * single);
    engine.Seconds(0.3f);
    EXPECT_EQ(paid(), single);
}

}  // namespace
}  // namespace hero_test
