#pragma once

#include "engine/core/Component.h"

class Camera;
class CameraShake;
class VirtualCamera;

/// The game's handle on the camera that follows the hero. It sits on the object that the picture is drawn from.
class LevelCamera : public Component {
public:
    Camera* camera() const;

    /// What is being followed now; null while following is off.
    Object* target() const;
    void SetTarget(Object* target);
    /// Off, the camera stays where it is, and remembers its target.
    void SetShouldFollowTarget(bool shouldFollow);

    /// Whether the camera's depth lags behind the target's.
    bool dampening() const { return _dampening > 0; }
    void SetDampening(bool isOn) { _dampening = isOn ? 1 : 0; }
    void SetDampeningOverride(float factor) { _dampening = factor; }

    /// Cuts there, with no slide from the old place.
    void SnapToPosition(Vec3 position);
    /// The jolt of a death or a hit.
    void Shake();

    Ref<VirtualCamera> virtualCamera;

private:
    void OnCreate() override;
    void Start() override;
    void Update() override;

    Ref<Camera> _camera;
    Ref<Object> AudioListener;
    Ref<CameraShake> _defaultDeathCameraImpulse;
    AUTHORED(Component, Required(virtualCamera), Required(_camera), Required(AudioListener),
             Required(_defaultDeathCameraImpulse))

    Ref<Object> _target;
    float _dampening = 1;
    float transposerInitialDampening = 0;
};
