#pragma once

#include "engine/animation/CameraRig.h"
#include "engine/animation/Curve.h"

/// Holds a virtual camera to a fixed height, depth and direction, or lets it give way as its target climbs.
class CameraLockAxis : public CameraExtension {
public:
    /// The first six fix the axes that they name. `SoftYZ` may rise above its height; `FitYZ` shows the same stretch of
    /// track on any screen; `CustomYZ` and `Kangaroo` pull back and up with the target.
    NESTED_ENUM(LockAxis, X, Y, Z, XY, YZ, ZX, SoftYZ, FitYZ, CustomYZ, Kangaroo);

    void AfterBody(VirtualCamera& camera, CameraState& state, float deltaTime) override;

    /// The squarest screen, width over height, that each mode frames as it was made for. A taller one sees as much
    /// across as this one does, from farther back.
    static constexpr float kSquarestFramed = 4.0f / 3;

private:
    void OnCreate() override { smoothDepth = m_lockPosition.z; }

    Vec3 Locked(Vec3 raw, const Object* target, float aspect, float deltaTime);
    Vec3 Fitted(Vec3 raw, bool isFollowing, float aspect) const;
    Vec3 Taller(Vec3 locked, float aspect, float fieldOfView) const;
    Vec3 PulledBack(Vec3 raw, float targetHeight, float deltaTime);
    bool canPullBackFast() const;

    LockAxis m_lockAxis = LockAxis::X;
    Vec3 m_lockPosition;
    Vec3 m_lockRotation;
    Vec2 m_aspectRatio{16, 9};  ///< The screen that the locked depth was chosen for.
    /// From a screen's aspect to the widest that is fitted by moving closer; beyond it the camera shifts back along x.
    Curve m_aspectRatioCurve = Curve::Constant(1.8f);
    Vec2 m_customMinMax{8, 14};  ///< The target's heights between which the camera pulls back.
    AUTHORED(CameraExtension, m_lockAxis, m_lockPosition, m_lockRotation, m_aspectRatio, m_aspectRatioCurve,
             m_customMinMax)

    float smoothDepth = 0;
};
