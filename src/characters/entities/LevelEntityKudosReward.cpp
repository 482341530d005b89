/*
 * Runs the champion-mode reward of one entity, from switching it on to paying for it. Switching it
 * on borrows a particle effect from the shared pool, and Update then pulses the glow until a
 * reset. A reset darkens the renderers and gives the effect back if it is still this entity's. The
 * active flag gates both the glow and the payment.
 */
#include "characters/entities/LevelEntityKudosReward.h"

#include <cmath>

#include "characters/PlayableCharacter.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game.h"
#include "level/pools/ObjectPooler.h"
#include "metagame/missions/ChampionMissionsManager.h"

REGISTER(LevelEntityKudosReward);

namespace {

/// Radians per second of the glow's pulse.
constexpr float kPulseRate = 12;
constexpr float kGlowBrightness = 1.5f;

}  // namespace

void LevelEntityKudosReward::SetRewardActive(bool active) {
    _isRewardActive = active;
    ShowEffect();
}

void LevelEntityKudosReward::ShowEffect() {
    // The effect is kept apart from its template, so that a reset never mistakes one for the other.
    const Object* prototype = p_ChampionObstacle.prototype();
    if (!prototype) return;
    ObjectPooler* pooler = Game::objectPooler;
    if (!pooler) return;
    effect = &pooler->InstanceParticle(*prototype, position(), Quat());
    effect->SetParent(object().parent());
    // Read back after the parent is set, so that ReleaseEffect compares with the position as the
    // effect itself reports it.
    effectPosition = effect->position();

    auto* particles = effect->GetComponent<ParticleEmitter>();
    if (!particles) return;
    if (renderers.empty() || !renderers.front()) {
        Log::Warning("LevelEntityKudosReward: Missing a Renderer");
    } else if (auto* mesh = dynamic_cast<MeshRenderer*>(renderers.front().get())) {
        particles->EmitFrom(mesh);
    }
    particles->Clear();
    particles->Play();
}

// The sine gives a pulse about every half second, dark for its lower half. At 0.1 s it is
// sin(1.2), about 0.93, so the colour is scaled by about 1.4; at 0.3 s it is negative and the glow
// is black.
void LevelEntityKudosReward::Update() {
    if (!_isRewardActive) return;
    const float pulse = std::sin(kPulseRate * Time::time());
    float intensity = pulse;
    if (pulse < 0) {
        if (changeColor) {
            // The swap happens in the dark half, so the change of colour is not seen. Clearing the
            // flag limits it to one swap until the sine is positive again.
            currentColor = currentColor == color1 ? color2 : color1;
            changeColor = false;
        }
        intensity = 0;
    } else if (pulse > 0) {
        changeColor = true;
    }
    for (Renderer* renderer : renderers) {
        if (!renderer) continue;
        renderer->SetFloat("_FresnelScale", 2);
        renderer->SetFloat("_FresnelPower", 4);
        renderer->SetFloat("_FresnelIntensity", 2);
        renderer->SetColor("_FresnelColor", currentColor * (intensity * kGlowBrightness));
    }
}

void LevelEntityKudosReward::OnReset() {
    _isRewardActive = false;
    ReleaseEffect();
    for (Renderer* renderer : renderers) {
        // Update stops writing the colour once the reward is inactive, so the last glow would
        // otherwise stay on.
        if (renderer) renderer->SetColor("_FresnelColor", Color(0, 0, 0, 1));
    }
}

void LevelEntityKudosReward::ReleaseEffect() {
    // The pool may have handed it to another entity meanwhile, which has put it somewhere else.
    const bool isStillOurs = effect && effect->parent() == object().parent() && effect->position() == effectPosition;
    if (isStillOurs) effect->SetActive(false);
    effect = nullptr;
}

void LevelEntityKudosReward::Kill(PlayableCharacter* player) {
    // Pays only if the player is invulnerable and alive, on an entity whose reward is active.
    if (!_isRewardActive || !player || !player->isInvulnerable() || player->isDead()) return;
    if (Game::championMissions) Game::championMissions->OnDestroyedHazard(player);
}
