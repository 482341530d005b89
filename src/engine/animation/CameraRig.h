#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

class VirtualCamera;

/// Where a virtual camera wants the real one to be.
struct CameraState {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 30;
    float aspect = 1;  ///< Width over height; for reading only.
};

/// A component beside a virtual camera that has the last word on its state.
class CameraExtension : public Component {
public:
    /// Runs each frame once the camera has followed its target. Changes do not feed back into the following.
    virtual void AfterBody(VirtualCamera& camera, CameraState& state, float deltaTime) = 0;
};

/// One way to frame the scene. It moves its own object, which also gives its direction.
class VirtualCamera : public Component {
public:
    /// Drops the damping for one frame, and makes the rig cut instead of blend.
    void Snap();
    const CameraState& state() const { return _state; }

    int priority = 0;    ///< The highest is shown; of equals, the one enabled last.
    Ref<Object> follow;  ///< Without one it stays where it is.
    Vec3 offset;         ///< From the target, along the world's axes.
    Vec3 damping;        ///< Seconds in which it all but catches up, for each axis.
    float fieldOfView = 30;
    float blendIn = 1;              ///< Seconds that the rig takes to come here; 0 cuts.
    std::optional<float> blendOut;  ///< In place of the next camera's `blendIn`.
    AUTHORED(Component, priority, follow, offset, damping, fieldOfView, blendIn, blendOut)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;

    void Track(float deltaTime);

    CameraState _state;
    std::optional<Vec3> tracked;
};

/// A jolt to the picture.
class CameraShake : public Component {
public:
    void Fire();

    Vec3 strength{0.4f, 0.4f, 0};  ///< Units, at the start.
    float duration = 0.35f;
    float frequency = 12;  ///< Swings a second.
    AUTHORED(Component, strength, duration, frequency)
    CALLABLE(Component, Fire)
};

/// Keeps the Camera on its object where the virtual camera of the highest priority is.
class CameraRig : public Component {
public:
    VirtualCamera* liveCamera() const { return live; }

    /// For the engine's frame.
    static void UpdateAll();
    /// Raised every frame once the cameras are in place, for whatever follows them.
    static Signal<> updated;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(VirtualCamera& camera, bool cut, Vec3 shake);

    Ref<VirtualCamera> live;
    CameraState shown;
    CameraState gap;  ///< From the live camera to what was shown when it took over.
    float blendDuration = 0;
    float blendElapsed = 0;
};
