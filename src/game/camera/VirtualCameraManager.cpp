/*
 * Keeps the special cameras by id and switches between them by priority alone: the chosen one gets
 * 20, the one before it 0. Each component files its camera when enabled, while `currentActive`
 * holds the wanted id whether or not its camera has been filed.
 */
#include "game/camera/VirtualCameraManager.h"

#include <map>

#include "engine/animation/CameraRig.h"
#include "foundation/events/GameEvents.h"

REGISTER(VirtualCameraManager);

namespace {

/// Every other camera's priority must lie below this.
constexpr int kActiveCameraPriority = 20;

std::map<VirtualCameraId, Ref<VirtualCamera>> specialCameras;
AT_SHUTDOWN {
    VirtualCameraManager::currentActive = VirtualCameraId::None;
}

void SetCameraPriority(VirtualCameraId cameraId, int priority) {
    if (VirtualCamera* camera = VirtualCameraManager::GetVirtualCameraById(cameraId)) camera->priority = priority;
}

}  // namespace

void VirtualCameraManager::OnEnable() {
    if (cameraId == VirtualCameraId::None) return;
    specialCameras[cameraId] = GetComponent<VirtualCamera>();
    // If Activate ran before this camera was filed, it found nothing to raise, so the priority is
    // given here.
    if (cameraId == currentActive) SetCameraPriority(cameraId, kActiveCameraPriority);
}

void VirtualCameraManager::Activate(VirtualCameraId cameraId) {
    if (cameraId == currentActive) return;
    SetCameraPriority(currentActive, 0);
    SetCameraPriority(cameraId, kActiveCameraPriority);
    // Set before the event goes out, so that listeners who read it find the new id.
    currentActive = cameraId;
    VirtualCameraChangeEvent{.virtualCameraId = cameraId}.CallEvent();
}

VirtualCamera* VirtualCameraManager::GetVirtualCameraById(VirtualCameraId cameraId) {
    const auto found = specialCameras.find(cameraId);
    return found == specialCameras.end() ? nullptr : found->second.get();
}

void VirtualCameraManager::SetVirtualCameraTarget(VirtualCameraId cameraId, Object* target) {
    if (VirtualCamera* camera = GetVirtualCameraById(cameraId)) camera->follow = target;
}
