/*
 * Follows ghost runners onto ghost copies of the toucan, the boar and the turtle, through the ride
 * and to its end. A ghost that reaches a waiting pet gets on a copy held by the manager, while the
 * real pet goes on waiting for the hero. The copy then dashes and fades with its rider, or dies
 * from a hit and throws him off. Changes of state often show a step later, so many tests take one
 * more Step before they look at the rider.
 */
#include <gmock/gmock.h>

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/GhostFixture.h"
#include "characters/ghosts/GhostPlayerManager.h"
#include "characters/ghosts/GhostStates.h"
#include "characters/hero/states/PlayerZabuState.h"
#include "characters/pets/PlayerBoar.h"
#include "characters/pets/PlayerToucan.h"
#include "characters/pets/PlayerTurtle.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/generation/LevelSegment.h"
#include "worlds/underwater/UnderwaterProps.h"

namespace ghost_test {
namespace {

/// A runner on its way to a pet that waits for the hero; `kRide` is his state on it, `kCopies` the manager's list of
/// the ghost copies of its kind.
template <typename Copy, ZabuState kRide, auto kCopies>
class GhostsOnTheWayToAPet : public Ghosts {
protected:
    GhostsOnTheWayToAPet() {
        Ground({-20, 0}, {600, 0});
        manager->inputType = GhostPlayerManager::InputType::None;
        // The hero is held still, so that it is the ghost who gets to the pet.
        hero.SetPaused(true);
        ghost.ChangeState(ZabuState::Run);
    }

    /// The runner has got on a copy of it.
    Copy& Mounted() {
        EXPECT_TRUE(StepUntil([&] { return ghost.CurrentState() == kRide; }, 3));
        // The template argument is a pointer to a member function, so the list is fetched by
        // calling it on the manager.
        const auto& copies = (manager->*kCopies)();
        EXPECT_EQ(copies.size(), 1u);
        return *copies.front();
    }

    // Member initialisers run before the constructor's body, so this ghost is spawned while the
    // manager is still set to AutoPlay and before the ground is laid. The body then sets him
    // running.
    PlayerZabuGhost& ghost = Spawn(20);
};

class GhostsAndAToucan
    : public GhostsOnTheWayToAPet<PlayerToucanGhost, ZabuState::RideBird, &GhostPlayerManager::activeToucans> {
protected:
    // Members of a derived class come after the base constructor, so the ground is laid and the
    // ghost runs by now. The pet stands 10 units ahead of him.
    PlayerToucan& toucan =
        engine.Spawn<PlayerToucan>(Format("{{use: characters/toucan/toucan, at: [{0}, 0]}}", kStart + 30));
};

TEST_F(GhostsAndAToucan, TheRunnerRidesAGhostCopyThatDashesOffAndFadesWithItAfterTwoSeconds) {
    PlayerToucanGhost& copy = Mounted();
    EXPECT_EQ(copy.attachedPlayer.get(), &ghost);
    EXPECT_TRUE(copy.isControlling());
    EXPECT_TRUE(toucan.isReady() && !toucan.isControlling()) << "the real one still waits for the hero";
    EXPECT_EQ(toucan.attachedPlayer.get(), nullptr);
    EXPECT_FLOAT_EQ(copy.globalSpeedModifier, ghost.globalSpeedModifier()) << "it flies at its rider's pace";

    ASSERT_TRUE(StepUntil([&] { return copy.CurrentState() == ToucanState::Dash; }, 3));
    // The clock on the copy counts the ride, and the dash begins when it reaches the ride's
    // length.
    EXPECT_NEAR(copy.timeSinceLastAttachedPlayer, GhostPet::rideSeconds, 0.05f);
    EXPECT_GT(copy.position().y, -1) << "it kept itself aloft";
    ASSERT_TRUE(StepUntil([&] { return copy.CurrentState() == ToucanState::DeadDissolveGhost; }, 2));
    // The copy fades first; its rider follows in the next step.
    Step();
    EXPECT_EQ(ghost.CurrentState(), ZabuState::DeadDissolveGhost) << "its rider fades with it";
    EXPECT_FALSE(copy.visuals->activeSelf());
}

TEST_F(GhostsAndAToucan, AWallKnocksTheCopyOutOfTheAirAndItsRiderFliesFarAheadToItsEnd) {
    PlayerToucanGhost& copy = Mounted();
    Step(20);
    // The wall is spawned far below the track, so nothing runs into it and the hit comes from the
    // direct call alone.
    auto& wall = engine.Spawn<WorldCollider>("{at: [0, -100], BoxCollider: {size: [1, 1, 1]}, WorldCollider: [Solid]}");
    copy.OnHit(wall);
    Step();
    EXPECT_EQ(copy.CurrentState(), ToucanState::Dead);
    ASSERT_EQ(ghost.CurrentState(), ZabuState::TransitionPetDismount);
    EXPECT_TRUE(ghost.isInvulnerable());
    EXPECT_EQ(Game::info->bananaMultiplierPetRide, 1) << "a ghost's ride is no part of the run";
    const float from = ghost.position().x;
    // The flight covers the 110 units checked below, and its time grows with the global modifier.
    // At a modifier of 1 it is 110 / 65, about 1.69 seconds.
    const float seconds = 110 / 65.0f * Game::info->globalSpeedModifier();
    ASSERT_TRUE(StepUntil([&] { return ghost.isDead(); }, seconds + 0.1f));
    EXPECT_NEAR(ghost.GetState<PlayerZabuState>(ZabuState::TransitionPetDismount)->TimeInState(), seconds, 0.05f);
    EXPECT_NEAR(ghost.position().x - from, 110, 1);
    EXPECT_NEAR(ghost.position().y, 0, 0.5f);
}

TEST_F(Ghosts, AGhostToucanCountsAsSeenOnlyBetweenTwoBelowTheTrackAndTwentyAbove) {
    // A track that lays nothing, whose view stands about the origin.
    engine.Spawn("{LevelSegmentController: {enabled: false, config: {placementConfigList: []}}}");
    // Each limit is tried half a unit to either side: 19.5 and 20.5 above, -1.5 and -2.5 below.
    for (const auto& [height, seen] :
         {std::pair{10.0f, true}, {19.5f, true}, {20.5f, false}, {-1.5f, true}, {-2.5f, false}}) {
        EXPECT_EQ(manager->AddToucanGhost({0, height, 0})->isInView(), seen) << height;
    }
}

TEST_F(Ghosts, OvertakingAGhostToucanPaysOneBananaAsARunnerDoes) {
    Ground({-20, 0}, {400, 0});
    StartRun();
    const int before = Game::info->bananasCollected;
    // Set down 5 units ahead, so the hero comes from behind and really overtakes it.
    PlayerToucanGhost* copy = manager->AddToucanGhost({kStart + 5, 0.5f, 0});
    ASSERT_NE(copy, nullptr);
    copy->ForceState(ToucanState::Idle);
    ASSERT_TRUE(StepUntil([&] { return x() > 30; }, 10));
    // Compared with the count from before, so that bananas collected earlier make no difference.
    EXPECT_EQ(Game::info->bananasCollected - before, 1);
}

class GhostsAndABoar
    : public GhostsOnTheWayToAPet<PlayerBoarGhost, ZabuState::RideBoar, &GhostPlayerManager::activeBoars> {
protected:
    PlayerBoar& boar = engine.Spawn<PlayerBoar>(Format("{{use: characters/boar/boar, at: [{0}, 0]}}", kStart + 30));
};

TEST_F(GhostsAndABoar, TheRunnerChargesOnAGhostCopyThatJumpsWhatLiesAheadThenDashesOffAndFades) {
    PlayerBoarGhost& copy = Mounted();
    EXPECT_EQ(copy.attachedPlayer.get(), &ghost);
    EXPECT_TRUE(boar.isReady() && !boar.isControlling()) << "the real one still waits for the hero";
    Step();
    // The centre at half the height puts the block's foot on the ground. It stands 6 units ahead,
    // which leaves the copy room to jump.
    engine.Spawn(
        Format("{{at: [{0}, 0], BoxCollider: {{size: [1, 1.5, 4], center: [0, 0.75]}}}}", copy.position().x + 6));
    ASSERT_TRUE(StepUntil([&] { return copy.CurrentState() == BoarState::Jump; }, 1)) << "it jumps the block ahead";
    EXPECT_FALSE(copy.isDead());

    ASSERT_TRUE(StepUntil([&] { return copy.CurrentState() == BoarState::Dash; }, 3));
    EXPECT_GT(copy.timeSinceLastAttachedPlayer, GhostPet::rideSeconds);
    ASSERT_TRUE(StepUntil([&] { return copy.CurrentState() == BoarState::DeadDissolveGhost; }, 2));
    Step();
    EXPECT_EQ(ghost.CurrentState(), ZabuState::DeadDissolveGhost) << "its rider fades with it";
}

TEST_F(GhostsAndABoar, AHazardStunsTheCopyAndTheBoarRidesHazardKillsIt) {
    PlayerBoarGhost& copy = Mounted();
    Step(40);
    // The hit is meant for a copy that can be hurt, so the ride first goes on for 40 steps and the
    // test makes sure that no invulnerability is left.
    ASSERT_FALSE(copy.isInvulnerable());
    auto& spikes =
        engine.Spawn<WorldCollider>("{at: [0, -100], BoxCollider: {size: [1, 1, 1]}, WorldCollider: [Hazard]}");
    copy.OnHit(spikes);
    Step();
    EXPECT_EQ(copy.CurrentState(), BoarState::Stun);
    // The slowdown shows in the modified tuning, while the base speed stays as it was.
    EXPECT_LT(copy.runController->GetModifiedConfig().moveSpeed, copy.baseMoveSpeed()) << "and slows it";

    auto& block =
        engine.Spawn<WorldCollider>("{at: [0, -100], BoxCollider: {size: [1, 1, 1]}, WorldCollider: [HazardBoar]}");
    // The copy is hit again after its stun, and this flag kills it where the plain hazard did not.
    copy.OnHit(block);
    Step();
    EXPECT_EQ(copy.CurrentState(), BoarState::Dead);
    EXPECT_EQ(ghost.CurrentState(), ZabuState::TransitionPetDismount) << "its rider is thrown off";
}

/// A runner swimming toward a turtle that waits for the hero.
class GhostsAndATurtle : public Ghosts {
protected:
    GhostsAndATurtle() {
        manager->inputType = GhostPlayerManager::InputType::None;
        hero.SetPaused(true);
        // The scene is underwater just while the ghost is spawned and is set back right after.
        // This is why he is spawned in the body and not by a member initialiser.
        Game::scene->currentSceneId = SceneId::Level_Underwater;
        ghost = &Spawn(20, 4);
        Game::scene->currentSceneId = SceneId::None;
        ghost->ForceState(ZabuState::Swim);
    }

    PlayerTurtleGhost& Mounted() {
        const bool rides = StepUntil([&] { return ghost->CurrentState() == ZabuState::RideTurtle; }, 3);
        EXPECT_TRUE(rides) << ghost->position().x - turtle.position().x << " " << ghost->position().y << " "
                           << EnumName(ghost->CurrentState());
        // EXPECT and not ASSERT, because GoogleTest allows the latter only in functions that
        // return nothing.
        EXPECT_EQ(manager->activeTurtles().size(), 1u);
        return *manager->activeTurtles().front();
    }

    PlayerZabuGhost* ghost = nullptr;
    PlayerTurtle& turtle =
        engine.Spawn<PlayerTurtle>(Format("{{use: characters/turtle/turtle, at: [{0}, 0.5]}}", kStart + 30));
};

TEST_F(GhostsAndATurtle, TheRunnerBoostsOffOnAGhostCopyThatSpinsThroughItsDashAndFadesWithIt) {
    PlayerTurtleGhost& copy = Mounted();
    EXPECT_EQ(copy.attachedPlayer.get(), ghost);
    EXPECT_TRUE(turtle.isReady() && !turtle.isControlling()) << "the real one still waits for the hero";
    Step();
    EXPECT_EQ(copy.CurrentState(), TurtleState::Boost);
    EXPECT_TRUE(copy.isInvulnerable());

    ASSERT_TRUE(StepUntil([&] { return copy.CurrentState() == TurtleState::Dash; }, 6));
    EXPECT_GT(copy.timeSinceLastAttachedPlayer, GhostPet::rideSeconds);
    float spun = 0;
    Quat last = copy.visualsRotationAdd;
    // Adds up the small turns between steps. Comparing the first rotation with the last would show
    // next to nothing, as whole turns bring the copy back to where it began.
    while (copy.CurrentState() == TurtleState::Dash) {
        Step();
        spun += glm::degrees(glm::angle(copy.visualsRotationAdd * glm::inverse(last)));
        last = copy.visualsRotationAdd;
        ASSERT_LT(spun, 800);
    }
    // Two turns are 720 degrees; 650 leaves room for the parts at either end of the dash that the
    // loop doesn't see, and the limit of 800 rules out a third turn.
    EXPECT_GT(spun, 650) << "two whole turns over the dash";
    EXPECT_EQ(copy.CurrentState(), TurtleState::DeadDissolveGhost);
    Step();
    EXPECT_EQ(ghost->CurrentState(), ZabuState::DeadDissolveGhost) << "its rider fades with it";
}

TEST_F(GhostsAndATurtle, ASlowRideIsMadeUpToTheTurtlesFloorAndAnyDetachKillsTheCopy) {
    for (const float own : {1.0f, 1.25f, 1.5f}) {
        // Each round needs a copy of its own, since the detach at its end kills it.
        PlayerTurtleGhost& copy = *manager->AddTurtleGhost({kStart + 60, 4, 0});
        ghost->speedModifier = own;
        copy.AttachPlayer(*ghost);
        // Dividing by the base speed leaves just the factor that the mount adds.
        const float floor = copy.runController->GetModifiedConfig().moveSpeed / copy.baseMoveSpeed();
        // A slow rider's own speed times this factor comes to mountSpeed. For a rider at or above
        // it the quotient is 1 or less, and the factor stays at 1.
        EXPECT_NEAR(floor, std::max(1.0f, TurtleMoves::mountSpeed / own), 1e-4f) << own;
        EXPECT_EQ(copy.globalSpeedModifier, own) << "it takes the rider's speed";
        copy.DetachPlayer(*ghost, PlayableCharacter::DetachType::EventFinish, true);
        Step();
        EXPECT_TRUE(copy.isDead()) << "even a finish kills it";
        EXPECT_EQ(copy.CurrentState(), TurtleState::Dead);
        // The detach leaves the ghost in another state, so he is set swimming again before he
        // mounts the next copy.
        ghost->ForceState(ZabuState::Swim);
    }
    EXPECT_EQ(Game::info->bananaMultiplierPetRide, 1) << "no part of the run's ride";
}

TEST_F(GhostsAndATurtle, APathTakesTheCopyAlongAWayThatEndsOnTheTrackAndAHazardKillsItOnceItIsOpen) {
    PlayerTurtleGhost& copy = Mounted();
    auto& path = engine.Spawn<Underwater_TurtlePath>(
        Format("{{use: worlds/underwater/entities/turtle-path, at: [{0}, 0]}}", copy.position().x + 10));
    ASSERT_TRUE(StepUntil([&] { return copy.isFollowingPath(); }, 3)) << "it takes the path that it swims into";
    float farthestFromTrack = 0;
    while (copy.isFollowingPath()) {
        Step();
        farthestFromTrack = std::max(farthestFromTrack, std::abs(copy.position().z));
        // Ends the test if the copy is still on the path when the ride has lasted 20 seconds.
        ASSERT_LT(copy.timeSinceLastAttachedPlayer, 20);
    }
    EXPECT_NEAR(copy.position().z, 0, 0.1f) << "back on the track at its end";
    EXPECT_FALSE(copy.isDead());
    path.OnReset();

    // Takes off any invulnerability, so that the two hits below differ in their flag alone. The
    // dash is ruled out for the same reason.
    copy.SetInvulnerable(false, 0, false);
    ASSERT_FALSE(copy.isDashing());
    auto& reef = engine.Spawn<WorldCollider>("{at: [0, -100], BoxCollider: {size: [1, 1, 1]}, WorldCollider: [Solid]}");
    copy.OnHit(reef);
    EXPECT_FALSE(copy.isDead()) << "only a hazard hurts it";
    auto& eel = engine.Spawn<WorldCollider>("{at: [0, -100], BoxCollider: {size: [1, 1, 1]}, WorldCollider: [Hazard]}");
    copy.OnHit(eel);
    Step();
    EXPECT_EQ(copy.CurrentState(), TurtleState::Dead);
    EXPECT_EQ(ghost->CurrentState(), ZabuState::TransitionPetDismount) << "its rider is thrown off";
}

TEST_F(GhostsAndATurtle, ACopyThatLeavesTheViewTakesItsRiderBackToThePoolWithIt) {
    PlayerTurtleGhost& copy = Mounted();
    Step();
    // A track that lays nothing, and whose view stays far from here.
    engine.Spawn("{LevelSegmentController: {enabled: false, config: {placementConfigList: []}}}");
    ASSERT_FALSE(copy.isInView());
    Step();
    EXPECT_TRUE(manager->activeTurtles().empty());
    EXPECT_TRUE(manager->activeGhosts().empty()) << "not left to fly off into open water";
    // The ghost is switched off and not destroyed, which is why he can still be asked here.
    EXPECT_FALSE(ghost->object().activeSelf());
}

TEST(GhostTurtleStroke, HighInItsBandItDivesHalfTheTimeAndNeverStrokesUpLowerDownItAlwaysStrokes) {
    using Stroke = PlayerTurtleGhost::Stroke;
    // The limit in height lies above 0.75 and at or below 0.8. Above it the draw decides: 0.2 and
    // 0.49 dive, 0.7 does nothing. At 0.75 and at 0 the draw makes no difference.
    const struct {
        float share, draw;
        Stroke expected;
    } cases[] = {{0.8f, 0.2f, Stroke::Dive}, {0.8f, 0.7f, Stroke::None}, {1.0f, 0.49f, Stroke::Dive},
                 {0.75f, 0.2f, Stroke::Up},  {0.75f, 0.9f, Stroke::Up},  {0.0f, 0.0f, Stroke::Up}};
    for (const auto& each : cases) {
        EXPECT_EQ(PlayerTurtleGhost::ChooseStroke(each.share, each.draw), each.expected)
            << each.share << " " << each.draw;
    }
}

}  // namespace
}  // namespace ghost_test
