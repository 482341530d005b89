/*
 * Checks the closed formulas of a damped spring, for a number and for a rotation, against values
 * worked out by hand. The solver writes position and velocity to its first two arguments from a
 * start, an elapsed time, a criticality and a natural frequency. The rotation tests also use the
 * conversions between quaternions and angle with axis.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "foundation/DampedSpringMotionCopier.h"

namespace {

using namespace PhysicalWalk::DampedSpringMotionCopier;

TEST(DampedSpring, AngleAndAxisGiveBackTheSameTurnEitherWayRound) {
    // A rotation and its negation are the same turn; near w = -1 the small-turn form must not flip the axis.
    const Vec3 axis = Normalized(Vec3(0.3f, -0.5f, 0.8f));
    for (const float degrees : {0.5f, 5.0f, 60.0f, 170.0f, 300.0f}) {
        const Quat turn = ToQuaternion(degrees * kDegToRad, axis);
        for (const Quat& q : {turn, -turn}) {
            float angle;
            Vec3 foundAxis;
            ToAngleAndAxis(angle, foundAxis, q);
            const Vec3 probe(1, 2, 3);
            // Compares what the turns do to a point, not the angles, since different pairs of
            // angle and axis can mean the same turn.
            const Vec3 expected = q * probe, found = ToQuaternion(angle, foundAxis) * probe;
            EXPECT_NEAR(Length(expected - found), 0, 1e-4f) << degrees << " degrees, w " << q.w;
        }
    }

    // Starts at -1 so that an angle left unwritten would show. The identity has no axis of its
    // own, so x is the agreed one.
    float angle = -1;
    Vec3 identityAxis;
    ToAngleAndAxis(angle, identityAxis, Quat(1, 0, 0, 0));
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(identityAxis, Vec3(1, 0, 0));
}

TEST(DampedSpring, ScalarStepIsExactAndRepairsBadParameters) {
    float x, v;
    // With criticality and frequency 1 the position is (1 + t) / e^t and the velocity -t / e^t; at
    // t = 1 these are 2 / e and -1 / e.
    DampedSpringGeneralSolution(x, v, 1, 0, 1, 1, 1);
    EXPECT_NEAR(x, 2 / std::exp(1.0f), 1e-5f);
    EXPECT_NEAR(v, -1 / std::exp(1.0f), 1e-5f);

    // Undamped, it swings for ever with the same amplitude.
    float peak = 0;
    for (float t = 0; t < 40; t += 0.37f) {
        DampedSpringGeneralSolution(x, v, 1, 0.5f, t, 0, 1);
        peak = std::max(peak, std::abs(x));
    }
    // The motion is cos t + 0.5 sin t, whose amplitude is the root of 1 + 0.25. The samples can
    // miss the exact top, hence the tolerance.
    EXPECT_NEAR(peak, std::sqrt(1.25f), 0.01f);

    Log::Capture log;
    float repairedX, repairedV;
    DampedSpringGeneralSolution(repairedX, repairedV, 1, 0.5f, 2, -1, 0);
    DampedSpringGeneralSolution(x, v, 1, 0.5f, 2, 0, 1);
    EXPECT_EQ(repairedX, x);
    EXPECT_EQ(repairedV, v);
    EXPECT_EQ(std::ranges::count(log.warnings, "criticality must be >= 0. Using 0."), 1);
    EXPECT_EQ(std::ranges::count(log.warnings, "natural frequency must be > 0. Using 1."), 1);
}

TEST(DampedSpring, RotationAtRestStaysThereAndAWoundSpringSettles) {
    Quat x;
    Vec3 v;
    DampedSpringGeneralSolution(x, v, Quat(1, 0, 0, 0), Vec3(0), 0.5f, 0.7f, 3);
    EXPECT_NEAR(x.w, 1, 1e-6f);
    EXPECT_EQ(v, Vec3(0));

    for (const float criticality : {0.5f, 1.0f, 2.0f}) {
        Quat turn = ToQuaternion(80 * kDegToRad, Vec3(0, 0, 1));
        Vec3 velocity(0);
        for (int step = 0; step < 600; ++step) {
            // The same variables are start and result, so the solver must be done reading its
            // inputs before it writes. The 600 steps make ten seconds.
            DampedSpringGeneralSolution(turn, velocity, turn, velocity, 1 / 60.0f, criticality, 4);
        }
        // Takes the absolute value because w = -1 is also no turn.
        EXPECT_NEAR(std::abs(turn.w), 1, 1e-4f) << criticality;
        EXPECT_NEAR(Length(velocity), 0, 1e-3f) << criticality;
    }
}

}  // namespace
