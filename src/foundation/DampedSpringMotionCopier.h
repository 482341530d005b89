#pragma once

#include "engine/base/Math.h"

/// Damped springs in closed form, so exact for any length of step. Angles are radians here, and an angular velocity
/// is its axis scaled by radians per second.
namespace PhysicalWalk::DampedSpringMotionCopier {

/// Advances an offset from rest by `time` seconds. A criticality of 1 settles soonest; less swings, more creeps.
void DampedSpringGeneralSolution(float& newX, float& newV, float currentX, float currentV, float time,
                                 float criticality, float naturalFrequency);
/// The same for a rotation, whose rest is the identity.
void DampedSpringGeneralSolution(Quat& newX, Vec3& newV, Quat currentX, Vec3 currentV, float time, float criticality,
                                 float naturalFrequency);

Quat Conjugate(Quat q);
void ToAngleAndAxis(float& angleRadians, Vec3& axis, Quat q);
Quat ToQuaternion(float angleRadians, Vec3 axis);
/// The same turn with its angle scaled.
Quat QuaternionScale(Quat q, float power);
Vec3 ToAngularVelocity(Quat turn, float time);
Vec3 ToAngularVelocity(Quat now, Quat before, float time);
Quat ToQuaternionFromAngularVelocityAndTime(Vec3 angularVelocity, float time);
/// Two unit vectors at right angles to `v` and to each other.
std::pair<Vec3, Vec3> MakeOrthonormalBasis(Vec3 v);

}  // namespace PhysicalWalk::DampedSpringMotionCopier
