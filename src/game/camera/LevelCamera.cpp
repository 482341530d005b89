/*
 * Steers the virtual camera through its follow pointer and its depth damping, and publishes itself
 * as Game::levelCamera. `_target` remembers whom to follow while `follow` says who is followed
 * now, so following can be switched off and on again. OnCreate must read the authored damping
 * before Update begins to overwrite it.
 */
#include "game/camera/LevelCamera.h"

#include "characters/hero/PlayerZabu.h"
#include "engine/animation/CameraRig.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/GameInfo.h"

REGISTER(LevelCamera);

void LevelCamera::OnCreate() {
    Game::levelCamera = this;
    _target = virtualCamera->follow;
    transposerInitialDampening = virtualCamera->damping.z;
}

void LevelCamera::Start() {
    // A target that was authored or set earlier wins over the player.
    if (!target() && Game::player) SetTarget(&Game::player->object());
}

void LevelCamera::Update() {
    // The ears are level with the hero, or everything would sound as far away as the camera is.
    Vec3 ears = position();
    if (target()) ears.z = target()->position().z;
    AudioListener->SetPosition(ears);

    const float speed = Game::info ? Game::info->globalSpeedModifier() : 1;
    // At double speed an authored damping of 1 becomes 0.5; a `_dampening` of 0 removes it
    // altogether.
    virtualCamera->damping.z = transposerInitialDampening / speed * _dampening;
}

Camera* LevelCamera::camera() const {
    return _camera;
}

Object* LevelCamera::target() const {
    return virtualCamera->follow;
}

void LevelCamera::SetTarget(Object* target) {
    virtualCamera->follow = _target = target;
}

void LevelCamera::SetShouldFollowTarget(bool shouldFollow) {
    virtualCamera->follow = shouldFollow ? _target : nullptr;
}

void LevelCamera::SnapToPosition(Vec3 position) {
    SetPosition(position);
    virtualCamera->SetPosition(position);
    virtualCamera->Snap();
}

void LevelCamera::Shake() {
    _defaultDeathCameraImpulse->Fire();
}
