/*
 * Plays kangaroo rides through hops, drops, flutters, punches and the climb into the clouds, and
 * checks the state, speed, camera and pay that follow. Most tests mount by running into the
 * kangaroo, and often use Teleport, SetVelocityUp and ForceState to put it at a chosen point of a
 * hop before giving input. A ride that ends in the sky needs the transition overlay as well, so
 * those tests boot a game and start from a kangaroo already high up. The active camera and the
 * overlay pointer are static and outlive a test, so the fixtures clear them on the way out.
 */
#include "characters/entities/WorldCollider.h"
#include "characters/pets/KangarooVisualHop.h"
#include "characters/pets/PetFixture.h"
#include "characters/pets/PlayerKangaroo.h"
#include "engine/render/Renderer.h"
#include "foundation/events/RunEvents.h"
#include "game/camera/VirtualCameraManager.h"
#include "game/effects/AnimateMaterialFresnel.h"
#include "level/entities/ObstaclePhysics.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIOverlays.h"
#include "worlds/australia/AustraliaFlyers.h"

namespace hero_test {
namespace {

using S = ZabuState;
using K = KangarooState;

TEST(KangarooRebound, GrowsByThreePerDoublingOfTheDropAndNeverBelowTheLeast) {
    struct Case {
        float drop, factor;
    };
    // The expected factor is 3 times the base-two logarithm of the drop, held to at least 1.8. A
    // drop of 4 gives 3 * 2 = 6, while 1.5 gives about 1.75 and is raised to 1.8. Zero and
    // negative drops, which have no logarithm, give the least too.
    for (const Case c :
         {Case{-3, 1.8f}, Case{0, 1.8f}, Case{1, 1.8f}, Case{1.5f, 1.8f}, Case{2, 3}, Case{4, 6}, Case{8, 9}}) {
        EXPECT_NEAR(PlayerKangaroo::ReboundFactor(c.drop, 3, 1.8f), c.factor, 1e-4f) << "a drop of " << c.drop;
    }
}

/// The hero, and a kangaroo waiting on the ground ahead of him, under the kangaroo's two cameras.
class KangarooTest : public PetTest {
protected:
    // The kangaroo is a member, so it is spawned before this body lays the ground and adds the two
    // cameras.
    explicit KangarooTest(bool withSave = false) : PetTest(withSave) {
        Ground({-5, 0}, {600, 0});
        engine.Spawn(
            "{children: [{name: Ground, VirtualCamera: {}, VirtualCameraManager: KangarooGround}, "
            "{name: Sky, VirtualCamera: {}, VirtualCameraManager: KangarooSky}]}");
    }
    ~KangarooTest() override { VirtualCameraManager::Activate(VirtualCameraId::None); }

    void Mount() {
        StartRun();
        ASSERT_TRUE(StepUntil([&] { return state() == S::RideKangaroo; }));
        Step(2);
        ASSERT_EQ(kangaroo.CurrentState(), K::Jump);
    }
    /// Steps until it is on the way down, this high or higher above the ground.
    void FallFrom(float height) {
        // The slight downward speed puts it just past the top of a hop, so that the steps which
        // follow carry it down. Its x is kept, and with it the progress along the ground.
        kangaroo.runController->Teleport({kangaroo.position().x, height, 0});
        kangaroo.runController->SetVelocityUp(-0.05f);
        kangaroo.ForceState(K::Jump);
        Step(2);
    }
    float vy() const { return kangaroo.runController->velocity().y; }
    float ky() const { return kangaroo.position().y; }

    PlayerKangaroo& kangaroo =
        engine.Spawn<PlayerKangaroo>(Format("{{use: characters/kangaroo/kangaroo, at: [{0}, 0]}}", kStart + 14));
};

TEST_F(KangarooTest, HeMountsItAndItHopsOnByItselfUnderItsOwnCamera) {
    EXPECT_TRUE(kangaroo.isIdle());
    Mount();
    EXPECT_EQ(kangaroo.attachedPlayer.get(), &hero);
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::KangarooGround);
    int landings = 0;
    for (int i = 0; i < 180; ++i) {
        const float before = vy();
        Step();
        // A landing shows as the vertical speed turning from zero or falling to rising within one
        // step. No input is given, so each such turn is a hop of its own making.
        landings += before <= 0 && vy() > 0;
    }
    EXPECT_GE(landings, 2) << "hop after hop";
    EXPECT_GT(kangaroo.position().x - kStart, 40) << "and onward";
    EXPECT_NEAR(hero.position().x, kangaroo.attachTarget->position().x, 0.5f);
}

TEST_F(KangarooTest, WhileItStandsOnlyItsModelHopsAndInTheAirTheModelSitsOnItsBody) {
    auto& hop = *kangaroo.object().Find("Visuals/Figure")->GetComponent<KangarooVisualHop>();
    Object& model = hop.object();
    // Sixty steps are one second, so a speed of 2 makes exactly two hops fall within the loop
    // below.
    hop.hopSpeed = 2;
    Step();
    const float ground = ky();
    int takeOffs = 0, landings = 0;
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        const KangarooVisualHop::State before = hop.state;
        Step();
        takeOffs += before == KangarooVisualHop::State::Landing && hop.state == KangarooVisualHop::State::Jumping;
        landings += before == KangarooVisualHop::State::Jumping && hop.state == KangarooVisualHop::State::Landing;
        highest = std::max(highest, model.position().y - ky());
    }
    EXPECT_EQ(takeOffs, 2) << "two hops a second, each taking off once";
    EXPECT_EQ(landings, 2);
    EXPECT_NEAR(highest, hop.hopHeight, 0.1f);
    EXPECT_FLOAT_EQ(ky(), ground) << "the body never left the ground";

    // Off the ground the hop must let go of the model: no height of its own, and no stretch or
    // squash left in the scale.
    kangaroo.runController->Teleport({kangaroo.position().x, 6, 0});
    Step();
    ASSERT_FALSE(kangaroo.runController->collidingWithGround());
    EXPECT_FLOAT_EQ(model.position().y, ky());
    EXPECT_EQ(model.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(hop.time, 0) << "the next hop starts from the beginning once it lands";
}

TEST_F(KangarooTest, ADropReboundsHigherTheFurtherItFell) {
    Mount();
    FallFrom(8.5f);
    SwipeDown();
    Step(2);
    ASSERT_EQ(kangaroo.CurrentState(), K::JumpDown);
    // JumpDown ends in Jump at the rebound, so rising in that state marks the moment the drop has
    // hit the ground.
    ASSERT_TRUE(StepUntil([&] { return kangaroo.CurrentState() == K::Jump && vy() > 0; }, 2));
    float highest = 0;
    // The loop ends once it falls faster than 0.5, while it is still high: further down, the
    // ground camera takes over again and the check on the sky camera would fail.
    for (int i = 0; i < 240 && vy() > -0.5f; ++i, Step()) highest = std::max(highest, ky());
    // A drop of about 8 rebounds about 45 high, up through the clouds, which add a jump of 10.
    EXPECT_GT(highest, 40);
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::KangarooSky);
}

TEST_F(KangarooTest, ADropCloseToTheGroundIsIgnored) {
    Mount();
    FallFrom(1.5f);
    SwipeDown();
    Step(2);
    EXPECT_NE(kangaroo.CurrentState(), K::JumpDown);
}

TEST_F(KangarooTest, HoldingOnFluttersOncePerHopUntilLetGo) {
    Mount();
    FallFrom(9);
    Hold();
    Step(2);
    ASSERT_EQ(kangaroo.CurrentState(), K::Flutter);
    Step(10);
    // FallFrom began the fall at -0.05, so after ten more steps of fluttering it sinks no faster
    // than at the start.
    EXPECT_GT(vy(), -0.05f) << "it barely sinks";
    EXPECT_TRUE(kangaroo.staminaBar->activeSelf());
    Release();
    Step(2);
    EXPECT_EQ(kangaroo.CurrentState(), K::Jump);
    EXPECT_FALSE(kangaroo.staminaBar->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return vy() < 0; }, 2));
    // Again on the way down, as with the first hold, so that the flutter already spent is what
    // makes the difference.
    Hold();
    Step(2);
    EXPECT_EQ(kangaroo.CurrentState(), K::Jump) << "only once a hop";
    EXPECT_TRUE(kangaroo.staminaBar->activeSelf()) << "the empty bar shakes instead";
}

TEST_F(KangarooTest, APunchNeedsHalfTheMeterRisesAndEmptiesIt) {
    Mount();
    FallFrom(6);
    // Just short of the half that a punch needs; the same swipe at exactly 0.5 goes through, so
    // the bound is inclusive.
    Game::info->dashMeter = 0.4f;
    SwipeRight();
    Step(2);
    EXPECT_NE(kangaroo.CurrentState(), K::Punch);
    Game::info->dashMeter = 0.5f;
    SwipeRight();
    Step(2);
    ASSERT_EQ(kangaroo.CurrentState(), K::Punch);
    EXPECT_FLOAT_EQ(Game::info->dashMeter, 0);
    EXPECT_TRUE(kangaroo.isDashing());
    EXPECT_TRUE(kangaroo.isInvulnerable());
    EXPECT_GT(vy(), 0.5f);
    Step(30);
    EXPECT_EQ(kangaroo.CurrentState(), K::Jump) << "half a meter punches for half the time";
}

// Gloves that glow tell that a punch is ready, to a player who has yet to get on as well as to its rider; the glow
// pulses along the gloves' edges and leaves them when it stops.
TEST_F(KangarooTest, ItsGlovesGlowWheneverAPunchIsReady) {
    auto& glow = *kangaroo.object().Find("Visuals/Figure")->GetComponent<AnimateMaterialFresnel>();
    Object* glovesObject = kangaroo.object().Find("Visuals/Figure/gloves");
    ASSERT_NE(glovesObject, nullptr) << "the gloves are a mesh of their own";
    Renderer* gloves = glovesObject->GetComponent<Renderer>();
    ASSERT_NE(gloves, nullptr);
    Game::info->dashMeter = 0.4f;
    Step(2);
    EXPECT_FALSE(glow.isActive());
    Game::info->dashMeter = 0.5f;
    Step(2);
    ASSERT_TRUE(glow.isActive()) << "waiting, with no rider";
    // Both start outside the expected range, so the first step replaces them. Intensity times
    // scale is tracked because either one can dim the glow.
    float brightest = 0, dimmest = 100;
    for (int i = 0; i < 60; ++i) {
        Step();
        brightest = std::max(brightest, gloves->values.fresnelIntensity * gloves->values.fresnelScale);
        dimmest = std::min(dimmest, gloves->values.fresnelIntensity * gloves->values.fresnelScale);
    }
    EXPECT_GT(brightest, 2 * dimmest) << "it pulses";
    EXPECT_GT(dimmest, 0);
    // Switching off has to clear the intensity at once, as no step comes before the check.
    glow.SetActive(false);
    EXPECT_EQ(gloves->values.fresnelIntensity, 0);
}

// Mounting it tells the HUD of no free hits: the pet's lives meter is for the pets that have some.
TEST_F(KangarooTest, MountingItTellsTheHudOfNoFreeHits) {
    struct Hits : Referent {
        Hits() : registration(PetRideHitEvent::Register<&Hits::On>(this)) {}
        void On(const PetRideHitEvent&) { ++count; }
        Tavrin::EventRegistration registration;
        int count = 0;
    } hits;
    // The listener is registered before the mount, so an event sent while he gets on would be
    // counted.
    Mount();
    EXPECT_EQ(hits.count, 0);
}

TEST_F(KangarooTest, BelowTheCloudsItIsInvulnerableForAMoment) {
    Mount();
    kangaroo.runController->Teleport({kangaroo.position().x, 36, 0});
    // A speed of 0.1 is far below the 0.5 expected after the step, so the rest must come from
    // passing the camera switch.
    kangaroo.runController->SetVelocityUp(0.1f);
    Step();
    ASSERT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::KangarooSky);
    EXPECT_GT(vy(), 0.5f) << "the extra jump at the switch";
    ASSERT_TRUE(StepUntil([&] { return ky() < 30; }, 8));
    Step();
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::KangarooGround);
    EXPECT_TRUE(kangaroo.isInvulnerable());
}

/// A kangaroo of the highest upgrade.
class UpgradedKangarooTest : public KangarooTest {
protected:
    // The save must exist before the upgrade is entered, and the kangaroo was spawned before that,
    // so Initialize makes it take up the upgrade afterwards.
    UpgradedKangarooTest() : KangarooTest(/*withSave=*/true) {
        Game::save->AddTransaction({"Upgrade_Kangaroo_4", 1});
        kangaroo.Initialize();
    }
};

TEST_F(UpgradedKangarooTest, EvenAtTheTopUpgradeItHasNoFreeHitAndWaterThrowsHimOff) {
    Mount();
    EXPECT_TRUE(kangaroo.canPunch()) << "the top upgrade fills the meter as he mounts";
    EXPECT_EQ(kangaroo.freeHit.freeHitTotal(), 0);
    auto& water =
        engine.Spawn<WorldCollider>("{layer: Default, SphereCollider: {radius: 0.5}, WorldCollider: [Hazard, Liquid]}");
    kangaroo.OnHit(water);
    Step();
    EXPECT_TRUE(kangaroo.isDead());
    EXPECT_FALSE(kangaroo.attachedPlayer);
    EXPECT_EQ(state(), S::TransitionPetDismount);
    ASSERT_TRUE(StepUntil([&] { return state() == S::Run; }, 3)) << "he lands and runs on";
    EXPECT_NEAR(y(), 0, 0.1f);
}

TEST_F(KangarooTest, OnlyTheKangarooBreaksAFlyingCrateAndAPunchPaysMost) {
    // Placed 200 ahead and 30 up, well away from the ride, so that the direct OnPlayerEnter calls
    // are what hits it.
    auto& crate = *engine.Spawn(Format("{{use: worlds/australia/entities/flying-crate, at: [{0}, 30]}}", kStart + 200))
                       .GetComponent<Australia_FlyingObstacle>();
    crate.OnReset();
    {
        // The capture lives in a block of its own, so errors from the ride that follows do not end
        // up in it.
        const Log::Capture log;
        crate.OnPlayerEnter(hero);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors.front(), "No kangaroo found on obstacle hit.");
    }
    Mount();
    Game::info->dashMeter = 1;
    struct Case {
        K state;
        int paid;
    };
    // A dive pays the same 10 as a punch, and plain running half of that. OnReset puts the broken
    // crate back for each case, and the pay is taken as a difference because the total keeps
    // growing.
    for (const Case c : {Case{K::Punch, 10}, Case{K::JumpDown, 10}, Case{K::Run, 5}}) {
        kangaroo.ForceState(c.state);
        Game::info->dashMeter = 1;  // Full, so that its bananas have no meter to fill.
        const int before = Game::info->bananasCollected;
        crate.OnReset();
        crate.OnPlayerEnter(kangaroo);
        EXPECT_EQ(Game::info->bananasCollected - before, c.paid) << EnumName(c.state);
        EXPECT_FALSE(crate.visuals->activeSelf());
    }
}

TEST_F(KangarooTest, ItBoundsThroughACrateOfSuppliesForItsBananas) {
    auto& crate = *engine.Spawn(Format("{{use: worlds/australia/entities/kangaroo-crate, at: [{0}, 0]}}", kStart + 60))
                       .GetComponent<ObstaclePhysics_Kangaroo>();
    crate.OnReset();
    Mount();
    const int before = Game::info->bananasCollected;
    // Waiting for a point 3 beyond the crate proves that the crate did not stop it.
    ASSERT_TRUE(StepUntil([&] { return kangaroo.position().x > crate.position().x + 3; }, 10));
    EXPECT_FALSE(crate.enabled()) << "it bursts";
    EXPECT_GT(Game::info->bananasCollected, before);
    EXPECT_FALSE(kangaroo.isDead());
}

TEST_F(KangarooTest, APunchedIceClockAddsFiveLotsOfRideTime) {
    auto& clock = *engine.Spawn(Format("{{use: worlds/australia/entities/ice-clock, at: [{0}, 30]}}", kStart + 200))
                       .GetComponent<Australia_FlyingTimeObstacle>();
    clock.OnReset();
    Mount();
    Game::info->dashMeter = 1;
    kangaroo.ForceState(K::Punch);
    clock.OnPlayerEnter(kangaroo);
    EXPECT_EQ(Game::info->petRideTimeIncreaseCount, 5);
    EXPECT_FALSE(clock.visualsBalloon->activeSelf());
    // The clock is put back so that a second touch could pay; falling in the Jump state, the
    // kangaroo must leave the total at 5.
    clock.OnReset();
    kangaroo.ForceState(K::Jump);
    kangaroo.runController->SetVelocityUp(-0.2f);
    clock.OnPlayerEnter(kangaroo);
    EXPECT_EQ(Game::info->petRideTimeIncreaseCount, 5) << "a landing on it is no punch";
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

/// A kangaroo ride in a booted game, whose transition overlay hides the hero's move down from the sky.
class KangarooSkyTest : public HeroTest {
protected:
    KangarooSkyTest() {
        Object& boot = engine.Spawn("{use: boot, with: {UI: {active: false}}}");
        if (Object* ui = boot.Find("UI")) ui->SetActive(false);
        overlay = &engine.Spawn<UITransitionOverlay>("use: ui/screens/transition-overlay");
        UI::transitionOverlay = overlay;
        Ground({-5, 0}, {600, 0});
        engine.Spawn(
            "{children: [{name: Ground, VirtualCamera: {}, VirtualCameraManager: KangarooGround}, "
            "{name: Sky, VirtualCamera: {}, VirtualCameraManager: KangarooSky}]}");
        StartRun();
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(StepUntil([&] { return state() == S::RideKangaroo; }));
        kangaroo->runController->Teleport({kangaroo->position().x, 50, 0});
        // Held still at 50, it is in the clouds, where two steps bring up the sky camera before
        // the test begins.
        kangaroo->runController->SetVelocityUp(0);
        Step(2);
    }
    ~KangarooSkyTest() override {
        VirtualCameraManager::Activate(VirtualCameraId::None);
        UI::transitionOverlay = nullptr;
    }

    UITransitionOverlay* overlay = nullptr;
    PlayerKangaroo* kangaroo =
        &engine.Spawn<PlayerKangaroo>(Format("{{use: characters/kangaroo/kangaroo, at: [{0}, 0]}}", kStart + 14));
};

TEST_F(KangarooSkyTest, ARideEndedInTheSkyBringsHimDownUnderTheOverlay) {
    ASSERT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::KangarooSky);
    kangaroo->Kill(CollisionFlag::Hazard, nullptr, nullptr);
    // Two waits in order: the overlay must first cover the view and then go, and he is moved in
    // between.
    ASSERT_TRUE(StepUntil([&] { return overlay->isVisible; }, 2));
    ASSERT_TRUE(StepUntil([&] { return !overlay->isVisible; }, 5));
    EXPECT_LT(y(), PlayerKangaroo::HeightTransitionToClouds + 5) << "out of the sky";
    EXPECT_LT(kangaroo->position().y, 2) << "the kangaroo is put back on the ground";
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::None);
}

// A restart while the overlay comes in may destroy the kangaroo: the move is skipped, and the overlay still goes.
TEST_F(KangarooSkyTest, AKangarooGoneBeforeTheMoveLeavesNoOverlayBehind) {
    kangaroo->Kill(CollisionFlag::Hazard, nullptr, nullptr);
    ASSERT_TRUE(StepUntil([&] { return overlay->isVisible; }, 2));
    kangaroo->object().Destroy();
    // The object takes its component with it, so the pointer is cleared; from here on the wait
    // looks at the overlay alone.
    kangaroo = nullptr;
    EXPECT_TRUE(StepUntil([&] { return !overlay->isVisible; }, 5));
}

}  // namespace
}  // namespace hero_test
