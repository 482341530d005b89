/*
 * Follows a death from the collision to its end, which is a revive, a banked run or a change of
 * world. The first fixture runs the hero into a wall with the screens off, so the tests act for
 * the player; the second boots the whole game and answers through the real offer panels. Both note
 * the banana balance before the run starts, since a banked run shows as that balance plus the five
 * collected, and a revived or abandoned one leaves it alone. Waits are longer than the countdown
 * of a death, so that late or double banking is caught.
 */
#include "characters/controller/RunControllerK2D.h"
#include "characters/hero/HeroFixture.h"
#include "data/GameDataId.h"
#include "data/GameDataTransaction.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/base/DateTime.h"
#include "foundation/events/CharacterEvents.h"
#include "game/GameInfo.h"
#include "game/ReviveManager.h"
#include "game/SceneManager.h"
#include "game/ZabuGhost.h"
#include "game/camera/VirtualCameraManager.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionsManager.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITutorials.h"

namespace hero_test {
namespace {

// Counts completed revives, which tells a revive from a death that merely stopped being under way.
struct Revivals : Referent {
    Revivals() : registration(PlayerRevivedEvent::Register<&Revivals::On>(this)) {}
    void On(const PlayerRevivedEvent&) { ++count; }
    Tavrin::EventRegistration registration;
    int count = 0;
};

/// Zabu in a run with the game's managers, about to die at a wall: no screens, so the test takes or declines the offer.
class ReviveTest : public HeroTest {
protected:
    ReviveTest() {
        Object& boot = engine.Spawn("{use: boot, with: {UI: {active: false}}}");
        if (Object* ui = boot.Find("UI")) ui->SetActive(false);
        angel = &engine.Spawn<ZabuGhost>("use: game/zabu-ghost");
        Ground({-5, 0}, {60, 0});
        // The box is centred one unit to the right and four up, so the wall's face stands exactly
        // at kStart + 20 and it reaches from the ground to a height of 8.
        engine.Spawn(
            Format("{{at: [{0}, 0], layer: Ground, BoxCollider: {{size: [2, 8, 4], center: [1, 4]}}, "
                   "WorldCollider: [Ground]}}",
                   kStart + 20));
        // Without hearts no paid revive is possible, so a death here runs out by itself unless a
        // test hands out hearts afterwards.
        const int hearts = Game::save->GetDataById(GameDataId::kHeart);
        if (hearts > 0) Game::save->AddTransaction(GameDataTransaction(GameDataId::kHeart, -hearts));
        Game::info->isRunActive = true;
        Game::info->bananasCollected = 5;
        bananasBefore = Game::save->GetDataById(GameDataId::kBanana);
        // Comes last: the wall, the managers and the balance to compare with must be in place
        // before he starts to move.
        StartRun();
    }

    // Lets him run into the wall and checks that the revive sequence and its camera have taken
    // over. A failed ASSERT leaves only this helper, not the test that called it.
    void Die() {
        ASSERT_TRUE(StepUntil([&] { return hero.isDead(); }, 10));
        Step(2);
        ASSERT_TRUE(Game::revive->isReviving());
        EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::Death);
    }

    ZabuGhost* angel = nullptr;
    int bananasBefore = 0;
    Revivals revivals;
};

TEST_F(ReviveTest, ATakenReviveDropsHimBackIntoTheRunFromAbove) {
    Die();
    const float deathX = x();
    // Given only after the death, as the fixture has emptied the balance. Two are booked so that
    // one is left to show that the revive costs exactly one.
    Game::save->AddTransaction(GameDataTransaction(GameDataId::kHeart, 2));
    // What the paid offer does when the player takes it.
    engine.Seconds(1);
    // Has to come before the countdown of a death without an offer ends, after which the run would
    // be banked and over.
    Game::info->ConsumeRevive(false);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kHeart), 1);
    EXPECT_EQ(Game::info->lifeReviveCount, 1);

    ASSERT_TRUE(engine.RunUntil([] { return !Game::revive->isReviving(); }, 5));
    EXPECT_EQ(revivals.count, 1);
    // The hero takes up his new state and place in his own step, so one is run before they are
    // read.
    Step();
    EXPECT_EQ(state(), ZabuState::Jump);
    // He comes back at the manager's drop height, close to where he died, and falls into the run
    // from there.
    EXPECT_NEAR(y(), ReviveManager::topY, 0.5f);
    EXPECT_NEAR(x(), deathX, 1);
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::None);
    EXPECT_TRUE(Game::info->isRunActive);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), bananasBefore);
}

TEST_F(ReviveTest, WithNothingToReviveWithTheRunIsBankedOnce) {
    Die();
    ASSERT_TRUE(engine.RunUntil([] { return !Game::revive->isReviving(); }, 5));
    EXPECT_EQ(revivals.count, 0);
    EXPECT_FALSE(Game::info->isRunActive);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), bananasBefore + 5);

    // Still dead, he asks no more.
    Step(300);
    // Being dead must not by itself start another sequence, or the bananas would be banked again
    // every few seconds.
    EXPECT_FALSE(Game::revive->isReviving());
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), bananasBefore + 5);
}

TEST_F(ReviveTest, AWorldChangeAbandonsTheDeathAndHidesTheAngel) {
    Die();
    engine.Seconds(1);
    // Shown by hand, since hiding an angel that was never visible would prove nothing.
    angel->SetVisible(true);
    // Only the event is raised and no world is loaded: the announcement alone has to end the death
    // and release its camera.
    SceneActivatedEvent{.sceneId = SceneId::Level_Beach, .previousSceneId = SceneId::Level_Jungle}.CallEvent();
    EXPECT_FALSE(Game::revive->isReviving());
    EXPECT_FALSE(angel->object().Find("Ghost/Figure")->activeSelf() || angel->lightFX->activeSelf());
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::None);
    // Outlasts the countdown, so banking that was left pending would show in the balance.
    engine.Seconds(5);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), bananasBefore);
    EXPECT_TRUE(Game::info->isRunActive);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

/// The whole game but the world: the real screens offer the revive.
class ReviveOfferTest : public testing::Test {
protected:
    static constexpr float kStart = -10000;

    // The order matters: the scene path is replaced before the boot reads it, and the hero is
    // spawned only after the game is initialised. He starts running at the very end, when floor,
    // wall, hearts and balance are ready.
    ReviveOfferTest() {
        SceneManager::GetSceneInfo(SceneId::Level_Jungle)->scenePath = "showcase/jungle";
        engine.Spawn("use: boot");
        EXPECT_TRUE(engine.RunUntil([] { return Game::isInitialized; }, 20));
        // From here on the game reads the fixture's own input, which stays at Up, so no touch
        // steers the hero.
        Game::input = &input;
        hero = &engine.Spawn<PlayerZabu>("use: characters/zabu/hero");
        hero->Initialize();
        // The floor reaches from kStart - 10 to kStart + 70, with its top at height 0.
        engine.Spawn(
            Format("{{at: [{0}, 0], layer: Ground, BoxCollider: {{size: [80, 2, 4], center: [35, -1]}}, "
                   "WorldCollider: [Ground]}}",
                   kStart - 5));
        engine.Spawn(
            Format("{{at: [{0}, 0], layer: Ground, BoxCollider: {{size: [2, 8, 4], center: [1, 4]}}, "
                   "WorldCollider: [Ground]}}",
                   kStart + 20));
        // Books the difference, so the balance is 2 whatever the save began with: from 5 it adds
        // -3.
        Game::save->AddTransaction(GameDataTransaction(GameDataId::kHeart, 2 - Game::save->GetDataById("Heart")));
        Game::info->isRunActive = true;
        Game::info->bananasCollected = 5;
        bananasBefore = Game::save->GetDataById(GameDataId::kBanana);
        hero->runController->Teleport({kStart, 0, 0});
        hero->ChangeState(ZabuState::Run);
    }
    // This body runs before the members are destroyed. Input goes before the engine, as members
    // are destroyed in reverse order, so without the reset the engine would be torn down while the
    // game still pointed at a dead object.
    ~ReviveOfferTest() override { Game::input = nullptr; }

    // Returns the paid offer once it has settled and can be answered. It uses EXPECT because
    // ASSERT is allowed only in functions that return void.
    UIPanel* DieAndWaitForTheOffer() {
        EXPECT_TRUE(engine.RunUntil([this] { return hero->isDead(); }, 10));
        UIPanel* offer = UI::GetPanel(typeid(UIRevive*));
        EXPECT_TRUE(engine.RunUntil([offer] { return offer->isSettled(); }, 5));
        return offer;
    }

    TestEngine engine;
    GameInput input{.flags = GameInput::Flag::Up};
    PlayerZabu* hero = nullptr;
    int bananasBefore = 0;
};

TEST_F(ReviveOfferTest, TakingThePaidOfferSpendsAHeartAndTheRunGoesOn) {
    UIPanel* offer = DieAndWaitForTheOffer();
    // Hands the panel the action directly, in place of a press on its button.
    offer->OnInputAction(InputAction::InGame_Revive);
    ASSERT_TRUE(engine.RunUntil([] { return !Game::revive->isReviving(); }, 5));
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kHeart), 1);
    EXPECT_TRUE(Game::info->isRunActive);
    // The revive is over for the manager first; the hero needs a frame or so to get up.
    engine.Frames(2);
    EXPECT_FALSE(hero->isDead());
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), bananasBefore);
}

TEST_F(ReviveOfferTest, DecliningBanksTheBananasOnceAndKeepsTheHearts) {
    UIPanel* offer = DieAndWaitForTheOffer();
    offer->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([] { return !Game::revive->isReviving(); }, 5));
    EXPECT_FALSE(Game::info->isRunActive);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kHeart), 2);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), bananasBefore + 5);
    // The bananas are already banked, and the extra time shows that no countdown goes on behind
    // the answered offer to bank them again.
    engine.Seconds(5);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), bananasBefore + 5);
}

/// A way of dying: in which world, what he runs into there, and the state and animation it ends in.
struct Death {
    std::string_view name;
    SceneId scene;
    std::string_view killer;  ///< Placed 10 ahead of him; none is the crocodile's bite.
    ZabuState state;
    std::string_view animation;
};

// Adds the parameter through WithParamInterface, because the fixture it extends is already a
// testing::Test.
class EveryDeath : public ReviveOfferTest, public testing::WithParamInterface<Death> {};

TEST_P(EveryDeath, PlaysOutAndLeadsToTheReviveOffer) {
    const Death& death = GetParam();
    // Only the id changes and no other world is loaded. It is enough to decide how he dies: the
    // same rock gives DeadFullStop in the Jungle and DeadTreetops or DeadFall in the treetops.
    Game::scene->currentSceneId = death.scene;
    if (death.killer.empty()) {
        engine.Seconds(0.5f);
        // Nothing is placed for this one; he is killed directly after running for half a second.
        hero->Kill(CollisionFlag::DeadCrocodile, nullptr, nullptr);  // as its jaws close
    } else {
        // The text is set inside the braces of a larger map, so each killer is written as bare
        // keys without braces of its own.
        engine.Spawn(Format("{{{0}, at: [{1}, 0]}}", death.killer, kStart + 10));
    }
    ASSERT_TRUE(engine.RunUntil([this] { return hero->isDead(); }, 5));
    engine.Frames(1);
    EXPECT_EQ(hero->CurrentState(), death.state);
    // Each killer begins 10 ahead, so he must have stopped short of that, in front of it and not
    // past it.
    EXPECT_LT(hero->position().x - kStart, 10) << "he met it";

    // The animation of this death, then the offer over it, with him still lying where he fell.
    engine.Seconds(0.3f);
    // Drowning has three animations and any of them will do; every other death has one that bears
    // the name given in the row.
    const bool isAnimated = death.animation == "DeadDrown"
                                ? hero->animator->IsIn("DeadDrown-0") || hero->animator->IsIn("DeadDrown-1") ||
                                      hero->animator->IsIn("DeadDrown-2")
                                : hero->animator->IsIn(std::string(death.animation));
    EXPECT_TRUE(isAnimated) << death.animation;
    UIPanel* offer = UI::GetPanel(typeid(UIRevive*));
    ASSERT_TRUE(engine.RunUntil([offer] { return offer->isSettled() && offer->isVisible; }, 5));
    EXPECT_TRUE(Game::revive->isReviving());
    EXPECT_EQ(hero->CurrentState(), death.state);
    // Declines, so that the sequence ends before the fixture is taken down.
    offer->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([] { return !Game::revive->isReviving(); }, 5));
}

// Wall and rock differ in how he ends up although both stand in the Jungle. Water and the hazard
// are triggers, so he enters them instead of being stopped by them.
INSTANTIATE_TEST_SUITE_P(
    Hero, EveryDeath,
    testing::Values(Death{"AWall", SceneId::Level_Jungle,
                          "layer: Ground, BoxCollider: {size: [2, 8, 4], center: [1, 4]}, WorldCollider: [Ground]",
                          ZabuState::DeadSlide, "DeadSlide"},
                    Death{"ARock", SceneId::Level_Jungle, "use: worlds/jungle/entities/rock", ZabuState::DeadFullStop,
                          "DeadFullStop"},
                    Death{"Water", SceneId::Level_Jungle,
                          "layer: Water, BoxCollider: {size: [6, 3, 4], center: [3, 0.5], isTrigger: true}, "
                          "WorldCollider: [Hazard, Liquid, DeadDrown]",
                          ZabuState::DeadDrown, "DeadDrown"},
                    Death{"AHazardUnderWater", SceneId::Level_Underwater,
                          "BoxCollider: {size: [2, 3, 4], center: [1, 1.5], isTrigger: true}, WorldCollider: [Hazard]",
                          ZabuState::DeadUnderwater, "DeadUnderwater"},
                    Death{"TheCrocodile", SceneId::Level_Underwater, "", ZabuState::DeadCrocodile, "DeadCrocodile"}),
    [](const testing::TestParamInfo<Death>& info) { return std::string(info.param.name); });

// The active event mission makes the difference: with it a rock in the treetops is a real death,
// and without it, in the next test, the same rock only makes him fall.
TEST_F(ReviveOfferTest, InTheTreetopsOnAnEventsDayADeathPlaysOutAndOffersTheFreeRevive) {
    const ManualClock clock{DateTime::Local(2026, 3, 23, 10), "CET-1CEST,M3.5.0,M10.5.0/3"};
    Game::missions->IncreaseMissionMetaData("M-00005", {.given = 1});  // the mission that opens the events
    Game::eventMissions->TryStartNextEvent();
    // Needs the event started on the line before, and is asserted because the rest of the test
    // means nothing without an active mission.
    ASSERT_TRUE(Game::eventMissions->TryStartNextEventMission());
    Game::scene->currentSceneId = SceneId::Level_Treetops;
    engine.Spawn(Format("{{use: worlds/jungle/entities/rock, at: [{0}, 0]}}", kStart + 10));
    ASSERT_TRUE(engine.RunUntil([this] { return hero->isDead(); }, 5));
    engine.Frames(1);
    EXPECT_EQ(hero->CurrentState(), ZabuState::DeadTreetops);
    engine.Seconds(0.3f);
    EXPECT_TRUE(hero->animator->IsIn("DeadTreetops"));
    // The free offer appears although the fixture gave him two hearts, so it comes ahead of the
    // paid one.
    UIPanel* offer = UI::GetPanel(typeid(UIReviveFree*));
    ASSERT_TRUE(engine.RunUntil([offer] { return offer->isSettled() && offer->isVisible; }, 5));
    EXPECT_EQ(hero->CurrentState(), ZabuState::DeadTreetops);
    // Calls off the mission this test started, so that none is active when the fixture goes.
    Game::eventMissions->CancelActiveEventMission();
}

TEST_F(ReviveOfferTest, AFallFromTheTreetopsIsNoDeathAndOffersNoRevive) {
    Game::scene->currentSceneId = SceneId::Level_Treetops;
    engine.Spawn(Format("{{use: worlds/jungle/entities/rock, at: [{0}, 0]}}", kStart + 10));
    ASSERT_TRUE(engine.RunUntil([this] { return hero->CurrentState() == ZabuState::DeadFall; }, 5));
    // DeadFall is a state of falling and not of death, so no revive sequence starts and the run
    // stays active.
    EXPECT_FALSE(hero->isDead());
    engine.Seconds(3);
    EXPECT_FALSE(Game::revive->isReviving());
    EXPECT_TRUE(Game::info->isRunActive);
}

// The treetops' only ground is their rope bridges: knocked off one, he falls through it on his way down to the
// Jungle, rather than lying on it for ever with nothing to end the run.
TEST_F(ReviveOfferTest, AFallFromTheTreetopsGoesThroughTheBridgeHeWasKnockedOffAndNoFurther) {
    Game::scene->currentSceneId = SceneId::Level_Treetops;
    engine.Spawn(Format("{{use: worlds/treetops/segments/parts/bridge, at: [{0}, 4], length: 40}}", kStart));
    // Put half a unit above the bridge, so that he lands on it and has ground contact before he is
    // hit.
    hero->runController->Teleport({kStart + 2, 4.5f, 0});
    ASSERT_TRUE(engine.RunUntil([this] { return hero->runController->collidingWithGround(); }, 2));
    ASSERT_NEAR(hero->position().y, 4, 0.5f) << "on the bridge";
    hero->Kill(CollisionFlag::Hazard, nullptr, nullptr);
    ASSERT_TRUE(engine.RunUntil([this] { return hero->CurrentState() == ZabuState::DeadFall; }, 1));
    // From about 4 he has to get below 1, which he can do only by passing through the bridge.
    EXPECT_TRUE(engine.RunUntil([this] { return hero->position().y < 1; }, 3)) << "still on the bridge";
    engine.Seconds(1);
    // The fixture's floor has its top at 0 and lies below the bridge. He must stop there, so the
    // fall ignores the bridge and not all ground.
    EXPECT_NEAR(hero->position().y, 0, 0.5f) << "solid ground still holds him";
    EXPECT_FALSE(Game::revive->isReviving());
}

}  // namespace
}  // namespace hero_test

namespace {

TEST(ReviveRules, TheFirstReviveIsPaidWithAHeartAndAFurtherOneNeedsAPerk) {
    TestEngine engine;
    SceneManager::GetSceneInfo(SceneId::Level_Jungle)->scenePath = "showcase/jungle";
    engine.Spawn("use: boot");
    ASSERT_TRUE(engine.RunUntil([] { return Game::isInitialized; }, 20));

    const auto setHearts = [](int hearts) {
        Game::save->AddTransaction(GameDataTransaction(GameDataId::kHeart, hearts - Game::save->GetDataById("Heart")));
    };
    setHearts(2);
    // CanRevive gives the panel that would make the offer, or null when there is none.
    EXPECT_EQ(ReviveManager::CanRevive(), UI::GetPanel(typeid(UIRevive*)));
    setHearts(0);
    EXPECT_EQ(ReviveManager::CanRevive(), nullptr);  // No free offer is due to this player.

    // The hearts are put back first, so that the null below can come only from the revive already
    // used.
    setHearts(2);
    Game::info->lifeReviveCount = 1;
    EXPECT_EQ(ReviveManager::CanRevive(), nullptr);
}

}  // namespace
