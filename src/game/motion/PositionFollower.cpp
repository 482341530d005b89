/*
 * Copies the chosen world coordinates from a target each time CameraRig::updated is announced,
 * rather than in an update of its own.
 */
#include "game/motion/PositionFollower.h"

#include "engine/animation/CameraRig.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"

REGISTER(PositionFollower);
REGISTER(ResetLocalPositionOnStart);

void PositionFollower::Start() {
    // The level's camera, if there is one, takes the place of an authored target.
    if (followCamera && Game::levelCamera) target = &Game::levelCamera->object();
    CameraRig::updated.Connect(this, [this] {
        if (isActiveAndEnabled()) MoveToTarget();
    });
}

void PositionFollower::MoveToTarget() {
    if (!target) return;
    const Vec3 here = position(), there = target->position();
    SetPosition({followX ? there.x : here.x, followY ? there.y : here.y, followZ ? there.z : here.z});
}
