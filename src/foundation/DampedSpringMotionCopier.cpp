/*
 * Solves a damped spring directly for any time, for a number and for a rotation, with one formula
 * each for critical, weak and strong damping. The rotation follows the same formulas with turns in
 * place of offsets: a sum becomes a product of quaternions, and a factor scales the angle. Its
 * velocities stay vectors and are added as such. The conversions at the end carry values between
 * the two forms, and all go through ToAngleAndAxis or ToQuaternion.
 */
#include "foundation/DampedSpringMotionCopier.h"

#include "engine/base/Log.h"

namespace PhysicalWalk::DampedSpringMotionCopier {
namespace {

void RepairParameters(float& criticality, float& naturalFrequency) {
    if (criticality < 0) {
        Log::Warning("criticality must be >= 0. Using 0.");
        criticality = 0;
    }
    // A frequency of 0 would also make the swing 0, and the weakly damped case divides by that.
    if (naturalFrequency <= 0) {
        Log::Warning("natural frequency must be > 0. Using 1.");
        naturalFrequency = 1;
    }
}

/// The two rates at which an over-damped spring decays, the slow one first.
std::pair<float, float> DecayRates(float criticality, float naturalFrequency) {
    // Needs a criticality above 1, or the root is not of a positive number. For 1.25 and a
    // frequency of 2 the spread is 0.75 and the rates are -1 and -4.
    const float spread = std::sqrt(criticality * criticality - 1);
    return {(spread - criticality) * naturalFrequency, -(criticality + spread) * naturalFrequency};
}

}  // namespace

// The state comes in by value, so a caller may pass the same variables as input and output.
void DampedSpringGeneralSolution(float& newX, float& newV, float x, float v, float time, float criticality,
                                 float omega) {
    RepairParameters(criticality, omega);
    // Critical damping needs its own formula: the swing would be 0 and the two decay rates equal,
    // and the other cases divide by the swing or by the difference of the rates.
    if (criticality == 1) {
        const float decay = std::exp(-omega * time);
        const float slope = omega * x + v;
        newX = decay * (slope * time + x);
        newV = decay * (slope * (1 - omega * time) - omega * x);
    } else if (criticality < 1) {
        const float damping = criticality * omega;
        const float swing = omega * std::sqrt(1 - criticality * criticality);
        const float b = (damping * x + v) / swing;
        const float decay = std::exp(-damping * time), cos = std::cos(swing * time), sin = std::sin(swing * time);
        newX = decay * (cos * x + sin * b);
        newV = decay * (cos * (swing * b - damping * x) - sin * (swing * x + damping * b));
    } else {
        const auto [slowRate, fastRate] = DecayRates(criticality, omega);
        // Splits the start into two decaying parts that together match both x and v. For x = 1, v
        // = 0 and rates of -0.5 and -2, the fast part is -1/3 and the slow one 4/3.
        const float fastStart = (slowRate * x - v) / (slowRate - fastRate);
        const float slow = (x - fastStart) * std::exp(slowRate * time), fast = fastStart * std::exp(fastRate * time);
        newX = slow + fast;
        newV = slowRate * slow + fastRate * fast;
    }
}

void DampedSpringGeneralSolution(Quat& newX, Vec3& newV, Quat x, Vec3 v, float time, float criticality, float omega) {
    RepairParameters(criticality, omega);
    // The offset as axis times angle, which is the velocity that would make the whole turn in one
    // second.
    const Vec3 offset = ToAngularVelocity(x, 1);
    if (criticality == 1) {
        const float decay = std::exp(-omega * time);
        const Vec3 slope = v + omega * offset;
        newX = QuaternionScale(ToQuaternionFromAngularVelocityAndTime(slope, time) * x, decay);
        newV = decay * ((1 - omega * time) * slope - omega * offset);
    } else if (criticality < 1) {
        const float damping = criticality * omega;
        const float swing = omega * std::sqrt(1 - criticality * criticality);
        const Vec3 b = (v + damping * offset) / swing;
        const float decay = std::exp(-damping * time), cos = std::cos(swing * time), sin = std::sin(swing * time);
        // The sine stands in for the time, so a negative one turns the other way about b.
        newX = QuaternionScale(ToQuaternionFromAngularVelocityAndTime(b, sin) * QuaternionScale(x, cos), decay);
        newV = decay * (cos * (swing * b - damping * offset) - sin * (damping * b + swing * offset));
    } else {
        const auto [slowRate, fastRate] = DecayRates(criticality, omega);
        const Vec3 fast = (slowRate * offset - v) / (slowRate - fastRate);
        // The start with the fast part taken off, as x - fastStart is for a number.
        const Quat slow = x * Conjugate(ToQuaternionFromAngularVelocityAndTime(fast, 1));
        const float slowDecay = std::exp(slowRate * time), fastDecay = std::exp(fastRate * time);
        newX = ToQuaternionFromAngularVelocityAndTime(fast, fastDecay) * QuaternionScale(slow, slowDecay);
        newV = slowRate * slowDecay * ToAngularVelocity(slow, 1) + fastRate * fastDecay * fast;
    }
}

Quat Conjugate(Quat q) {
    return glm::conjugate(q);
}

void ToAngleAndAxis(float& angleRadians, Vec3& axis, Quat q) {
    // Dividing by the length lets q be other than a unit quaternion, but it must not be zero.
    const float norm = glm::length(q);
    const Vec3 imaginary = Vec3(q.x, q.y, q.z) / norm;
    const float sine = Length(imaginary), cosine = q.w / norm;

    // The arc cosine is too coarse for small turns. The arc sine always measures the short way round, which for a
    // negative cosine is about the opposite axis.
    constexpr float kSmallTurnCosine = 0.99f;
    const bool isSmall = std::abs(cosine) > kSmallTurnCosine;
    // Away from small turns the angle can pass half a turn: a cosine of -0.5 gives 4π/3 about the
    // unflipped axis.
    angleRadians = 2 * (isSmall ? std::asin(sine) : std::acos(cosine));
    // No turn has no axis, so any will do, and this avoids dividing by zero.
    axis = sine == 0 ? kRight : imaginary / (isSmall && cosine < 0 ? -sine : sine);
}

Quat ToQuaternion(float angleRadians, Vec3 axis) {
    return Quat(std::cos(angleRadians / 2), std::sin(angleRadians / 2) * Normalized(axis));
}

Quat QuaternionScale(Quat q, float power) {
    float angle;
    Vec3 axis;
    ToAngleAndAxis(angle, axis, q);
    return ToQuaternion(angle * power, axis);
}

Vec3 ToAngularVelocity(Quat turn, float time) {
    float angle;
    Vec3 axis;
    ToAngleAndAxis(angle, axis, turn);
    return axis * angle / time;
}

Vec3 ToAngularVelocity(Quat now, Quat before, float time) {
    // The turn that leads from before to now when multiplied on the left. The time must not be 0.
    return ToAngularVelocity(now * Conjugate(before), time);
}

Quat ToQuaternionFromAngularVelocityAndTime(Vec3 angularVelocity, float time) {
    // The vector's length goes into the angle alone, since ToQuaternion normalizes the axis.
    return ToQuaternion(Length(angularVelocity) * time, angularVelocity);
}

std::pair<Vec3, Vec3> MakeOrthonormalBasis(Vec3 v) {
    if (!(Length(v) > 1e-6f)) Log::Warning("Assertion failed: a basis needs a direction");
    // Crosses v with whichever of the two axes it leans on less, so that the product does not
    // vanish. A short v only warns, and the calculation goes on.
    const Vec3 first = Normalized(Cross(v, std::abs(v.x) < std::abs(v.y) ? kRight : kUp));
    return {first, Normalized(Cross(v, first))};
}

}  // namespace PhysicalWalk::DampedSpringMotionCopier
