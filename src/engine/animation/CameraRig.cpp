#include "engine/animation/CameraRig.h"

#include "engine/animation/Ease.h"
#include "engine/animation/detail/LiveList.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

REGISTER(VirtualCamera);
REGISTER(CameraShake);
REGISTER(CameraRig);

Signal<> CameraRig::updated;

namespace {

struct CameraJolt {
    Vec3 strength;
    float duration;
    float frequency;
    float elapsed = 0;

    /// Each axis swings at a pace of its own, so that the picture trembles instead of rocking along a line.
    Vec3 offset() const {
        const Vec3 pace{0.77f, 1, 0.59f};
        const float left = 1 - elapsed / duration;
        return strength * glm::sin(pace * (-2 * kPi * frequency * elapsed)) * left * left;
    }
};

LiveList<VirtualCamera> liveVirtualCameras;
LiveList<CameraRig> liveCameraRigs;
std::vector<CameraJolt> cameraJolts;
bool isCameraCutDue = false;

Vec3 AdvanceCameraJolts() {
    for (CameraJolt& jolt : cameraJolts) jolt.elapsed += Time::deltaTime();
    std::erase_if(cameraJolts, [](const CameraJolt& jolt) { return jolt.elapsed >= jolt.duration; });
    Vec3 offset;
    for (const CameraJolt& jolt : cameraJolts) offset += jolt.offset();
    return offset;
}

/// The share of a distance that is still to go after this time, when a hundredth remains after `damping` seconds.
float DampedRemainder(float damping, float deltaTime) {
    return damping > 0 ? std::pow(0.01f, deltaTime / damping) : 0;
}

}  // namespace

AT_SHUTDOWN {
    cameraJolts.clear();
    isCameraCutDue = false;
}

void VirtualCamera::Snap() {
    tracked.reset();
    isCameraCutDue = true;
}

void VirtualCamera::Track(float deltaTime) {
    _state = {position(), rotation(), fieldOfView, Screen::aspect()};
    if (follow) {
        _state.position = follow->position() + offset;
        for (int axis = 0; tracked && axis < 3; ++axis) {
            const float lag = (*tracked)[axis] - _state.position[axis];
            _state.position[axis] += lag * DampedRemainder(damping[axis], deltaTime);
        }
        tracked = _state.position;
    }
    object().ForEachComponent<CameraExtension>([&](CameraExtension& extension) {
        if (extension.enabled()) extension.AfterBody(*this, _state, deltaTime);
    });

    // Setting a world pose that has not changed would let rounding walk a fixed camera away from its place.
    if (_state.position != position()) SetPosition(_state.position);
    if (_state.rotation != rotation()) SetRotation(_state.rotation);
}

void VirtualCamera::OnEnable() {
    liveVirtualCameras.Add(this);
    tracked.reset();
}

void VirtualCamera::OnDisable() {
    liveVirtualCameras.Remove(this);
}

void CameraShake::Fire() {
    cameraJolts.push_back({strength, duration, frequency});
}

void CameraRig::Show(VirtualCamera& camera, bool cut, Vec3 shake) {
    const CameraState& goal = camera.state();
    if (live != &camera) {
        blendDuration = live ? live->blendOut.value_or(camera.blendIn) : 0;
        blendElapsed = 0;
        gap = {shown.position - goal.position, shown.rotation * Inverse(goal.rotation),
               shown.fieldOfView - goal.fieldOfView};
        live = &camera;
    }
    if (cut) blendDuration = 0;

    // The gap closes while it travels with the new camera, so a blend can be interrupted and never trails a runner.
    blendElapsed += Time::unscaledDeltaTime();
    const float open = blendElapsed < blendDuration ? 1 - Eased(Ease::InOutSine, blendElapsed / blendDuration) : 0;
    shown = {goal.position + gap.position * open, Slerp(Quat(), gap.rotation, open) * goal.rotation,
             goal.fieldOfView + gap.fieldOfView * open};

    SetPosition(shown.position + shake);
    SetRotation(shown.rotation);
    if (Camera* lens = GetComponent<Camera>()) lens->fieldOfView = shown.fieldOfView;
}

void CameraRig::UpdateAll() {
    VirtualCamera* best = nullptr;
    liveVirtualCameras.ForEach([&](VirtualCamera& camera) {
        camera.Track(Time::deltaTime());
        if (!best || camera.priority >= best->priority) best = &camera;
    });
    const Vec3 shake = AdvanceCameraJolts();
    const bool cut = std::exchange(isCameraCutDue, false);
    if (best) liveCameraRigs.ForEach([&](CameraRig& rig) { rig.Show(*best, cut, shake); });
    updated();
}

void CameraRig::OnEnable() {
    liveCameraRigs.Add(this);
    live = nullptr;
}

void CameraRig::OnDisable() {
    liveCameraRigs.Remove(this);
}
