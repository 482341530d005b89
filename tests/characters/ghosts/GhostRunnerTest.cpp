/*
 * Runs ghost runners through small built levels and checks how they move, what they touch and what
 * the run hears of them. Most tests lay ground, pause the hero or start his run, spawn a ghost,
 * put it into a state and then step until a condition holds or a limit passes. Where a test sets
 * the manager's input type it does so before the spawn: None leaves a ghost to run without input,
 * so that the test alone steers it. Effects on the run are read from the shared `Game` state and
 * from events. The pool is tested first, by itself, on plain items.
 */
#include <gmock/gmock.h>

#include "characters/ghosts/GhostFixture.h"
#include "characters/ghosts/GhostPlayerManager.h"
#include "characters/ghosts/GhostPool.h"
#include "characters/ghosts/GhostStates.h"
#include "characters/hero/customization/PlayerCustomization.h"
#include "characters/hero/states/PlayerZabuState.h"
#include "characters/hero/states/SwimStates.h"
#include "data/save/SaveDataSystem.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/entities/ObstaclePhysics.h"
#include "level/entities/RunSwingVine.h"
#include "level/generation/LevelSegment.h"
#include "worlds/jungle/JunglePlants.h"

namespace ghost_test {
namespace {

struct Item {
    bool active = false;
};

/// A pool of plain items that counts what its actions did.
struct CountingPool : testing::Test {
    // Owns every item the pool makes. Holding them by pointer keeps their addresses when the
    // vector grows, and lets a test still read an item after the pool has dropped it.
    std::vector<std::unique_ptr<Item>> made;
    int destroyed = 0;
    // The actions stand in the order make, hand out, take back, destroy. The last one only counts,
    // since `made` owns the items. The pool is declared after the members its actions use, so it
    // is torn down before them.
    GhostPool<Item> pool{[this] { return made.emplace_back(std::make_unique<Item>()).get(); },
                         [](Item* item) { item->active = true; }, [](Item* item) { item->active = false; },
                         [this](Item*) { ++destroyed; }};
};

TEST_F(CountingPool, ReusesWhatWasGivenBackAndKeepsEachOnlyOnce) {
    Item* first = pool.Get();
    pool.Release(first);
    // The second release has to change nothing. An item kept twice could be handed to two users at
    // once.
    pool.Release(first);
    EXPECT_FALSE(first->active);
    EXPECT_EQ(pool.keptCount(), 1) << "giving back twice keeps it once";
    EXPECT_EQ(pool.Get(), first);
    EXPECT_TRUE(first->active);
    EXPECT_THAT(pool.active, testing::ElementsAre(first));
    // One item made for two calls of `Get` shows that the second came from the kept ones.
    EXPECT_EQ(made.size(), 1u);
}

// Counts through both ways of emptying the pool: three go out and all three are kept, one is taken
// again, which leaves two kept and one active, and `Clear` then destroys just those two.
TEST_F(CountingPool, ReleaseAllKeepsEveryoneAndClearForgetsTheActiveOnes) {
    pool.Get(), pool.Get(), pool.Get();
    pool.ReleaseAll();
    EXPECT_TRUE(pool.active.empty());
    EXPECT_EQ(pool.keptCount(), 3);

    Item* out = pool.Get();
    pool.Clear();
    EXPECT_EQ(destroyed, 2) << "only the kept ones are destroyed";
    EXPECT_TRUE(pool.active.empty());
    EXPECT_EQ(pool.keptCount(), 0);
    // `active` is still true because the take-back action, which would have cleared it, did not
    // run for this item.
    EXPECT_TRUE(out->active) << "an active one is forgotten, not given back";
}

/// Hears what the runners tell the run.
struct RunListener : Referent {
    void OnAction(PlayerZabuActionEvent& event) { actions.push_back(event.player); }
    void OnObjective(ObjectiveProgressEvent& event) { objectives.push_back(event.objectiveEvent); }
    void OnStateChange(PlayerZabuStateChangeEvent& event) { changed.push_back(event.player); }

    // The lists stand before the registrations, so they exist before a handler can be called. The
    // runners are kept as addresses to be compared.
    std::vector<const PlayableCharacter*> actions, changed;
    std::vector<ObjectiveEvent> objectives;
    Tavrin::EventRegistration a = PlayerZabuActionEvent::Register<&RunListener::OnAction>(this);
    Tavrin::EventRegistration o = ObjectiveProgressEvent::Register<&RunListener::OnObjective>(this);
    Tavrin::EventRegistration c = PlayerZabuStateChangeEvent::Register<&RunListener::OnStateChange>(this);
};

TEST_F(Ghosts, AGhostMovesAsTheHeroDoesButUnheardAndLeavesHisDashMeterFull) {
    Ground({-20, 0}, {400, 0});
    manager->inputType = GhostPlayerManager::InputType::None;
    // One dash in stock gives the `canDash` check below something to lose.
    Game::info->AddDash(1);
    // A paused hero adds no actions of his own, so what is heard in this half comes from the
    // ghost.
    hero.SetPaused(true);
    PlayerZabuGhost& ghost = Spawn(20);
    ghost.ChangeState(ZabuState::Run);
    Step(10);
    RunListener heard;
    ghost.Jump(ghost.config().jumpHeight);
    EXPECT_EQ(ghost.CurrentState(), ZabuState::Jump);
    ASSERT_TRUE(StepUntil([&] { return ghost.CurrentState() == ZabuState::Fall; }, 2));
    ghost.Dash();
    Step();
    EXPECT_EQ(ghost.CurrentState(), ZabuState::Dash);
    EXPECT_TRUE(ghost.isInvulnerable());
    ASSERT_TRUE(StepUntil([&] { return ghost.CurrentState() == ZabuState::Run; }, 3));
    EXPECT_TRUE(Game::info->canDash()) << "its dash spends nothing of his";
    EXPECT_TRUE(heard.actions.empty());
    EXPECT_TRUE(heard.objectives.empty());
    EXPECT_THAT(heard.changed, testing::Each(&ghost)) << "its state changes name it, not him";

    // The counterpart to the silence above: the same listener, still registered, now hears the
    // hero jump. Without this half, a listener that heard nothing at all would pass too.
    hero.SetPaused(false);
    hero.runController->Teleport({kStart, 0.1f, 0});
    hero.ChangeState(ZabuState::Run);
    Step(10);
    Game::input->Set(GameInput::Flag::Pressed);
    Step();
    EXPECT_EQ(state(), ZabuState::Jump);
    EXPECT_THAT(heard.actions, testing::Contains(&hero)) << "the same state tells the run of his jump";
    EXPECT_THAT(heard.objectives, testing::Contains(ObjectiveEvent::Player_Jump));
}

TEST_F(Ghosts, AGhostThatDashesInFromBehindStopsOnceItHasCaughtUp) {
    Ground({-40, 0}, {400, 0});
    StartRun();
    manager->inputType = GhostPlayerManager::InputType::None;
    // It starts well behind and 4 up, so that there is air beneath it when the dash stops and it
    // goes into Fall rather than Run.
    PlayerZabuGhost& ghost = Spawn(-14, 4);
    ghost.Dash();
    Step();
    ASSERT_EQ(ghost.CurrentState(), ZabuState::Dash);
    ASSERT_TRUE(StepUntil([&] { return ghost.CurrentState() != ZabuState::Dash; }, 1));
    EXPECT_EQ(ghost.CurrentState(), ZabuState::Fall);
    // Fall has only just begun, so the time in the state must have started anew when the dash was
    // cut short.
    EXPECT_LT(ghost.GetState<PlayerZabuState>(ZabuState::Fall)->TimeInState(), 0.1f);
    // The two bounds together place the end of the dash between 8 and 4 behind the hero: near
    // enough to have caught up, yet not past him.
    EXPECT_GT(ghost.position().x - hero.position().x, -8);
    EXPECT_LT(ghost.position().x - hero.position().x, -4) << "well before its dash would have ended";
}

TEST_F(Ghosts, UnderWaterTheBotSwimsAGhostBetweenTheSeaFloorAndTheSurface) {
    hero.SetPaused(true);
    // The scene is under water only while the ghost is spawned. What is chosen at the spawn sees
    // that level, while the steps below run with no scene set.
    Game::scene->currentSceneId = SceneId::Level_Underwater;
    PlayerZabuGhost& ghost = Spawn(20, 2);
    Game::scene->currentSceneId = SceneId::None;
    ghost.ForceState(ZabuState::Swim);
    // Both start far outside the heights to be met, so the first step replaces them.
    float lowest = 100, highest = -100;
    for (int step = 0; step < 6 * 60; ++step) {
        Step();
        ASSERT_TRUE(ghost.isSwimming()) << EnumName(ghost.CurrentState());
        lowest = std::min(lowest, ghost.position().y);
        highest = std::max(highest, ghost.position().y);
    }
    // In this pair x is the top and y the bottom, so the lowest point is held against y and the
    // highest against x, each with 0.01 to spare.
    const Vec2 band = ghost.config().clampHeightTopBottom;
    EXPECT_GE(lowest, band.y - 0.01f);
    EXPECT_LE(highest, band.x + 0.01f);
    EXPECT_GT(highest - lowest, 4) << "it strokes up and dives, rather than sinking";
}

// Sends one ghost with the bot and one without input over the same gap, 15 wide, with water 4
// below that reaches under both banks. The second run shows that the gap is a real danger, and so
// that the first was saved by its input.
TEST_F(Ghosts, TheBotClearsAGapOverTheRiverThatDrownsARunnerWithoutInput) {
    Ground({-20, 0}, {60, 0});
    Ground({75, 0}, {400, 0});
    Ground({40, -4}, {100, -4}, "Hazard, Liquid", "Water");
    hero.runController->Teleport({kStart + 300, 0, 0});
    for (const auto type : {GhostPlayerManager::InputType::AutoPlay, GhostPlayerManager::InputType::None}) {
        manager->inputType = type;
        PlayerZabuGhost& ghost = Spawn(0);
        ghost.ChangeState(ZabuState::Run);
        // The wait ends on a crossing or on a death, so `crossed` fails only when neither happens
        // in time. The line after it tells the two apart: alive must go with AutoPlay, dead with
        // None.
        const bool crossed = StepUntil([&] { return ghost.position().x > kStart + 120 || ghost.isDead(); }, 20);
        EXPECT_TRUE(crossed);
        EXPECT_EQ(!ghost.isDead(), type == GhostPlayerManager::InputType::AutoPlay) << EnumName(type);
        // Clears the ghost of this round away before the next one is spawned at the same place.
        manager->ReleaseGhosts();
    }
}

TEST_F(Ghosts, OnLevelGroundTheBotJumpsOverASwarmOfBatsRatherThanRunIntoIt) {
    Ground({-20, 0}, {200, 0});
    hero.SetPaused(true);
    PlayerZabuGhost& ghost = Spawn(10);
    ghost.ChangeState(ZabuState::Run);
    const float bats = kStart + 24;
    engine.Spawn(Format("{{use: worlds/underground/entities/bats, at: [{0}, 0]}}", bats));
    bool jumped = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Remembers a jump from any step, because the ghost may have landed again by the time
            // it is past the bats.
            jumped = jumped || ghost.CurrentState() == ZabuState::Jump;
            return ghost.position().x > bats;
        },
        5));
    EXPECT_TRUE(jumped) << "nothing else on the way would make it jump";
}

// The share is drawn at random, so eight ghosts are measured one after another, each against the
// run's own modifier. At a run modifier of 2, for example, a ghost may have from 1.9 to 2.2.
TEST_F(Ghosts, EachGhostRunsAtItsOwnShareOfTheRunsSpeedAndIsNeverCountedInTheDistance) {
    Ground({-20, 0}, {400, 0});
    for (int i = 0; i < 8; ++i) {
        PlayerZabuGhost& ghost = Spawn(0);
        const float share = ghost.globalSpeedModifier() / Game::info->globalSpeedModifier();
        EXPECT_GE(share, 0.95f);
        EXPECT_LE(share, 1.10f);
        EXPECT_FALSE(ghost.isTrackingDistance);
        manager->ReleaseGhosts();
    }
    EXPECT_TRUE(manager->activeGhosts().empty());
}

TEST_F(Ghosts, OvertakingAGhostPaysOneBananaOnce) {
    Ground({-20, 0}, {400, 0});
    StartRun();
    ASSERT_NE(Game::info, nullptr);
    const int before = Game::info->bananasCollected;
    PlayerZabuGhost& ghost = Spawn(5);
    // Standing still, the ghost is sure to be overtaken. The hero then runs on to 30, far beyond
    // it, so that a second payment would show in the count.
    ghost.ForceState(ZabuState::Idle);
    ASSERT_TRUE(StepUntil([&] { return x() > 30; }, 10));
    EXPECT_EQ(Game::info->bananasCollected - before, 1);
}

// Follows the manager's countdown over many placed segments. By the numbers expected here, a count
// of 2 lets two plain segments pass and picks the third; a count of 3 picks the fourth. Arming
// uses up one segment more, hence 4 or 5 for the first pick.
TEST_F(Ghosts, EveryThirdOrFourthPlainSegmentGetsARunnerAndADismountShortensTheWait) {
    Game::info->isRunActive = true;
    manager->shouldSpawnGhosts = true;
    manager->newSegmentSpawnCountDown = -1;
    auto& plain = engine.Spawn<LevelSegment>("{use: worlds/jungle/segments/p01-stroll, at: [-20000, 0]}");
    auto& ride = engine.Spawn<LevelSegment>("{use: worlds/jungle/segments/pet-mount, at: [-20000, -50]}");
    // Announces a segment as placed and tells whether the manager picked it for a runner. The
    // manager's note is wiped after each look, or an earlier pick of the same segment would be
    // read as a new one.
    const auto placed = [&](LevelSegment& segment) {
        LevelPlacedSegmentEvent event;
        event.levelSegment = &segment;
        event.CallEvent();
        const bool chosen = manager->lastPlacedLevelSegment.first.get() == &segment;
        manager->lastPlacedLevelSegment = {nullptr, 0};
        return chosen;
    };

    std::vector<int> chosen;
    for (int i = 1; i <= 40; ++i) {
        const int countDown = manager->newSegmentSpawnCountDown;
        // A ride goes before every plain segment, so a ride that did count would upset the gaps
        // measured below as well.
        EXPECT_FALSE(placed(ride));
        EXPECT_EQ(manager->newSegmentSpawnCountDown, countDown) << "a segment with a condition does not count";
        if (placed(plain)) chosen.push_back(i);
    }
    // Even the slowest draws give nine picks in 40 segments: 5, 9, 13 and so on up to 37.
    ASSERT_GE(chosen.size(), 9u);
    EXPECT_THAT(chosen.front(), testing::AnyOf(4, 5)) << "arming draws 2 or 3, which are counted down first";
    for (size_t i = 1; i < chosen.size(); ++i) EXPECT_THAT(chosen[i] - chosen[i - 1], testing::AnyOf(3, 4));

    // A known count of 3 makes the shortening visible, as the dismount must bring it down to 1 or
    // 2.
    manager->newSegmentSpawnCountDown = 3;
    PlayerZabuActionEvent{.action = PlayerZabuAction::Dismount}.CallEvent();
    EXPECT_THAT(manager->newSegmentSpawnCountDown, testing::AnyOf(1, 2));
    // Starts at 1 because the loop's condition already places the first segment; each miss adds
    // one. A count of 1 is thus picked on the second segment and a count of 2 on the third. The
    // limit of 10 ends the loop if no pick comes.
    int wait = 1;
    while (!placed(plain) && wait < 10) ++wait;
    EXPECT_THAT(wait, testing::AnyOf(2, 3)) << "the second or third plain segment after it";
}

// A boost sets the speed in the boost entry of the swimmer's tuning, which keeps it until the next boost; the ghost
// runners have a tuning of their own, so each keeps its speed.
TEST_F(Ghosts, ABoostWritesItsSpeedIntoTheSwimmersOwnTuning) {
    manager->inputType = GhostPlayerManager::InputType::None;
    PlayerZabuGhost& ghost = Spawn(20, 6);
    // Fills in the boost before forcing the state, so that the state starts with these values. The
    // target is the swimmer's own height, which asks for no climb or dive.
    const auto boost = [](ZabuRunner& swimmer, float multiplier) {
        auto* state = swimmer.GetState<PlayerZabuState_SwimBoost>(ZabuState::SwimBoost);
        state->targetHeight = swimmer.position().y;
        state->moveSpeedMultipier = multiplier;
        state->duration = 0.3f;
        state->curve = {};
        swimmer.ForceState(ZabuState::SwimBoost);
    };
    const auto entry = [](const ZabuRunner& swimmer) {
        return swimmer.config().GetPhysicsConfig(ZabuState::SwimBoost).moveSpeed;
    };
    // Read before either boost as the base for both. With one tuning between them, hero and ghost
    // would show the same speed instead of twice and three times this one.
    const float swim = hero.config().GetPhysicsConfig(ZabuState::Swim).moveSpeed;
    boost(hero, 2);
    boost(ghost, 3);
    Step(3);
    EXPECT_FLOAT_EQ(entry(hero), 2 * swim);
    EXPECT_FLOAT_EQ(entry(ghost), 3 * swim);
    // Lets the 0.3 of the boost run out. The hero is back in Swim, yet his boost entry still holds
    // the doubled speed.
    Step(30);
    EXPECT_EQ(hero.CurrentState(), ZabuState::Swim);
    EXPECT_FLOAT_EQ(entry(hero), 2 * swim) << "kept after the boost";
}

TEST_F(Ghosts, AGhostGlidesTheSameWhateverGlideThePlayerHasBought) {
    hero.SetPaused(true);
    manager->inputType = GhostPlayerManager::InputType::None;
    // Glides a new ghost for 40 steps from a height of 12 and returns the height it has left. The
    // state is checked at the end, since a glide broken off early would make the heights useless
    // to compare.
    const auto glideFor = [&](float x) {
        PlayerZabuGhost& ghost = Spawn(x, 12);
        ghost.ForceState(ZabuState::Glide);
        Step(40);
        EXPECT_EQ(ghost.CurrentState(), ZabuState::Glide);
        return ghost.position().y;
    };
    const float unbought = glideFor(20);
    Game::save->AddTransaction(GameDataTransaction("Upgrade_Glide_1", 1));
    Game::save->AddTransaction(GameDataTransaction("Upgrade_Glide_3", 1));
    // The second ghost glides at 40 rather than 20, apart from the first, which has not been
    // released.
    EXPECT_NEAR(glideFor(40), unbought, 1e-4f);
    // 40 steps at 0.045 are a drop of 1.8, so the ghost must still be above 10.2.
    EXPECT_GT(unbought, 12 - 40 * 0.045f) << "its glide is the second upgrade's, slower than an unbought one";
}

TEST_F(Ghosts, PausingDissolvesEveryGhostWhereItStands) {
    Ground({-20, 0}, {400, 0});
    PlayerZabuGhost& ghost = Spawn(20);
    Step(2);
    GamePausedEvent{.isPaused = true}.CallEvent();
    Step(2);
    EXPECT_EQ(ghost.CurrentState(), ZabuState::DeadDissolveGhost);
    // Dissolved means hidden, not given back: the manager goes on listing the ghost, so code that
    // walks the active ghosts can meet one that is not visible.
    EXPECT_FALSE(ghost.visuals->activeSelf());
    EXPECT_EQ(manager->activeGhosts().size(), 1u) << "it stays until it leaves the view";
}

TEST_F(Ghosts, InTheTreetopsTheBotGlidesWhileTheWayIsClearAndLetsGoOfItBeforeABranch) {
    hero.SetPaused(true);
    PlayerZabuGhost& ghost = Spawn(20, 10);
    ghost.ForceState(ZabuState::Fall);
    GameInput flags;
    // Asks the bot directly, without a step, so the answer depends on where the ghost is now and
    // not on how it has moved.
    ghost.autoInput.GetTreeTopsInput(ghost, flags);
    EXPECT_TRUE(flags.Down()) << "glides on through clear air";
    EXPECT_FALSE(flags.Up());

    // The reach grows with the ghost's speed: at a modifier of 1 the box stands 3.5 + 1.5 = 5
    // ahead and 2 above the ghost's centre.
    const Vec3 ahead = ghost.positionCenter() + Vec3(3.5f + 1.5f * ghost.globalSpeedModifier(), 2, 0);
    engine.Spawn(Format("{{at: [{0}, {1}], BoxCollider: {{size: [1, 1, 1]}}}}", ahead.x, ahead.y));
    engine.Frames(1);
    // The same `flags` go in again with Down still held from the first call. The bot has to take
    // that hold back itself, not merely leave it unset.
    ghost.autoInput.GetTreeTopsInput(ghost, flags);
    EXPECT_FALSE(flags.Down()) << "a hold that nothing lets go of would glide it into the branch";
    EXPECT_TRUE(flags.Up());
}

// Knocked off a rope bridge, a runner falls through it as the hero does, out of the treetops, and only there lies
// still, rather than on the bridge for as long as it stays in view.
TEST_F(Ghosts, AGhostKnockedOffATreetopsBridgeFallsThroughItAndLiesStillOnlyBelowTheWorld) {
    hero.SetPaused(true);
    manager->inputType = GhostPlayerManager::InputType::None;
    Game::scene->currentSceneId = SceneId::Level_Treetops;
    engine.Spawn(Format("{{use: worlds/treetops/segments/parts/bridge, at: [{0}, 4], length: 40}}", kStart));
    PlayerZabuGhost& ghost = Spawn(2, 4.5f);
    ghost.ChangeState(ZabuState::Idle);
    // The ghost must have landed before it is killed; struck down in the air, it would prove
    // nothing about falling through the bridge.
    ASSERT_TRUE(StepUntil([&] { return ghost.runController->collidingWithGround(); }, 2));
    ASSERT_NEAR(ghost.position().y, 4, 0.5f) << "on the bridge";

    ghost.Kill(CollisionFlag::Hazard, nullptr, nullptr);
    Step();
    ASSERT_EQ(ghost.CurrentState(), ZabuState::DeadFall);
    EXPECT_FALSE(ghost.isDead()) << "a fall, not yet a death";
    ASSERT_TRUE(StepUntil([&] { return ghost.CurrentState() != ZabuState::DeadFall; }, 5)) << "still on the bridge";
    EXPECT_EQ(ghost.CurrentState(), ZabuState::DeadTreetops);
    EXPECT_LT(ghost.position().y, PlayableCharacter::fallbackDeathHeight);
    EXPECT_TRUE(ghost.isDead());
    // Passing through platforms belongs to the fall alone. Were it left on, the runner would drop
    // through every later bridge.
    EXPECT_FALSE(ghost.runController->ignorePlatformCollision()) << "out of the fall, bridges hold again";
}

TEST_F(Ghosts, AGhostWearsARandomOutfitAndItsGliderOpensOnlyWhileItGlides) {
    hero.SetPaused(true);
    manager->inputType = GhostPlayerManager::InputType::None;
    PlayerZabuGhost& ghost = Spawn(20, 14);
    // Gives the outfit time to load; until then nothing may be attached.
    Step(2);
    for (const Object* worn :
         {ghost.GetComponentInChildren<GhostHeadCustomization>()->currentAttachedCustomization(),
          ghost.GetComponentInChildren<GhostCostumeCustomization>()->currentAttachedCustomization()}) {
        ASSERT_NE(worn, nullptr);
        // Looks at every mesh of the hat and the costume, since a single part with another shader
        // would stand out on a see-through runner.
        for (const MeshRenderer* part : worn->GetComponentsInChildren<MeshRenderer>()) {
            EXPECT_EQ(part->materialAt().shader, Material::Shader::Ghost) << worn->name();
        }
    }
    const Object* glider = ghost.GetComponentInChildren<GhostGlideCustomization>()->currentAttachedCustomization();
    ASSERT_NE(glider, nullptr);
    const auto shown = [&] { return glider->GetComponentInChildren<MeshRenderer>()->enabled(); };
    EXPECT_FALSE(shown());
    // Without a finger that lets go, a glide lasts until the ground.
    ghost.ForceState(ZabuState::Glide);
    // The glider opens a little way into the glide, so it is looked at only after some steps.
    // Closing is different: below, it must be hidden as soon as the state is left, with no step
    // between.
    Step(15);
    EXPECT_TRUE(shown());
    ghost.ForceState(ZabuState::Fall);
    EXPECT_FALSE(shown());
}

TEST_F(Ghosts, ARunnerSwingsOnTheGhostsOwnVineAndLetsGoBetweenHalfWayAndTheDrop) {
    Ground({-20, 0}, {400, 0});
    manager->inputType = GhostPlayerManager::InputType::None;
    hero.SetPaused(true);
    Object& vines = engine.Spawn(Format("{{at: [{0}, 0], use: worlds/jungle/entities/vine}}", kStart + 40));
    // The vine carries two separate swings, the hero's on the object itself and the ghosts' on its
    // child `Ghost`. Each has its own `isSwinging`, so a ghost on the one leaves the other free.
    auto& heroVine = *vines.GetComponent<RunSwingVine>();
    auto& ghostVine = *vines.Find("Ghost")->GetComponent<RunSwingVineGhost>();
    EXPECT_FALSE(ghostVine.object().Find("Pivot/Look")->activeSelf()) << "unseen until a ghost touches it";
    PlayerZabuGhost& ghost = Spawn(20);
    ghost.ChangeState(ZabuState::Run);
    ASSERT_TRUE(StepUntil([&] { return ghost.CurrentState() == ZabuState::Swing; }, 5));
    EXPECT_TRUE(ghostVine.isSwinging);
    EXPECT_FALSE(heroVine.isSwinging) << "the hero's vine is his alone";
    EXPECT_TRUE(ghostVine.object().Find("Pivot/Look")->activeSelf());
    const float release = ghost.GetState<PlayerZabuGhostState_Swing>(ZabuState::Swing)->normalizedSwingRelease;
    EXPECT_GE(release, 0.5f);
    EXPECT_LE(release, 1);
    float swung = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Noted before the state is checked, so that the last value belongs to the very step
            // on which the ghost let go.
            swung = ghostVine.normalizedSwingTime();
            return ghost.CurrentState() != ZabuState::Swing;
        },
        4));
    EXPECT_NEAR(swung, release, 0.05f) << "it lets go at the moment it drew";
    EXPECT_EQ(ghost.CurrentState(), ZabuState::Jump);
}

// A ghost meets what the hero meets as he would, but takes and breaks nothing, and nothing counts it.
TEST_F(Ghosts, AGhostStumblesOnACrateItLeavesWholeAndBouncesOffAFlower) {
    Ground({-20, 0}, {400, 0});
    manager->inputType = GhostPlayerManager::InputType::None;
    hero.SetPaused(true);
    RunListener listener;
    PlayerZabuGhost& ghost = Spawn(20);
    ghost.ChangeState(ZabuState::Run);
    Step(2);

    auto& crate = *engine.Spawn(Format("{{at: [{0}, 0], use: level/crate, value: 3}}", kStart + 60))
                       .GetComponent<ObstaclePhysics>();
    // The contact is reported by hand, so it takes place although the ghost is still far from the
    // crate.
    crate.OnPlayerEnter(ghost);
    EXPECT_TRUE(crate.enabled()) << "the crate stays whole";
    EXPECT_TRUE(ghost.runController->hasConfigModifier()) << "but it stumbles";

    auto& flower = *engine.Spawn(Format("{{at: [{0}, 0], use: worlds/jungle/entities/flower}}", kStart + 80))
                        .GetComponent<Jungle_Flower>();
    // Starts from a fall, so that an upward speed afterwards can only come from the flower's
    // throw.
    ghost.ChangeState(ZabuState::Fall);
    Step();
    flower.OnPlayerEnter(ghost);
    Step();
    EXPECT_GT(ghost.velocity().y, 0) << "thrown up from a fall";
    // The listener was there before the ghost was spawned, so this covers the crate and the flower
    // alike.
    EXPECT_TRUE(listener.objectives.empty());
}

// The input type is left as the fixture has it, because here the bot has to do the tapping.
// Leaving the ice by a Jump is what tells breaking it from waiting for it to melt.
TEST_F(Ghosts, AFrozenGhostTapsItsWayOutOfTheIce) {
    Ground({-20, 0}, {400, 0});
    hero.SetPaused(true);
    PlayerZabuGhost& ghost = Spawn(20);
    ghost.ChangeState(ZabuState::Run);
    Step(10);
    ghost.ChangeState(ZabuState::Frozen);
    Step();
    ASSERT_TRUE(StepUntil([&] { return ghost.CurrentState() != ZabuState::Frozen; }, 2));
    EXPECT_EQ(ghost.CurrentState(), ZabuState::Jump) << "a tap on every twelfth step breaks the ice before it melts";
}

}  // namespace
}  // namespace ghost_test
