/*
 * Sets the hero against what he can touch on the track: a mount, water, a stretch of developers'
 * posts and a breakable crate. Each test lays ground, spawns the object from text, steps the
 * engine until a condition holds, and then reads the outcome from both sides of the contact.
 * StandInBoar and Breakable are minimal partners for this: one can carry him, the other records
 * who broke it. Distances in the tests count from kStart, so spawn positions add it while x()
 * takes it off again.
 */
#include "characters/controller/RunControllerK2D.h"
#include "characters/entities/LevelEntity.h"
#include "characters/hero/HeroFixture.h"
#include "characters/hero/states/CarriedStates.h"
#include "engine/physics/Collider.h"
#include "game/dev/DebugPlayerAction.h"

namespace hero_test {
namespace {

using S = ZabuState;

/// A boar in all but looks: it stands where it is put, and may be ridden.
class StandInBoar : public PlayableCharacter {
public:
    RunControllerK2D& controller() const override { return *run; }
    // Not ready while it carries someone; attachedPlayer has to be cleared by a detach before it
    // counts as ready again. isControlling is the exact opposite.
    bool isReady() const override { return !attachedPlayer; }
    bool isPet() const override { return true; }
    bool isControlling() const override { return attachedPlayer; }
    std::optional<Mount> mount() const override { return Mount{S::RideBoar, ObjectiveEvent::Ride_Boar}; }

    Ref<RunControllerK2D> run;
    AUTHORED(PlayableCharacter, Required(run))

protected:
    // Left empty so that the base class's work for each step does not run. The boar then stays
    // put, and the saddle with it.
    void FixedUpdate() override {}
};
REGISTER(StandInBoar);

TEST_F(HeroTest, HeRidesWhatHeTouchesAndJumpsOffWhenItLetsHimGo) {
    Ground({-5, 0}, {300, 0});
    auto& boar = engine.Spawn<StandInBoar>(
        Format("{{at: [{0}, 0], StandInBoar: {{_config: characters/zabu/config, run: ., collider: "
               "., attachTarget: Saddle}}, SphereCollider: {{radius: 1, center: [0, 1, 0], isTrigger: true}}, "
               "RunControllerK2D: {{}}, children: [{{name: Saddle, at: [0, 1.2]}}]}}",
               kStart + 12));
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return state() == S::RideBoar; }));
    EXPECT_TRUE(hero.isRidingPet());
    EXPECT_FALSE(hero.isControlling());
    EXPECT_EQ(hero.attachedToPlayer.get(), &boar);
    EXPECT_FALSE(hero.collider->enabled());
    Step();
    EXPECT_NEAR(hero.position().x, boar.attachTarget->position().x, 0.01f) << "he sits on the saddle";

    // No step lies between this call and the checks: the detach takes effect at once, unlike
    // ChangeState, which waits for the next step.
    boar.DetachPlayer(hero, PlayableCharacter::DetachType::Jump, true);
    EXPECT_EQ(state(), S::Jump);
    EXPECT_EQ(hero.attachedToPlayer.get(), nullptr);
    EXPECT_TRUE(hero.collider->enabled());
    EXPECT_GE(hero.runController->velocity().x, 1.5f * hero.baseMoveSpeed() - 0.001f);
}

TEST_F(HeroTest, WaterDrownsHimUnlessHeIsSafeWhenItThrowsHimBackUp) {
    Ground({-5, 0}, {20, 0});
    Ground({40, 0}, {300, 0});
    // The water fills the gap between the two grounds: 20 wide around a center of 10 gives 20 to
    // 40, and 2 high around -3 puts its surface at -2.
    engine.Spawn(
        Format("{{at: [{0}, -3], layer: Water, BoxCollider: {{size: [20, 2, 4], center: [10, 0], isTrigger: "
               "true}}, WorldCollider: [Hazard, Liquid, DeadDrown]}}",
               kStart + 20));
    StartRun();
    hero.SetInvulnerable(true, 10);
    // Jump is accepted here too, because the bounce may come before he is seen below -1.5. The
    // next wait then returns at once, as StepUntil tests its condition before it steps.
    ASSERT_TRUE(StepUntil([&] { return y() < -1.5f || state() == S::Jump; }));
    ASSERT_TRUE(StepUntil([&] { return state() == S::Jump; }, 2)) << "a safe hero bounces off the water";
    hero.SetInvulnerable(false);
    ASSERT_TRUE(StepUntil([&] { return hero.isDead(); }, 10));
    EXPECT_EQ(state(), S::DeadDrown);
}

TEST_F(HeroTest, TheTryOutStretchMakesHimJumpDashAndDieAndMakesWhatHeRidesLetGo) {
    Object& stretch = engine.Spawn(Format("{{use: dev/try-out, at: [{0}, 0]}}", kStart));
    // This piece ends at 0, so whatever he runs on from there belongs to the stretch.
    Ground({-5, 0}, {0, 0});
    engine.Frames(1);
    EXPECT_FALSE(stretch.Find("Jump/Post")->activeSelf()) << "the posts are for pictures";
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return state() == S::Jump; }, 3));
    EXPECT_NEAR(x(), 10, 2);
    ASSERT_TRUE(StepUntil([&] { return state() == S::Dash; }, 5));
    EXPECT_NEAR(x(), 24, 3);
    ASSERT_TRUE(StepUntil([&] { return hero.isDead(); }, 5));
    EXPECT_NEAR(x(), 52, 3) << "passing the post for riders changes nothing on foot";

    // At 200 the boar is well clear of the first hero, who died near 52.
    auto& boar = engine.Spawn<StandInBoar>(
        Format("{{at: [{0}, 0], StandInBoar: {{_config: characters/zabu/config, run: ., collider: "
               "., attachTarget: Saddle}}, SphereCollider: {{radius: 1, center: [0, 1, 0], isTrigger: true}}, "
               "RunControllerK2D: {{}}, children: [{{name: Saddle, at: [0, 1.2]}}]}}",
               kStart + 200));
    // The first hero is dead, so a second one rides. The fixture does not know him, hence his own
    // Initialize.
    PlayerZabu& rider = engine.Spawn<PlayerZabu>("use: characters/zabu/hero");
    rider.Initialize();
    boar.AttachPlayer(rider);
    // The post is handed the boar and not its rider, since the mount is the character that passes
    // it. Nothing is stepped, so the detach must be complete when the call returns.
    stretch.Find("Detach")->GetComponent<DebugPlayerAction>()->OnPlayerEnter(boar);
    EXPECT_FALSE(boar.attachedPlayer);
    EXPECT_EQ(rider.CurrentState(), S::Jump) << "away from water he jumps off";
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

/// Breaks when a character breaks it, and remembers who did.
class Breakable : public LevelEntity {
public:
    void Kill(PlayableCharacter* player) override {
        LevelEntity::Kill(player);
        breaker = player;
        SetActive(false);
    }
    bool givesWay() const override { return true; }

    // Null until something breaks it, and null as well if Kill was called without a player.
    PlayableCharacter* breaker = nullptr;
};
REGISTER(Breakable);

TEST_F(HeroTest, ADashSmashesWhatStandsInItsWay) {
    Ground({-5, 0}, {300, 0});
    // The crate reaches from 15.2 to 16.8, so a hero beyond 20 has gone through it.
    auto& crate = engine.Spawn<Breakable>(Format(
        "{{at: [{0}, 0], BoxCollider: {{size: [1.6, 1.6, 2], center: [0, 0.8]}}, Breakable: {{}}}}", kStart + 16));
    StartRun();
    hero.Dash();
    ASSERT_TRUE(StepUntil([&] { return x() > 20; }, 3));
    EXPECT_EQ(crate.breaker, &hero);
    EXPECT_FALSE(hero.isDead());
}

}  // namespace
}  // namespace hero_test
