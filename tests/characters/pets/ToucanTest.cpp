/*
 * Plays toucan rides step by step in a test engine and checks their counts, motion and states. The
 * fixture lays ground and puts a toucan ahead of the hero; Mount() runs him into it, and Climb()
 * then gains height for the tests that need room above the ground. From there a test either gives
 * input through taps and swipes or calls the toucan directly with hits, rings and state changes,
 * and steps the engine to see the outcome. The counter of free hits is first tried alone, without
 * a toucan.
 */
#include "characters/entities/LevelObject.h"
#include "characters/entities/WorldCollider.h"
#include "characters/pets/PetFixture.h"
#include "characters/pets/PlayerFreeHit.h"
#include "characters/pets/PlayerToucan.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/physics/Collider.h"

namespace hero_test {
namespace {

using S = ZabuState;
using T = ToucanState;

// Keeps the events in order of arrival, so a test can check both how many came and what the last
// one said.
struct HitListener : Component {
    void OnHit(PetRideHitEvent& event) { seen.push_back({event.hitCount, event.freeHitTotal}); }
    std::vector<std::pair<int, int>> seen;
};

// With two free hits the calls return true, true, false and the events read (1, 2), (2, 2), (3,
// 2): the count runs on past the total, and the total does not go down.
TEST(PlayerFreeHitTest, CountsEveryHitAndTellsOfItWithTheCountAfterIt) {
    TestEngine engine;
    auto& listener = Object::Create("Listener").AddComponent<HitListener>();
    [[maybe_unused]] Tavrin::EventRegistration registration = PetRideHitEvent::Register<&HitListener::OnHit>(&listener);
    struct Case {
        int total;
        std::vector<bool> free;
    };
    for (const Case& c : {Case{0, {false}}, Case{1, {true, false}}, Case{2, {true, true, false}}}) {
        listener.seen.clear();
        PlayerFreeHit freeHit;
        freeHit.Initialize(c.total, PetRideType::Toucan);
        EXPECT_TRUE(listener.seen.empty()) << "a new ride tells no one";
        for (size_t i = 0; i < c.free.size(); ++i) {
            EXPECT_EQ(freeHit.TryConsume(), c.free[i]) << "hit " << i + 1 << " of " << c.total << " free";
            ASSERT_EQ(listener.seen.size(), i + 1) << "a hit that ends the ride is told too";
            EXPECT_EQ(listener.seen.back(), std::make_pair(static_cast<int>(i) + 1, c.total));
        }
    }
}

/// The hero, and a toucan waiting on the ground ahead of him.
class ToucanTest : public PetTest {
protected:
    ToucanTest() {
        Ground({-5, 0}, {400, 0});
        // What counts the bananas that its rings pay.
    }

    /// He runs into it and is carried off.
    void Mount() {
        StartRun();
        ASSERT_TRUE(StepUntil([&] { return state() == S::RideBird; }));
        ASSERT_EQ(toucan.CurrentState(), T::Fly);
        Step();
    }
    /// Beats its wings until it is well clear of the ground.
    void Climb() {
        // A beat costs 0.3 of stamina, which returns at 1/60 a step. The 20 steps between taps are
        // two more than the 18 that refill it, so no beat is weakened by the one before.
        for (int i = 0; i < 3; ++i) {
            Tap();
            Step(20);
        }
        ASSERT_GT(toucan.position().y, 3);
    }
    float vy() const { return toucan.runController->velocity().y; }

    // A member initialiser, so the toucan is spawned once the base fixture has its engine but
    // before the constructor body lays the ground.
    PlayerToucan& toucan =
        engine.Spawn<PlayerToucan>(Format("{{use: characters/toucan/toucan, at: [{0}, 0]}}", kStart + 14));
};

TEST_F(ToucanTest, HeMountsItAndItFliesOnWithEveryTapAWingBeat) {
    EXPECT_TRUE(toucan.isReady());
    EXPECT_FALSE(toucan.isControlling());
    Mount();
    EXPECT_TRUE(toucan.isControlling());
    EXPECT_EQ(toucan.attachedPlayer.get(), &hero);
    EXPECT_NEAR(toucan._visuals->localPosition().y, PlayerToucan::riddenVisualsPosition.y, 0.001f);
    Climb();
    const float x = toucan.position().x;
    for (int beat = 0; beat < 3; ++beat) {
        Tap();  // Under its ceiling a fall to the ground takes half a second: beats keep it up.
        Step(10);
    }
    EXPECT_GT(toucan.position().x - x, 4) << "it flies forward by itself";
    EXPECT_NEAR(hero.position().x, toucan.attachTarget->position().x, 0.5f) << "he rides along";
}

TEST_F(ToucanTest, WingBeatsWeakenWithStaminaWhichComesBack) {
    Mount();
    Climb();  // Its beats are far enough apart that stamina is full again.
    // A known falling speed makes the result exact: a beat at full stamina turns -0.2 into 0.24,
    // once this step's gravity is taken out again.
    toucan.runController->SetVelocityUp(-0.2f);
    // The beat is computed before this step's gravity.
    const float gravity = toucan.runController->config->gravity;
    Tap();
    Step();
    EXPECT_NEAR(vy() - gravity, 0.24f, 0.01f);
    EXPECT_NEAR(toucan.stamina(), 0.7f + 1 / 60.0f, 0.001f);
    Tap();
    Step();
    EXPECT_NEAR(vy() - gravity, 0.4f, 0.001f) << "capped";
    Tap();
    Step();
    Tap();
    Step();
    // Stamina goes to 0.717, then 0.433, and would drop to 0.133 but stops at 0.25. The fourth
    // beat meets the floor again, and the step's 1/60 comes on top.
    EXPECT_NEAR(toucan.stamina(), 0.25f + 1 / 60.0f, 0.001f) << "never below the floor";
    // From 0.267 these 45 steps would add up to 1.017, so this also shows that stamina stops at 1.
    Step(45);
    EXPECT_NEAR(toucan.stamina(), 1, 0.001f) << "0.75 s from the floor to full";
}

// A player keeps it up by any steady beat he is likely to tap, from a quick patter to a slow one: tapping faster than
// stamina comes back (every 0.3 s) weakens the beats, and yet they hold it. There is ground the whole way, so that
// sinking to it ends the ride.
class ToucanBeat : public ToucanTest, public testing::WithParamInterface<float> {};

TEST_P(ToucanBeat, AnySteadyBeatAPlayerTapsKeepsItInTheAir) {
    const float seconds = GetParam();
    Mount();
    float lowest = 100;
    for (int beat = 0; beat * seconds < 12 && toucan.isReady(); ++beat) {
        Tap();
        Step(RoundToInt(seconds * 60));
        // The first second is left out because the ride starts near the ground. The height is read
        // just before the next tap, when the toucan has had the longest time to sink.
        if (beat * seconds > 1) lowest = std::min(lowest, toucan.position().y);
    }
    EXPECT_TRUE(toucan.isReady());
    EXPECT_GT(lowest, 1);
}

INSTANTIATE_TEST_SUITE_P(EverySoManySeconds, ToucanBeat, testing::Values(0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f));

// Ring n pays twice n up to 10, so the fifth reaches the top and the sixth and seventh pay the
// same.
TEST_F(ToucanTest, RingsPayMoreEachTimeUpToTen) {
    Mount();
    Game::info->dashMeter = 1;  // Already full, so that filling it up has nothing to announce.
    std::vector<int> paid;
    for (int i = 0; i < 7; ++i) {
        const int before = Game::info->bananasCollected;
        toucan.CollectedRing();
        paid.push_back(Game::info->bananasCollected - before);
    }
    EXPECT_EQ(toucan.ringsCollected(), 7);
    EXPECT_EQ(paid, (std::vector<int>{2, 4, 6, 8, 10, 10, 10}));
}

TEST_F(ToucanTest, TouchingTheWorldKnocksItOutOfTheAirAndHeFallsOff) {
    Mount();
    Climb();
    // The wall is 30 tall and centred on the toucan's present height, so neither a rise nor a fall
    // on the way lets it slip past.
    engine.Spawn(Format("{{at: [{0}, {1}], layer: Ground, BoxCollider: {{size: [2, 30, 4]}}, WorldCollider: [Ground]}}",
                        toucan.position().x - kStart + 8, toucan.position().y));
    ASSERT_TRUE(StepUntil([&] { return toucan.isDead(); }, 2));
    EXPECT_EQ(toucan.attachedPlayer.get(), nullptr);
    EXPECT_TRUE(StepUntil([&] { return state() == S::TransitionPetDismount; }, 0.1f)) << "he is thrown clear";
    EXPECT_FALSE(toucan.isReady());
    const Vec3 at = toucan.position();
    Step(30);
    EXPECT_GT(toucan.position().y, at.y) << "it flies off up and away";

    toucan.Initialize();
    EXPECT_EQ(toucan.CurrentState(), T::Idle) << "waiting again for the next run";
}

TEST_F(ToucanTest, FreeHitsFromItsUpgradeLetItSurviveHazardsUntilTheyRunOut) {
    Mount();
    Climb();
    toucan.freeHit.Initialize(2, PetRideType::Toucan);
    auto& bee = engine.Spawn<WorldCollider>(
        "{layer: Default, SphereCollider: {radius: 0.5}, WorldCollider: [Hazard, DeathSlide]}");
    for (int hit = 1; hit <= 3; ++hit) {
        // Clears any invulnerability still running, which could otherwise swallow the next hit and
        // leave the count behind.
        toucan.SetInvulnerable(false);
        toucan.OnHit(bee);
        Step();
        EXPECT_EQ(toucan.isDead(), hit == 3) << "hit " << hit;
    }
}

TEST_F(ToucanTest, NothingTouchesItWhileItDashesNorJustAfter) {
    Mount();
    Climb();
    auto& bee = engine.Spawn<WorldCollider>("{layer: Default, SphereCollider: {radius: 0.5}, WorldCollider: [Hazard]}");
    toucan.ForceState(T::Dash);
    toucan.OnHit(bee);
    EXPECT_FALSE(toucan.isDead());
    // Two steps more than the dash lasts: long enough to be flying again, short enough that the
    // grace still runs.
    Step(RoundToInt(toucan.config().dashDuration * 60) + 2);
    EXPECT_EQ(toucan.CurrentState(), T::Fly);
    EXPECT_TRUE(toucan.isInvulnerable()) << "a moment's grace after the dash";
    toucan.OnHit(bee);
    EXPECT_FALSE(toucan.isDead());
}

TEST_F(ToucanTest, AtAnEventFinishItDashesOnAloneAndIgnoresSwipes) {
    Mount();
    Climb();
    toucan.DetachPlayer(hero, PlayableCharacter::DetachType::EventFinish, true);
    Step();
    EXPECT_EQ(toucan.CurrentState(), T::Dash);
    EXPECT_TRUE(StepUntil([&] { return toucan.CurrentState() == T::Fly; }, toucan.config().dashDuration + 0.1f));
    // The swipe waits until the dash is over, because during it a refused swipe and an accepted
    // one would look the same.
    SwipeRight();
    Step();
    EXPECT_EQ(toucan.CurrentState(), T::Fly) << "no rider, no dash";
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

TEST_F(ToucanTest, TheJunglesToucanSendsFeathersFlyingAsHeLandsOnItsBack) {
    Object& clearing = engine.Spawn(Format("{{use: worlds/jungle/segments/pet-mount, at: [{0}, 0]}}", kStart + 100));
    engine.Frames(1);
    auto& waiting = *clearing.Find("Toucan")->GetComponent<PlayerToucan>();
    ParticleEmitter& feathers = *clearing.Find("Takeoff/Feathers")->GetComponent<ParticleEmitter>();
    EXPECT_FALSE(feathers.isPlaying());
    // Attached by hand, without a run to the clearing. More than 10 particles after a single frame
    // means a burst, not a trickle.
    waiting.AttachPlayer(hero);
    engine.Frames(1);
    EXPECT_GT(feathers.particles().size(), 10u);

    clearing.Find("Takeoff")->GetComponent<LevelObject>()->OnReset();
    EXPECT_FALSE(feathers.isPlaying()) << "the clearing comes round again without them";
}

}  // namespace
}  // namespace hero_test
