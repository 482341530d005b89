/*
 * Turns a clock that runs while the body is grounded into the lift and stretch of the model.
 * Crossing a small lift threshold switches the state, which sets off the dust and sound once per
 * crossing.
 */
#include "characters/pets/KangarooVisualHop.h"

#include <cmath>

#include "characters/pets/PlayerKangaroo.h"
#include "engine/animation/ParticleEmitter.h"
#include "game/Game.h"
#include "game/audio/AudioHelper.h"

REGISTER(KangarooVisualHop);

namespace {

/// Above this lift the model counts as off the ground.
constexpr float kOffTheGround = 0.01f;
/// How quickly the model's x catches up with the point it follows, per second.
constexpr float kCatchUp = 10;
constexpr float kHopVolume = 0.5f;

}  // namespace

void KangarooVisualHop::Update() {
    const Vec3 body = playerKangaroo->position();
    if (playerKangaroo->controller().collidingWithGround()) {
        if (time == 0) worldPos = body;
        // Wraps around, so 0.95 plus 0.1 becomes 0.05. A remainder keeps its sign, so a negative
        // hop speed needs the correction below.
        time = std::fmod(time + Time::smoothDeltaTime() * hopSpeed, 1.0f);
        if (time < 0) time += 1;
        hopCurveValue = hopCurve.Evaluate(time);
        scaleCurveValue = scaleCurve.Evaluate(time);
    } else {
        hopCurveValue = scaleCurveValue = time = 0;
        worldPos = body;
    }

    if (hopCurveValue > kOffTheGround) {
        // The followed point moves on only during lift, so the model stays planted between hops
        // while the body runs ahead.
        worldPos = body;
        if (state == State::Landing) {
            state = State::Jumping;
            if (pJump) pJump->Play();
            if (Game::audio && !SFX_Jump.empty()) Game::audio->Play_3D(SFX_Jump, position(), kHopVolume, 0);
        }
    } else if (state != State::Landing) {
        state = State::Landing;
        if (pJump) pJump->Play();
    }

    const float x = position().x;
    // The clamp keeps a long frame from overshooting: 0.02 seconds closes a fifth of the gap, 0.1
    // or more all of it.
    SetPosition({x + (worldPos.x - x) * Clamp01(Time::deltaTime() * kCatchUp), worldPos.y + hopCurveValue * hopHeight,
                 worldPos.z});
    object().SetLocalScale({1, 1 + scaleCurveValue, 1});
}
