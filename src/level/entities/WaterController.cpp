/*
 * Models the water as a sine wave over x and game time. `Start` gathers the renderers and boxes
 * below the controller and sets the wave's fixed shader values, and `Update` renews the timer each
 * frame. The height, angle and alpha queries share `Phase`, so they agree with one another, and
 * splashes take their height from the same wave.
 */
#include "level/entities/WaterController.h"

#include "engine/render/MeshRenderer.h"
#include "game/Game.h"
#include "game/effects/FXRef.h"
#include "level/entities/MovingHazard.h"

REGISTER(WaterController);
REGISTER(WaterSplashEffects);

void WaterController::OnCreate() {
    Game::waterController = this;
    waves = wavesAmount * tau;
}

void WaterController::OnDestroy() {
    // Clears the global only while it still points here, so a controller that has since taken over
    // stays registered.
    if (Game::waterController.get() == this) Game::waterController = nullptr;
}

void WaterController::Start() {
    boxColliders.clear();
    for (BoxCollider* box : GetComponentsInChildren<BoxCollider>(Search::IncludeInactive))
        boxColliders.emplace_back(box);
    waterElements.clear();
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        waterElements.emplace_back(renderer);
        renderer->SetFloat("_Waves", waves);
        renderer->SetFloat("_WavesSpan", waterPlaneSize);
        renderer->SetFloat("_WavesHeight", wavesHeight);
        ApplyTimer(*renderer);
    }
    // Their tops lie half a box below the lowest trough.
    for (BoxCollider* box : boxColliders) {
        Vec3 center = box->center();
        // With a wave height of 0.5 and a box 2 high, the centre goes to -2.5 and the top to -1.5,
        // which is 1 below the trough at -0.5.
        center.y = -wavesHeight - box->size().y;
        box->SetCenter(center);
    }
}

void WaterController::Update() {
    for (MeshRenderer* renderer : waterElements) {
        if (renderer) ApplyTimer(*renderer);
    }
}

void WaterController::ApplyTimer(MeshRenderer& renderer) const {
    renderer.SetFloat("_Timer", WaterTimer(renderer.localPosition().x));
}

// With the defaults one period spans 20 units of x and takes about 12.6 seconds. Time and x are
// added, so the crests move towards lower x.
float WaterController::WaterTimer(float xPos) const {
    return Time::time() * wavesSpeed + xPos / waterPlaneSize * tau * wavesAmount;
}

// The fixed offset comes to half a turn per period in `wavesAmount`: 2 gives a full turn, which
// changes nothing, while 1 gives half a turn and swaps crests and troughs.
float WaterController::Phase(float xPos) const {
    return waves + WaterTimer(xPos) + tau * -0.5f * wavesAmount;
}

float WaterController::GetSurfaceHeight(float xPos) const {
    return position().y + wavesHeight * std::sin(Phase(xPos));
}

float WaterController::GetSurfaceAngle(float xPos) const {
    return wavesHeight * std::cos(Phase(xPos)) * kRadToDeg;
}

float WaterController::FloatingObjectsPositionAlpha(float xPos) const {
    return std::sin(Phase(xPos));
}

float WaterController::FloatingObjectsRotationAlpha(float xPos) const {
    return std::cos(Phase(xPos));
}

void WaterSplashEffects::SplashAt(FXRef& splash, Vec3 where) const {
    // Without a controller the splash plays at the height it was given.
    if (_waterController) where.y = _waterController->GetSurfaceHeight(where.x);
    splash.SetPosition(where);
    splash.Play();
}

void WaterSplashEffects::OnPlayerEnter(PlayableCharacter& player) {
    if (!player.isTransitioning() && _fxSplashLarge) SplashAt(*_fxSplashLarge, player.position());
}

void WaterSplashEffects::Kill(PlayableCharacter* player) {
    if (player && _fxSplashLarge) SplashAt(*_fxSplashLarge, player->position());
}

void WaterSplashEffects::OnLevelEntityEnter(LevelEntity& levelEntity) {
    if (_fxSplashSmall && !dynamic_cast<MovingHazard*>(&levelEntity)) SplashAt(*_fxSplashSmall, levelEntity.position());
}
