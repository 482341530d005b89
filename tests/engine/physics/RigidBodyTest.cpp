/*
 * Lets rigid bodies run for some seconds or frames, then compares where they end up and what
 * contacts they heard of. A crate's position is the middle of its underside and the floor's top is
 * at 0, so a settled crate stands at y 0 and the one on it at 2. Crates move only up and down, so
 * stacks cannot topple.
 */
#include "engine/physics/RigidBody.h"

#include <gmock/gmock.h>

#include "engine/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

struct ContactRecorder : Component, ContactListener {
    void OnContactStart(Object& other) override { heard.push_back("+" + other.name()); }
    void OnContactEnd(Object& other) override { heard.push_back("-" + other.name()); }

    std::vector<std::string> heard;
};

class RigidBodies : public testing::Test {
protected:
    RigidBody& AddCrate(std::string name, float x, float y) {
        auto& crate =
            engine.Spawn<RigidBody>("{RigidBody: {locks: AllButY}, BoxCollider: {size: 2, center: [0, 1]}}", &track);
        crate.object().SetName(std::move(name));
        crate.SetLocalPosition({x, y, 0});
        return crate;
    }

    TestEngine engine;
    Object& track = engine.Spawn("at: [-10000, 0]");
    Object& floor =
        engine.Spawn("{name: Floor, layer: Ground, BoxCollider: {size: [40, 2, 4], center: [0, -1]}}", &track);
};

TEST_F(RigidBodies, AStackSettlesAndFallsWhenItsBaseIsSwitchedOff) {
    std::vector<RigidBody*> stack;
    for (int i = 0; i < 4; ++i) stack.push_back(&AddCrate("Crate", 0, 0.1f + 2.2f * i));
    RigidBody& neighbour = AddCrate("Neighbour", 2, 0);
    engine.Seconds(5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(Distance(stack[i]->localPosition(), Vec3(0, 2 * i, 0)), 0.03) << i;
        EXPECT_EQ(stack[i]->velocity(), Vec3()) << "it sleeps";
    }

    // Without its collider the base holds nothing up, and being kinematic it stays put, so the
    // crates above come down by 2 onto the floor.
    stack[0]->GetComponent<Collider>()->SetEnabled(false);
    stack[0]->SetKinematic(true);
    engine.Seconds(2);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(stack[i]->position().y, 2 * (i - 1), 0.03) << i;

    floor.SetActive(false);
    engine.Seconds(1);
    EXPECT_LT(stack[3]->position().y, -10);
    EXPECT_LT(neighbour.position().y, -10);
    EXPECT_NEAR(stack[0]->position().y, 0, 0.03);
}

TEST_F(RigidBodies, ContactsStartAndEndButDoNotEndBySwitchingOff) {
    RigidBody& base = AddCrate("Base", 0, 0);
    RigidBody& top = AddCrate("Top", 0, 2);
    auto& heard = top.object().AddComponent<ContactRecorder>().heard;
    const auto after = [&](float seconds) {
        engine.Seconds(seconds);
        return std::exchange(heard, {});
    };
    using testing::ElementsAre;

    EXPECT_THAT(after(4), ElementsAre("+Base"));
    top.AddImpulse({0, 15, 0});
    EXPECT_THAT(after(2), ElementsAre("-Base", "+Base"));

    // Becoming kinematic drops the contact without telling of an end, so the record shows a second
    // start with no -Base before it.
    top.SetKinematic(true);
    top.SetKinematic(false);
    EXPECT_THAT(after(1), ElementsAre("+Base"));

    base.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_THAT(after(2), ElementsAre("+Floor"));
}

TEST_F(RigidBodies, ASleepingBodyGoesWithItsSegmentAndRidesALift) {
    RigidBody& crate = AddCrate("Crate", 0, 0);
    engine.Seconds(3);
    track.SetPosition({500, 20, 0});
    engine.Seconds(3);
    EXPECT_LT(Distance(crate.position(), Vec3(500, 20, 0)), 0.03);

    // The floor sinks 0.05 a frame, 3 in all, and must wake the sleeping crate to take it along.
    for (int step = 1; step <= 60; ++step) {
        floor.SetLocalPosition({0, -0.05f * step, 0});
        engine.Frame();
    }
    EXPECT_NEAR(crate.localPosition().y, -3, 0.2);
}

TEST_F(RigidBodies, DebrisFliesFromABlastAndStopsWhenMadeKinematic) {
    auto& piece = engine.Spawn<RigidBody>("{at: [0, 5], RigidBody: {isKinematic: true, mass: 2}}", &track);
    // A kinematic body ignores impulses: had this one counted, it would add 50 to the speed
    // checked below.
    piece.AddImpulse({100, 0, 0});
    piece.SetKinematic(false);
    piece.AddExplosionImpulse(20, piece.position() + Vec3(-3, 0, 0), 6, 4);
    piece.AddTorqueImpulse({0, 0, 360});
    // At distance 3 of radius 6 half the impulse is left: 10, or a speed of 5 for mass 2. The lift
    // of 4 moves the source down, so the push runs along (3, 4) / 5.
    EXPECT_LT(Distance(piece.velocity(), Vec3(3, 4, 0)), 0.001);

    engine.Seconds(1);
    EXPECT_NEAR(piece.localPosition().x, 3, 0.01);
    EXPECT_NEAR(piece.localPosition().y, 5 + 4 + Physics::kGravity / 2, 0.5);
    EXPECT_GT(Angle(piece.rotation(), Quat()), 10);

    piece.SetKinematic(true);
    piece.SetLocalPosition({0, 5, 0});
    engine.Frames(5);
    EXPECT_EQ(piece.localPosition(), Vec3(0, 5, 0));
}

struct SteadyMover : Component {
    // One unit a step holds only if position() gives the pose of the step here, not the smoothed
    // one.
    void FixedUpdate() override { GetComponent<RigidBody>()->MovePosition(position() + kRight); }
};

TEST_F(RigidBodies, InterpolationSmoothsFramesWithoutChangingTheSteps) {
    Object& mover = engine.Spawn("RigidBody: {isKinematic: true, interpolate: true}");
    mover.AddComponent<SteadyMover>();
    engine.Frame();
    const float start = mover.position().x;
    for (int frame = 1; frame <= 10; ++frame) {
        engine.Frame(0.4 / 60);
        // A step of one unit every 1/60 second shows as 0.4 in a frame of 0.4 / 60; unsmoothed, x
        // would go by 0 or 1.
        EXPECT_NEAR(mover.position().x, start + 0.4 * frame, 0.06);
    }
}

}  // namespace
