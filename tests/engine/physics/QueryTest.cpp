/*
 * Checks rays, sphere casts, overlaps and trigger entries against colliders spawned from short
 * YAML texts. The fixture hangs what its tests spawn under one track object 10000 units left of
 * the origin, and At turns track coordinates into world ones. Queries write into the fixture's two
 * arrays, so a result must be used before the next query of its kind. Queries answer at once,
 * while trigger entries are told during a frame.
 */
#include <gmock/gmock.h>

#include "engine/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

class PhysicsQuery : public testing::Test {
protected:
    /// Everything stands where tracks start.
    static Vec3 At(float x, float y, float z = 0) { return {-10000 + x, y, z}; }

    Collider& Add(std::string_view yaml) { return engine.Spawn<Collider>(yaml, &track); }

    template <class T>
    static std::vector<std::string> Names(std::span<T> found) {
        std::vector<std::string> names;
        for (const T& entry : found) {
            // Overlaps give pointers to colliders and casts give hits that hold one; neither
            // branch would compile for the other type.
            if constexpr (std::is_pointer_v<T>) {
                names.push_back(entry->name());
            } else {
                names.push_back(entry.collider->name());
            }
        }
        return names;
    }

    bool IsSomethingAt(Vec3 point) { return !Physics::OverlapSphere(point, 0.1f, colliders).empty(); }

    TestEngine engine;
    Object& track = engine.Spawn("at: [-10000, 0]");
    std::array<CastHit, 8> hits;
    std::array<Collider*, 8> colliders;
};

TEST_F(PhysicsQuery, FindsEachShapeWhereItsPoseAndScalePutIt) {
    // At column x the surface lies at height top, and tilt is the angle from up to its normal,
    // anticlockwise positive. The box turned by 30 has half height 1, so above its centre it
    // reaches 1 / cos 30 = 1.1547. The sphere takes its largest scale, giving radius 2, and at x 1
    // its height is sqrt(4 - 1) = 1.732.
    const struct {
        const char* yaml;
        float x, top, tilt;
    } cases[] = {
        {"BoxCollider: {size: [4, 2, 2], center: [0, 1]}", 1, 2, 0},
        {"{scale: [-1, 3, 1], BoxCollider: {size: [1, 1, 1], center: [2, 0]}}", -2, 1.5f, 0},
        {"{turn: 30, BoxCollider: [20, 2, 2]}", 0, 1.1547f, 30},
        {"{scale: [1, 1, 2], SphereCollider: 1}", 1, 1.732f, -30},
        {"{scale: [2, 1, 1], CapsuleCollider: {radius: 1, height: 4, axis: X}}", 2.9f, 1, 0},
        {"MeshCollider: [[0, 0], [4, 4], [4, 0]]", 1, 1, 45},
        {"{scale: [-1, 1, 1], MeshCollider: [[0, 0], [4, 0], [4, 4]]}", -3, 3, -45},
    };
    for (const auto& [yaml, x, top, tilt] : cases) {
        SCOPED_TRACE(yaml);
        Collider& collider = Add(yaml);
        const auto hit = Physics::Raycast(At(x, 10), kDown, kInfinity);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, &collider);
        EXPECT_NEAR(hit->distance, 10 - top, 0.002);
        EXPECT_NEAR(SignedAngle(kUp, hit->normal, kForward), tilt, 0.1);
        EXPECT_FALSE(collider.Raycast(At(x, 10), kDown, 9.9f - top));

        // The point lies 1 off the surface, so a sphere of radius 1 just touches and one of 0.98
        // misses. Touching counts as overlapping.
        const Vec3 above = hit->point + hit->normal;
        EXPECT_LT(Distance(collider.ClosestPoint(above), hit->point), 0.003);
        EXPECT_EQ(Physics::OverlapSphere(above, 1, colliders).size(), 1u);
        EXPECT_EQ(Physics::OverlapSphere(above, 0.98f, colliders).size(), 0u);
        EXPECT_TRUE(Physics::CheckBox(hit->point, {0.1f, 0.1f, 0}));
        EXPECT_FALSE(Physics::CheckBox(above, {0.5f, 0.5f, 0}));

        // The cast starts 3 from the surface, so a sphere of radius 1 meets it after 2.
        ASSERT_EQ(Physics::SphereCastAll(above + hit->normal * 2.0f, 1, -hit->normal, 5, hits).size(), 1u);
        EXPECT_NEAR(hits[0].distance, 2, 0.01);
        EXPECT_LT(Distance(hits[0].point, hit->point), 0.003);
        // Switched off, this shape cannot be hit in the next case.
        collider.SetActive(false);
    }
}

TEST_F(PhysicsQuery, ARayIgnoresWhatItStartsInButNotWhatItStartsOn) {
    for (const char* yaml :
         {"BoxCollider: 2", "SphereCollider: 1", "MeshCollider: [[-1, -1], [1, -1], [1, 1], [-1, 1]]"}) {
        SCOPED_TRACE(yaml);
        Collider& collider = Add(yaml);
        EXPECT_FALSE(Physics::Raycast(At(0, 0.5f), kDown, 5));
        EXPECT_FALSE(Physics::Raycast(At(0, 1), kUp, 5));
        // The start is 0.001 below the top, which still counts as on it. A miss becomes -1, so
        // that it fails the comparison instead of reading an empty optional.
        EXPECT_EQ(Physics::Raycast(At(0, 0.999f), kDown, 5).value_or(CastHit{.distance = -1}).distance, 0);
        collider.SetActive(false);
    }
}

TEST_F(PhysicsQuery, ASphereCastReportsAStartingOverlapAtTheOriginEvenWithoutLength) {
    Add("BoxCollider: 2");
    for (const Vec3& direction : {kRight, Vec3()}) {
        // The sphere reaches down to 0.5, into a box whose top is at 1. Such a hit has no contact
        // point: it gives the zero vector, far from the track, and distance 0 whatever the
        // direction.
        ASSERT_EQ(Physics::SphereCastAll(At(0, 1.5f), 1, direction, Length(direction), hits).size(), 1u);
        EXPECT_EQ(hits[0].distance, 0);
        EXPECT_EQ(hits[0].point, Vec3());
    }
    EXPECT_TRUE(Physics::SphereCastAll(At(0, 3), 1, {}, 0, hits).empty());
    EXPECT_FALSE(Physics::Raycast(At(0, 3), {}, 5));
}

TEST_F(PhysicsQuery, FiltersByLayerAndTriggerAndKeepsItsOrder) {
    Collider& far = Add("{name: Far, at: [9, 0], layer: Ground, BoxCollider: 1}");
    Add("{name: Near, at: [3, 0], BoxCollider: {isTrigger: true}}");
    Add("{name: Hidden, at: [1, 0], layer: IgnoreRaycast, BoxCollider: 1}");
    Add("{name: Middle, at: [6, 0], BoxCollider: 1}");
    // Switching off and on must not move Far to the end: the overlap below still lists it first,
    // as it was added.
    far.SetActive(false);
    far.SetActive(true);

    using testing::ElementsAre;
    EXPECT_THAT(Names(Physics::RaycastAll(At(0, 0), kRight, 20, hits)), ElementsAre("Near", "Middle", "Far"));
    // With room for two, the nearest two are kept, though Far was added before both.
    EXPECT_THAT(Names(Physics::RaycastAll(At(0, 0), kRight, 20, std::span(hits).first(2))),
                ElementsAre("Near", "Middle"));
    EXPECT_EQ(Physics::Raycast(At(0, 0), kRight, 20, kRaycastLayers, Triggers::Ignore)->collider->name(), "Middle");
    EXPECT_EQ(Physics::Raycast(At(0, 0), kRight, 20, Layer::Ground)->collider->name(), "Far");
    EXPECT_THAT(Names(Physics::OverlapSphere(At(0, 0), 20, colliders)), ElementsAre("Far", "Near", "Hidden", "Middle"));
}

TEST_F(PhysicsQuery, SeesEveryChangeWithoutAStep) {
    auto& box = static_cast<BoxCollider&>(Add("{children: [{BoxCollider: 1}]}"));
    EXPECT_TRUE(IsSomethingAt(At(0, 0)));
    for (const float height : {5, 10}) {
        box.object().parent()->SetLocalPosition({0, height, 0});
        EXPECT_TRUE(IsSomethingAt(At(0, height)));
        EXPECT_FALSE(IsSomethingAt(At(0, height - 5)));
    }
    box.SetSize({8, 1, 1});
    EXPECT_TRUE(IsSomethingAt(At(3, 10)));
    // Keeping the local pose drops the box from height 10 to 0, since its offset of zero now
    // counts from the track.
    box.object().SetParent(&track, Keep::LocalPose);
    EXPECT_TRUE(IsSomethingAt(At(3, 0)));

    box.SetEnabled(false);
    EXPECT_FALSE(IsSomethingAt(At(3, 0)));
    // Moved while disabled, the box still has up-to-date bounds: half of size 8 gives x 4, and -5
    // + 0.5 gives y -4.5.
    box.SetLocalPosition({0, -5, 0});
    EXPECT_EQ(box.bounds().max(), At(4, -4.5f, 0.5f));
    box.SetEnabled(true);
    EXPECT_TRUE(IsSomethingAt(At(3, -5)));

    box.SetLocalPosition({0, 0, 0});
    box.RemoveComponent();
    engine.Frame();
    EXPECT_FALSE(IsSomethingAt(At(3, 0)));
}

TEST_F(PhysicsQuery, FindsCollidersWhereverTheyMoveAlongTheTrack) {
    Add("{name: Long, at: [50, 0], BoxCollider: [100, 1, 1]}");
    Collider& hopper = Add("{name: Hopper, at: [90, 0], SphereCollider: 1}");
    Add("{name: Start, at: [0, 0], SphereCollider: 1}");
    using testing::ElementsAre;
    EXPECT_THAT(Names(Physics::OverlapSphere(At(90, 0), 2, colliders)), ElementsAre("Long", "Hopper"));

    for (const float x : {-40.0f, 2.0f, 60.0f, 200.0f}) {
        hopper.object().SetLocalPosition({x, 0, 0});
        SCOPED_TRACE(x);
        EXPECT_EQ(Physics::Raycast(At(x, 5), kDown, 10, Layer::Default)->collider, &hopper);
        // The sphere covers x from -0.5 to 2.5, and the hopper at 2 begins at 1. At the other
        // places it is out of reach.
        const std::vector<std::string> expected =
            x == 2 ? std::vector<std::string>{"Long", "Hopper", "Start"} : std::vector<std::string>{"Long", "Start"};
        EXPECT_EQ(Names(Physics::OverlapSphere(At(1, 0), 1.5f, colliders)), expected);
    }
    EXPECT_THAT(Names(Physics::OverlapSphere(At(99, 0), 1, colliders)), ElementsAre("Long"));
    EXPECT_TRUE(Physics::OverlapSphere(At(101.5f, 0), 1, colliders).empty());
}

struct TriggerRecorder : Component, TriggerListener {
    void OnTriggerEnter(Collider& other) override {
        entered.push_back(other.name());
        // Switching its object off inside the callback must not keep the other side from hearing
        // of the same contact.
        if (vanishes) SetActive(false);
    }

    std::vector<std::string> entered;
    bool vanishes = false;
};

TEST_F(PhysicsQuery, TellsBothSidesOfATriggerEntryOncePerContact) {
    Collider& zone = Add("{name: Zone, BoxCollider: {size: 2, isTrigger: true}}");
    Collider& ball = Add("{name: Ball, at: [5, 0], SphereCollider: 1}");
    Add("{name: Rock, at: [5, 0], BoxCollider: 1}");
    auto& zoneHeard = zone.object().AddComponent<TriggerRecorder>();
    auto& ballHeard = ball.object().AddComponent<TriggerRecorder>();
    const auto moveBall = [&](float x, float y) {
        ball.SetLocalPosition({x, y, 0});
        engine.Frame();
        return zoneHeard.entered.size();
    };

    EXPECT_EQ(moveBall(5, 0), 0u);
    EXPECT_EQ(moveBall(1.9f, 1.9f), 0u);  // Only their bounds overlap.
    EXPECT_EQ(moveBall(1.9f, 0), 1u);
    EXPECT_EQ(moveBall(1, 0), 1u);
    EXPECT_EQ(moveBall(5, 0), 1u);
    zoneHeard.vanishes = ballHeard.vanishes = true;
    EXPECT_EQ(moveBall(0, 0), 2u);
    EXPECT_THAT(ballHeard.entered, testing::ElementsAre("Zone", "Zone"));
}

}  // namespace
