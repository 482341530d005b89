#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Sequence.h"
#include "engine/render/MeshRenderer.h"

/// The shop in the Jungle: the shopkeeper behind his counter, a glowing orb, and the point that the shop's camera
/// follows, which moves to the rack of the section shown.
class Shop3D : public Component {
public:
    NESTED_ENUM(State, Main, Dress, Perks);

    void OnReset();
    void DressEnabled();
    void PerksEnabed();
    void BackToMain();
    void TouchShopKeeper();
    void ResetIdleTimer();
    /// How far the camera backs off and rises on a screen narrower than 16:9: none at 16:9 and wider, all when square.
    static float NarrowScreenShare(float aspect);

    State state = State::Main;
    Ref<Object> buttonDressTarget, buttonPerksTarget;
    Ref<Object> cameraTarget, cameraDressTarget, cameraPerksTarget;
    Ref<Animator> animatorShopKeeper;
    Ref<MeshRenderer> meshRendererOrb;
    AUTHORED(Component, state, buttonDressTarget, buttonPerksTarget, Required(cameraTarget), cameraDressTarget,
             cameraPerksTarget, Required(animatorShopKeeper), meshRendererOrb)
    CALLABLE(Component, TouchShopKeeper)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    Sequence BackToMainSequence();

    Vec3 cameraStartPosition;
    float timerCamera = 0, timerIdle = 0, timeIdleTarget = 15;
    int iddleIndex = -1;
    SequenceHandle backToMain;
};
