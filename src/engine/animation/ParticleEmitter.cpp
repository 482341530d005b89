/*
 * Runs particle emitters: emission on a clock, motion, trigger tests and the quads they are drawn
 * as. Enabled emitters sit in one live list, and UpdateAll steps those that still emit or have
 * particles left. Every birth goes through Spawn, which fixes a particle's random traits. Begin
 * resets the clock, the fraction owed and the last position, and RunEmission carries these from
 * step to step. Size, colour and alpha over life are not stored but worked out from the particle's
 * age when needed.
 */
#include "engine/animation/ParticleEmitter.h"

#include "engine/animation/detail/LiveList.h"
#include "engine/physics/Collider.h"

REGISTER(ParticleEmitter);

namespace {

LiveList<ParticleEmitter> liveEmitters;
std::unique_ptr<Texture> softDotTexture;

// Made on first use and then shared by all emitters without a sprite.
const Texture* SoftDot() {
    constexpr int kSide = 32;
    const auto paint = [] {
        Bitmap dot({kSide, kSide}, kWhite);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float fromMiddle = Length(Vec2(x, y) * (2.0f / (kSide - 1)) - 1.0f);
                // Only the fourth channel varies: full within 0.4 of the middle, fading to nothing
                // at 1, so the corners stay empty.
                dot.At(x, y)[3] = static_cast<uint8_t>(SmoothStep(0, 255, InverseLerp(1, 0.4f, fromMiddle)));
            }
        }
        return dot;
    };
    if (!softDotTexture) softDotTexture = std::make_unique<Texture>(Vec2i(kSide, kSide), paint);
    return softDotTexture.get();
}

float LifeShareOf(const Particle& particle) {
    return InverseLerp(0, particle.startLifetime, particle.age());
}

}  // namespace

AT_SHUTDOWN {
    softDotTexture.reset();
}

void ParticleRange::Load(const Node& node, const LoadContext&) {
    const Vec2 ends = node.AsVec2();
    *this = {ends.x, ends.y};
}

void ParticleEmitter::Bursts::Load(const Node& node, const LoadContext&) {
    clear();
    // A lone number is one burst at time 0, which Begin emits at once.
    if (node.isScalar()) return push_back({0, node.AsInt()});
    for (const Node& item : node.items()) {
        if (!item.isList() || item.size() != 2) item.Fail("a burst is [time, count]");
        push_back({item.items()[0].AsFloat(), item.items()[1].AsInt()});
    }
}

void ParticleEmitter::ForFamily(bool withChildren, auto&& visit) {
    if (!withChildren) return visit(*this);
    object().ForEachComponentInChildren<ParticleEmitter>(visit);
}

void ParticleEmitter::Play() {
    ForFamily(true, [](ParticleEmitter& emitter) { emitter.Begin(); });
}

// Without clearing, the living particles play out, since isPlaying stays true until the last has
// gone.
void ParticleEmitter::Stop(ParticleStop how, bool withChildren) {
    ForFamily(withChildren, [how](ParticleEmitter& emitter) {
        emitter.isRunning = false;
        if (how == ParticleStop::StopEmittingAndClear) emitter._particles.clear();
    });
}

void ParticleEmitter::Clear() {
    ForFamily(true, [](ParticleEmitter& emitter) { emitter._particles.clear(); });
}

void ParticleEmitter::Simulate(float seconds) {
    ForFamily(true, [seconds](ParticleEmitter& emitter) { emitter.RunAhead(seconds); });
}

void ParticleEmitter::Begin() {
    // A one-shot that is still running does start over, and keeps the particles it has.
    if (!canRun() || (isRunning && loop)) return;
    isRunning = true;
    cycleTime = owed = 0;
    // Otherwise the way the object moved while stopped would count towards rateOverDistance.
    lastPosition = position();
    EmitBursts(-1, 0);
    RunAhead(prewarm);
}

// Cuts the time into equal steps of at most 0.05 s: 0.12 s becomes three of 0.04. Zero seconds
// makes no steps, so the division is never reached.
void ParticleEmitter::RunAhead(float seconds) {
    constexpr float kLongestStep = 0.05f;
    const int steps = CeilToInt(seconds / kLongestStep);
    for (int i = 0; i < steps; ++i) Step(seconds / static_cast<float>(steps));
}

void ParticleEmitter::EmitAt(Vec3 worldPosition, int count) {
    if (!canRun()) return;
    // The limit counts living particles, and births beyond it are dropped, not put off.
    for (int i = 0; i < count && std::ssize(_particles) < maxParticles; ++i) Spawn(worldPosition);
}

// Takes bursts later than `after` and up to `upTo` inclusive, so that steps laid end to end emit
// each burst once. An `after` of -1 lets in those at time 0.
void ParticleEmitter::EmitBursts(float after, float upTo) {
    for (const Burst& due : burst) {
        if (emissionEnabled && due.time > after && due.time <= upTo) Emit(due.count);
    }
}

void ParticleEmitter::RunEmission(float seconds) {
    const float before = std::exchange(cycleTime, cycleTime + seconds);
    EmitBursts(before, std::min(cycleTime, duration));
    // With a duration of 1, a step of 0.1 from 0.95 first emits the bursts up to 1, then wraps the
    // clock to 0.05 and emits those from 0 to 0.05.
    if (cycleTime >= duration && loop) {
        cycleTime = Repeat(cycleTime, duration);
        EmitBursts(-1, cycleTime);
    } else if (cycleTime >= duration) {
        // Only the part of the step before the end earns particles: 0.05 s in the same example
        // without a loop.
        seconds = std::max(duration - before, 0.0f);
        isRunning = false;
    }

    // Moves on even while emission is off, so that switching it on does not pay out for the
    // distance covered meanwhile.
    const Vec3 from = std::exchange(lastPosition, position());
    if (!emissionEnabled) return;
    owed += std::max(rate * seconds + rateOverDistance * Distance(from, lastPosition), 0.0f);
    // A rate times a duration must give that very count, whichever way the frames round.
    constexpr float kRounding = 0.01f;
    // If 2.995 are owed, 3 are born and -0.005 stays owed, so the early one is taken off later and
    // the total does not grow.
    const int due = FloorToInt(owed + kRounding);
    owed -= static_cast<float>(due);
    // All that was due has already been subtracted, so what exceeds the limit is lost and cannot
    // burst out later.
    const int count = std::min(due, maxParticles);
    // Spreads the births along the way travelled, four of them at a quarter, a half, three
    // quarters and the end, so that a fast object leaves a trail and not clumps.
    for (int i = 1; i <= count; ++i)
        EmitAt(Lerp(from, lastPosition, static_cast<float>(i) / static_cast<float>(count)), 1);
}

Vec3 ParticleEmitter::PickDirection(RandomSource& random) const {
    if (isFlat) return Euler(0, 0, random.Range(-spread, spread)) * Normalized(direction);
    // Draws the cosine evenly, not the angle, because equal steps of cosine cover equal areas of a
    // sphere. Even angles would crowd the particles around the direction.
    const float tilt = std::acos(random.Range(std::cos(spread * kDegToRad), 1.0f)) * kRadToDeg;
    // Read from the right: tilt away from up, turn about up by any amount, then swing up onto the
    // direction.
    return FromToRotation(kUp, direction) * AngleAxis(random.Range(0.0f, 360.0f), kUp) * Euler(0, 0, tilt) * kUp;
}

void ParticleEmitter::Spawn(Vec3 origin) {
    // With affectsPlay each draw below advances the run's own stream, so adding, dropping or
    // reordering one changes the numbers that follow it.
    RandomSource& random = affectsPlay ? Random::play : Random::looks;
    const auto pick = [&](ParticleRange range) { return random.Range(range.min, range.max); };

    const Vec3 heading = PickDirection(random);
    // The place lies along the heading, so particles fly outwards from the middle. The root keeps
    // a flat disc evenly filled, where a plain random share would crowd its centre.
    Vec3 place = offset + heading * radius * std::sqrt(random.Value());
    for (int axis = 0; axis < 3; ++axis) place[axis] += area[axis] * (random.Value() - 0.5f);

    Particle& particle = _particles.emplace_back();
    particle.position = origin + object().TransformVector(place);
    // Replaces the whole place, origin and offset included, with a point on the ellipsoid that the
    // extents span.
    if (shape) particle.position = shape->bounds().center + shape->bounds().extents * random.OnUnitSphere();
    particle.velocity = heading * pick(speed);
    // A local particle keeps scale 1, because the object's transform scales it later. One in the
    // world takes the object's scale now and keeps it, whatever the object does afterwards.
    if (isLocal) {
        particle.position = object().InverseTransformPoint(particle.position);
    } else {
        particle.scale = std::abs(object().worldScale().x);
        particle.velocity = object().TransformDirection(particle.velocity) * particle.scale;
    }
    particle.startLifetime = particle.remainingLifetime = pick(life);
    particle.size = pick(size);
    particle.angle = pick(angle);
    particle.spin = pick(spin);
    particle.seed = random.Value();
    particle.color = color.Evaluate(random.Value());
}

// The drift and flutter are added on the fly and never stored in the particle, so drag does not
// slow them. The seed gives each particle its own pace and phase. Only the added part is scaled
// here; the particle's own velocity was scaled at birth.
Vec3 ParticleEmitter::VelocityOf(const Particle& particle) const {
    Vec3 added = velocity;
    if (flutter != 0) {
        const float pace = (2 + 2 * particle.seed) * particle.age();
        added += flutter * Vec3(std::sin(pace + 97 * particle.seed), std::cos(1.3f * pace + 61 * particle.seed), 0);
    }
    return particle.velocity + added * particle.scale;
}

void ParticleEmitter::Move(Particle& particle, float seconds) const {
    particle.remainingLifetime -= seconds;
    particle.velocity.y += gravity * particle.scale * seconds;
    // Dividing slows but never reverses: drag 30 over 0.05 s divides by 2.5, where multiplying by
    // 1 - 1.5 would turn the particle round.
    particle.velocity /= 1 + drag * seconds;
    particle.position += VelocityOf(particle) * seconds;
    particle.angle += particle.spin * seconds;
}

// Calls back on the step in which a particle comes within half its size of a collider, and again
// only after it has left all of them. The reference handed out points into _particles, so the
// callback must not make that list grow.
void ParticleEmitter::TestTriggers() {
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle& particle = _particles[i];
        const Vec3 center = WorldPosition(particle);
        const bool isInside = std::ranges::any_of(triggerColliders, [&](const Ref<Collider>& collider) {
            return collider && collider->isActiveAndEnabled() &&
                   Distance(collider->ClosestPoint(center), center) <= particle.size * particle.scale / 2;
        });
        const bool wasInside = std::exchange(particle.isInTrigger, isInside);
        if (isInside && !wasInside && particle.remainingLifetime > 0) onTriggerEnter(particle);
    }
}

// The order matters: triggers see the moved particles, one whose lifetime the callback sets to 0
// is removed in this same step, and newborns first move in the next.
void ParticleEmitter::Step(float seconds) {
    for (Particle& particle : _particles) Move(particle, seconds);
    if (onTriggerEnter && seconds > 0) TestTriggers();
    std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
    if (isRunning) RunEmission(seconds);
}

void ParticleEmitter::UpdateAll() {
    liveEmitters.ForEach([](ParticleEmitter& emitter) {
        if (emitter.isPlaying()) emitter.Step(emitter.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

Vec3 ParticleEmitter::WorldPosition(const Particle& particle) const {
    return isLocal ? object().TransformPoint(particle.position) : particle.position;
}

Vec2 ParticleEmitter::HalfSizeOf(const Particle& particle, float objectScale) const {
    const float width = particle.size * particle.scale * objectScale * sizeOverLife.Evaluate(LifeShareOf(particle));
    // Keeps the sprite's proportions: at width 1, a 64 by 32 sprite gives half sizes of 0.5 and
    // 0.25.
    return Vec2(width, sprite ? width * sprite->size.y / sprite->size.x : width) / 2.0f;
}

Bounds ParticleEmitter::bounds() const {
    if (_particles.empty()) return {};
    const float objectScale = isLocal ? std::abs(object().worldScale().x) : 1;
    Vec3 low(kInfinity), high(-kInfinity);
    for (const Particle& particle : _particles) {
        // Half the quad's diagonal covers it at any angle.
        const float reach = Length(HalfSizeOf(particle, objectScale)) + stretch * Length(particle.velocity);
        low = glm::min(low, WorldPosition(particle) - reach);
        high = glm::max(high, WorldPosition(particle) + reach);
    }
    return Bounds::FromMinMax(low, high);
}

void ParticleEmitter::Submit(RenderQueue& queue, const Bounds& bounds) {
    if (isDrawnInWorld && !_particles.empty()) TriangleRenderer::Submit(queue, bounds);
}

void ParticleEmitter::Paint(DrawList& list, const View& view, Color tint, std::optional<Rect> clip) const {
    if (_particles.empty()) return;
    const Brush brush{.texture = sprite ? sprite->texture.get() : SoftDot(), .blend = blend, .clip = clip};
    const Vec3 right = view.right(), up = view.up();
    const float objectScale = isLocal ? std::abs(object().worldScale().x) : 1;

    for (const Particle& particle : _particles) {
        Vec2 half = HalfSizeOf(particle, objectScale);
        Vec2 facing(std::cos(particle.angle * kDegToRad), std::sin(particle.angle * kDegToRad));
        if (stretch != 0) {
            const Vec3 flight = isLocal ? object().TransformVector(VelocityOf(particle)) : VelocityOf(particle);
            const Vec2 seen(Dot(flight, right), Dot(flight, up));
            // A particle that flies straight at or away from the viewer shows no direction, and
            // keeps its own angle.
            if (Normalized(seen) != Vec2()) facing = Normalized(seen);
            half.x += Length(seen) * stretch / 2;
        }
        const Vec3 center = WorldPosition(particle);
        const Vec3 along = (right * facing.x + up * facing.y) * half.x;
        // The facing turned by a quarter in the view's plane, so the quad always faces the viewer.
        const Vec3 across = (up * facing.x - right * facing.y) * half.y;
        Color shade = particle.color * colorOverLife.Evaluate(LifeShareOf(particle)) * tint;
        shade.a *= Clamp01(alphaOverLife.Evaluate(LifeShareOf(particle)));
        list.AddQuad(brush, {{{center - along - across, {0, 0}, shade},
                              {center - along + across, {0, 1}, shade},
                              {center + along + across, {1, 1}, shade},
                              {center + along - across, {1, 0}, shade}}});
    }
}

// Rejects what the emission cannot run on: a duration that the clock could not wrap around, a
// direction that cannot be aimed, and bursts that the clock would never reach.
void ParticleEmitter::OnLoaded(const LoadContext& context) {
    if (duration <= 0) context.node.Fail("an emitter's duration must be above 0");
    if (Normalized(direction) == Vec3()) context.node.Fail("an emitter's direction cannot be zero");
    for (const Burst& due : burst) {
        if (due.time < 0 || due.time > duration)
            context.node.Fail("a burst at {0} lies outside the duration", due.time);
    }
}

void ParticleEmitter::OnEnable() {
    TriangleRenderer::OnEnable();
    liveEmitters.Add(this);
    if (autoPlay && !isRunning) Begin();
}

void ParticleEmitter::OnDisable() {
    TriangleRenderer::OnDisable();
    liveEmitters.Remove(this);
    // Only this emitter is cleared; those on child objects are left alone.
    Stop(ParticleStop::StopEmittingAndClear, false);
}
