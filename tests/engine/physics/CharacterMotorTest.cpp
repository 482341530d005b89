#include "engine/physics/CharacterMotor.h"

#include "engine/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

class Motor : public testing::Test {
protected:
    static constexpr float kStart = -10000;

    Object& Add(std::string_view yaml) { return engine.Spawn(yaml, &track); }

    /// A box whose top runs between two points.
    Object& AddSlab(Vec2 from, Vec2 to, Layer layer = Layer::Ground, float thickness = 3) {
        Object& slab = Object::Create("Slab", &track);
        slab.SetLayer(layer);
        slab.SetLocalPose(Vec3(from, 0), Euler(0, 0, SignedAngle(Vec2(1, 0), to - from)), {1, 1, 1});
        auto& box = slab.AddComponent<BoxCollider>();
        box.SetSize({Distance(from, to), thickness, 4});
        box.SetCenter({Distance(from, to) / 2, -thickness / 2, 0});
        return slab;
    }

    /// A piece with upright sides whose top runs between two points.
    void AddWedge(Vec2 from, Vec2 to, Layer layer) {
        Object& wedge = Object::Create("Wedge", &track);
        wedge.SetLayer(layer);
        wedge.AddComponent<MeshCollider>().SetOutline({from, to, {to.x, -20}, {from.x, -20}}, 4);
    }

    void Step(float x, float y) { motor.Move({x, y}, 1); }
    void Steps(int count, float x, float y) {
        for (int i = 0; i < count; ++i) Step(x, y);
    }
    void PlaceAt(float x, float y) { motor.Teleport({kStart + x, y, 0}); }
    void LandAt(float x, float y) {
        PlaceAt(x, y + 0.1f);
        Step(0, -0.2f);
        ASSERT_TRUE(motor.isGrounded());
    }
    std::optional<CastHit> Wall(float distance) { return motor.FindWall(distance, motor.obstacleLayers); }
    float x() const { return motor.position().x - kStart; }
    float y() const { return motor.position().y; }

    TestEngine engine;
    Object& track = engine.Spawn("at: [-10000, 0]");
    CharacterMotor& motor = engine.Spawn<CharacterMotor>("CharacterMotor: {}");
};

TEST_F(Motor, CrossesAThousandUnitsOfSeamsRampsAndCrestsWithoutLosingTheGroundOrSeeingAWall) {
    constexpr float kSlopes[] = {0, 0, 20, 0, 45, -45, 0, -30, 60, 0, -60, 60, -60, 0, 35, 10, -15, -50, 5};
    std::vector<Vec2> course{{-5, 0}, {3, 0}};
    for (size_t i = 0; course.back().x < 1020; ++i) {
        const float length = 2 + static_cast<float>(i % 7) * 0.73f;
        const float slope = kSlopes[i % std::size(kSlopes)];
        const bool isTooLow = course.back().y < -8 && slope < 0;
        course.push_back(course.back() + length * Vec2(1, std::tan((isTooLow ? -slope : slope) * kDegToRad)));
    }
    // At such a crest the corner of a box would really stick out of its neighbour.
    const auto isSharpCrest = [&](size_t i) {
        return i > 0 && i + 1 < course.size() &&
               SignedAngle(course[i] - course[i - 1], course[i + 1] - course[i]) < -91;
    };
    for (size_t i = 0; i + 1 < course.size(); ++i) {
        // No level is laid as exactly as this course is computed.
        const Vec2 from = course[i] + (i % 5 == 4 ? Vec2(0.03f, 0.04f) : Vec2());
        const Layer layer = i % 11 == 7 ? Layer::GroundTraversable : Layer::Ground;
        if (i % 3 == 2 || isSharpCrest(i) || isSharpCrest(i + 1)) {
            AddWedge(from, course[i + 1], layer);
        } else {
            AddSlab(from, course[i + 1], layer);
        }
    }

    for (const float speed : {0.2f, 0.37f, 1.1f, 6.0f}) {
        LandAt(0, 0);
        int steps = 0;
        for (; x() < 1000; ++steps) {
            ASSERT_FALSE(Wall(speed)) << "speed " << speed << " at " << x();
            Step(speed, 0);
            ASSERT_TRUE(motor.isGrounded()) << "speed " << speed << " at " << x();
            const auto next = std::ranges::upper_bound(course, x(), {}, &Vec2::x);
            ASSERT_NEAR(y(), Lerp(next[-1].y, next->y, InverseLerp(next[-1].x, next->x, x())), 0.2) << x();
        }
        EXPECT_NEAR(steps, 1000 / speed, 1);
    }
}

TEST_F(Motor, ReportsTheGroundThatItStandsOn) {
    Object& ramp = AddSlab({0, 0}, {10, 10});
    LandAt(5, 5);
    EXPECT_EQ(motor.groundObject(), &ramp);
    EXPECT_NEAR(motor.slopeAngle(), 45, 0.01);
    EXPECT_LT(Distance(motor.groundDirection(), Normalized(Vec3(1, 1, 0))), 0.001);

    motor.ForceNotGrounded();
    EXPECT_TRUE(motor.isGrounded() && motor.isForcedNotGrounded());
    Step(-0.2f, 0);
    EXPECT_FALSE(motor.isGrounded() || motor.isForcedNotGrounded());
    EXPECT_EQ(motor.groundNormal(), kUp);

    Add("{at: [20, 0], CapsuleCollider: {radius: 2, height: 6, axis: Z}}");
    LandAt(20, 2);
    EXPECT_NEAR(y(), 2, 0.02);
}

TEST_F(Motor, StopsAtARealWallAtAnySpeed) {
    AddSlab({-5, 0}, {60, 0});
    const char* walls[] = {
        "{at: [20.05, 2], BoxCollider: [0.1, 4, 4]}",
        "{at: [21, 0.25], layer: Ground, BoxCollider: [2, 0.5, 4]}",
        "{at: [21, 1.2], BoxCollider: [2, 0.1, 4]}",
        "{at: [19.9, 0], MeshCollider: [[0, 0], [1, 4], [1, 0]]}",
    };
    for (const char* yaml : walls) {
        Object& wall = Add(yaml);
        for (const float speed : {0.2f, 6.0f}) {
            SCOPED_TRACE(Format("{0} at {1}", yaml, speed));
            LandAt(0, 0);
            while (!Wall(speed) && x() < 30) Step(speed, 0);
            ASSERT_TRUE(Wall(speed));
            EXPECT_EQ(&Wall(speed)->collider->object(), &wall);
            EXPECT_NEAR(x() + Wall(speed)->distance, 19.48, 0.03);
            Steps(3, speed, 0);
            EXPECT_NEAR(x(), 19.48, 0.03);
            EXPECT_FALSE(Wall(-speed));
        }
        wall.SetActive(false);
    }
}

TEST_F(Motor, PassesWhatIsNoWall) {
    AddSlab({-5, 0}, {60, 0});
    Add("{at: [5, 1], BoxCollider: {isTrigger: true}}");
    Add("{at: [10, 1], layer: Water, BoxCollider: 1}");
    Add("{at: [15, 1], layer: GroundTraversable, BoxCollider: 1}");
    Add("{at: [20, 2.5], BoxCollider: 1}");
    Add("{at: [25, 0], BoxCollider: [2, 0.5, 2]}");
    Add("{at: [30, 1, 2], BoxCollider: 1}");
    engine.Spawn("{at: [0.8, 1], BoxCollider: 1}", &motor.object());
    LandAt(0, 0);
    for (int i = 0; i < 200; ++i) {
        ASSERT_FALSE(Wall(0.2f)) << x();
        Step(0.2f, 0);
    }
    EXPECT_NEAR(x(), 40, 0.01);
    EXPECT_NEAR(y(), 0, 0.001);
}

TEST_F(Motor, LeavesAnEdgeWithItsLastCornerAndCatchesOneWithItsFirst) {
    AddSlab({-5, 0}, {5, 0});
    AddSlab({10, 0}, {20, 0});
    LandAt(4, 0);
    Steps(7, 0.2f, 0);
    EXPECT_TRUE(motor.isGrounded());
    Step(0.2f, 0);
    EXPECT_FALSE(motor.isGrounded());

    PlaceAt(9.4f, -0.1f);
    Step(0.2f, -0.1f);
    EXPECT_TRUE(motor.isGrounded());
    EXPECT_NEAR(y(), 0, 0.001);
    PlaceAt(9.4f, -0.6f);
    EXPECT_TRUE(Wall(0.2f));
}

TEST_F(Motor, InTheAirRidesUpRampsDucksUnderCeilingsAndSlidesOffCliffs) {
    AddSlab({0, 0}, {6, 4});
    AddSlab({6, 4}, {10, 0});
    PlaceAt(-3, 0);
    Steps(25, 0.6f, 0);
    EXPECT_NEAR(x(), 12, 0.02);
    EXPECT_NEAR(y(), 4, 0.2);
    EXPECT_FALSE(motor.isGrounded());

    Add("{at: [20, 0], MeshCollider: [[0, 10], [10, 10], [10, 5]]}");
    PlaceAt(21, 0);
    Step(0, 20);
    EXPECT_NEAR(y(), 7.25, 0.01);
    Steps(60, 0.2f, 0);
    EXPECT_NEAR(x(), 33, 0.05);
    EXPECT_NEAR(y(), 3, 0.2);

    Add("{at: [40, 0], MeshCollider: [[0, 0], [3, 12], [3, 0]]}");
    AddSlab({35, 0}, {45, 0});
    PlaceAt(42, 14);
    Steps(3, 0, -6);
    EXPECT_TRUE(motor.isGrounded());
    EXPECT_NEAR(x(), 39.57, 0.1);
}

TEST_F(Motor, RisesThroughLandsOnAndDropsThroughAOneWayPlatform) {
    AddSlab({-5, 0}, {5, 0});
    Object& platform = AddSlab({-5, 4}, {5, 4}, Layer::GroundTraversable, 1);
    LandAt(0, 0);
    Steps(10, 0, 0.5f);
    EXPECT_NEAR(y(), 5, 0.001);
    Step(0, -6);
    EXPECT_EQ(motor.groundObject(), &platform);

    motor.ignoredVertically = motor.oneWayLayers;
    Step(0, -0.2f);
    motor.ignoredVertically = {};
    Step(0, -0.1f);
    EXPECT_NEAR(y(), 3.7, 0.001) << "it is not popped back out";
    Step(0, -6);
    EXPECT_NEAR(y(), 0, 0.001);
}

TEST_F(Motor, ClimbsPastAFaceThatItIgnores) {
    AddSlab({1, 1}, {9, 1});
    motor.ignoredHorizontally = motor.obstacleLayers;
    PlaceAt(0, 0);
    Steps(6, 0.3f, 0.2f);
    Steps(4, 0.3f, -0.2f);
    EXPECT_TRUE(motor.isGrounded());
    EXPECT_NEAR(x(), 3, 0.01);
}

TEST_F(Motor, RidesAMovingPlatformThatCaughtItOnTheWayUp) {
    Object& platform = AddSlab({-5, 0}, {5, 0}, Layer::GroundTraversable, 0.5f);
    const auto step = [&](float across, float up) {
        platform.SetLocalPosition(platform.localPosition() + Vec3(across, up, 0));
        Step(0, -0.1f);
        engine.Frame();
    };
    PlaceAt(0, 2);
    for (int i = 0; i < 5; ++i) step(0, 0.6f);
    for (int i = 0; i < 100; ++i) {
        step(0.1f, std::sin(static_cast<float>(i) / 5));
        ASSERT_TRUE(motor.isGrounded());
        ASSERT_NEAR(y(), platform.position().y, 0.001);
    }
    EXPECT_NEAR(x(), 10, 0.01);

    platform.SetLocalPosition({500, 0, 0});
    Step(0, 0);
    EXPECT_FALSE(motor.isGrounded());
    EXPECT_NEAR(x(), 10, 0.01) << "a recycled platform takes no one along";
}

}  // namespace
