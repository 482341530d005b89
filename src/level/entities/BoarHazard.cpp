/*
 * Runs an explosion that grows over several frames and spreads from block to block. The state goes
 * from Idle to Exploded, by way of Exploding when another blast set the block off, and OnReset
 * returns it to Idle. KillByExplosion waits in a sequence and then calls Kill, which starts
 * Explodes, and that in turn calls KillByExplosion on the blocks it meets.
 */
#include "level/entities/BoarHazard.h"

#include <array>
#include <numbers>

#include "engine/render/Renderer.h"
#include "level/entities/EntityRules.h"

REGISTER(ObstaclePhysics_BoarHazard);

using namespace EntityRules;

namespace {

constexpr float kPulseSpeed = 15;       ///< Radians a second of the red glow.
constexpr float kGlow = 1.5f;           ///< The brightest the glow gets.
constexpr float kChainReach = 0.5f;     ///< Of its growth, within which an explosion breaks what it meets.
constexpr float kChainDelayMax = 0.2f;  ///< The longest a block set off by another waits, in seconds.
const MaterialKey<Color> kEmissionColor{"_EmissionColor"};

}  // namespace

void ObstaclePhysics_BoarHazard::OnCreate() {
    ObstaclePhysics::OnCreate();
    if (renderer) renderer->SetColor(kEmissionColor, kBlack);
}

void ObstaclePhysics_BoarHazard::Update() {
    ObstaclePhysics::Update();
    if (!renderer) return;
    // The negative half of the sine is clamped to 0, so the block stays dark for half of each
    // cycle, which lasts about 0.42 s (2 pi / 15).
    const float a = Clamp01(std::sin(Time::time() * kPulseSpeed + randomTimerOffset));
    renderer->SetColor(kEmissionColor, Color(kGlow * a, 0, 0, kGlow * a));
}

void ObstaclePhysics_BoarHazard::OnPlayerEnter(PlayableCharacter& player) {
    ObstaclePhysics::OnPlayerEnter(player);
    if (player.isGhost()) return;
    Report(ObjectiveEvent::Destroy_Obstacle);
    Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
    Report(ObjectiveEvent::Destroy_BoarHazard);
}

void ObstaclePhysics_BoarHazard::KillByExplosion(PlayableCharacter* player) {
    // A block already waiting keeps its first delay, while a direct Kill still gets through, since
    // that refuses only Exploded.
    if (_state != State::Idle) return;
    _state = State::Exploding;
    StartSequence(DelayedKill(player));
}

Sequence ObstaclePhysics_BoarHazard::DelayedKill(Ref<PlayableCharacter> player) {
    co_await WaitSeconds(Random::Range(0.0f, kChainDelayMax));
    // Kill stops this very sequence as well, so it must remain the last step.
    Kill(player.get());
}

void ObstaclePhysics_BoarHazard::Kill(PlayableCharacter* player) {
    if (_state == State::Exploded) return;
    _state = State::Exploded;
    ObstaclePhysics::Kill(player);
    // Ends a pending DelayedKill. It has to come before StartSequence, or it would stop the new
    // explosion too.
    StopAllSequences();
    StartSequence(Explodes(player));
}

Sequence ObstaclePhysics_BoarHazard::Explodes(Ref<PlayableCharacter> player) {
    std::vector<Ref<Collider>> hit;  // Each collider is dealt with once.
    const Vec3 center = position() + rotation() * explodeOffset;
    float t = 0;
    std::array<Collider*, 64> buffer{};
    while (t < 1) {
        // At 0.05 s a frame, t grows by 0.15. The last step may pass 1, which is why the impulse
        // below clamps it.
        t += Time::deltaTime() / kGrowSeconds;
        for (Collider* collider : Physics::OverlapSphere(center, t * explodeRadius, buffer)) {
            if (&collider->object() == &object()) continue;
            auto* obstacle = collider->object().GetComponent<ObstaclePhysics>();
            if (!obstacle || std::ranges::find(hit, collider, &Ref<Collider>::get) != hit.end()) continue;
            hit.emplace_back(collider);
            if (RigidBody* body = obstacle->rBody()) {
                // The nearer it is, the harder it is thrown.
                const float nearest = Random::Range(10.0f, 15.0f), farthest = Random::Range(2.0f, 4.0f);
                body->AddImpulse({0, nearest + (farthest - nearest) * Clamp01(t), 0});
            }
            // With the default radius of 6, only what is met within about 3 units breaks; anything
            // first met later is just thrown.
            if (t > kChainReach) continue;
            if (auto* block = dynamic_cast<ObstaclePhysics_BoarHazard*>(obstacle)) {
                block->KillByExplosion(player.get());
            } else {
                obstacle->Kill(player.get());
            }
        }
        co_await NextFrame();
    }
}

void ObstaclePhysics_BoarHazard::OnReset() {
    ObstaclePhysics::OnReset();
    _state = State::Idle;
    StopAllSequences();
    randomTimerOffset = Random::Range(0.0f, std::numbers::pi_v<float>);
}
