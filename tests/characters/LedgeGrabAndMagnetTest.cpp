/*
 * Checks two helpers that sit on the runner's object: a probe that looks for a ledge to grab, and
 * a magnet that draws pickups to the runner. The ledge tests build blocks around the runner and
 * call the probe directly, with no frames run. The magnet tests replace its easing curve with
 * simple ones, so that the position after a few frames can be worked out by hand. Loose pickups
 * and emitted particles are both covered, along with switching on, off and after a delay.
 */
#include <gmock/gmock.h>

#include "characters/CharacterFixture.h"
#include "characters/IPickup.h"
#include "characters/PlayerLedgeGrab.h"
#include "characters/PlayerPickupAttractor.h"
#include "engine/animation/ParticleEmitter.h"
#include "game/effects/ParticlePickup.h"

namespace characters_test {
namespace {

class LedgeGrab : public CharacterTest {
protected:
    /// A block whose top front corner stands at that point.
    Object& AddLedge(Vec2 corner, CollisionFlag flags = CollisionFlag::Ground | CollisionFlag::LedgeGrabbable,
                     float tilt = 0) {
        Object& block = Object::Create("Ledge", &track);
        block.SetLayer(Layer::Ground);
        block.SetLocalPose(Vec3(corner, 0), Euler(0, 0, tilt), {1, 1, 1});
        auto& box = block.AddComponent<BoxCollider>();
        box.SetSize({4, 3, 4});
        // The box is offset so that the object's origin is the top front corner: it spans 0 to 4
        // ahead and -3 to 0 in height. A tilt therefore turns the block about that corner and
        // leaves the corner in place.
        box.SetCenter({2, -1.5f, 0});
        AddWorldCollider(block, flags);
        return block;
    }

    PlayerLedgeGrab& probe = runnerObject.AddComponent<PlayerLedgeGrab>();
};

TEST_F(LedgeGrab, FindsAGrabbableLedgeJustAheadAndAbove) {
    AddLedge({1, 1});
    const auto ledge = probe.CheckLedgeGrab();
    ASSERT_TRUE(ledge);
    // The difference is the runner's height minus the ledge's, 0 - 1 = -1, so a ledge above him
    // gives a negative value.
    EXPECT_NEAR(ledge->heightDifference, -1, 0.001f);
    EXPECT_NEAR(ledge->angle, 0, 0.01f);
}

TEST_F(LedgeGrab, GivesTheSlopeOfATopThatRisesAhead) {
    AddLedge({1, 1}, CollisionFlag::Ground | CollisionFlag::LedgeGrabbable, 20);
    const auto ledge = probe.CheckLedgeGrab();
    ASSERT_TRUE(ledge);
    EXPECT_NEAR(ledge->angle, 20, 0.1f);
    // The top is measured past the corner, where the slope has already climbed above 1, so the
    // difference falls below -1.
    EXPECT_LT(ledge->heightDifference, -1);
}

TEST_F(LedgeGrab, RefusesALedgeThatIsNotGrabbableBelowHimOrBlocked) {
    const struct {
        const char* what;
        Vec2 corner;
        CollisionFlag flags;
        const char* blocker;
    } cases[] = {
        {"plain ground", {1, 1}, CollisionFlag::Ground, nullptr},
        {"a block in front of the face",
         {1, 1},
         CollisionFlag::Ground | CollisionFlag::LedgeGrabbable,
         "{at: [0.75, 0.5], layer: Ground, BoxCollider: [0.3, 1, 4]}"},
        {"out of reach", {1, 3}, CollisionFlag::Ground | CollisionFlag::LedgeGrabbable, nullptr},
    };
    for (const auto& [what, corner, flags, blocker] : cases) {
        SCOPED_TRACE(what);
        Object& ledge = AddLedge(corner, flags);
        Object* block = blocker ? &Add(blocker) : nullptr;
        EXPECT_FALSE(probe.CheckLedgeGrab());
        // Each round must clear its blocks away. The grabbable ledge of the second case would
        // otherwise still stand there in the third, and be found once its blocker was gone.
        ledge.SetActive(false);
        if (block) block->SetActive(false);
    }

    // With a probe that reaches below his feet, a top under them is found but refused.
    SetField(probe, "ledgeGrabOffset", Vec3(1.5f, 0.5f, 0));
    // This top is half a unit under the runner, so the difference would be 0 - (-0.5) = 0.5, the
    // opposite sign to that of a ledge he can grab.
    AddLedge({1, -0.5f});
    EXPECT_FALSE(probe.CheckLedgeGrab());
}

/// A banana, as far as the magnet is concerned.
class Bait : public Component, public IAttractablePickup {
public:
    // Does nothing, so a bait that reaches the runner stays in the scene and its position can
    // still be read.
    void OnPickup(PlayableCharacter& /*playableCharacter*/) override {}
};

class Magnet : public CharacterTest {
protected:
    Magnet() {
        SetField(magnet, "_player", Ref<PlayableCharacter>(&runner));
        // Nothing for a tenth of a second, then all the way at once.
        SetField(magnet, "_easing", Curve{{0, 0}, {0.1f, 0}, {0.11f, 1}});
        // With this radius a banana at (4, 2), about 4.5 away, is within reach and one at (9, 0)
        // is not.
        magnet.SetRadius(6);
    }

    Object& AddBanana(Vec2 at) {
        Object& banana = Add("{layer: Pickup, SphereCollider: 0.3}");
        banana.SetLocalPosition(Vec3(at, 0));
        banana.AddComponent<Bait>();
        return banana;
    }

    PlayerPickupAttractor& magnet = runnerObject.AddComponent<PlayerPickupAttractor>();
};

TEST_F(Magnet, PullsTheBananasWithinItsRadiusAsItsCurveSays) {
    Object& near = AddBanana({4, 2});
    Object& far = AddBanana({9, 0});
    engine.Frames(1);
    EXPECT_EQ(near.position(), At(4, 2));

    magnet.SetActivePickupAttractor(true);
    // Five frames are about 0.083 seconds, still on the flat start of the curve that ends at 0.1,
    // so the banana has not moved although the magnet is on.
    engine.Frames(5);
    EXPECT_EQ(near.position(), At(4, 2));
    engine.Seconds(0.2f);
    EXPECT_LT(Distance(near.position(), runner.positionCenter()), 0.001f);
    EXPECT_EQ(far.position(), At(9, 0));
}

TEST_F(Magnet, LeavesBananasWhereTheyAreWhenSwitchedOffAndForgetsCollectedOnes) {
    SetField(magnet, "_easing", Curve{{0, 0.05f}, {1, 0.05f}});
    Object& banana = AddBanana({5, 0});
    magnet.SetActivePickupAttractor(true);
    engine.Frames(10);
    const Vec3 stopped = banana.position();
    // A single step of 5% would bring the banana from 5 only to 4.75. Getting below 4.5 shows that
    // each step starts from where the last one ended, even on a constant curve.
    EXPECT_LT(stopped.x, At(4.5f, 0).x);

    magnet.SetActivePickupAttractor(false);
    engine.Frames(10);
    EXPECT_EQ(banana.position(), stopped);

    magnet.SetActivePickupAttractor(true);
    engine.Frames(2);
    // A disabled collider stands for a collected banana. One frame is allowed for the magnet to
    // notice, and from then on the banana must stay put although the magnet remains on.
    banana.GetComponent<Collider>()->SetEnabled(false);
    engine.Frames(1);
    const Vec3 collected = banana.position();
    engine.Frames(10);
    EXPECT_EQ(banana.position(), collected);
}

TEST_F(Magnet, CatchesThrownParticleBananasOnceTheyHaveFlownAWhileAndThenDrawsThemIn) {
    SetField(magnet, "_easing", Curve::Constant(0.5f));
    Object& shower = Object::Create("Shower", &track);
    // The object is inactive while its components are added and filled in, so autoPlay and
    // particleSystem have their values before either component is first active.
    shower.SetActive(false);
    auto& emitter = shower.AddComponent<ParticleEmitter>();
    SetField(emitter, "autoPlay", false);
    SetField(shower.AddComponent<ParticlePickup>(), "particleSystem", Ref<ParticleEmitter>(&emitter));
    shower.SetActive(true);
    emitter.Emit(2);
    ASSERT_EQ(emitter.particles().size(), 2);
    Particle& thrown = emitter.particles()[0];
    Particle& homing = emitter.particles()[1];
    // Age is expressed through the remaining lifetime: a lifetime of 3 at age 0.2 leaves 2.8. The
    // velocity is zeroed so that the particle brings no motion of its own into the distances
    // checked.
    const auto Throw = [&](Particle& particle, Vec3 at, float lifetime, float age) {
        particle.position = at;
        particle.velocity = {};
        particle.startLifetime = lifetime;
        particle.remainingLifetime = lifetime - age;
    };
    Throw(thrown, At(3, 0), 3, 0.2f);
    Throw(homing, At(40, 0), 1, 0.1f);

    magnet.SetActivePickupAttractor(true);
    engine.Frames(1);
    EXPECT_EQ(thrown.startLifetime, 3) << "too young to be caught";
    // The curve is a constant 0.5, so one frame halves the way from 40 to 20. That is far outside
    // the radius of 6, which does not limit a particle whose whole lifetime is 1.
    EXPECT_NEAR(homing.position.x, At(20, 0).x, 0.01f) << "a short-lived one flies home from anywhere";

    Throw(thrown, At(3, 0), 3, 0.4f);
    engine.Frames(1);
    // It has one second left, in which it flies in.
    EXPECT_EQ(thrown.startLifetime, 1);
    // The tolerance of one fixed step allows for the particle ageing in the same frame in which it
    // is caught.
    EXPECT_NEAR(thrown.remainingLifetime, 1, Time::kFixedStep + 0.001f);
    engine.Frames(1);
    // The frame that catches the particle only rewrites its lifetime. The pull begins in the next
    // one, which halves 3 to 1.5.
    EXPECT_NEAR(thrown.position.x, At(1.5f, 0).x, 0.01f);
}

TEST_F(Magnet, SwitchesAfterADelay) {
    magnet.SetActivePickupAttractor(true, 0.5f);
    engine.Seconds(0.4f);
    EXPECT_FALSE(magnet.isActive());
    engine.Seconds(0.2f);
    EXPECT_TRUE(magnet.isActive());
}

}  // namespace
}  // namespace characters_test
