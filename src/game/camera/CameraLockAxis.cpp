/*
 * Replaces the position and direction that the rig has worked out with authored ones. Locked picks
 * the position for the axis mode, leaving the modes that depend on the screen or the target to
 * Fitted and PulledBack, and Taller then moves the result back and up on a narrow screen. Only
 * `smoothDepth` carries over from frame to frame, and PulledBack advances it at each call.
 */
#include "game/camera/CameraLockAxis.h"

#include "game/Game.h"
#include "level/generation/LevelSegmentController.h"

REGISTER(CameraLockAxis);

void CameraLockAxis::AfterBody(VirtualCamera& camera, CameraState& state, float deltaTime) {
    // Locked never sees an aspect below 4/3, so FitYZ does not draw back for a tall screen as
    // well. Taller, which gets the real aspect, does that alone.
    const float framed = std::max(state.aspect, kSquarestFramed);
    state.position = Taller(Locked(state.position, camera.follow, framed, deltaTime), state.aspect, state.fieldOfView);
    state.rotation = Euler(m_lockRotation);
}

Vec3 CameraLockAxis::Taller(Vec3 locked, float aspect, float fieldOfView) const {
    if (aspect <= 0 || aspect >= kSquarestFramed) return locked;
    // As wide across as at the squarest framing, and raised so that the picture's lower edge stays where it was there:
    // what the taller picture gains is sky above the level, not the empty space below its ground.
    const float depth = -locked.z;
    // From z = -30 at aspect 1 this is 30 * (4/3 - 1) = 10, so the camera ends at z = -40. With a
    // pitch of 10 and a field of view of 40 degrees, the lowest ray falls at 30 degrees and the
    // camera rises by about 5.8.
    const float fartherBack = depth * (kSquarestFramed / aspect - 1);
    const float lowestRay = glm::radians(m_lockRotation.x + fieldOfView / 2);
    return {locked.x, locked.y + fartherBack * std::tan(lowestRay), locked.z - fartherBack};
}

Vec3 CameraLockAxis::Locked(Vec3 raw, const Object* target, float aspect, float deltaTime) {
    const Vec3 lock = m_lockPosition;
    switch (m_lockAxis) {
        case LockAxis::X: return {lock.x, raw.y, raw.z};
        case LockAxis::Y: return {raw.x, lock.y, raw.z};
        case LockAxis::Z: return {raw.x, raw.y, lock.z};
        case LockAxis::XY: return {lock.x, lock.y, raw.z};
        case LockAxis::YZ: return {raw.x, lock.y, lock.z};
        case LockAxis::ZX: return {lock.x, raw.y, lock.z};
        case LockAxis::FitYZ: return Fitted(raw, target, aspect);
        case LockAxis::CustomYZ:
        case LockAxis::Kangaroo:
            // With no target there is no height to go by, and both modes behave as SoftYZ.
            if (target) return PulledBack(raw, target->position().y, deltaTime);
            [[fallthrough]];
        case LockAxis::SoftYZ: return {raw.x, std::max(raw.y, lock.y), lock.z};
    }
    return raw;
}

Vec3 CameraLockAxis::Fitted(Vec3 raw, bool isFollowing, float aspect) const {
    constexpr float kShiftPerTenfoldWidth = 56;
    const float widestFitted = m_aspectRatioCurve.Evaluate(aspect);
    if (aspect > widestFitted && isFollowing) {
        raw.x += m_lockPosition.x - kShiftPerTenfoldWidth * std::log10(aspect / widestFitted);
    }
    const float designAspect = m_aspectRatio.x / m_aspectRatio.y;
    // With a 16:9 design and a locked depth of -30, a 4:3 screen gets 1.78 / 1.33 * -30 = -40.
    // Past the widest fitted aspect the depth stays put and only the shift along x grows.
    return {raw.x, m_lockPosition.y, designAspect / std::min(aspect, widestFitted) * m_lockPosition.z};
}

Vec3 CameraLockAxis::PulledBack(Vec3 raw, float targetHeight, float deltaTime) {
    constexpr float kFarthestDepth = -50;
    constexpr float kSlowRate = 0.2f, kFastRate = 2;
    constexpr float kLeastRiseWhenNear = 2, kLeastRiseWhenFar = 7;
    const float mostRise = m_lockAxis == LockAxis::Kangaroo ? 25 : 30;

    const float climbed = InverseLerp(m_customMinMax.x, m_customMinMax.y, targetHeight);
    // With a locked depth of -30 and limits of 8 and 14, a target at height 11 is halfway, so the
    // goal is -40.
    const float goalDepth = Lerp(m_lockPosition.z, kFarthestDepth, climbed);
    // Depths are negative, so a smaller goal is a farther one. The fast rate serves pulling back
    // only; coming closer is slow in both modes.
    const float rate = goalDepth < smoothDepth && canPullBackFast() ? kFastRate : kSlowRate;
    smoothDepth = Lerp(smoothDepth, goalDepth, rate * deltaTime);

    const float pulledBack = InverseLerp(m_lockPosition.z, kFarthestDepth, smoothDepth);
    const float leastRise = Lerp(kLeastRiseWhenNear, kLeastRiseWhenFar, pulledBack);
    return {raw.x, m_lockPosition.y + Clamp(targetHeight - m_customMinMax.x, leastRise, mostRise), smoothDepth};
}

bool CameraLockAxis::canPullBackFast() const {
    // A level's first seconds are its intro, which frames itself.
    constexpr float kSettleSeconds = 3;
    return m_lockAxis == LockAxis::Kangaroo || (Game::level && Game::level->timeLevelStart() > kSettleSeconds);
}
