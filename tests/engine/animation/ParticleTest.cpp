/*
 * Checks when particles are born, how they move and what ends them, by counting and reading the
 * emitter's live particles. Most tests spawn an emitter from a few fields, play it for a set time
 * and compare the count with rate times time or with the bursts. Long lives keep deaths out of the
 * tests that count births. The last test guards the run's random numbers, which an emitter marked
 * as not affecting play must leave untouched.
 */
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "support/TestEngine.h"

namespace {

class Particles : public testing::Test {
protected:
    ParticleEmitter& Spawn(std::string_view fields) {
        return engine.Spawn<ParticleEmitter>("ParticleEmitter: {" + std::string(fields) + "}");
    }

    TestEngine engine;
};

TEST_F(Particles, BurstAtOnceAndAtTheirTimes) {
    ParticleEmitter& emitter = Spawn("burst: [[0, 3], [0.5, 4]], life: 5");
    emitter.Play();
    // The burst at time 0 comes within Play itself, before any frame has run.
    EXPECT_EQ(emitter.particles().size(), 3u);
    engine.Seconds(0.4f);
    EXPECT_EQ(emitter.particles().size(), 3u);
    engine.Seconds(0.2f);
    EXPECT_EQ(emitter.particles().size(), 7u);

    emitter.Emit(5);
    EXPECT_EQ(emitter.particles().size(), 12u);
}

TEST_F(Particles, EmitAtRatesOverTimeAndDistance) {
    ParticleEmitter& timed = Spawn("rate: 30, life: 5, loop: true");
    timed.Play();
    engine.Seconds(1);
    EXPECT_NEAR(double(timed.particles().size()), 30, 1);

    ParticleEmitter& moved = Spawn("rateOverDistance: 2, life: 5, loop: true");
    moved.Play();
    // Ten steps of half a unit make 5 units, at 2 particles a unit. A frame after each step lets
    // the emitter see the movement.
    for (int i = 1; i <= 10; ++i) {
        moved.object().SetPosition({0.5f * float(i), 0, 0});
        engine.Frames(1);
    }
    EXPECT_NEAR(double(moved.particles().size()), 10, 1);
}

TEST_F(Particles, DieOfAgeAndMayBeChangedOrRemoved) {
    ParticleEmitter& emitter = Spawn("burst: 4, life: 0.5, speed: 2, spread: 0");
    emitter.Play();
    engine.Frames(1);
    std::span<Particle> particles = emitter.particles();
    ASSERT_EQ(particles.size(), 4u);
    EXPECT_NEAR(particles[0].velocity.y, 2, 1e-4f);  // Straight up, the default direction.
    // Writes through the span reach the live particles. The first dies in the next frame; the
    // second, at most 0.03 up so far, falls 10 / 60 = 0.17 and so ends below -0.1.
    particles[0].remainingLifetime = 0;
    particles[1].velocity = {0, -10, 0};
    engine.Frames(1);
    EXPECT_EQ(emitter.particles().size(), 3u);
    EXPECT_TRUE(std::ranges::any_of(emitter.particles(), [](const Particle& p) { return p.position.y < -0.1f; }));

    // The particles live 0.5 s and are gone by now, but emission ends only with the duration, so
    // being empty does not mean being finished.
    engine.Seconds(0.6f);
    EXPECT_TRUE(emitter.particles().empty());
    EXPECT_TRUE(emitter.isEmitting());  // For its duration of a second.
    engine.Seconds(0.5f);
    EXPECT_FALSE(emitter.isPlaying());
}

TEST_F(Particles, StopAndClearReachTheChildren) {
    Object& effect = engine.Spawn(R"(
ParticleEmitter: {rate: 20, life: 5, loop: true}
children: [{name: Sparks, ParticleEmitter: {rate: 20, life: 5, loop: true}}]
)");
    auto& parent = *effect.GetComponent<ParticleEmitter>();
    auto& child = *effect.Find("Sparks")->GetComponent<ParticleEmitter>();
    parent.Play();
    engine.Seconds(0.5f);
    EXPECT_TRUE(child.isEmitting());
    EXPECT_FALSE(child.particles().empty());

    parent.Stop();
    EXPECT_FALSE(child.isEmitting());
    const size_t left = child.particles().size();
    engine.Seconds(0.5f);
    // With lives of 5 s none can die in this half second, so a changed count could only mean new
    // particles.
    EXPECT_EQ(child.particles().size(), left);  // They live on, but no more come.

    parent.Stop(ParticleStop::StopEmittingAndClear);
    EXPECT_TRUE(child.particles().empty());
    EXPECT_TRUE(parent.particles().empty());
}

TEST_F(Particles, PrewarmStartsThemAsIfTheyHadBeenRunning) {
    ParticleEmitter& emitter = Spawn("rate: 10, life: 5, loop: true, prewarm: 2, speed: 1, spread: 0");
    emitter.Play();
    // Two seconds of prewarm at rate 10 make 20 particles before any frame. The oldest has risen
    // for 2 s at speed 1, hence the height of 2.
    EXPECT_NEAR(double(emitter.particles().size()), 20, 1);
    const float highest =
        std::ranges::max(emitter.particles(), {}, [](const Particle& p) { return p.position.y; }).position.y;
    EXPECT_NEAR(highest, 2, 0.15f);
}

TEST_F(Particles, TellOfEnteringTheirTriggers) {
    Object& scene = engine.Spawn(R"(
children:
  - {name: Emitter, ParticleEmitter: {burst: 5, life: 2, speed: 5, spread: 0, direction: [1, 0, 0]}}
  - {name: Hud, at: [3, 0], SphereCollider: {radius: 0.5, isTrigger: true}}
)");
    auto& emitter = *scene.Find("Emitter")->GetComponent<ParticleEmitter>();
    emitter.triggerColliders[0] = scene.Find("Hud")->GetComponent<Collider>();
    int entered = 0;
    // The sphere reaches from x 2.5 to 3.5, which particles at speed 5 enter after half a second.
    // Ending them here empties the emitter well before their life of 2 s is up.
    emitter.onTriggerEnter = [&](Particle& particle) {
        ++entered;
        particle.remainingLifetime = 0;
    };
    emitter.Play();
    engine.Seconds(1);
    EXPECT_EQ(entered, 5);
    EXPECT_TRUE(emitter.particles().empty());
}

TEST_F(Particles, OnlyThoseThatAffectPlayDrawOnTheRunsRandomNumbers) {
    // Each run gets an engine made with the same number, so the next random value differs only if
    // the emitter drew some. The range of speeds gives it a reason to draw.
    const auto nextNumberAfter = [](std::string_view fields) {
        TestEngine engine(7);
        engine.Spawn<ParticleEmitter>(Format("ParticleEmitter: {burst: 10, speed: [1, 5], {0}}", fields)).Play();
        engine.Frames(1);
        return Random::Value();
    };
    const float untouched = [] {
        TestEngine engine(7);
        return Random::Value();
    }();
    EXPECT_EQ(nextNumberAfter("affectsPlay: false"), untouched);
    EXPECT_NE(nextNumberAfter("affectsPlay: true"), untouched);
}

}  // namespace
