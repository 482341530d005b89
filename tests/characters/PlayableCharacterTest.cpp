/*
 * Drives a Runner through invulnerability, falling, riding, jumping, collision prediction and
 * pickups, and checks what it announces and which state it ends in. Invulnerability is judged
 * through a listener that notes each event and empties its notes when read, so a test can read
 * again to see what came since. Most tests change the runner directly and then let engine frames
 * move its timers on. Those that examine a single update switch the runner's own stepping off and
 * call that update themselves.
 */
#include <gmock/gmock.h>

#include "characters/CharacterFixture.h"
#include "characters/IPickup.h"
#include "foundation/events/CharacterEvents.h"

namespace characters_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One announced change. The comparison is exact, floats included, so expectations must use the
// very durations passed in or announced, such as 0.25 and -1.
struct Change {
    bool isInvulnerable;
    float duration;
    bool changed;
    bool operator==(const Change&) const = default;
};

// GoogleTest prints the raw bytes of a type that has no such operator, so without it a failed
// ElementsAre would be hard to read.
std::ostream& operator<<(std::ostream& out, const Change& change) {
    return out << "{" << change.isInvulnerable << ", " << change.duration << ", " << change.changed << "}";
}

/// Writes down the invulnerability events.
class Changes : public Referent {
public:
    Changes() { registration = PlayerInvulnerabilityChangeEvent::Register<&Changes::On>(this); }

    // Leaves an empty list behind, so each expectation covers just the events since the previous
    // Read.
    std::vector<Change> Read() { return std::exchange(seen, {}); }

private:
    void On(PlayerInvulnerabilityChangeEvent& event) {
        seen.push_back({event.isInvulnerable, event.duration, event.changed});
    }

    Tavrin::EventRegistration registration;
    std::vector<Change> seen;
};

/// Counts how often it is collected.
class CountedPickup : public Component, public IPickup {
public:
    // The pickup neither removes nor disables itself, so it stays within reach and every further
    // update can tell it again.
    void OnPickup(PlayableCharacter& /*playableCharacter*/) override { ++count; }
    int count = 0;
};

class Character : public CharacterTest {
protected:
    Character() { runner.stepsItself = true; }

    /// Steps until the runner can be hit, and gives how many it took.
    int StepsUntilHittable(int most) {
        // It steps before it asks, so a runner that can be hit already gives 1, not 0.
        for (int steps = 1; steps <= most; ++steps) {
            engine.Frames(1);
            if (runner.canBeHit()) return steps;
        }
        // No caller expects a count near -1, so running out of steps fails the check instead of
        // passing as a late end.
        return -1;
    }

    Changes changes;
};

TEST_F(Character, InvulnerabilityWithADurationEndsInTheFirstStepAtOrAfterItsEnd) {
    runner.SetInvulnerable(true, 1.5f, true);
    EXPECT_TRUE(runner.isInvulnerable());
    // 90 steps for 1.5 seconds means 60 steps a second; the tolerance lets the end fall one step
    // to either side.
    EXPECT_NEAR(StepsUntilHittable(200), 90, 1);
    // The end is announced by the runner itself, with -1 as its duration, since the new state has
    // no end of its own.
    EXPECT_THAT(changes.Read(), ElementsAre(Change{true, 1.5f, true}, Change{false, -1, true}));
}

TEST_F(Character, InvulnerabilityWithoutADurationLastsUntilTheNextCall) {
    runner.SetInvulnerable(true, -1, true);
    engine.Seconds(10);
    EXPECT_TRUE(runner.isInvulnerable());
    // The last argument decides whether the call is announced. With false it stays silent, so the
    // list below holds the first change alone.
    runner.SetInvulnerable(false, -1, false);
    EXPECT_TRUE(runner.canBeHit());
    EXPECT_THAT(changes.Read(), ElementsAre(Change{true, -1, true}));
}

TEST_F(Character, MakingAHittableCharacterVulnerableForAWhileAnnouncesItTwice) {
    runner.SetInvulnerable(false, 0.25f, true);
    // The call is announced although the runner could be hit before, and the last field says so:
    // nothing changed.
    EXPECT_THAT(changes.Read(), ElementsAre(Change{false, 0.25f, false}));
    engine.Frames(1);
    // The second event comes after one step, about 0.017 seconds, and not after the 0.25 that were
    // asked for. A duration given along with false isn't waited for.
    EXPECT_THAT(changes.Read(), ElementsAre(Change{false, -1, false}));
    engine.Seconds(1);
    EXPECT_THAT(changes.Read(), IsEmpty());
}

TEST_F(Character, ASafeLandingAfterAnUnsafeMoveGrantsAMomentOfGraceOnce) {
    runner.Initialize();
    // Throws away whatever the reset announced, so that the next Read shows the landing alone.
    changes.Read();
    // No unsafe move came before this landing, so it grants nothing.
    runner.SetLandedSafely(true);
    EXPECT_THAT(changes.Read(), IsEmpty());

    runner.SetLandedSafely(false);
    runner.SetLandedSafely(true);
    // The repeated call must not grant a second time: the unsafe move was used up by the landing
    // before it.
    runner.SetLandedSafely(true);
    EXPECT_THAT(changes.Read(), ElementsAre(Change{true, 0.25f, true}));
    // 0.25 seconds at 60 steps a second are 15 steps.
    EXPECT_NEAR(StepsUntilHittable(60), 15, 1);
}

TEST_F(Character, AnUnhittableCharacterCanStillDrown) {
    // Two separate switches are at work. This one bars hits and leaves drowning possible, while
    // the invulnerability set further down bars drowning as well. The runner can be hit again once
    // both are undone.
    runner.SetVulnerable(false);
    runner.SetInvulnerable(false, -1, false);
    EXPECT_FALSE(runner.canBeHit());
    EXPECT_TRUE(runner.canDrown());
    EXPECT_TRUE(runner.isInvulnerable());
    runner.SetInvulnerable(true, -1, false);
    EXPECT_FALSE(runner.canDrown());
    runner.SetVulnerable(true);
    runner.SetInvulnerable(false, -1, false);
    EXPECT_TRUE(runner.canBeHit());
}

TEST_F(Character, FallingOutOfTheWorldKillsOnceAndNeverDuringATransition) {
    runner.run->config = nullptr;  // It stays where it is put.
    // Low enough to be killed, as the second half shows, so in the first half it is the transition
    // alone that holds the death back.
    runner.SetPosition(At(0, -12.5f));
    runner.transitioning = true;
    engine.Frames(3);
    EXPECT_THAT(runner.kills, IsEmpty());

    runner.transitioning = false;
    engine.Frames(3);
    // Three steps below the limit give one entry, so a runner that is already killed isn't killed
    // again in each step.
    EXPECT_THAT(runner.kills, ElementsAre(CollisionFlag::Hazard | CollisionFlag::Liquid));
}

TEST_F(Character, TheResetPutsItBackWhereItStartedWithoutARider) {
    Object& pet = Object::Create("Pet", &track);
    // Set before the Runner is added, so this is the place that the reset must find again after
    // the move to (30, 7).
    pet.SetLocalPosition({4, 2, 0});
    Runner& mount = pet.AddComponent<Runner>();
    mount.SetConfig(std::make_shared<PlayableCharacterConfig>());
    mount.run = &pet.AddComponent<RunControllerK2D>();
    mount.AttachPlayer(runner);
    EXPECT_TRUE(mount.isTrackingDistance);
    EXPECT_FALSE(runner.isTrackingDistance);

    pet.SetLocalPosition({30, 7, 0});
    mount.run->SetVelocity({1, 1, 0});
    mount.Initialize();
    EXPECT_EQ(pet.localPosition(), Vec3(4, 2, 0));
    EXPECT_EQ(mount.velocity(), Vec3());
    EXPECT_FALSE(mount.attachedPlayer);
    EXPECT_FALSE(mount.isTrackingDistance);
}

TEST_F(Character, TheResetMakesItsOwnColliderATriggerOfItsContactSphere) {
    auto record = std::make_shared<PlayableCharacterConfig>();
    record->colliderRadius = 0.7f;
    record->colliderOffset = {0, 0.8f, 0};
    // Record and collider must both be in place before Initialize, which is the call that brings
    // radius and offset onto the collider.
    runner.SetConfig(record);
    runner.collider = &runnerObject.AddComponent<SphereCollider>();
    runner.Initialize();
    EXPECT_FLOAT_EQ(runner.collider->radius(), 0.7f);
    EXPECT_EQ(runner.collider->center(), Vec3(0, 0.8f, 0));
    EXPECT_TRUE(runner.collider->isTrigger());
}

TEST_F(Character, TryKillKillsWithTheCauseWhateverItsInvulnerability) {
    // This invulnerability has no end, so the kill can't be owed to its running out.
    runner.SetInvulnerable(true, -1, false);
    EXPECT_TRUE(runner.TryKill(CollisionFlag::HazardCrab, nullptr));
    EXPECT_THAT(runner.kills, ElementsAre(CollisionFlag::HazardCrab));
}

TEST_F(Character, ARiderThatIsLetGoTracksTheDistanceAgain) {
    Object& pet = Object::Create("Pet", &track);
    Runner& mount = pet.AddComponent<Runner>();
    mount.run = &pet.AddComponent<RunControllerK2D>();
    mount.AttachPlayer(runner);
    // Letting go moves the tracking from the mount back to the rider, so one of the two tracks the
    // distance before and after, not both.
    mount.DetachPlayer(runner, PlayableCharacter::DetachType::Jump, true);
    EXPECT_FALSE(mount.attachedPlayer);
    EXPECT_FALSE(mount.isTrackingDistance);
    EXPECT_TRUE(runner.isTrackingDistance);
}

TEST_F(Character, TheTakeOffVelocityForAHeightNeverTakesTheRootOfANegativeNumber) {
    constexpr float kGravity = -0.025f;
    // The square root of 2 * 5 * 0.025 is 0.5, and adding the gravity of -0.025 gives 0.475.
    // Height 0 has the root 0, which leaves the bare gravity. Height -3 would put -0.15 under the
    // root, and the equal result shows that it is held at 0.
    EXPECT_FLOAT_EQ(PlayableCharacter::CalculateJumpVelocityForHeight(5, kGravity), 0.475f);
    EXPECT_FLOAT_EQ(PlayableCharacter::CalculateJumpVelocityForHeight(0, kGravity), kGravity);
    EXPECT_FLOAT_EQ(PlayableCharacter::CalculateJumpVelocityForHeight(-3, kGravity), kGravity);
}

TEST_F(Character, AJumpOnTheRealControllerPeaksWhereItsVelocityLeadsIt) {
    runner.stepsItself = false;
    AddSlab({-10, 0}, {40, 0});
    LandAt(0, 0);
    runner.run->ForceNotGroundedState();
    // With a take-off of 0.475 the moves are 0.45, 0.425 and so on down to 0.025: eighteen of
    // them, which add up to 4.275.
    runner.run->SetVelocityUp(PlayableCharacter::CalculateJumpVelocityForHeight(5, physics.gravity));
    float peak = 0;
    int steps = 0;
    // The limit of 200 steps keeps a body that finds no ground from hanging the test.
    do {
        runner.run->UpdatePhysics(Time::kFixedStep, 1);
        peak = std::max(peak, y());
    } while (!runner.run->collidingWithGround() && ++steps < 200);
    // The controller adds gravity before the first move, so five units take the body to 4.275.
    EXPECT_NEAR(peak, 4.275f, 0.001f);
    EXPECT_NEAR(y(), 0, 0.001f);
}

TEST_F(Character, AnEntityIsPassedWhenItLeavesTheLineBehindOrWhenTheCharacterDies) {
    runner.stepsItself = false;
    Add("{at: [0, -1], layer: Ground, BoxCollider: [100, 1, 4]}");
    AddEntity("Stump", {5, 0});
    AddEntity("Vine", {9, 8});

    // At 6.4 the runner is well beyond the stump's position of 5 and still nothing is told; the
    // stump counts as passed somewhere between 6.4 and 6.6.
    for (const float at : {2.0f, 6.4f}) {
        runner.SetPosition(At(at, 0));
        runner.UpdatePassedLevelEntities();
    }
    EXPECT_THAT(Read(), IsEmpty());
    runner.SetPosition(At(6.6f, 0));
    runner.UpdatePassedLevelEntities();
    EXPECT_THAT(Read(), ElementsAre("passed Stump"));

    runner.SetPosition(At(10, 0));
    runner.UpdatePassedLevelEntities();
    runner.dead = true;
    runner.UpdatePassedLevelEntities();
    // One Read covers two updates, one alive at 10 and one dead, and the vine is told once in all.
    // The update after that finds nothing left to tell.
    EXPECT_THAT(Read(), ElementsAre("passed Vine"));
    runner.UpdatePassedLevelEntities();
    EXPECT_THAT(Read(), IsEmpty());
}

TEST_F(Character, PredictsOnlyGroundThatItCouldNotRunOver) {
    // The wall and the crate are the same box, with its near face at 3.5 - 0.5 = 3. They differ in
    // the WorldCollider alone, so a bare shape on the ground layer isn't predicted.
    const struct {
        const char* what;
        const char* yaml;
        bool withWorldCollider;
        bool blocks;
    } cases[] = {
        {"a ramp", "{at: [3, 0], turn: 45, layer: Ground, BoxCollider: {size: [6, 0.2, 4], center: [3, 0]}}", true,
         false},
        {"a wall", "{at: [3.5, 1], layer: Ground, BoxCollider: [1, 4, 4]}", true, true},
        {"an overhang", "{layer: Ground, MeshCollider: [[2.5, 2.5], [4, 0.5], [6, 0.5], [6, 2.5]]}", true, false},
        {"a crate", "{at: [3.5, 1], layer: Ground, BoxCollider: [1, 4, 4]}", false, false},
    };
    runner.stepsItself = false;
    runner.SetPosition(At(0, 1));
    for (const auto& [what, yaml, withWorldCollider, blocks] : cases) {
        SCOPED_TRACE(what);
        Object& ground = Add(yaml);
        if (withWorldCollider) AddWorldCollider(ground, CollisionFlag::Ground);
        const auto hit = runner.PredictGroundCollision({6, 0, 0});
        EXPECT_EQ(hit.has_value(), blocks);
        // Most cases expect no hit, and an empty optional must not be dereferenced.
        if (hit) {
            EXPECT_EQ(hit->collider, ground.GetComponent<Collider>());
        }
        // The shapes overlap, so each must be gone before the next case is asked.
        ground.SetActive(false);
    }

    // The wall's box once more, with a WorldCollider: the Destructable flag alone turns the answer
    // into none.
    Object& destructable = Add("{at: [3.5, 1], layer: Ground, BoxCollider: [1, 4, 4]}");
    AddWorldCollider(destructable, CollisionFlag::Ground | CollisionFlag::Destructable);
    EXPECT_FALSE(runner.PredictGroundCollision({6, 0, 0}));
}

TEST_F(Character, APickupIsToldInEveryStepItIsWithinReachUnlessTheCharacterIsDead) {
    runner.stepsItself = false;
    // This one is within reach and on the layer. Each of the other two misses one of these
    // conditions: the second is 3 units up, the third has no pickup layer.
    Object& banana = Add("{at: [0.5, 0], layer: Pickup, SphereCollider: 0.3}");
    auto& pickup = banana.AddComponent<CountedPickup>();
    Object& beyond = Add("{at: [0, 3], layer: Pickup, SphereCollider: 0.3}");
    auto& unreached = beyond.AddComponent<CountedPickup>();
    Object& offLayer = Add("{at: [0.5, 0], SphereCollider: 0.3}");
    auto& other = offLayer.AddComponent<CountedPickup>();

    runner.UpdatePickupCollisions();
    runner.UpdatePickupCollisions();
    runner.dead = true;
    runner.UpdatePickupCollisions();
    // Two live updates give two calls and the dead one adds none, so OnPickup has to bear being
    // called repeatedly for the same pickup.
    EXPECT_EQ(pickup.count, 2);
    EXPECT_EQ(unreached.count, 0);
    EXPECT_EQ(other.count, 0);
}

}  // namespace
}  // namespace characters_test
