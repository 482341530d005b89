#pragma once

#include <functional>

#include "engine/animation/Curve.h"
#include "engine/animation/Gradient.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class Collider;

struct Particle {
    Vec3 position;  ///< In the world, unless the emitter `isLocal`.
    Vec3 velocity;
    float startLifetime = 0;
    float remainingLifetime = 0;  ///< Set it to 0 to remove the particle.
    float size = 1;
    float angle = 0;
    float spin = 0;
    float scale = 1;  ///< The emitter's, when the particle was born.
    float seed = 0;   ///< 0..1.
    Color color;
    bool isInTrigger = false;

    float age() const { return startLifetime - remainingLifetime; }
};

/// A number drawn anew for each particle: `2`, or `[1, 3]`.
struct ParticleRange {
    float min = 0;
    float max = min;

    ParticleRange operator*(float factor) const { return {min * factor, max * factor}; }
    void Load(const Node& node, const LoadContext&);
};

enum class ParticleStop { StopEmitting, StopEmittingAndClear };

/// Throws out sprites and moves them. Sizes and speeds grow with the object's scale, so that the UI can use it too.
/// Disabling it clears it.
class ParticleEmitter : public TriangleRenderer {
public:
    struct Burst {
        float time = 0;
        int count = 0;
    };
    /// `12` at the start, or `[[0, 12], [0.2, 5]]`.
    struct Bursts : std::vector<Burst> {
        void Load(const Node& node, const LoadContext&);
    };

    /// Starts the emission over, bursts at time 0 at once; a loop that is running goes on.
    void Play();
    void Stop(ParticleStop how = ParticleStop::StopEmitting, bool withChildren = true);
    void StopAndClear() { Stop(ParticleStop::StopEmittingAndClear); }
    void Clear();
    /// Runs ahead by this long. Like the four above, it reaches the emitters on child objects too.
    void Simulate(float seconds);

    /// Emits at once, whether or not it is playing.
    void Emit(int count) { EmitAt(position(), count); }
    void EmitAt(Vec3 worldPosition, int count);
    /// Particles are born within what this draws, in place of `radius` and `area`; null goes back to those.
    void EmitFrom(Renderer* renderer) { shape = renderer; }

    /// Emitting, or some particles are still alive.
    bool isPlaying() const { return isEmitting() || !_particles.empty(); }
    bool isEmitting() const { return isRunning; }
    /// To read and change, until the next emission or frame.
    std::span<Particle> particles() { return _particles; }

    /// Told of each particle that enters one of the colliders. It must not emit from this emitter.
    std::function<void(Particle&)> onTriggerEnter;
    std::array<Ref<Collider>, 2> triggerColliders;

    /// Whoever draws it in the UI clears this, and calls Paint.
    bool isDrawnInWorld = true;
    void Paint(DrawList& list, const View& view, Color tint = kWhite, std::optional<Rect> clip = {}) const;

    Bounds bounds() const override;
    void Submit(RenderQueue& queue, const Bounds& bounds) override;
    void Draw(DrawList& list, const View& view) override { Paint(list, view); }

    /// For the engine's frame.
    static void UpdateAll();

    Bursts burst;
    float rate = 0;              ///< A second.
    float rateOverDistance = 0;  ///< For each unit that the object moves.
    float duration = 1;
    bool loop = false;
    bool autoPlay = false;        ///< Plays whenever it is enabled.
    float prewarm = 0;            ///< Seconds that have seemingly passed when it starts.
    bool emissionEnabled = true;  ///< Off, it plays on but its bursts and rates give nothing.
    int maxParticles = 256;

    Vec3 offset;  ///< Of the place of birth, which is a ball of `radius` plus a box of size `area`.
    float radius = 0;
    Vec3 area;
    Vec3 direction{0, 1, 0};
    float spread = 180;   ///< Degrees off the direction; 180 is every way.
    bool isFlat = false;  ///< Keeps to the x-y plane.

    ParticleRange life{1};
    ParticleRange speed{0};
    ParticleRange size{0.5f};
    ParticleRange angle{0};
    ParticleRange spin{0};  ///< Degrees a second.
    Gradient color;         ///< Each particle takes one colour from anywhere along it.

    float gravity = 0;  ///< Negative pulls down.
    float drag = 0;
    Vec3 velocity;      ///< Added to every particle's own, in the world's axes.
    float flutter = 0;  ///< The speed of a wandering of its own.
    Curve sizeOverLife = Curve::Constant(1);
    Curve alphaOverLife = Curve::Constant(1);
    Gradient colorOverLife;

    Resource<Sprite> sprite;  ///< None is a soft dot.
    Blend blend = Blend::Alpha;
    float stretch = 0;     ///< Points the sprite's x along its flight, longer by this many seconds of it.
    bool isLocal = false;  ///< Particles move with the object.
    bool unscaledTime = false;
    bool affectsPlay = false;  ///< For particles that pay or count: they draw on the run's own random numbers.

    AUTHORED(TriangleRenderer, burst, rate, rateOverDistance, duration, loop, autoPlay, prewarm, emissionEnabled,
             maxParticles, offset, radius, area, direction, spread, isFlat, life, speed, size, angle, spin, color,
             gravity, drag, velocity, flutter, sizeOverLife, alphaOverLife, colorOverLife, sprite, blend, stretch,
             isLocal, unscaledTime, affectsPlay)
    CALLABLE(TriangleRenderer, Play, StopAndClear, Emit)

protected:
    void OnLoaded(const LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ForFamily(bool withChildren, auto&& visit);
    bool canRun() const { return enabled() && object().activeInHierarchy(); }
    void Begin();
    void RunAhead(float seconds);
    void Step(float seconds);
    void RunEmission(float seconds);
    void EmitBursts(float after, float upTo);
    void Spawn(Vec3 origin);
    Vec3 PickDirection(RandomSource& random) const;
    void Move(Particle& particle, float seconds) const;
    void TestTriggers();
    Vec3 WorldPosition(const Particle& particle) const;
    Vec3 VelocityOf(const Particle& particle) const;
    Vec2 HalfSizeOf(const Particle& particle, float objectScale) const;

    std::vector<Particle> _particles;
    Ref<Renderer> shape;
    Vec3 lastPosition;
    float cycleTime = 0;
    float owed = 0;  ///< The part of a particle that the rates have built up.
    bool isRunning = false;
};
