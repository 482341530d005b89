#pragma once

#include "engine/core/Component.h"
#include "foundation/GameEnums.h"

class VirtualCamera;

/// Files the virtual camera beside it under an id, by which the game can bring it in front of the follow camera.
class VirtualCameraManager : public Component {
public:
    /// `None` goes back to the follow camera. An id whose camera is not there yet goes live as soon as it is.
    static void Activate(VirtualCameraId cameraId);
    /// Null when the current world has none.
    static VirtualCamera* GetVirtualCameraById(VirtualCameraId cameraId);
    static void SetVirtualCameraTarget(VirtualCameraId cameraId, Object* target);

    static inline VirtualCameraId currentActive = VirtualCameraId::None;

private:
    void OnEnable() override;

    VirtualCameraId cameraId = VirtualCameraId::None;
    AUTHORED(Component, cameraId)
};
