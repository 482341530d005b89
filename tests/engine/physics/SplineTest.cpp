/*
 * Checks a spline's measures, which count in world units, its answers when it has too few points,
 * and a follower that runs along it.
 */
#include "engine/physics/spline/SplineFollower.h"
#include "support/TestEngine.h"

namespace {

TEST(Spline, PassesThroughItsPointsAndMeasuresInTheWorld) {
    TestEngine engine;
    auto& spline = engine.Spawn<Spline>("{at: [-10000, 0], scale: 2, Spline: [[0, 0], [5, 0], [10, 0]]}");
    EXPECT_NEAR(spline.length(), 20, 0.001);
    // A quarter of 20 is 5, and 5 more makes 10, or 0.5. Travel stops at either end.
    EXPECT_NEAR(spline.Travel(0.25, 5), 0.5, 0.0001);
    EXPECT_EQ(spline.Travel(0.25, 50), 1);
    EXPECT_EQ(spline.Travel(0.25, -50), 0);
    EXPECT_NEAR(spline.Project({-9987, 3, 0}).percent, 0.65, 0.0001);
    EXPECT_NEAR(spline.Project({-9987, 3, 0}, 0.1, 0.42).percent, 0.42, 0.0001);

    spline.SetPoint(1, {5, -2, 0});
    spline.SetPosition({0, 10, 0});
    EXPECT_LT(Distance(spline.Evaluate(0.5).position, Vec3(10, 6, 0)), 0.001);
    EXPECT_LT(Distance(spline.Evaluate(0.5).forward, kRight), 0.001);
    EXPECT_LT(spline.Evaluate(0.2).forward.y, -0.2);
    // Two straight lines of sqrt(100 + 16) would make 21.54, and the curve cannot be shorter.
    EXPECT_GT(spline.length(), 21.5);
}

TEST(Spline, IsSafeWithTooFewPoints) {
    TestEngine engine;
    // With no points the object's own position stands in, and with no length any travel forward
    // ends at 1.
    for (const char* yaml : {"{at: [1, 2], Spline: {}}", "Spline: [[1, 2]]", "Spline: [[1, 2], [1, 2]]"}) {
        auto& spline = engine.Spawn<Spline>(yaml);
        EXPECT_EQ(spline.length(), 0);
        EXPECT_EQ(spline.Project({5, 5, 5}).position, Vec3(1, 2, 0));
        EXPECT_EQ(spline.Travel(0, 1), 1);
    }
}

TEST(Spline, AFollowerTellsOfEachArrival) {
    // At speed 11 a follower covers 33 in 3 seconds on a line of 10. Looping ends 3 into its
    // fourth round. PingPong ends 3 back from the far end, and only the far end counts as an
    // arrival, at 10 and 30.
    const struct {
        SplineFollower::Wrap wrap;
        float x;
        int arrivals;
    } cases[] = {{SplineFollower::Wrap::Once, 10, 1},
                 {SplineFollower::Wrap::Loop, 3, 3},
                 {SplineFollower::Wrap::PingPong, 7, 2}};

    TestEngine engine;
    for (const auto& [wrap, x, expected] : cases) {
        auto& follower =
            engine.Spawn<SplineFollower>("{Spline: [[0, 0], [10, 0]], children: [{SplineFollower: {speed: 11}}]}");
        int arrivals = 0;
        follower.wrap = wrap;
        follower.turnsAlong = true;
        follower.onEndReached.Connect(&follower, [&] { ++arrivals; });
        engine.Seconds(3);
        EXPECT_NEAR(follower.position().x, x, 0.01);
        EXPECT_NEAR(follower.object().right().x, wrap == SplineFollower::Wrap::PingPong ? -1 : 1, 0.001);
        EXPECT_EQ(arrivals, expected);
        // Its callback holds a reference to this round's arrivals, so it must not run in the next.
        follower.SetEnabled(false);
    }
}

}  // namespace
