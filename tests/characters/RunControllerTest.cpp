/*
 * Steps a run controller by hand over slabs, ramps, walls, one-way platforms and water, and checks
 * its speed, height and contacts. LandAt first brings the body to rest on the ground, and Steps
 * then moves it by fixed steps. The controller reads the shared physics tuning as it steps, so a
 * test that writes to it changes the run from the next step on. Engine time is moved on just where
 * a modifier has to run out.
 */
#include <gmock/gmock.h>

#include "characters/CharacterFixture.h"

namespace characters_test {
namespace {

class RunController : public CharacterTest {
protected:
    // The base class is constructed first, so the runner already has its controller when this
    // reference is bound.
    RunControllerK2D& controller = *runner.run;

    void Steps(int count, float globalSpeedModifier = 1) {
        for (int i = 0; i < count; ++i) controller.UpdatePhysics(Time::kFixedStep, globalSpeedModifier);
    }
};

TEST_F(RunController, AcceleratesTowardTheTargetSpeedAndDropsToItAtOnce) {
    AddSlab({-10, 0}, {100, 0});
    LandAt(0, 0);
    // Clears what the landing left, so that the steps below count from a speed of 0.
    controller.ResetVelocity();
    // The target is the move speed of 0.2 times 1.5, so 0.3. At 0.01 a step it takes these 1 + 29
    // steps, and ten more don't overshoot it.
    Steps(1, 1.5f);
    EXPECT_NEAR(controller.velocity().x, 0.01f, 1e-6f);
    Steps(29, 1.5f);
    EXPECT_NEAR(controller.velocity().x, 0.3f, 1e-5f);
    Steps(10, 1.5f);
    EXPECT_NEAR(controller.velocity().x, 0.3f, 1e-5f);
    EXPECT_TRUE(controller.collidingWithGround());

    // Slowing down isn't gradual: from 1 the speed falls to the target of 0.2 in one step, not by
    // 0.01.
    controller.SetVelocityForward(1);
    Steps(1);
    EXPECT_FLOAT_EQ(controller.velocity().x, 0.2f);

    physics.friction = 0.5f;
    Steps(1);
    // The friction uses up all of the 0.2 in one step, and the speed stops at exactly 0 instead of
    // turning negative.
    EXPECT_EQ(controller.velocity().x, 0);
}

TEST_F(RunController, KeepsItsOwnVelocityWithinTheHeightBand) {
    controller.SetClampHeightTopBottom({10, -5});
    // The band reaches from -5 to 10. At height 9 there is room for 1, so 2 is cut to 1, while 0.5
    // just gains gravity and becomes 0.475. At -4 the room below is 1, so -3 becomes -1.
    const struct {
        float y, velocityUp, expected;
    } cases[] = {{9, 2, 1}, {9, 0.5f, 0.475f}, {-4, -3, -1}, {0, 0, physics.gravity}};
    for (const auto& [height, velocityUp, expected] : cases) {
        SCOPED_TRACE(height);
        controller.MoveTo(At(0, height));
        Vec3 velocity{0, velocityUp, 0};
        // Works on the vector passed in, so each case can be asked without moving the body.
        controller.CalculateVelocity(velocity, 1);
        EXPECT_NEAR(velocity.y, expected, 1e-5f);
    }
}

TEST_F(RunController, OnTheGroundKeepsOnlyTheDownwardSpeedThatFollowsTheSlope) {
    // The kept share equals the sine of the slope's size: 0 on the flat and 0.5 at 30 degrees
    // either way, so -0.2 becomes -0.1 uphill and downhill alike.
    const struct { float slope, kept; } cases[] = {{0, 0}, {30, 0.5f}, {-30, 0.5f}};
    for (const auto& [slope, kept] : cases) {
        SCOPED_TRACE(slope);
        const Vec2 direction{std::cos(slope * kDegToRad), std::sin(slope * kDegToRad)};
        Object& slab = AddSlab(direction * -20.0f, direction * 20.0f);
        LandAt(0, 0);
        controller.SetVelocity({0, -0.2f, 0});
        Steps(1);
        EXPECT_NEAR(controller.velocity().y, -0.2f * kept, 1e-4f);
        // All slabs run through the origin, so one left active would cross the next and spoil its
        // landing.
        slab.SetActive(false);
    }
}

TEST_F(RunController, AModifierChangesTheTuningOverItsLife) {
    physics.moveSpeed = 0.2f;
    physics.gravity = -0.05f;
    // The curve is read by the share of the life, not by seconds: 1 second of 2 reads it at 0.5,
    // and half of the way from 0.2 to 0.1 gives 0.15. An override replaces the value before the
    // factor is applied, so the boost gives 0.4 * 2 = 0.8.
    const struct {
        const char* what;
        RunControllerConfigModifier modifier;
        float after, gravity, moveSpeed;
    } cases[] = {
        {"a slowdown", {.moveSpeedMultiply = 0.5f, .curve = Curve::Constant(1), .duration = 2}, 1, -0.05f, 0.1f},
        {"a fading slowdown", {.moveSpeedMultiply = 0.5f, .curve = {{0, 1}, {1, 0}}, .duration = 2}, 1, -0.05f, 0.15f},
        {"a heavier fall", {.gravityOverride = -0.05f, .gravityMultiply = 2}, 0, -0.1f, 0.2f},
        {"a boost", {.moveSpeedOverride = 0.4f, .moveSpeedMultiply = 2, .duration = 1}, 0.5f, -0.05f, 0.8f},
    };
    for (const auto& [what, modifier, after, gravity, moveSpeed] : cases) {
        SCOPED_TRACE(what);
        RunControllerConfigModifier copy = modifier;
        // Puts the start into the past instead of letting time go by, so each case picks its own
        // age.
        copy.timeStart = Time::fixedTime() - after;
        const RunControllerConfig modified = copy.Modify(physics);
        EXPECT_NEAR(modified.gravity, gravity, 1e-5f);
        EXPECT_NEAR(modified.moveSpeed, moveSpeed, 1e-5f);
    }
}

TEST_F(RunController, AppliesAModifierOnlyWhileItLives) {
    physics.moveSpeed = 0.2f;
    controller.SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = 0.5f, .duration = 2});
    EXPECT_TRUE(controller.hasConfigModifier());
    EXPECT_FLOAT_EQ(controller.GetModifiedConfig().moveSpeed, 0.1f);
    // Just beyond the life of 2 seconds. Nobody removes the modifier; the controller finds by
    // itself that it has run out.
    engine.Seconds(2.1f);
    EXPECT_FALSE(controller.hasConfigModifier());
    EXPECT_FLOAT_EQ(controller.GetModifiedConfig().moveSpeed, 0.2f);

    // One left at its default duration never applies.
    controller.SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = 0.5f});
    EXPECT_FLOAT_EQ(controller.GetModifiedConfig().moveSpeed, 0.2f);
}

TEST_F(RunController, RunsOverSeamsRampsAndCrestsWithoutAStutterOrAWallAndStopsAtOne) {
    // Slopes in degrees, with a seam at every joint and now and then a slab laid a little high.
    constexpr float kSlopes[] = {0, 0, 15, 30, 0, -20, 0, 40, -40, 0, 10, -10, 25, 0, -35, 0, 5, 0};
    // The first piece is flat from -10 to 4, so each run lands at 0 on level ground.
    std::vector<Vec2> course{{-10, 0}, {4, 0}};
    for (size_t i = 0; course.back().x < 320; ++i) {
        // Eighteen slopes against four lengths: the same pairs come round again after 36 pieces,
        // which gives many different joints.
        const float slope = kSlopes[i % std::size(kSlopes)];
        const float length = 3 + static_cast<float>(i % 4);
        course.push_back(course.back() + length * Vec2(std::cos(slope * kDegToRad), std::sin(slope * kDegToRad)));
    }
    for (size_t i = 0; i + 1 < course.size(); ++i) {
        // Every sixth slab begins 0.02 further on and 0.03 higher while its end stays in place.
        // That leaves a small lip, which must count neither as a wall nor as a stop.
        const Vec2 from = course[i] + (i % 6 == 5 ? Vec2(0.02f, 0.03f) : Vec2());
        AddSlab(from, course[i + 1]);
    }
    Object& wall = Add("{name: Wall, at: [330, 0], layer: Ground, BoxCollider: {size: [1, 40, 4]}}");
    AddWorldCollider(wall, CollisionFlag::Ground | CollisionFlag::Solid);
    const float wallGround = course.back().y;
    // The wall's near face lies 3.5 beyond the last slab. The body runs off the end and drops on
    // the way, and the wall reaches 20 units above and below to meet it.
    wall.SetLocalPosition({course.back().x + 4, wallGround, 0});

    for (const float speed : {0.2f, 0.45f, 0.9f}) {
        SCOPED_TRACE(speed);
        physics.moveSpeed = speed;
        LandAt(0, 0);
        // Starts at full speed. A body still speeding up by 0.01 a step would fail the check on
        // distance in its first step.
        controller.SetVelocityForward(speed);
        int airborneSteps = 0;
        // Stops 1 unit short of the end, so the drop behind the last slab isn't measured as part
        // of the run.
        for (int step = 0; x() < course.back().x - 1; ++step) {
            ASSERT_LT(step, 5000);
            const float before = x();
            ASSERT_FALSE(controller.collidingWithWall()) << "at " << x();
            Steps(1);
            // Along a slope of at most 40 degrees the body moves on by at least three quarters of its speed.
            ASSERT_GT(x() - before, speed * 0.74f) << "stuttered at " << before;
            if (!controller.collidingWithGround()) ++airborneSteps;
        }
        // A crest may carry the body off the ground for a moment, so a few such steps are allowed
        // over the whole course.
        EXPECT_LT(airborneSteps, 40);

        while (!controller.collidingWithWall() && x() < course.back().x + 10) Steps(1);
        ASSERT_TRUE(controller.collidingWithWall());
        EXPECT_EQ(controller.collisionWallHitInfo->collider, wall.GetComponent<Collider>());
        // The face at 3.5 plus a margin of 0.1: the body must not have sunk into the wall.
        EXPECT_LT(x(), course.back().x + 3.6f);
    }
}

TEST_F(RunController, JumpsUpThroughAOneWayPlatformLandsOnItAndDropsThroughOnRequest) {
    AddSlab({-10, 0}, {100, 0});
    Object& platform =
        AddSlab({-5, 3}, {30, 3}, CollisionFlag::Ground | CollisionFlag::Traversable, Layer::GroundTraversable);
    // Its end stands in the way at running height, and still is no wall.
    AddSlab({40, 1.5f}, {60, 1.5f}, CollisionFlag::Ground | CollisionFlag::Traversable, Layer::GroundTraversable);
    LandAt(0, 0);
    EXPECT_FALSE(controller.collidingWithRunPlatform());

    controller.ForceNotGroundedState();
    // Asked for 4.5, the body peaks near 3.8, because gravity is taken off before the first move.
    // That still clears the platform at 3.
    controller.SetVelocityUp(PlayableCharacter::CalculateJumpVelocityForHeight(4.5f, physics.gravity));
    Steps(1);
    while (!controller.collidingWithGround()) Steps(1);
    EXPECT_NEAR(y(), 3, 0.01f);
    EXPECT_TRUE(controller.collidingWithRunPlatform());
    EXPECT_TRUE(controller.isAboveTraversablePlatform());
    EXPECT_EQ(controller.collidingGroundWorldCollider(), platform.GetComponent<WorldCollider>());

    controller.SetIgnorePlatformCollision(true);
    // The contact is gone at once, before any step is taken.
    EXPECT_FALSE(controller.collidingWithGround());
    Steps(1);
    while (!controller.collidingWithGround()) Steps(1);
    EXPECT_NEAR(y(), 0, 0.01f);
    EXPECT_FALSE(controller.collidingWithRunPlatform());
    // Platforms count again from here on, so the low one between 40 and 60 is met under normal
    // rules.
    controller.SetIgnorePlatformCollision(false);

    while (x() < 70) {
        ASSERT_FALSE(controller.collidingWithWall()) << "at " << x();
        Steps(1);
    }
    EXPECT_NEAR(y(), 0, 0.01f);
}

TEST_F(RunController, FindsTheEntityOfTheGroundOnItOrAboveIt) {
    Object& segment = Object::Create("Segment", &track);
    // The entity sits on the parent, not on the plank that the body touches, so the search has to
    // climb from the collider to find it.
    NotedEntity& bridge = segment.AddComponent<NotedEntity>();
    Object& plank = AddSlab({-10, 0}, {10, 0});
    plank.SetParent(&segment);
    LandAt(0, 0);
    EXPECT_EQ(controller.collidingGroundLevelEntity(), &bridge);

    // A reference that names none ends the search.
    plank.AddComponent<LevelEntityReference>().levelEntity = nullptr;
    EXPECT_EQ(controller.collidingGroundLevelEntity(), nullptr);
}

TEST_F(RunController, LooksTenUnitsAheadAndFeelsTheWaterBelow) {
    // With nothing there the answer is the full reach of 10, so 10 can't be told apart from an
    // obstacle at just that distance.
    EXPECT_EQ(controller.GetDistanceToNextObstacle(kRight), 10);
    EXPECT_EQ(controller.distanceToGround(), 10);
    Add("{at: [4, 0.5], layer: Ground, BoxCollider: [1, 1, 4]}");
    // The near face of the box is at 4 - 0.5 = 3.5.
    EXPECT_NEAR(controller.GetDistanceToNextObstacle(kRight), 3.5f, 0.01f);

    EXPECT_FALSE(controller.collidingWithWater());
    // The surface lies at -0.8 + 0.5 = -0.3, so water is felt even though it ends below the body's
    // position.
    Add("{at: [0, -0.8], layer: Water, BoxCollider: {size: [10, 1, 4], isTrigger: true}}");
    EXPECT_TRUE(controller.collidingWithWater());
}

TEST_F(RunController, ResetLeavesItStillAndInTheAir) {
    AddSlab({-10, 0}, {10, 0});
    LandAt(0, 0);
    controller.SetVelocity({0.3f, 0.1f, 0});
    controller.SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = 2, .duration = 5});
    controller.SetIgnorePlatformCollision(true);

    controller.Reset();
    EXPECT_EQ(controller.velocity(), Vec3());
    EXPECT_FALSE(controller.configModifier);
    EXPECT_FALSE(controller.ignorePlatformCollision());
    // The slab is still under the body, so the reset drops the contact instead of looking for it
    // anew.
    EXPECT_FALSE(controller.collidingWithGround());
    // A kinematic body isn't moved by forces or gravity of the physics engine, which leaves its
    // motion to the controller.
    EXPECT_TRUE(controller.rigidbody().isKinematic());
    EXPECT_FALSE(controller.rigidbody().useGravity());
}

}  // namespace
}  // namespace characters_test
